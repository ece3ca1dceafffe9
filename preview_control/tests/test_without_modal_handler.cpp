// A host that installs no modal handler: the control shows the Qt dialogs
// itself, so Save As and Print work there too.
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"
#include "platform/testing/modal_windows.h"

#include "platform/testing/test_queue.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

using kelva_test::onNextModal;

// Keeps whatever installModalHandler(nullptr) hands back and installs it again on destruction, so
// the fixture's handler is absent only while this test runs.
class WithoutHandlerTest : public ControlTest {
protected:
    // The fixture's script stays out of the way for the test's length.
    WithoutHandlerTest() : m_script(platform::installModalHandler(nullptr)) {}
    // The destructor also runs when an ASSERT ends the test body early, so a failed test never
    // leaves the host without that handler.
    ~WithoutHandlerTest() override { platform::installModalHandler(m_script); }

    platform::ModalHandler* m_script;
};

// The first page shown is page 1, whose source is files[1]; element 0 of the list is not a page.
TEST_F(WithoutHandlerTest, SaveAsShowsTheQtFileDialogAndCopiesThePage)
{
    const auto files = report(2);
    ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
    lumo::frmPreview& w = lumo::frmPreview::instance();
    const std::string target = scratch.file("saved");
    QString title;
    // The callback runs when the next QFileDialog opens modally: it records the title, selects the
    // target and accepts the dialog from inside its own event loop.
    onNextModal<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        dialog.selectFile(QString::fromStdString(target));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    // The dialog runs inside trigger(), so title and the saved file both exist once it returns.
    w.button(lumo::btnSaveAs)->trigger();
    EXPECT_EQ(title, "Grafik Datei speichern unter...");
    // The target is given without an extension; the control adds ".emf", and the saved file must
    // equal page 1's source byte for byte.
    EXPECT_EQ(platform::test::readWholeFile(target + ".emf"), platform::test::readWholeFile(files[1]));
    EXPECT_EQ(platform::modalHandler(), nullptr) << "the control installs nothing in the host";
}

TEST_F(WithoutHandlerTest, PrintShowsTheQtPrintDialogAndPrintsThePage)
{
    const auto files = report(2);
    ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
    lumo::frmPreview& w = lumo::frmPreview::instance();
    bool shown = false;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        shown = true;
        // The test's own queue: another test's queue, made and deleted
        // meanwhile, may come first in the list.
        if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
            // findText gives -1 when the test queue is not listed; the dialog's own selection then
            // stays.
            if (const int at = printers->findText(QString::fromLatin1(kelva_test::kTestQueue)); at >= 0)
                printers->setCurrentIndex(at);
        }
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    w.button(lumo::btnPrint)->trigger();
    EXPECT_TRUE(shown);
    // An ASSERT here stops the test before pdfPages reads a job that does not exist; a single
    // one-page job shows that the print button printed only the shown page.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(pdfPages(1), 1);
}

TEST_F(WithoutHandlerTest, PrintDirectWithTheDialogCancelledThere)
{
    const auto files = report(1);
    lumo::PrintPreviewEmf control;
    bool shown = false;
    onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    // QVariant(true) makes PrintDirect show the printer dialog, which the callback above rejects;
    // no preview window is prepared for this call.
    const lumo::LumoResult r = control.PrintDirect(1, files, 1, 1, QVariant(true));
    EXPECT_TRUE(shown);
    // A rejected dialog must come back as Cancelled, not as an error, and no job may reach the
    // queue.
    EXPECT_EQ(r.status, lumo::LumoResult::Cancelled) << r.message;
    EXPECT_TRUE(jobs.empty());
}

// The print button's dialog says what it prints: it opens on "pages k to k"
// for the page shown, and prints what the user then chooses: the page as it
// opened, or all pages as one PDF document.
TEST_F(WithoutHandlerTest, ThePrintButtonsDialogOpensOnTheShownPageAndPrintsTheChoice)
{
    const auto files = report(4);
    ASSERT_TRUE(lumo::PreparePreview(4, files).ok());
    lumo::frmPreview& w = lumo::frmPreview::instance();
    // Two Next steps move from page 1 to page 3 of 4.
    w.button(lumo::btnNext)->trigger();
    w.button(lumo::btnNext)->trigger();
    ASSERT_EQ(w.shownPage(), 3);
    lumo::setPrinterFactory({});

    // Presses the print button once, recording the dialog's range and page fields as it opened,
    // then sends the output to a PDF file; with all set it switches to every page before
    // accepting.
    const auto printInto = [&](const std::string& pdf, bool all) {
        QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::AllPages;
        int from = 0, to = 0, fromBox = 0, toBox = 0;
        onNextModal<QPrintDialog>([&](QPrintDialog& dialog) {
            range = dialog.printRange();
            from = dialog.fromPage();
            to = dialog.toPage();
            if (auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("from")))
                fromBox = box->value();
            if (auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("to")))
                toBox = box->value();
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_TRUE(printers && file);
            printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
            file->setText(QString::fromStdString(pdf));
            if (all) {
                auto* allPages = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
                ASSERT_TRUE(allPages);
                allPages->click();
            }
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        w.button(lumo::btnPrint)->trigger();
        // Both calls expect pages 3 to 3, so the dialog opens on the shown page again even after
        // all pages were printed.
        EXPECT_EQ(range, QAbstractPrintDialog::PageRange);
        EXPECT_EQ(from, 3);
        EXPECT_EQ(to, 3);
        EXPECT_EQ(fromBox, 3) << "the dialog shows pages 3 to 3";
        EXPECT_EQ(toBox, 3);
    };

    const std::string shown = scratch.file("shown.pdf");
    printInto(shown, false);
    kelva_test::PdfFacts pdf = kelva_test::ReadPdf(shown);
    EXPECT_EQ(pdf.pages, 1) << pdf.error;
    // The one page printed is page 3, identified by the text it carries.
    EXPECT_NE(pdf.text.find("Seite 3 von 4"), std::string::npos);

    const std::string all = scratch.file("all.pdf");
    printInto(all, true);
    pdf = kelva_test::ReadPdf(all);
    EXPECT_EQ(pdf.pages, 4) << pdf.error;
    // Printing all pages leaves the shown page where it was.
    EXPECT_EQ(w.shownPage(), 3);
}

} // namespace
} // namespace lumo_test
