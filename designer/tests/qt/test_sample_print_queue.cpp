// Sheetsmith's sample document printed through a real CUPS queue
// (scripts/test-printer.sh) from the engine's print dialog; the queue's PDFs
// are read back. Skipped, with the reason, where CUPS cannot be used.
#include "designer/sample_preview.h"
#include "platform/qt/system_printer.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/test_queue.h"
#include "print_engine/modLumo_Print.h"
#include "print_engine/qt/frmLumo_Print.h"
#include "print_engine/qt/print_drivers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(SamplePrintQueue, TwoCollatedCopiesAreTwoDocumentsOfThreePages)
{
    const std::string why = kelva_test::TestQueueUnavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    platform::SystemPrinter printer;
    platform::PrinterDevice* previous = platform::installCurrentPrinter(&printer);
    const print_engine::Result<> built = designer::BuildSamplePreview("14.12.2026 23:40:00");
    ASSERT_TRUE(built) << built.error().Description;

    kelva_test::QueueSession queue;
    QString printerChosen;
    kelva_test::onNextModal<print_engine::frmLumo_Print>([&](print_engine::frmLumo_Print& dialog) {
        dialog.cboPrinters->setCurrentIndex(dialog.cboPrinters->findText(kelva_test::kTestQueue));
        printerChosen = dialog.cboPrinters->currentText();
        dialog.txtCopies->setText("2");
        dialog.chkCollate->setChecked(true);
        dialog.cmdPrint->click();
    });
    print_engine::PrintDoc(*print_engine::PrintJob, nullptr, true);
    platform::installCurrentPrinter(previous);
    print_engine::PrintJob.reset();
    EXPECT_EQ(printerChosen, kelva_test::kTestQueue);

    // Collated copies are documents of their own: one job each.
    const std::vector<std::string> pdfs = queue.WaitForPdfs(2);
    ASSERT_EQ(pdfs.size(), 2u);
    for (const std::string& file : pdfs) {
        SCOPED_TRACE(file);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(file);
        ASSERT_EQ(pdf.error, "");
        EXPECT_EQ(pdf.pages, 3);
        EXPECT_NEAR(pdf.widthPt, 595, 1.5);
        EXPECT_NEAR(pdf.heightPt, 842, 1.5);
        EXPECT_NE(pdf.text.find("Graph Sample"), std::string::npos) << pdf.text;
    }
}

} // namespace
