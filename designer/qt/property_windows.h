#pragma once
// Edit > Properties on the main window: the eight dialog windows, each made
// on first use and kept after OK, and what the command needs of the frame
// (selection, handles, bands, the page layout).
#include "designer/property_transfers.h"

#include <QObject>
#include <QPointer>

#include <map>

namespace designer {

class frmApplication;
class OptionDialog;

class PropertyWindows : public QObject, public PropertyHost {
    Q_OBJECT
public:
    explicit PropertyWindows(frmApplication& app);
    ~PropertyWindows() override;

    // The window of a kind while it exists (loaded), else nullptr.
    OptionDialog* Window(PropertyKind kind) const;
    // The window of a kind, loaded when it does not exist yet.
    OptionDialog& Load(PropertyKind kind);

    // PropertyHost
    templates::TemplateDocument& Document() override;
    bool DesignMode() const override;
    templates::IEditorControl* SelectedControl() override;
    DialogState& Dialog(PropertyKind kind) override;
    bool ShowDialog(PropertyKind kind) override;
    void HideHandles() override;
    void Message(const std::string& text) override;
    void GraphicLoadFailed(const std::string& description) override;
    templates::PictureLoader PictureLoader() override;
    std::string BandTag(templates::BandId band) override;
    void SetBandGrid(templates::BandId band, bool on) override;
    std::optional<std::int32_t> MaxBandHeight(templates::BandId band) override;
    std::optional<BandExtent> BandSize(templates::BandId band) override;
    void FormResize() override;
    void ElementsChanged() override;
    void SetModified() override;
    void SetFailed(const std::string& procedure) override;

private:
    frmApplication& m_app;
    std::map<PropertyKind, QPointer<OptionDialog>> m_windows;
};

// The band's grid flag ("1", "0", or empty before the first OK) and the
// grid pattern tiled behind it while the flag is "1".
void SetBandGridFlag(QWidget* band, bool on, const QImage& pattern);
std::string BandGridFlag(const QWidget* band);

} // namespace designer
