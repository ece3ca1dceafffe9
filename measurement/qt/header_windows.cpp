/*
 * Keeps one lazily created instance of each header-data window and refreshes them when the
 * measurement changes. The four HeaderDialog windows live in QPointer slots that become null when
 * a dialog is deleted on close, so the accessors rebuild a closed window on the next call. The
 * sender-data window is instead rebuilt on every request.
 */
#include "measurement/qt/header_windows.h"

#include "measurement/measurement_state.h"
#include "measurement/qt/frmAbsenderdaten.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmGlobalData.h"
#include "measurement/qt/frmPart.h"

#include <utility>

namespace measurement {

namespace {

template <typename Form, typename... Args>
Form& load(QPointer<Form>& slot, QWidget* owner, Args&&... args)
{
    if (!slot) {
        // The extra arguments come before owner, as each form takes its parent last. An existing
        // window is returned as is and keeps what it shows.
        slot = new Form(std::forward<Args>(args)..., owner);
        // A top-level tool window of the owner, not a child drawn inside it.
        slot->setWindowFlag(Qt::Dialog, true);
    }
    return *slot;
}

} // namespace

frmDrawing& HeaderWindows::Drawing() { return load(m_drawing, m_owner, m_m); }
frmPart& HeaderWindows::Part() { return load(m_part, m_owner, m_m); }
frmDateiInfo& HeaderWindows::DateiInfo() { return load(m_dateiInfo, m_owner, m_m); }
frmGlobalData& HeaderWindows::GlobalDataWindow() { return load(m_globalData, m_owner, m_m, m_globalDataFile); }

frmAbsenderdaten& HeaderWindows::Absenderdaten()
{
    // An open sender window is closed first, so only the new one is held in the slot.
    if (m_absender)
        m_absender->close();
    m_absender = new frmAbsenderdaten(m_m.Document.HeaderLines, m_owner);
    m_absender->setWindowFlag(Qt::Dialog, true);
    return *m_absender;
}

void HeaderWindows::SetGlobalDataFile(const std::string& path)
{
    m_globalDataFile = path;
    // A window not yet loaded gets the path later through its constructor in GlobalDataWindow.
    if (m_globalData)
        m_globalData->SetGlobalDataFile(path);
}

void HeaderWindows::Show(QWidget& window)
{
    // A hidden window may have been loaded for an earlier measurement.
    if (auto* header = dynamic_cast<HeaderDialog*>(&window); header && !header->isVisible())
        header->ShowData();
    window.show();
    window.raise();
    window.activateWindow();
}

void HeaderWindows::MeasurementReplaced()
{
    // Only windows already loaded are refreshed; none is created here.
    for (HeaderDialog* window : {static_cast<HeaderDialog*>(m_drawing.data()), static_cast<HeaderDialog*>(m_part.data()),
                                 static_cast<HeaderDialog*>(m_dateiInfo.data()),
                                 static_cast<HeaderDialog*>(m_globalData.data())})
        if (window)
            window->ShowData();
    if (m_absender) {
        if (m_m.Document.HeaderLines.empty())
            m_absender->close();
        else
            m_absender->ShowLines(m_m.Document.HeaderLines);
    }
}

void SetGlobalDatas(HeaderWindows& windows)
{
    // Each accessor loads its window hidden when it is missing, so all four exist afterwards.
    windows.Drawing().ShowData();
    windows.Part().ShowData();
    windows.DateiInfo().ShowData();
    windows.GlobalDataWindow().ShowData();
}

} // namespace measurement
