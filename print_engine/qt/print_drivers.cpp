/*
 * Gives the engine's preview and print runs their Qt windows. PreviewDoc records the owner and the
 * status flag on the job, lays the pages out for the preview's drawing widget, paginates under a
 * scoped status window, then runs the preview modally. PrintDoc wraps the job and owner in a
 * QtPrintRunWindows and passes it to RunPrintDoc. Its overrides supply enabling of the owner, the
 * print dialog, the printing status window, event pumping and engine boxes.
 */
#include "print_engine/qt/print_drivers.h"

#include "print_engine/qt/engine_box.h"
#include "print_engine/qt/frmLumo_PaginateStatus.h"
#include "print_engine/qt/frmLumo_Preview.h"
#include "print_engine/qt/frmLumo_Print.h"
#include "print_engine/qt/frmLumo_PrinterStatus.h"
#include "print_engine/render/PrintRun.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

#include <memory>

namespace print_engine {

namespace {

// Does nothing for a null owner, so a QPointer whose widget was destroyed can be passed straight
// in.
void raiseOwner(QWidget* owner)
{
    if (!owner)
        return;
    owner->raise();
    owner->activateWindow();
}

// The engine's windows around a print run. Its windows are top-level, not
// children of the owner, which is disabled while they show.
class QtPrintRunWindows : public PrintRunWindows {
public:
    QtPrintRunWindows(clsLumo_Print& job, QWidget* owner) : m_job(job), m_owner(owner) {}
    ~QtPrintRunWindows() override { delete m_status; }

    void DisableOwner() override
    {
        if (m_owner)
            m_owner->setEnabled(false);
    }
    void EnableOwner() override
    {
        if (m_owner) {
            m_owner->setEnabled(true);
            raiseOwner(m_owner);
        }
    }
    bool AskPrintOptions(clsLumo_Print& job) override
    {
        // The dialog gets no parent, so it shows as its own top-level window.
        frmLumo_Print dialog(job);
        dialog.Preset(job);
        dialog.exec();
        return dialog.isPrint();
    }
    void ShowStatus(const std::string& printerName) override
    {
        // Made on the first call and reused, so later calls only change the printer name and show
        // it again.
        if (!m_status)
            m_status = new frmLumo_PrinterStatus(m_job);
        m_status->lblPrinter->setText(QString::fromStdString(printerName));
        m_status->show();
    }
    void SetStatus(const std::string& counter) override
    {
        if (m_status)
            m_status->lblStatus[1]->setText(QString::fromStdString(counter));
    }
    void CloseStatus() override
    {
        if (m_status) {
            // close runs the window's closeEvent, which calls the job's KillDoc. After delete the
            // QPointer reads null, so the destructor and any later call skip it.
            m_status->close();
            delete m_status;
        }
    }
    void DoEvents() override { QApplication::processEvents(); }
    void EngineBox(const std::string& title, const std::string& text, int img) override
    {
        print_engine::EngineBox(title, text, img);
    }

private:
    clsLumo_Print& m_job;
    QPointer<QWidget> m_owner;
    QPointer<frmLumo_PrinterStatus> m_status;
};

} // namespace

Result<> PreviewDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ViewPaginateStatus)
{
    job.SetOwner_hWnd(Owner_hWnd);
    job.SetViewPaginateStatus(ViewPaginateStatus);
    // Held as a QPointer so that raising it after exec is skipped if the owner was destroyed
    // meanwhile.
    const QPointer<QWidget> owner(Owner_hWnd);
    auto preview = std::make_unique<frmLumo_Preview>(job, Owner_hWnd);
    // Pages are laid out for the screen the preview draws on.
    job.SetDeviceMetrics(preview->picPage->logicalDpiX(), preview->picPage->logicalDpiY());
    {
        frmLumo_PaginateStatus status(Owner_hWnd);
        // On failure, returning destroys the status window and the preview that was never shown.
        if (Result<> paginated = job.Paginate(&status); !paginated)
            return paginated;
    }
    // Fill the screen even where no window manager honours the maximised state.
    if (QScreen* screen = preview->screen())
        preview->setGeometry(screen->availableGeometry());
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    preview->exec();
    // The preview is destroyed before the owner is raised.
    preview.reset();
    raiseOwner(owner);
    return {};
}

void PrintDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ShowPrinterWindow)
{
    QtPrintRunWindows windows(job, Owner_hWnd);
    RunPrintDoc(job, Owner_hWnd, ShowPrinterWindow, windows);
}

} // namespace print_engine
