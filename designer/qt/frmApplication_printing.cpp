// The main window's printing commands: File > Page set-up and File > Preview.
#include "designer/qt/frmApplication.h"

#include "common/qt/frmErrMsg.h"
#include "designer/basPrinter.h"
#include "designer/page_paper.h"
#include "designer/qt/frmPrinterLayout.h"
#include "designer/sample_preview.h"
#include "platform/printing/printer_device.h"
#include "platform/os/version_info.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/qt/print_drivers.h"

#include <QDateTime>
#include <QLocale>

namespace designer {

void frmApplication::ShowPrinterLayout()
{
    const templates::PageFormat before = m_doc.Page;
    frmPrinterLayout dialog(m_doc, this);
    dialog.exec();
    // Another paper or orientation is part of the template; so are stored margins.
    const templates::PageFormat after = CurrentPaper();
    if (dialog.MarginsStored() || after.Orientation != before.Orientation || after.PaperSize != before.PaperSize)
        SetModified();
}

namespace {

// The demonstration document sets its own paper on the printer; the
// template's paper and orientation come back when the preview has closed,
// so the page view and the next save keep them.
class KeepPrinterPage {
public:
    KeepPrinterPage() : m_printer(platform::currentPrinter())
    {
        if (m_printer) {
            m_orientation = m_printer->orientation();
            m_paper = m_printer->paperSize();
        }
    }
    ~KeepPrinterPage()
    {
        if (!m_printer || platform::currentPrinter() != m_printer)
            return;
        if (m_printer->orientation() != m_orientation)
            m_printer->setOrientation(m_orientation);
        if (m_printer->paperSize() != m_paper)
            m_printer->setPaperSize(m_paper);
    }
    KeepPrinterPage(const KeepPrinterPage&) = delete;
    KeepPrinterPage& operator=(const KeepPrinterPage&) = delete;

private:
    platform::PrinterDevice* m_printer;
    int m_orientation = platform::PrinterPortrait;
    int m_paper = 9;
};

} // namespace

void frmApplication::ShowSamplePreview()
{
    // The preview's print button then offers the printer the user was told of.
    if (ReplaceGonePrinter()) {
        const templates::PageFormat before = m_doc.Page;
        SetPageDef();
        Form_Resize();
        if (m_doc.Page.Orientation != before.Orientation || m_doc.Page.PaperSize != before.PaperSize)
            SetModified();
    }
    const KeepPrinterPage keep;
    const QString now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    print_engine::Result<> shown = BuildSamplePreview(now.toStdString());
    if (shown)
        shown = print_engine::PreviewDoc(*print_engine::PrintJob, this, true);
    // A failure is shown, not swallowed: otherwise Preview would silently show nothing.
    if (!shown)
        common::ErrorMsg(true, "frmApplication", "mnuFileItem_Click",
                         common::ErrorRecord{shown.error().Number, platform::programVersion().name,
                                             shown.error().Description});
}

} // namespace designer
