// The preview window: navigation, go-to, zoom entries with their bars,
// keys, panning, the drawing cache, information, printing, an error while
// drawing, and a grab of the whole window at "all page".
#include "qt_engine_fixture.h"

#include "platform/testing/modal_windows.h"
#include "platform/testing/screenshots.h"

#include "print_engine/qt/frmLumo_AnimatedLogo.h"
#include "print_engine/qt/frmLumo_Preview.h"
#include "print_engine/qt/frmLumo_Print.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <memory>

using namespace print_engine;
using namespace engine_qt_test;

namespace {

// Fixture for preview tests. It keeps the preview in a unique_ptr so the window lives until the
// fixture is destroyed. It also offers helpers to pick zoom entries, read the page box and convert
// millimetres to pixels.
class PreviewTest : public EngineWindowTest {
protected:
    // The preview of the job as PreviewDoc makes it, shown (not modally) at
    // `size` pixels.
    frmLumo_Preview& open(QSize size = QSize(900, 700))
    {
        // The preview is built before pagination because picPage's logical DPI is handed to the
        // job first. Paginate then runs with the window's device metrics.
        preview = std::make_unique<frmLumo_Preview>(job());
        job().SetDeviceMetrics(preview->picPage->logicalDpiX(), preview->picPage->logicalDpiY());
        // EXPECT rather than ASSERT is needed here because googletest's ASSERT macros work only in
        // functions returning void, and this helper returns a reference. A failed pagination is
        // therefore recorded, but the window is still shown.
        EXPECT_TRUE(job().Paginate());
        preview->resize(size);
        preview->show();
        return *preview;
    }
    void selectZoom(int entry)
    {
        // Entries are counted from 1 as the tests name them, so entry 6 (page width) is combo
        // index 5. cboZoom_Click is then called to apply the choice, as a user's click would.
        preview->cboZoom->setCurrentIndex(entry - 1);
        preview->cboZoom_Click();
    }
    // The page box relative to the container.
    QRect box() const { return preview->picPage->geometry(); }
    // Rounds to the nearest whole pixel. For example, at 3.78 px/mm, 3 mm gives lround(11.34) =
    // 11. The ±1 slack in the checks absorbs this rounding.
    int mmPx(double mm) const { return int(std::lround(mm * preview->PixelsPerMm())); }

    std::unique_ptr<frmLumo_Preview> preview;
};

TEST_F(PreviewTest, AOnePageJobHasNoNavigationAndIgnoresAWrongGoTo)
{
    fill(1);
    frmLumo_Preview& w = open();
    EXPECT_EQ(w.PageCount(), 1);
    // The paging buttons are indices 1, 2, 4 and 5: first, previous, next and last, as the paging
    // test shows by their effects. All four are disabled when there is a single page.
    for (int b : {1, 2, 4, 5})
        EXPECT_FALSE(w.Buttons[size_t(b)]->isEnabled()) << b;
    EXPECT_EQ(w.txtPageOfPages->text(), "1 / 1");
    // PageDown and Ctrl+PageUp are still sent to the go-to box, and the page stays 1.
    QTest::keyClick(w.txtGoto, Qt::Key_PageDown);
    QTest::keyClick(w.txtGoto, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w.CurrentPage(), 1);
    // With one page, an out-of-range go-to shows no message and leaves the typed text. A five-page
    // job warns instead.
    w.txtGoto->setText("7");
    QTest::keyClick(w.txtGoto, Qt::Key_Return);
    EXPECT_TRUE(boxes().empty()) << "no message in a one-page job";
    EXPECT_EQ(w.txtGoto->text(), "7");
}

TEST_F(PreviewTest, GoToTakesTheLeadingNumberAndWarnsOutsideThePages)
{
    fill(5);
    frmLumo_Preview& w = open();
    // A page of 0 marks a case that must warn: zero, empty, letters, and 9 (above the 5 pages).
    // "2.5" goes to page 2 but "3.5" to page 4, which matches rounding half to even rather than
    // truncation.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"", 0}, {"abc", 0}, {"9", 0}, {"2.5", 2}, {"3.5", 4}};
    for (auto [text, page] : cases) {
        SCOPED_TRACE(text);
        const int before = w.CurrentPage();
        w.txtGoto->setText(text);
        // The answer is queued before the click that raises the modal box.
        if (page == 0)
            script.answerCustomBox(1, "Enter number between 1 and 5.");
        const size_t asked = boxes().size();
        // Toolbar command 7 is go-to.
        w.tbToolBar_ButtonClick(7);
        if (page == 0) {
            ASSERT_EQ(boxes().size(), asked + 1);
            // The box is recorded as title, text and a trailing 2, joined by bars.
            EXPECT_EQ(boxes().back(), "Attention|Enter number between 1 and 5.|2");
            EXPECT_EQ(w.CurrentPage(), before);
            EXPECT_EQ(w.txtGoto->text(), text) << "the text stays";
        } else {
            EXPECT_EQ(boxes().size(), asked);
            EXPECT_EQ(w.CurrentPage(), page);
            EXPECT_EQ(w.txtPageOfPages->text(), QString("%1 / 5").arg(page));
            // After a successful go-to, the whole text in the box is selected, ready for the next
            // number.
            EXPECT_EQ(w.txtGoto->selectedText(), w.txtGoto->text());
        }
    }
}

TEST_F(PreviewTest, PagingCommandsAndKeys)
{
    fill(5);
    frmLumo_Preview& w = open();
    EXPECT_FALSE(w.Buttons[1]->isEnabled());
    EXPECT_TRUE(w.Buttons[5]->isEnabled());
    // Button 4 steps forward one page, from 1 to 2.
    w.Buttons[4]->trigger();
    EXPECT_EQ(w.CurrentPage(), 2);
    // Ctrl+PageDown jumps straight to the last page, and the next and last buttons then turn off.
    QTest::keyClick(w.txtGoto, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(w.CurrentPage(), 5);
    EXPECT_FALSE(w.Buttons[4]->isEnabled());
    EXPECT_FALSE(w.Buttons[5]->isEnabled());
    QTest::keyClick(w.txtGoto, Qt::Key_PageDown);
    EXPECT_EQ(w.CurrentPage(), 5) << "next is disabled on the last page";
    QTest::keyClick(w.txtGoto, Qt::Key_PageUp);
    EXPECT_EQ(w.CurrentPage(), 4);
    // Ctrl+PageUp jumps back to page 1 from page 4.
    QTest::keyClick(w.txtGoto, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(w.CurrentPage(), 1);
    // Last, then previous: page 5, then page 4.
    w.Buttons[5]->trigger();
    w.Buttons[2]->trigger();
    EXPECT_EQ(w.CurrentPage(), 4);
}

TEST_F(PreviewTest, ZoomEntriesDecideTheBars)
{
    fill(2);
    // This is close to the window's minimum (at least 340 × 266, per a later test), so 150 %
    // overflows in both directions.
    frmLumo_Preview& w = open(QSize(340, 267));
    const QSize container = w.picContainer->size();

    // All page: no bar, the paper centred with at least 3 mm around it.
    EXPECT_EQ(w.cboZoom->currentText(), "all page");
    EXPECT_FALSE(w.HS->isEnabled());
    EXPECT_FALSE(w.VS->isEnabled());
    // The 3 mm margin is checked with one pixel of slack on each side. The slack covers mmPx
    // rounding and the centring.
    EXPECT_GE(box().left(), mmPx(3) - 1);
    EXPECT_GE(box().top(), mmPx(3) - 1);
    EXPECT_LE(box().right(), container.width() - mmPx(3) + 1);
    EXPECT_LE(box().bottom(), container.height() - mmPx(3) + 1);

    // Page width: the width fits, so only the vertical bar may scroll.
    selectZoom(6);
    EXPECT_FALSE(w.HS->isEnabled());
    EXPECT_TRUE(w.VS->isEnabled());
    // Page width leaves 3 mm on each side, so the box is the container width minus 6 mm, within 2
    // px.
    EXPECT_NEAR(box().width(), container.width() - mmPx(6), 2);

    // 150 % in a small window: both bars, the page centred.
    selectZoom(1);
    // Entry 1 is 150 %.
    EXPECT_FLOAT_EQ(w.Zoom(), 1.5f);
    EXPECT_TRUE(w.HS->isEnabled());
    EXPECT_TRUE(w.VS->isEnabled());
    // With the page centred, the horizontal bar sits at 50. A page change later returns both bars
    // to this value.
    EXPECT_EQ(w.HS->value(), 50);
    EXPECT_NEAR(box().center().x(), container.width() / 2, 2);
    EXPECT_NEAR(box().center().y(), container.height() / 2, 2);

    // Home: the page's top edge at the container's middle.
    QTest::keyClick(w.txtGoto, Qt::Key_Home);
    EXPECT_EQ(w.VS->value(), 0);
    EXPECT_NEAR(box().top(), container.height() / 2, 1);
    // Arrows scroll though the go-to box has the focus, and still reach it.
    w.txtGoto->setCursorPosition(0);
    // A plain Right moves the horizontal bar from 50 to 54, a step of 4. The key still reaches the
    // line edit, whose cursor goes from 0 to 1.
    QTest::keyClick(w.txtGoto, Qt::Key_Right);
    EXPECT_EQ(w.HS->value(), 54);
    EXPECT_EQ(w.txtGoto->cursorPosition(), 1);
    // Ctrl+Down moves the vertical bar by a single unit, from 0 to 1.
    QTest::keyClick(w.txtGoto, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.VS->value(), 1);

    // A page change puts both bars back in the middle.
    w.tbToolBar_ButtonClick(4);
    EXPECT_EQ(w.HS->value(), 50);
    EXPECT_EQ(w.VS->value(), 50);
}

TEST_F(PreviewTest, CtrlWithTheKeypadChoosesTheFirstSixEntries)
{
    fill(1);
    frmLumo_Preview& w = open();
    // Control and KeypadModifier are sent together. Keypad 7 gives "all page", and keypad 2 gives
    // "100%" with a zoom of exactly 1.0.
    QTest::keyClick(w.txtGoto, Qt::Key_7, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(w.cboZoom->currentText(), "all page");
    QTest::keyClick(w.txtGoto, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(w.cboZoom->currentText(), "100%");
    EXPECT_FLOAT_EQ(w.Zoom(), 1.0f);
    // Keys typed into the zoom list are dropped.
    w.cboZoom->setFocus();
    // Down would normally step a combo box's entry. Here the choice stays at 100%.
    QTest::keyClick(w.cboZoom, Qt::Key_Down);
    EXPECT_EQ(w.cboZoom->currentText(), "100%");
}

TEST_F(PreviewTest, TheWindowKeepsItsMinimumAndClosesOnlyByItsCommands)
{
    fill(1);
    frmLumo_Preview& w = open();
    // Asking for 100 × 100 leaves the window at no less than 340 × 266.
    w.resize(100, 100);
    EXPECT_GE(w.width(), 340);
    EXPECT_GE(w.height(), 266);
    // close() returns false because the close request is refused. Esc and the title bar offer no
    // way out either.
    EXPECT_FALSE(w.close());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Only command 16 hides the window.
    w.tbToolBar_ButtonClick(16);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewTest, UnchangedRedrawsDoNotDrawThePageAgain)
{
    fill(2);
    frmLumo_Preview& w = open();
    // DrawCount counts page renders. Opening the window must have drawn at least once.
    const int drawn = w.DrawCount();
    EXPECT_GE(drawn, 1);
    // Re-choosing the current zoom entry and resizing to the same size both leave the count
    // unchanged. A page change adds exactly one render.
    w.cboZoom_Click(); // a click on the entry already chosen
    w.resize(w.size());
    EXPECT_EQ(w.DrawCount(), drawn);
    w.tbToolBar_ButtonClick(4);
    EXPECT_EQ(w.DrawCount(), drawn + 1);
}

// Paging draws the next page into the same image (no fresh allocation and
// white fill of a whole page); the page box shows what was drawn last.
TEST_F(PreviewTest, PagingDrawsIntoTheSameImageAndShowsTheNewPage)
{
    fill(2);
    frmLumo_Preview& w = open();
    // copy() makes a deep copy, so `first` keeps page 1's pixels while the shared buffer is
    // redrawn.
    const QImage first = w.PageImage().copy();
    // The raw buffer address, compared after paging, shows the image was not reallocated.
    const uchar* bits = w.PageImage().constBits();
    ASSERT_FALSE(first.isNull());
    w.tbToolBar_ButtonClick(4);
    ASSERT_EQ(w.CurrentPage(), 2);
    EXPECT_EQ(w.PageImage().constBits(), bits);
    EXPECT_NE(w.PageImage(), first) << "page 2 has its own number";
    // The label's pixmap is converted to RGB32 so that both sides of the comparison are in one
    // format.
    EXPECT_EQ(w.picPage->pixmap().toImage().convertToFormat(QImage::Format_RGB32), w.PageImage());
    w.tbToolBar_ButtonClick(1);
    // Going back to page 1 redraws into the same buffer and gives the first image again, pixel for
    // pixel.
    EXPECT_EQ(w.PageImage(), first);
    // After the window grows by 40 px each way, the next page draw makes the image and pixmap
    // match the page box's new size.
    w.resize(w.width() + 40, w.height() + 40);
    w.tbToolBar_ButtonClick(4);
    EXPECT_EQ(w.picPage->pixmap().size(), w.picPage->size());
    EXPECT_EQ(w.PageImage().size(), w.picPage->size());
}

TEST_F(PreviewTest, PanningMovesThePageWithTheMouseWithinTheBarsReach)
{
    fill(1);
    frmLumo_Preview& w = open(QSize(340, 267));
    // Entry 1 (150 %) gives room to pan on both axes.
    selectZoom(1);
    const QPoint start = box().topLeft();
    // Builds a mouse event in picPage's coordinates. The changed button is Left for a press or
    // release and none for a move, while `buttons` is the set held down.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        const QPointF global = w.picPage->mapToGlobal(QPointF(at));
        QMouseEvent event(type, QPointF(at), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w.picPage, &event);
    };
    send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    // A drag from (50, 50) to (40, 30) moves the page 10 px left and 20 px up. Both bars then rise
    // above 50.
    send(QEvent::MouseMove, {40, 30}, Qt::LeftButton); // 10 left, 20 up
    EXPECT_NEAR(box().left(), start.x() - 10, 1);
    EXPECT_NEAR(box().top(), start.y() - 20, 1);
    EXPECT_GT(w.HS->value(), 50);
    EXPECT_GT(w.VS->value(), 50);
    // A move far to the right and down is clamped at the bars' limit. The horizontal bar reaches
    // 0, and the page's left edge rests at the container's middle, the same limit Home gives
    // vertically.
    send(QEvent::MouseMove, {5000, 5000}, Qt::LeftButton); // far beyond
    EXPECT_EQ(w.HS->value(), 0);
    EXPECT_NEAR(box().left(), w.picContainer->width() / 2.0, 1);
    send(QEvent::MouseButtonRelease, {5000, 5000}, Qt::NoButton);
    // Released: the bars move the page again.
    w.HS->setValue(50);
    EXPECT_NEAR(box().center().x(), w.picContainer->width() / 2, 2);
}

TEST_F(PreviewTest, InformationDescribesTheA4Page)
{
    fill(1);
    frmLumo_Preview& w = open();
    script.answerCustomBox(1, "Orientation:  Portrait");
    // Command 14 is information.
    w.tbToolBar_ButtonClick(14);
    ASSERT_EQ(boxes().size(), 1u);
    // The zoom is shown as a rounded percentage. For example, a zoom of 0.456 gives 46.
    const int zoom = int(std::nearbyint(w.Zoom() * 100));
    // The lines are joined by CR LF, with two spaces after each colon. This box ends in 3, where
    // the warnings end in 2.
    EXPECT_EQ(boxes()[0], "Information|Orientation:  Portrait\r\nPage format:  A4\r\nSize:  210 x 297 mm\r\n"
                          "Printable area:  210 x 297 mm\r\nZoom:  " +
                              std::to_string(zoom) + "%|3");
}

TEST_F(PreviewTest, InformationAt50PercentEndsARunningLogo)
{
    fill(1);
    frmLumo_Preview& w = open();
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Starts a logo from a 20 × 20 blue picture, so that a running instance exists before the
    // information box is asked for.
    frmLumo_AnimatedLogo::LoadLogo(0, 0, 10, picture);
    ASSERT_TRUE(frmLumo_AnimatedLogo::instance());
    for (int entry : {3, 4}) {
        selectZoom(entry);
        script.answerCustomBox(1, "Orientation:");
        w.tbToolBar_ButtonClick(14);
        // After entry 3 the logo is still running. After entry 4 (50 %, per the test name) the
        // instance is gone.
        EXPECT_EQ(frmLumo_AnimatedLogo::instance() != nullptr, entry != 4) << w.cboZoom->currentText().toStdString();
    }
    // Unloads the logo so no instance outlives this test.
    frmLumo_AnimatedLogo::UnloadLogo();
}

TEST_F(PreviewTest, AnErrorWhileDrawingIsShownAndTheWindowStaysUsable)
{
    fill(2);
    auto rotated = job().LabelsEx.Add("x", 0, 40, 50, 50);
    ASSERT_TRUE(rotated);
    (*rotated)->FontName = std::string(40, 'A'); // refused when drawn, on page 2
    frmLumo_Preview& w = open();
    script.answerCustomBox(1, "9  ");
    w.tbToolBar_ButtonClick(4);
    ASSERT_EQ(boxes().size(), 1u);
    // rfind with position 0 is a starts-with test. It checks only the title "Print Preview" and a
    // text opening with "9" and two spaces, not the rest of the description.
    EXPECT_EQ(boxes()[0].rfind("Print Preview|9  ", 0), 0u) << boxes()[0];
    EXPECT_TRUE(w.isVisible());
    // The window still pages after the error, and page 1 raises no second box.
    w.tbToolBar_ButtonClick(1);
    EXPECT_EQ(w.CurrentPage(), 1);
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(PreviewTest, PrintClosesThePreviewConfirmedOrCancelled)
{
    fill(2);
    QWidget owner;
    owner.show();
    // The cancelled round runs first, so documents()[0] after the loop belongs to the confirmed
    // round.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        job().SetOwner_hWnd(&owner);
        frmLumo_Preview& w = open();
        // The handler runs inside the modal print dialog that button 12 opens, and clicks Print or
        // Cancel there.
        kelva_test::onNextModal<frmLumo_Print>([confirm](frmLumo_Print& dialog) {
            (confirm ? dialog.cmdPrint : dialog.cmdCancel)->click();
        });
        w.Buttons[12]->trigger();
        // In both rounds the preview hides and the owner is enabled again. Only the confirmed
        // round adds a document.
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_EQ(printer.documents().size(), confirm ? 1u : 0u);
    }
    // The confirmed document holds both pages and was ended.
    EXPECT_EQ(printer.documents()[0].pages.size(), 2u);
    EXPECT_TRUE(printer.documents()[0].ended);
}

TEST_F(PreviewTest, GrabAtAllPageShowsThePaperAndTheRepeatedFrame)
{
    // The unprintable margin is set as 50 per side, which the comment calls 5 mm.
    printer.setUnprintable(50, 50, 50, 50); // 5 mm round the sheet
    print_engine::NewJob();
    fill(3);
    // A red frame, 1 mm wide, on every page: 20..100 × 30..80 mm of the
    // printable area.
    ASSERT_TRUE(job().Repeats.AddRectangle(0x0000FF, 10, 20, 30, 100, 80));
    frmLumo_Preview& w = open(QSize(800, 600));
    ASSERT_EQ(w.PageCount(), 3);
    EXPECT_EQ(w.cboZoom->currentText(), "all page");
    // Lets pending events run so the grab shows the painted page.
    QApplication::processEvents();
    const QImage image = kelva_test::grabAndKeep(w, "engine_preview_all_page.png").convertToFormat(QImage::Format_RGB32);
    // The grab is in device pixels, so every widget coordinate below is multiplied by this ratio.
    const double ratio = image.devicePixelRatio();

    // The paper inside picContainer with at least 3 mm free on each side.
    const QRect paper = box();
    const QSize container = w.picContainer->size();
    EXPECT_GE(paper.left(), mmPx(3) - 1);
    EXPECT_GE(paper.top(), mmPx(3) - 1);
    EXPECT_GE(container.width() - paper.right() - 1, mmPx(3) - 1);
    EXPECT_GE(container.height() - paper.bottom() - 1, mmPx(3) - 1);
    const QPoint origin = w.picPage->mapTo(&w, QPoint(0, 0));
    // Printable area 5 mm in from the paper's corner, at the zoom.
    const double scale = w.Zoom() * w.PixelsPerMm();
    auto point = [&](double xMm, double yMm) {
        // Adds 5 mm to step from the paper's corner into the printable area, scales, then applies
        // the ratio. For example, at scale 2 and ratio 1, (20, 55) lies (5+20)·2 = 50 px right of
        // the origin and (5+55)·2 = 120 px down.
        return QPoint(int((origin.x() + (5 + xMm) * scale) * ratio), int((origin.y() + (5 + yMm) * scale) * ratio));
    };
    auto at = [&](double xMm, double yMm) { return image.pixel(point(xMm, yMm)); };
    // Loose thresholds admit anti-aliased shades of the frame's red.
    auto red = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90; };
    // Red within a pixel of where the transform puts the point.
    auto redNear = [&](double xMm, double yMm) {
        const QPoint p = point(xMm, yMm);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (red(image.pixel(p.x() + dx, p.y() + dy)))
                    return true;
        return false;
    };
    EXPECT_TRUE(redNear(20, 55)) << "left edge of the frame";
    EXPECT_TRUE(redNear(100, 55)) << "right edge";
    EXPECT_TRUE(redNear(60, 30)) << "top edge";
    EXPECT_TRUE(redNear(60, 80)) << "bottom edge";
    // 2 mm outside the frame on either side must not be red.
    EXPECT_FALSE(red(at(18, 55))) << "left of the frame";
    EXPECT_FALSE(red(at(102, 55))) << "right of the frame";
    // Masking with 0xFFFFFF drops alpha, so only the colour is compared with white.
    EXPECT_EQ(at(60, 55) & 0xFFFFFF, 0xFFFFFFu) << "inside the frame";
    EXPECT_EQ(at(60, 90) & 0xFFFFFF, 0xFFFFFFu) << "below it";
    // A point 2 px inside the container lies in the margin around the paper.
    const QRgb workspace = image.pixel(int((w.picContainer->mapTo(&w, QPoint(2, 2)).x()) * ratio),
                                       int((w.picContainer->mapTo(&w, QPoint(2, 2)).y()) * ratio));
    EXPECT_NE(workspace & 0xFFFFFF, 0xFFFFFFu) << "the workspace grey around the paper";

    // The toolbar: sixteen buttons, eight with pictures, none with a text.
    const QList<QAction*> actions = w.tbToolBar->actions();
    // The sixteen actions include separators.
    ASSERT_EQ(actions.size(), 16);
    int pictures = 0;
    for (QAction* action : actions) {
        pictures += !action->icon().isNull();
        EXPECT_TRUE(action->text().isEmpty());
        // Since every text is empty, this allows a tooltip only on separators.
        EXPECT_TRUE(action->toolTip().isEmpty() || action->isSeparator() || action->toolTip() == action->text());
    }
    EXPECT_EQ(pictures, 8);
    // On page 1 of 3, first and previous are off, and next and last are on.
    EXPECT_FALSE(w.Buttons[1]->isEnabled());
    EXPECT_FALSE(w.Buttons[2]->isEnabled());
    EXPECT_TRUE(w.Buttons[4]->isEnabled());
    EXPECT_TRUE(w.Buttons[5]->isEnabled());
    EXPECT_EQ(w.txtPageOfPages->text(), "1 / 3");
}

} // namespace
