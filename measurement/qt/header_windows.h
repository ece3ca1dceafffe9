#pragma once
// The header-data windows of the main window's View menu. Each is created
// ("loaded") on first use and goes away when its OK or Cancel closes it.
#include <QObject>
#include <QPointer>

#include <string>

class QWidget;

namespace measurement {

struct MeasurementContext;
class frmAbsenderdaten;
class frmDateiInfo;
class frmDrawing;
class frmGlobalData;
class frmPart;

class HeaderWindows {
public:
    HeaderWindows(MeasurementContext& m, QWidget* owner) : m_m(m), m_owner(owner) {}

    // The window, loaded (hidden) when it is not.
    frmDrawing& Drawing();
    frmPart& Part();
    frmDateiInfo& DateiInfo();
    frmGlobalData& GlobalDataWindow();
    // A new sender-data window on the current header lines.
    frmAbsenderdaten& Absenderdaten();

    frmDrawing* LoadedDrawing() const { return m_drawing; }
    frmPart* LoadedPart() const { return m_part; }
    frmDateiInfo* LoadedDateiInfo() const { return m_dateiInfo; }
    frmGlobalData* LoadedGlobalData() const { return m_globalData; }

    // The last loaded or saved global data file, shown by frmGlobalData.
    void SetGlobalDataFile(const std::string& path);

    // View menu: shows the window non-modal and in front; a window that was
    // loaded hidden shows the header data as they are now.
    void Show(QWidget& window);

    // The measurement was replaced: every loaded window shows the new one's
    // header data; the sender window closes when it has no header lines.
    void MeasurementReplaced();

private:
    MeasurementContext& m_m;
    QWidget* m_owner;
    std::string m_globalDataFile;
    QPointer<frmDrawing> m_drawing;
    QPointer<frmPart> m_part;
    QPointer<frmDateiInfo> m_dateiInfo;
    QPointer<frmGlobalData> m_globalData;
    QPointer<frmAbsenderdaten> m_absender;
};

// The header windows show GlobalData again, window by window: drawing, part,
// file information, overview (each loaded hidden when it is not).
void SetGlobalDatas(HeaderWindows& windows);

} // namespace measurement
