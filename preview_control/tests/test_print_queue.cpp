// LumoEmf printing through a real CUPS queue (scripts/test-printer.sh); the
// queue's PDFs are read back. Skipped, with the reason, where CUPS cannot be used.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "preview_control/page_printer.h"
#include "preview_control/tests/sample_pages.h"
#include "platform/modal/modal_script.h"
#include "platform/testing/test_queue.h"
#include "platform/tests/scratch_folder.h"

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

TEST(PrintQueue, EachPageOfTheListIsAJobOfItsOwnOnTheChosenPrinter)
{
    const std::string why = kelva_test::TestQueueUnavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    platform::test::ScratchFolder scratch;
    lumo::setPrinterFactory({});
    lumo::libraryState() = {};
    const std::vector<std::string> pages = recordReport(scratch.path().string(), 2);
    ASSERT_FALSE(pages.empty());

    kelva_test::QueueSession queue;
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    platform::PrinterSettings chosen;
    chosen.printerName = "kelvatestpdf"; // as a user may type it
    script.answerPrinter(chosen);
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult printed = control.PrintDirect(2, pages, 1, 2, QVariant(true));
    ASSERT_TRUE(printed.ok()) << printed.message;
    EXPECT_TRUE(printed.pdfFiles.empty()) << "a printer, not a PDF file of the control's";

    const std::vector<std::string> pdfs = queue.WaitForPdfs(2);
    ASSERT_EQ(pdfs.size(), 2u) << "one job per page";
    for (std::size_t k = 0; k < pdfs.size(); ++k) {
        SCOPED_TRACE(pdfs[k]);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[k]);
        ASSERT_EQ(pdf.error, "");
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.widthPt, 595, 1.5);
        EXPECT_NEAR(pdf.heightPt, 842, 1.5);
        EXPECT_NE(pdf.text.find("Seite " + std::to_string(k + 1) + " von 2"), std::string::npos) << pdf.text;
    }
    lumo::frmPreview::unload();
    lumo::libraryState() = {};
}

} // namespace
} // namespace lumo_test
