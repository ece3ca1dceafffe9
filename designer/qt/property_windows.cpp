/*
 * Serves the property dialogs for the main window. It creates each kind's option dialog on first
 * use and keeps it in a map of guarded pointers, then runs it application-modal. A cancelled or
 * closed dialog is dropped so the next use builds it anew. The other host methods pass the
 * document, the selection, band and page-layout queries, resize and modified notices on to
 * frmApplication and its layout view. A band's grid flag is kept as a string property on the band
 * widget, next to the tiled grid background.
 */
#include "designer/qt/property_windows.h"

#include "common/qt/frmErrMsg.h"
#include "designer/qt/frmApplication.h"
#include "designer/qt/frmOptionDialogs.h"
#include "platform/modal/modal.h"
#include "templates/qt/picture_loader_qt.h"

#include <QFrame>
#include <QVariant>

namespace designer {

namespace {
constexpr const char* kTag = "Tag";
}

void SetBandGridFlag(QWidget* band, bool on, const QImage& pattern)
{
    // The flag is kept as the text "1" or "0" on the widget itself.
    band->setProperty(kTag, QString::fromLatin1(on ? "1" : "0"));
    QPalette pal = band->palette();
    // The pattern is tiled only when the grid is on and a pattern exists; otherwise the band is
    // plain white.
    if (on && !pattern.isNull())
        pal.setBrush(QPalette::Window, QBrush(pattern));
    else
        pal.setBrush(QPalette::Window, QBrush(Qt::white));
    band->setPalette(pal);
    band->update();
}

// A band that never had the flag set yields an empty string, because the property is absent.
std::string BandGridFlag(const QWidget* band) { return band->property(kTag).toString().toStdString(); }

// Parented to the application window, so Qt destroys it with that window.
PropertyWindows::PropertyWindows(frmApplication& app) : QObject(&app), m_app(app) {}

PropertyWindows::~PropertyWindows()
{
    // A window already destroyed reads as null here, and deleting null does nothing.
    for (auto& [kind, window] : m_windows)
        delete window.data();
}

OptionDialog* PropertyWindows::Window(PropertyKind kind) const
{
    const auto it = m_windows.find(kind);
    return it == m_windows.end() ? nullptr : it->second.data();
}

OptionDialog& PropertyWindows::Load(PropertyKind kind)
{
    // An existing window is reused with the state it kept from its last OK.
    if (OptionDialog* w = Window(kind))
        return *w;
    OptionDialog* w = nullptr;
    switch (kind) {
    case PropertyKind::Text: w = new frmOptionTextBox(&m_app); break;
    case PropertyKind::Label: w = new frmOptionLabel(&m_app); break;
    case PropertyKind::Line: w = new frmOptionLine(&m_app); break;
    case PropertyKind::Table: w = new frmOptionTable(&m_app); break;
    case PropertyKind::Graphic: w = new frmOptionGraphic(m_app.imgSourceApplicationGraphic, &m_app); break;
    case PropertyKind::Head: w = new frmOptionHead(&m_app); break;
    case PropertyKind::Foot: w = new frmOptionFoot(&m_app); break;
    case PropertyKind::Detail: w = new frmOptionDetail(&m_app); break;
    }
    // The dialog blocks the whole application while it is shown.
    w->setWindowModality(Qt::ApplicationModal);
    m_windows[kind] = w;
    return *w;
}

templates::TemplateDocument& PropertyWindows::Document() { return m_app.Document(); }
bool PropertyWindows::DesignMode() const { return m_app.Layout().Editor().DesignMode(); }
templates::IEditorControl* PropertyWindows::SelectedControl() { return m_app.Layout().Editor().SelectedControl(); }
DialogState& PropertyWindows::Dialog(PropertyKind kind) { return Load(kind).State(); }

bool PropertyWindows::ShowDialog(PropertyKind kind)
{
    OptionDialog& w = Load(kind);
    // Sync runs before exec so the dialog opens showing the current values.
    w.Sync();
    // The guard detects the dialog being destroyed while exec runs, so it is not touched
    // afterwards.
    QPointer<OptionDialog> guard(&w);
    w.exec();
    if (guard && w.result() == QDialog::Accepted)
        return true;
    // Cancel and close unload the window: the next use starts afresh.
    m_windows.erase(kind);
    if (guard)
        guard->deleteLater();
    return false;
}

void PropertyWindows::HideHandles()
{
    auto& editor = m_app.Layout().Editor();
    editor.PositionHandles(2, false);
    editor.PositionHandles(1, false);
    editor.PositionHandles(3, false);
}

void PropertyWindows::Message(const std::string& text) { platform::messageBox(text, platform::vbExclamation); }

void PropertyWindows::GraphicLoadFailed(const std::string& description)
{
    platform::messageBox(description, platform::vbExclamation);
}

templates::PictureLoader PropertyWindows::PictureLoader() { return templates::PlatformPictureLoader(); }

namespace {
QFrame* BandWidget(frmApplication& app, templates::BandId band)
{
    return band == templates::BandId::Head ? app.picHead : band == templates::BandId::Detail ? app.picDetail : app.picFoot;
}
} // namespace

std::string PropertyWindows::BandTag(templates::BandId band) { return BandGridFlag(BandWidget(m_app, band)); }

void PropertyWindows::SetBandGrid(templates::BandId band, bool on)
{
    SetBandGridFlag(BandWidget(m_app, band), on, m_app.imgGrid);
}

std::optional<std::int32_t> PropertyWindows::MaxBandHeight(templates::BandId band)
{
    // The detail band has no height limit; head and foot ask the page view, with true meaning the
    // head.
    if (band == templates::BandId::Detail)
        return std::nullopt;
    return m_app.View().MaxBandHeight(m_app.Document(), band == templates::BandId::Head);
}

std::optional<BandExtent> PropertyWindows::BandSize(templates::BandId band)
{
    const PageView& view = m_app.View();
    // The band's extent comes from the page view's rectangle in twips, so a value is always
    // returned.
    const TwipsRect& r = band == templates::BandId::Head     ? view.picHead
                         : band == templates::BandId::Detail ? view.picDetail
                                                             : view.picFoot;
    return BandExtent{r.Width, r.Height};
}

void PropertyWindows::FormResize() { m_app.Form_Resize(); }
void PropertyWindows::ElementsChanged() { m_app.Layout().Refresh(); }
void PropertyWindows::SetModified() { m_app.SetModified(); }

void PropertyWindows::SetFailed(const std::string& procedure)
{
    // Reports the failed procedure as error 6, Overflow, under frmApplication.
    common::ErrorMsg(true, "frmApplication", procedure, common::ErrorRecord{6, "frmApplication", "Overflow"});
}

} // namespace designer
