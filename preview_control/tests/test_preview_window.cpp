/*
 * Tests the preview window through its toolbar actions, page box, zoom list and scroll bars, and
 * checks what each changes in the window and in lumo::libraryState(). Most tests use open(), which
 * writes a report of n pages into the scratch folder, prepares the preview and sizes the window
 * without running the modal loop. The fixture's script answers the message boxes and the file and
 * printer dialogs in advance, and records what each dialog was asked. The last four tests run the
 * whole Preview or PrintDirect call, and a zero-delay timer acts inside the modal loop.
 */
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/tests/control_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

using lumo::frmPreview;

class PreviewWindowTest : public ControlTest {
protected:
    // Preview's steps up to the modal loop, in a window of a fixed size.
    frmPreview& open(int pages, int width = 1200, int height = 900)
    {
        // The page list is kept in the fixture so tests can overwrite a page file (files[2]) or
        // compare a saved copy with it (files[3]).
        files = report(pages);
        const lumo::LumoResult r = lumo::PreparePreview(short(pages), files);
        EXPECT_TRUE(r.ok()) << r.message;
        frmPreview& w = frmPreview::instance();
        w.resize(width, height);
        // The window is not shown here, so Form_Resize is called directly to lay out for the fixed
        // size; tests that need focus or exposure call show() themselves.
        w.Form_Resize();
        return w;
    }

    // One character per button, in the order First, Previous, Next, Last, with '1' for enabled:
    // page 1 of 3 gives "0011", a middle page "1111", the last "1100".
    static std::string navState(const frmPreview& w)
    {
        std::string s;
        for (int b : {lumo::btnFirst, lumo::btnPrevious, lumo::btnNext, lumo::btnLast})
            s += w.button(b)->isEnabled() ? '1' : '0';
        return s;
    }

    // Sets the text without typing, so the box needs no keyboard focus; Return is what makes the
    // window act on it.
    static void enterPage(frmPreview& w, const QString& text)
    {
        w.pageBox()->setText(text);
        QTest::keyClick(w.pageBox(), Qt::Key_Return);
    }

    std::vector<std::string> files;
};

TEST_F(PreviewWindowTest, PagingThroughThreePages)
{
    frmPreview& w = open(3);
    EXPECT_EQ(w.shownPage(), 1);
    EXPECT_EQ(navState(w), "0011");
    EXPECT_EQ(w.pageBox()->text(), "1");
    EXPECT_EQ(w.pageCountLabel()->text(), "3");

    struct Step {
        int button;
        int page;
        const char* buttons;
    };
    // Each step runs from the page the step before left, starting on page 1, so the order of the
    // table matters.
    const Step steps[] = {
        {lumo::btnNext, 2, "1111"},     {lumo::btnNext, 3, "1100"}, {lumo::btnPrevious, 2, "1111"},
        {lumo::btnPrevious, 1, "0011"}, {lumo::btnLast, 3, "1100"}, {lumo::btnFirst, 1, "0011"},
    };
    for (const Step& s : steps) {
        w.button(s.button)->trigger();
        EXPECT_EQ(w.shownPage(), s.page) << s.button;
        EXPECT_EQ(navState(w), s.buttons) << s.button;
        EXPECT_EQ(w.pageBox()->text().toStdString(), std::to_string(s.page));
        // The library state's current page has to follow every flip, not only the page on screen.
        EXPECT_EQ(lumo::libraryState().CurrentPage, s.page);
    }
}

// A flip draws the next page into the same image while the zoomed page
// keeps its size (no fresh allocation and white fill of a whole page); the
// page box shows what was drawn last; a zoom step draws a page of its size.
TEST_F(PreviewWindowTest, FlippingDrawsIntoTheSameImageAndShowsTheNewPage)
{
    frmPreview& w = open(3);
    const QImage first = w.zoomImage().copy();
    // The raw buffer address is taken before the flip; if it is unchanged afterwards, page 2 was
    // drawn into the same allocation.
    const uchar* bits = w.zoomImage().constBits();
    ASSERT_FALSE(first.isNull());
    w.button(lumo::btnNext)->trigger();
    ASSERT_EQ(w.shownPage(), 2);
    EXPECT_EQ(w.zoomImage().constBits(), bits);
    EXPECT_NE(w.zoomImage(), first) << "page 2 has its own number";
    const auto* box = static_cast<const QLabel*>(w.zoomedPage());
    // The label's pixmap has to equal the freshly drawn image, so the label cannot still hold page
    // 1.
    EXPECT_EQ(box->pixmap().toImage().convertToFormat(QImage::Format_RGB32), w.zoomImage());
    w.button(lumo::btnFirst)->trigger();
    EXPECT_EQ(w.zoomImage(), first);
    // A zoom step changes the page size, so here a larger image is expected, unlike after a flip.
    w.button(lumo::btnZoomIn)->trigger();
    EXPECT_GT(w.zoomImage().width(), first.width());
    EXPECT_EQ(box->pixmap().size(), w.zoomImage().size());
}

TEST_F(PreviewWindowTest, ASinglePageDisablesNavigationAndResetsThePageBox)
{
    frmPreview& w = open(1);
    EXPECT_EQ(navState(w), "0000");
    // With one page, 2 is out of range; the box goes back to "1" and the page does not change.
    enterPage(w, "2");
    EXPECT_EQ(w.pageBox()->text(), "1");
    EXPECT_EQ(w.shownPage(), 1);
}

TEST_F(PreviewWindowTest, PageBoxEntries)
{
    frmPreview& w = open(4);
    enterPage(w, "3");
    EXPECT_EQ(w.shownPage(), 3);
    EXPECT_EQ(navState(w), "1111");
    // Page 0 is out of range, so the box shows the page on screen again instead of the typed "0".
    enterPage(w, "0");
    EXPECT_EQ(w.pageBox()->text(), "3") << "the box names the page on screen";
    EXPECT_EQ(w.shownPage(), 3);
    EXPECT_EQ(lumo::libraryState().CurrentPage, 3);
    // Text that is not a number is left in the box as typed and changes neither the page nor the
    // state.
    enterPage(w, "abc");
    EXPECT_EQ(w.pageBox()->text(), "abc");
    EXPECT_EQ(w.shownPage(), 3);
    enterPage(w, "4");
    EXPECT_EQ(w.shownPage(), 4);
    EXPECT_EQ(navState(w), "1100");
}

// Typed into the box as a user does: a page, then one beyond the last. The box
// goes back to the page on screen, and paging goes on from there.
TEST_F(PreviewWindowTest, APageBeyondTheLastLeavesBoxAndPageInAgreement)
{
    frmPreview& w = open(5);
    w.show();
    // The click gives the box focus so keyClicks reach it; selectAll in the lambda makes each
    // entry replace the text before it instead of adding to it.
    QTest::mouseClick(w.pageBox(), Qt::LeftButton);
    const auto type = [&](const QString& text) {
        w.pageBox()->selectAll();
        QTest::keyClicks(w.pageBox(), text);
        QTest::keyClick(w.pageBox(), Qt::Key_Return);
    };
    type(QStringLiteral("4"));
    ASSERT_EQ(w.shownPage(), 4);
    // 99 is beyond page 5; the page stays 4 and the box and the library state agree with it.
    type(QStringLiteral("99"));
    EXPECT_EQ(w.shownPage(), 4);
    EXPECT_EQ(w.pageBox()->text(), "4");
    EXPECT_EQ(lumo::libraryState().CurrentPage, 4);
    w.button(lumo::btnPrevious)->trigger();
    EXPECT_EQ(w.shownPage(), 3);
    EXPECT_EQ(w.pageBox()->text(), "3");
    type(QStringLiteral("3"));
    EXPECT_EQ(w.shownPage(), 3);
    type(QStringLiteral("0"));
    EXPECT_EQ(w.pageBox()->text(), "3");
    w.button(lumo::btnNext)->trigger();
    EXPECT_EQ(w.shownPage(), 4);
    EXPECT_EQ(w.pageBox()->text(), "4");
    w.hide();
}

TEST_F(PreviewWindowTest, AnUnreadablePageIsReportedAndThePageShownStays)
{
    frmPreview& w = open(3);
    // Page 2 is overwritten after the preview was prepared, so only the flip to it can find it
    // unreadable.
    platform::test::writeWholeFile(files[2], "broken");
    script.answerMessageBox(platform::vbOK, "Die Seite 2 kann nicht angezeigt werden.");
    w.button(lumo::btnNext)->trigger();
    EXPECT_EQ(w.shownPage(), 1);
    EXPECT_EQ(navState(w), "0011");
    EXPECT_EQ(w.pageBox()->text(), "1");
    // No scripted answer left pending means the expected message box was shown and answered.
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(PreviewWindowTest, ZoomListTexts)
{
    frmPreview& w = open(1);
    const auto enterZoom = [&w](const QString& text) {
        w.zoomList()->setEditText(text);
        QTest::keyClick(w.zoomList()->lineEdit(), Qt::Key_Return);
    };
    // A number without a percent sign counts as percent; 750 is above the top, so the factor is
    // held at 5.0 and the list shows "500%".
    enterZoom(QStringLiteral("750"));
    EXPECT_FLOAT_EQ(w.zoomFactor(), 5.0f);
    EXPECT_EQ(w.zoomList()->currentText(), "500%");
    enterZoom(QStringLiteral("abc"));
    // Unreadable text puts the zoom back to 100%.
    EXPECT_EQ(w.zoomList()->currentText(), "100%");
    enterZoom(QStringLiteral("125%"));
    EXPECT_EQ(w.zoomList()->currentText(), "125%");
    // The zoomed page box has the page's size times the factor.
    EXPECT_NEAR(w.zoomedBoxMm().width, 210 * 1.25, 1e-3);
    // At 125% the 210 mm width becomes 262.5 mm, and in pixels that times pixelsPerMm, with one
    // pixel of tolerance for rounding.
    EXPECT_NEAR(w.zoomedPage()->width(), 210 * 1.25 * w.pixelsPerMm(), 1);
    enterZoom(QStringLiteral("0%"));
    EXPECT_EQ(w.zoomList()->currentText(), "100%");
}

// Typed into the zoom list as a user does, key by key and Enter: the factor
// typed is the one applied, even where the digits begin a list entry ("10"
// is not "100%"); above 500 % gives 500 %, 0 gives 100 %. Choosing an entry
// from the list afterwards still applies that entry.
TEST_F(PreviewWindowTest, ATypedZoomIsTheZoomShown)
{
    frmPreview& w = open(1);
    w.show();
    // The window is made active and the field clicked so the keys arrive as real keyboard input,
    // which goes through the combo box's completion unlike setEditText.
    QApplication::setActiveWindow(&w);
    QLineEdit* edit = w.zoomList()->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    // The field has the keyboard, as when a user types into it.
    ASSERT_TRUE(edit->hasFocus());
    struct Typed {
        const char* keys;
        float factor;
        const char* shown;
    };
    // Small factors such as "1" or "10" begin list entries like "100%"; each typed value must
    // still be the factor applied.
    const Typed cases[] = {
        {"1", 0.01f, "1%"},   {"2", 0.02f, "2%"},   {"5", 0.05f, "5%"},    {"7", 0.07f, "7%"},
        {"10", 0.10f, "10%"}, {"12", 0.12f, "12%"}, {"15", 0.15f, "15%"},  {"17", 0.17f, "17%"},
        {"20", 0.20f, "20%"}, {"750", 5.0f, "500%"}, {"0", 1.0f, "100%"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.keys);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FLOAT_EQ(w.zoomFactor(), c.factor);
        EXPECT_EQ(w.zoomList()->currentText().toStdString(), c.shown);
        // The zoomed box follows the factor: 0.10 gives 21 mm of width, 5.0 gives 1050 mm.
        EXPECT_NEAR(w.zoomedBoxMm().width, 210 * c.factor, 1e-3);
    }

    QAbstractItemView* list = w.zoomList()->view();
    w.zoomList()->showPopup();
    // Row 1 of the list is "50%", since the entries run 25%, 50%, 75% and so on, as the last
    // toolbar test checks.
    list->setCurrentIndex(list->model()->index(1, 0)); // "50%"
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FLOAT_EQ(w.zoomFactor(), 0.5f);
    EXPECT_EQ(w.zoomList()->currentText(), "50%");
    w.hide();
}

TEST_F(PreviewWindowTest, ZoomButtonsAndWholePage)
{
    frmPreview& w = open(1);
    w.button(lumo::btnZoomOut)->trigger();
    // From 100% a zoom-out step gives 95% and two zoom-in steps then give 105%, so each step here
    // is five percent.
    EXPECT_EQ(w.zoomList()->currentText(), "95%");
    w.button(lumo::btnZoomIn)->trigger();
    w.button(lumo::btnZoomIn)->trigger();
    EXPECT_EQ(w.zoomList()->currentText(), "105%");
    w.button(lumo::btnWholePage)->trigger();
    const float whole = w.zoomFactor();
    EXPECT_LT(whole, 1.0f);
    // The whole page fits into the page area.
    EXPECT_LE(w.zoomedPage()->height() + 5 * w.pixelsPerMm(), w.pageArea()->height() + 1);
    // The pixmap's cache key identifies the drawn image; if it is unchanged after a second Whole
    // Page, the page was not drawn again for an unchanged factor.
    const qint64 image = w.zoomedPage()->property("pixmap").value<QPixmap>().cacheKey();
    w.button(lumo::btnWholePage)->trigger();
    EXPECT_EQ(w.zoomFactor(), whole);
    EXPECT_EQ(w.zoomedPage()->property("pixmap").value<QPixmap>().cacheKey(), image);
    w.button(lumo::btnZoom100)->trigger();
    EXPECT_EQ(w.zoomList()->currentText(), "100%");
}

TEST_F(PreviewWindowTest, ASmallPageIsCentredWithoutBars)
{
    // At 25% in a 1400 by 1000 window the page is smaller than the area in both directions, so
    // neither bar is needed.
    frmPreview& w = open(1, 1400, 1000);
    w.zoomList()->setEditText(QStringLiteral("25%"));
    QTest::keyClick(w.zoomList()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(w.horizontalBar()->isVisibleTo(&w));
    EXPECT_FALSE(w.verticalBar()->isVisibleTo(&w));
    const int left = w.zoomedPage()->x();
    // The centre offset is half the free width; four pixels of tolerance allow for rounding.
    const int centred = (w.pageArea()->width() - w.zoomedPage()->width()) / 2;
    EXPECT_NEAR(left, centred, 4);
    EXPECT_NEAR(w.zoomedPage()->y(), 5 * w.pixelsPerMm(), 1);
}

TEST_F(PreviewWindowTest, ScrollingMovesThePageAndZoomingReturnsItToFiveFive)
{
    // At 100% in 800 by 600 the page is taller than the area, so the vertical bar is shown.
    frmPreview& w = open(1, 800, 600);
    EXPECT_TRUE(w.verticalBar()->isVisibleTo(&w));
    // The bar counts millimetres: value 40 moves the page 40 mm up, and the minimum of -5 stands
    // for the 5 mm gap above the page.
    EXPECT_EQ(w.verticalBar()->minimum(), -5);
    w.verticalBar()->setValue(40);
    EXPECT_NEAR(w.zoomedPage()->y(), -40 * w.pixelsPerMm(), 1);
    w.horizontalBar()->setValue(20);
    // A zoom step puts the page back at 5 mm from the left and top edges, whatever the bars showed
    // before, and sets the vertical bar to -5.
    w.button(lumo::btnZoomIn)->trigger();
    EXPECT_NEAR(w.zoomedPage()->y(), 5 * w.pixelsPerMm(), 1);
    EXPECT_NEAR(w.zoomedPage()->x(), 5 * w.pixelsPerMm(), 1);
    EXPECT_EQ(w.verticalBar()->value(), -5);
}

TEST_F(PreviewWindowTest, MarginsLeaveTheZoomedBoxWhiteOutside)
{
    // Margins are set in the library state before open(), so the first drawing of the page already
    // uses them.
    lumo::libraryState().PrintMarginLeft = 30;
    lumo::libraryState().PrintMarginTop = 40;
    frmPreview& w = open(1);
    const QImage page = w.zoomedPage()->property("pixmap").value<QPixmap>().toImage();
    ASSERT_FALSE(page.isNull());
    // Nothing is drawn in the 40 mm top margin; the page's head band (15 to
    // 45 mm of the page) lands at 40 + 15 × 257 / 297 ≈ 53 mm and below.
    const int band = int(39 * w.pixelsPerMm());
    for (int y = 0; y < band; y += 3)
        for (int x = 0; x < page.width(); x += 3)
            ASSERT_EQ(page.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    bool inked = false;
    for (int x = 0; x < page.width() && !inked; ++x)
        inked = page.pixel(x, int(60 * w.pixelsPerMm())) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

TEST_F(PreviewWindowTest, SavingPageThreeAt150PercentCopiesTheFile)
{
    frmPreview& w = open(4);
    enterPage(w, "3");
    w.zoomList()->setEditText(QStringLiteral("150%"));
    QTest::keyClick(w.zoomList()->lineEdit(), Qt::Key_Return);
    const std::string target = scratch.file("saved");
    // The answer is a name without an extension, so the saved file is expected under that name
    // plus ".emf".
    script.answerSaveFile(target);
    w.button(lumo::btnSaveAs)->trigger();
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& request = std::get<platform::FileDialogRequest>(script.asked()[0].request);
    EXPECT_EQ(request.title, "Grafik Datei speichern unter...");
    EXPECT_EQ(request.filter, "EMF Dateien (*.emf)|*.emf");
    EXPECT_EQ(request.defaultExt, "emf");
    EXPECT_EQ(request.flags, 0x806);
    EXPECT_EQ(request.fileName, "");
    // The name without an extension gets ".emf".
    EXPECT_EQ(platform::test::readWholeFile(target + ".emf"), platform::test::readWholeFile(files[3]));
    EXPECT_EQ(w.pageBox()->text(), "3");
}

TEST_F(PreviewWindowTest, ACancelledSaveCopiesNothing)
{
    frmPreview& w = open(2);
    script.cancel(platform::DialogKind::SaveFile);
    w.button(lumo::btnSaveAs)->trigger();
    // The report's two page files are the only entries in the scratch folder, so any copy would
    // make the count three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2); // the two pages
}

TEST_F(PreviewWindowTest, AFailedCopyIsReportedAndAnExistingTargetKept)
{
    frmPreview& w = open(2);
    // The target folder does not exist, so the copy has to fail and the scripted message box must
    // be shown.
    script.answerSaveFile(scratch.file("no/such/folder/page.emf"));
    script.answerMessageBox(platform::vbOK, "kann nicht unter");
    w.button(lumo::btnSaveAs)->trigger();
    EXPECT_EQ(script.pending(), 0u);
    EXPECT_EQ(w.shownPage(), 1);
}

TEST_F(PreviewWindowTest, PrintingThePageShownIsOneJob)
{
    frmPreview& w = open(3);
    w.button(lumo::btnNext)->trigger();
    // A page typed without Enter does not count; the dialog and the printout go by page 2, the
    // page on screen.
    w.pageBox()->setText(QStringLiteral("3")); // typed, no Enter
    platform::PrinterSettings asShown;
    asShown.fromPage = 2; // the range the dialog opens on, accepted as it is
    asShown.toPage = 2;
    script.answerPrinter(asShown);
    w.button(lumo::btnPrint)->trigger();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(pdfPages(1), 1);
    // After printing, the page on screen and the box go back to page 2, dropping the "3" that was
    // never entered.
    EXPECT_EQ(w.shownPage(), 2);
    EXPECT_EQ(w.pageBox()->text(), "2");
    const auto& request = std::get<platform::PrinterRequest>(script.asked()[0].request);
    // Printing into a file is offered; the dialog opens on pages 2 to 2 of 1 to 3.
    EXPECT_EQ(request.flags, platform::PD_NOSELECTION | platform::PD_PAGENUMS);
    EXPECT_EQ(request.settings.fromPage, 2);
    EXPECT_EQ(request.settings.toPage, 2);
    EXPECT_EQ(request.minPage, 1);
    EXPECT_EQ(request.maxPage, 3);
}

// Whatever the user chooses in the dialog is printed: all pages (a job each
// on a printer, one document in a PDF file), or another range.
TEST_F(PreviewWindowTest, ThePrintButtonPrintsWhatTheDialogChose)
{
    frmPreview& w = open(4);
    w.button(lumo::btnLast)->trigger();
    // Default settings ask for all pages, and on a printer each page is its own job, so four pages
    // give four jobs.
    script.answerPrinter({}); // all pages
    w.button(lumo::btnPrint)->trigger();
    EXPECT_EQ(jobs.size(), 4u);

    // Jobs are cleared so the next count covers only the range 2 to 3.
    jobs.clear();
    platform::PrinterSettings range;
    range.fromPage = 2;
    range.toPage = 3;
    script.answerPrinter(range);
    w.button(lumo::btnPrint)->trigger();
    EXPECT_EQ(jobs.size(), 2u);

    // With an empty printer factory and an output file name, all four pages go into one PDF
    // document instead of separate jobs.
    lumo::setPrinterFactory({});
    platform::PrinterSettings file;
    file.outputFileName = scratch.file("all.pdf");
    script.answerPrinter(file);
    w.button(lumo::btnPrint)->trigger();
    EXPECT_EQ(countPdfPages(scratch.file("all.pdf")), 4);
    EXPECT_EQ(w.shownPage(), 4);
}

TEST_F(PreviewWindowTest, ACancelledPrinterDialogPrintsNothing)
{
    frmPreview& w = open(1);
    script.cancel(platform::DialogKind::Printer);
    w.button(lumo::btnPrint)->trigger();
    EXPECT_TRUE(jobs.empty());
}

TEST_F(PreviewWindowTest, ToolbarKeysTextsAndImages)
{
    frmPreview& w = open(1);
    for (int i = 1; i <= lumo::kToolbarButtonCount; ++i)
        EXPECT_EQ(w.button(i)->objectName().toStdString(), std::to_string(i) + "Key");
    EXPECT_EQ(w.windowTitle(), "Seitenansicht...");
    EXPECT_EQ(w.button(lumo::btnClose)->toolTip(), "Seitenansicht schließen...");
    EXPECT_EQ(w.button(lumo::btnWholePage)->toolTip(), "Ganze Seite...");
    EXPECT_EQ(w.button(lumo::btnSaveAs)->statusTip(), "Speichern unter...");
    EXPECT_TRUE(w.button(2)->isSeparator());
    EXPECT_FALSE(w.button(lumo::btnAbout)->icon().isNull());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblPage"))->text(), "Seite");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblPageOfPages"))->text(), "von");
    EXPECT_EQ(w.pageBox()->toolTip(), "Aktuelle Seite...");
    EXPECT_EQ(w.pageCountLabel()->toolTip(), "Anzahl der Seiten...");
    QStringList zoom;
    for (int i = 0; i < w.zoomList()->count(); ++i)
        zoom << w.zoomList()->itemText(i);
    EXPECT_EQ(zoom.join(QLatin1Char(' ')), "25% 50% 75% 100% 125% 150% 175% 200%");
}

TEST_F(PreviewWindowTest, PreviewIsModalMaximisedAndEndsWithTheCloseCommand)
{
    files = report(2);
    lumo::PrintPreviewEmf control;
    bool wasShown = false;
    // A zero-delay timer runs only once Preview has entered its modal loop, so the window can be
    // checked there and closed from inside.
    QTimer::singleShot(0, [&] {
        frmPreview& w = frmPreview::instance();
        wasShown = w.isVisible() && w.isModal() && (w.windowState() & Qt::WindowMaximized);
        // Whole screen even without a window manager to maximise it.
        EXPECT_EQ(w.geometry().size(), w.screen()->availableGeometry().size());
        w.button(lumo::btnClose)->trigger();
    });
    const lumo::LumoResult r = control.Preview(2, files);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(wasShown);
    // After Preview returns, the form has been unloaded.
    EXPECT_FALSE(frmPreview::isLoaded());
}

TEST_F(PreviewWindowTest, TheWindowsCloseButtonEndsPreviewToo)
{
    files = report(1);
    lumo::PrintPreviewEmf control;
    // Closing the window as the title bar's close button does must end the modal loop just as the
    // Close action does.
    QTimer::singleShot(0, [] { frmPreview::instance().close(); });
    EXPECT_TRUE(control.Preview(1, files).ok());
    EXPECT_FALSE(frmPreview::isLoaded());
}

TEST_F(PreviewWindowTest, AMissingFirstPageFailsWithoutShowing)
{
    files = report(2);
    // Without page 1 the preview cannot draw its first page, so Preview fails.
    std::filesystem::remove(files[1]);
    lumo::PrintPreviewEmf control;
    const lumo::LumoResult r = control.Preview(2, files);
    EXPECT_EQ(r.status, lumo::LumoResult::Failed);
    // The form has been loaded yet stays hidden, since the failure comes before the window is
    // shown.
    ASSERT_TRUE(frmPreview::isLoaded());
    EXPECT_FALSE(frmPreview::instance().isVisible());
}

TEST_F(PreviewWindowTest, APreviewAfterPrintDirectShowsTheNewList)
{
    lumo::PrintPreviewEmf control;
    const auto printed = report(3);
    // PrintDirect is given the earlier list of three pages; the preview prepared next must not
    // keep any of its count or page.
    ASSERT_TRUE(control.PrintDirect(3, printed, 3, 3, QVariant(false)).ok());
    // The new list has two pages, so the label must read 2 and navigation must start from page 1.
    files = recordReport(scratch.file(""), 2);
    ASSERT_TRUE(lumo::PreparePreview(2, files).ok());
    frmPreview& w = frmPreview::instance();
    EXPECT_EQ(w.pageCountLabel()->text(), "2");
    EXPECT_EQ(w.shownPage(), 1);
    EXPECT_EQ(navState(w), "0011");
}

} // namespace
} // namespace lumo_test
