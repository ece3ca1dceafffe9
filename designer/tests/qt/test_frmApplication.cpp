// The main window: start-up, menus, toolbar dispatch, page view, closing.
#include "designer_fixture.h"

#include "common/qt/modProgress.h"
#include "common/qt/progress_strip.h"
#include "designer/application_commands.h"
#include "designer/qt/designer_pictures.h"
#include "platform/emf/player/picture.h"
#include "templates/slz_writer.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using designer::kToolbarButtonCount;

namespace {

// Rounds to the nearest pixel at 15 twips a pixel, so px(283.5) = lround(18.9) = 19, where integer
// division would give 18.
int px(double twips) { return static_cast<int>(std::lround(twips / 15)); }

QToolButton* toolButton(designer::frmApplication& w, int index)
{
    // Null for a separator or placeholder that has no widget, and for any widget that is not a
    // QToolButton; the start-up test counts only the non-null results as buttons.
    return qobject_cast<QToolButton*>(w.Toolbar()->widgetForAction(w.ToolbarAction(index)));
}

QRgb pixelAt(const QImage& image, QWidget* widget, QWidget* window, QPoint inside)
{
    // The grab is of the whole window, so the widget's point is first mapped into window
    // coordinates; the widget must be a descendant of the window.
    return image.pixel(widget->mapTo(window, inside));
}

} // namespace

TEST_F(DesignerWindowTest, StartUpLaysOutTheEmptyA4Page)
{
    RecordingApplication& w = load();
    // With no file name the brackets stay empty; the two spaces come from the caption itself.
    EXPECT_EQ(w.windowTitle(), "Sheetsmith -  []");
    EXPECT_EQ(w.Document().VersionString, "1.0.3");
    EXPECT_EQ(w.Document().Page, (templates::PageFormat{1, 9, 11906, 16838}));

    // Twelve buttons with a picture and no text; separators and placeholders have neither.
    int pictured = 0;
    for (int i = 1; i <= kToolbarButtonCount; ++i) {
        QAction* action = w.ToolbarAction(i);
        ASSERT_NE(action, nullptr) << i;
        EXPECT_EQ(action->objectName(), QString("Key%1").arg(i));
        if (QToolButton* button = toolButton(w, i)) {
            EXPECT_FALSE(action->icon().isNull()) << i;
            EXPECT_TRUE(action->text().isEmpty()) << i;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(action->toolTip().isEmpty()) << i;
            ++pictured;
        }
    }
    // Twelve widgets with a picture among all kToolbarButtonCount actions; the rest are separators
    // or placeholders.
    EXPECT_EQ(pictured, 12);
    EXPECT_TRUE(w.ToolbarAction(8)->isChecked());
    EXPECT_FALSE(w.ToolbarAction(15)->isEnabled());
    EXPECT_FALSE(w.ToolbarAction(17)->isEnabled());
    EXPECT_FALSE(w.MenuItem("mnuEditItem", 0)->isEnabled());
    EXPECT_FALSE(w.MenuItem("mnuModeItem", 1)->isEnabled());
    EXPECT_EQ(w.MenuItem("mnuFile")->text(), "&Datei");
    EXPECT_EQ(w.MenuItem("mnuFileItem", 3)->text(), "Seite &einrichten...");
    EXPECT_EQ(w.MenuItem("mnuInfoItem", 2)->text(), "&Info zu...");
    // Item 9 is a separator, which is why the menu test below expects the missing-item message for
    // index 9.
    EXPECT_TRUE(w.MenuItem("mnuFileItem", 9)->isSeparator());
    EXPECT_EQ(w.picFoot->toolTip(), QString::fromUtf8("Fußbereich/Fußzeile..."));
    EXPECT_EQ(w.ToolbarAction(4)->toolTip(), "Formular speichern...");

    // Read-outs and the progress strip over the placeholders 19 and 21.
    EXPECT_EQ(w.lblLeftTop->text(), "0, 0");
    EXPECT_EQ(w.lblWidthHeight->text(), "0, 0");
    // 3500 twips is 233 pixels and 3000 twips is 200, by integer division.
    EXPECT_EQ(w.picContainerLTWH->width(), 3500 / 15);
    EXPECT_EQ(w.picContainerPGB->width(), 3000 / 15);
    EXPECT_LT(w.picContainerLTWH->x(), w.picContainerPGB->x());

    // The frame 5 mm from the client's edge below the toolbar; the A4 bands fill
    // the printable area (no margins yet) with the shadow 1 mm off.
    const int toolbar = w.tbrApplication->height();
    EXPECT_EQ(w.tbrApplication->geometry().topLeft(), QPoint(0, 0));
    // 283.5 twips is 5 mm at 56.7 twips a millimetre; the width is the page plus 340.2 twips (6
    // mm): px(12246.2) = 816.
    EXPECT_EQ(w.picContainer->geometry(), QRect(px(283.5), toolbar + px(283.5), px(11906 + 340.2), px(16838 + 340.2)));
    // The sub-container is the page plus 170.1 twips (3 mm): px(12076.1) = 805 wide.
    EXPECT_EQ(w.picSubContainer->geometry(), QRect(0, 0, px(11906 + 170.1), px(16838 + 170.1)));
    EXPECT_EQ(w.picHead->geometry(), QRect(0, 0, px(11906), 100));
    // The detail band starts below the 100-pixel head band and is 16838 - 2000 = 14838 twips high:
    // px(14838) = 989.
    EXPECT_EQ(w.picDetail->geometry(), QRect(0, 100, px(11906), px(16838 - 2000)));
    // The foot band takes the last 500 twips: top px(16338) = 1089, height px(500) = 33.
    EXPECT_EQ(w.picFoot->geometry(), QRect(0, px(16338), px(11906), px(500)));
    // The shadow is 56.7 twips (1 mm) off on both axes: px(56.7) = 4.
    EXPECT_EQ(w.shpFormularShadow->geometry(), QRect(px(56.7), px(56.7), px(11906), px(16838)));
    EXPECT_FLOAT_EQ(w.Limits().MaxHeightDetail, 14838);
    EXPECT_FLOAT_EQ(w.Document().picDetail.Height, 14838);

    // 1024 pixels leave room beside the frame; 768 do not below it.
    EXPECT_FALSE(w.View().hscPicture.Visible);
    EXPECT_TRUE(w.View().vscPicture.Visible);
    EXPECT_FALSE(w.hscPicture->isVisible());
    EXPECT_TRUE(w.vscPicture->isVisible());
    EXPECT_EQ(w.vscPicture->maximum(), w.View().vscPicture.Max);
    // The vertical bar sits flush with the central widget's right edge and starts just below the
    // toolbar.
    EXPECT_EQ(w.vscPicture->geometry().right(), w.centralWidget()->width() - 1);
    EXPECT_EQ(w.vscPicture->y(), toolbar);

    // The sample pictures and the log.
    ASSERT_NE(w.imgSourceApplicationGraphic, nullptr);
    EXPECT_EQ(w.imgSourceApplicationGraphic->kind, platform::emf::Picture::Metafile);
    EXPECT_EQ(w.imgGrid.size(), QSize(8, 8));
    EXPECT_EQ(w.imgGrid.format(), QImage::Format_Mono);
    EXPECT_TRUE(m_folder.read("Sheetsmith.log").find("### Logging Started: Sheetsmith 1.0.3 on ") !=
                std::string::npos);

    // What the screen shows: the white head band, the dark shadow beside it, the grey frame around.
    const QImage grab = w.grab().toImage();
    // A point 3 pixels inside the frame's right edge lies beyond the 805-pixel sub-container, so
    // it shows the frame's own grey.
    EXPECT_EQ(QColor(pixelAt(grab, w.picContainer, &w, QPoint(w.picContainer->width() - 3, 30))),
              QColor(0xA0, 0xA0, 0xA0));
    EXPECT_EQ(QColor(pixelAt(grab, w.picHead, &w, QPoint(40, 40))), QColor(Qt::white));
    EXPECT_EQ(QColor(pixelAt(grab, w.shpFormularShadow, &w, QPoint(w.shpFormularShadow->width() - 2, 30))),
              QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(QColor(pixelAt(grab, w.picDetail, &w, QPoint(0, 20))), QColor(160, 160, 160)); // the band's border
    kelva_test::keepScreenshot(grab, "sheetsmith_main.png");
}

TEST_F(DesignerWindowTest, ToolbarButtonsReachTheirHandlers)
{
    RecordingApplication& w = load();
    // Design mode would enable these; the frame only dispatches.
    w.ToolbarAction(15)->setEnabled(true);
    w.ToolbarAction(17)->setEnabled(true);
    for (int i : {9, 10, 11, 12, 14, 15, 17, 6})
        QTest::mouseClick(toolButton(w, i), Qt::LeftButton);
    // Buttons 9 to 12 reach the insert handler with indexes 1 to 4, while menu item 0 reaches it
    // with index 0. The recording overrides replace the real handlers, so nothing is inserted.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Insert 1", "Insert 2", "Insert 3", "Insert 4", "Mode 0", "Mode 1",
                                                 "Edit 0", "SamplePreview"}));
    // Menus reach the same handlers.
    w.calls.clear();
    w.MenuItem("mnuInsertItem", 0)->trigger();
    w.MenuItem("mnuModeItem", 0)->trigger();
    w.MenuItem("mnuEditItem", 0)->setEnabled(true);
    w.MenuItem("mnuEditItem", 0)->trigger();
    EXPECT_EQ(w.calls, (std::vector<std::string>{"Insert 0", "Mode 0", "Edit 0"}));
}

TEST_F(DesignerWindowTest, ButtonEightEndsTheInsertMode)
{
    RecordingApplication& w = load();
    QTest::mouseClick(toolButton(w, 10), Qt::LeftButton);
    EXPECT_TRUE(w.ToolbarAction(10)->isChecked());
    w.Document().insertFlags.InsertLine = true;
    w.picDetail->setCursor(Qt::CrossCursor);
    QTest::mouseClick(toolButton(w, 8), Qt::LeftButton);
    // Clicking button 8 resets every insert flag to its default, not only the one that was set.
    EXPECT_EQ(w.Document().insertFlags, templates::InsertFlags{});
    // WA_SetCursor is cleared only when the band's own cursor has been unset.
    EXPECT_FALSE(w.picDetail->testAttribute(Qt::WA_SetCursor));
    EXPECT_TRUE(w.ToolbarAction(8)->isChecked());
    EXPECT_FALSE(w.ToolbarAction(10)->isChecked());
    // The editor ends the mode the same way after each insert.
    w.ToolbarAction(11)->setChecked(true);
    w.tbrApplication_ButtonClick(8);
    EXPECT_TRUE(w.ToolbarAction(8)->isChecked());
}

TEST_F(DesignerWindowTest, FileButtonsAndSeparatorsDoWhatTheTableSays)
{
    RecordingApplication& w = load();
    // New: an unchanged template gives way without a question.
    w.Document().CurrentFileName = m_folder.file("before.slz");
    // Button 1 is New; button 3 is Open and button 4 is Save As, and both get scripted cancels.
    QTest::mouseClick(toolButton(w, 1), Qt::LeftButton);
    EXPECT_EQ(w.Document().CurrentFileName, "");
    EXPECT_FALSE(w.IsModified());
    m_script.cancel(platform::DialogKind::OpenFile, "Sheetsmith Datei");
    QTest::mouseClick(toolButton(w, 3), Qt::LeftButton);
    m_script.cancel(platform::DialogKind::SaveFile, "Formular speichern unter");
    QTest::mouseClick(toolButton(w, 4), Qt::LeftButton);
    // A remaining scripted answer would mean a dialog was never asked.
    EXPECT_EQ(m_script.pending(), 0u);
    // A click on a placeholder or a separator does nothing; a code index without a button neither.
    for (int i : {0, 2, 19, 21, 22, 23})
        w.tbrApplication_ButtonClick(i);
    EXPECT_TRUE(w.calls.empty());
}

TEST_F(DesignerWindowTest, MenuIndexesWithoutAnItemShowTheMessage)
{
    RecordingApplication& w = load();
    const struct {
        bool file;
        int index;
    } cases[] = {{true, 2}, {true, 6}, {true, 9}, {true, 11}, {false, 1}, {false, 3}};
    for (const auto& c : cases)
        m_script.answerMessageBox(platform::vbOK,
                                  "Button " + std::to_string(c.index) + " im Menü >MnuApp< nicht vorhanden.");
    for (const auto& c : cases)
        c.file ? w.mnuFileItem_Click(c.index) : w.mnuInfoItem_Click(c.index);
    // Six cases give six messages; a menu index with an item would leave the count short.
    ASSERT_EQ(m_script.asked().size(), std::size(cases));
    for (const auto& asked : m_script.asked())
        EXPECT_EQ(std::get<platform::MessageBoxRequest>(asked.request).style, platform::vbExclamation);
}

TEST_F(DesignerWindowTest, PageSetupLaysOutThePrintersNewPage)
{
    RecordingApplication& w = load();
    // Set to something else first, so the check below sees the page setup reset it.
    w.lblLeftTop->setText("12, 3");
    m_printer.setOrientation(2);
    m_printer.setPaperSize(8);
    // 20 mm is 20 × 56.7 = 1134 twips, so the head band starts at px(1134) = 76 and is px(23811 -
    // 1134) = 1512 wide.
    w.Document().MarginLeft = 20;
    w.mnuFileItem_Click(3);
    EXPECT_EQ(w.calls, std::vector<std::string>{"PrinterLayout"});
    EXPECT_EQ(w.Document().Page, (templates::PageFormat{2, 8, 23811, 16838}));
    EXPECT_EQ(w.lblLeftTop->text(), "0, 0");
    EXPECT_EQ(w.picContainer->width(), px(23811 + 340.2));
    EXPECT_EQ(w.picHead->geometry(), QRect(px(1134), 0, px(23811 - 1134), 100));
    // The new page is px(24151.2) = 1610 pixels wide, more than the 1024-pixel window.
    EXPECT_TRUE(w.hscPicture->isVisible());
}

TEST_F(DesignerWindowTest, OpenShowsTheFileInTheCaptionAndThePage)
{
    templates::TemplateDocument saved;
    saved.Page = {2, 8, 23811, 16838};
    saved.MarginTop = 10;
    saved.picHead.Height = 1000;
    ASSERT_TRUE(templates::SaveSLZ(saved, m_folder.file("a3.slz")).ok());
    RecordingApplication& w = load();
    m_script.answerOpenFile(m_folder.file("a3.slz"));
    // Open also sets the fake printer's orientation and paper size from the file.
    w.mnuFileItem_Click(1);
    EXPECT_EQ(w.windowTitle().toStdString(), "Sheetsmith -  [" + m_folder.file("a3.slz") + "]");
    EXPECT_EQ(m_printer.orientation(), 2);
    EXPECT_EQ(m_printer.paperSize(), 8);
    EXPECT_EQ(w.picContainer->width(), px(23811 + 340.2));
    // A top margin of 10 mm is 567 twips, so px(567) = 38; a head of 1000 twips is px(1000) = 67.
    EXPECT_EQ(w.picHead->geometry(), QRect(0, px(567), px(23811), px(1000)));
    EXPECT_FALSE(w.IsModified());
    EXPECT_TRUE(w.picContainerPGB->drawing().isNull()); // the reader cleared its progress

    // Print changes nothing but rebuilds the caption; New empties the brackets.
    w.mnuFileItem_Click(5);
    EXPECT_EQ(w.windowTitle().toStdString(), "Sheetsmith -  [" + m_folder.file("a3.slz") + "]");
    w.mnuFileItem_Click(0);
    EXPECT_EQ(w.windowTitle(), "Sheetsmith -  []");
    EXPECT_EQ(w.picHead->geometry().top(), 0); // New zeroes the margins
}

TEST_F(DesignerWindowTest, FailedOpenShowsTheErrorAndKeepsTheTemplate)
{
    // A file with only its version line; reading it fails and shows the error dialog.
    m_folder.write("broken.slz", "Version: 1.0.3\r\n");
    RecordingApplication& w = load();
    w.Document().CurrentFileName = "current.slz";
    m_script.answerOpenFile(m_folder.file("broken.slz"));
    // The modal closer closes the error dialog, which would otherwise block the Open.
    m_modals.start();
    w.mnuFileItem_Click(1);
    EXPECT_EQ(m_modals.closed(), std::vector<std::string>{"frmErrMsg"});
    // A failed open keeps both the caption and the current file name.
    EXPECT_EQ(w.windowTitle(), "Sheetsmith -  [current.slz]");
    EXPECT_EQ(w.Document().CurrentFileName, "current.slz");
}

TEST_F(DesignerWindowTest, ClosingAChangedTemplateAsks)
{
    enum How { Close, Exit };
    const struct {
        How how;
        int answer;
        bool closes;
    } cases[] = {
        {Close, platform::vbCancel, false}, {Close, platform::vbNo, true}, {Exit, platform::vbCancel, false},
        {Exit, platform::vbNo, true},       {Exit, platform::vbYes, false}, // Yes, then Save as cancelled
    };
    // Each case gets a fresh window, which is released at the end of the loop body.
    for (const auto& c : cases) {
        RecordingApplication& w = load();
        w.SetModified();
        m_script.answerMessageBox(c.answer, "sichern");
        if (c.answer == platform::vbYes)
            m_script.cancel(platform::DialogKind::SaveFile);
        // close() returns bool and the menu handler returns void, so both branches of the
        // conditional must be void.
        c.how == Close ? (void)w.close() : w.mnuFileItem_Click(10);
        EXPECT_EQ(w.isVisible(), !c.closes) << c.how << " " << c.answer;
        EXPECT_EQ(m_script.pending(), 0u);
        if (c.closes) {
            // The log's stop line is written only when the window really closes.
            EXPECT_NE(m_folder.read("Sheetsmith.log").find("### Logging stopped"), std::string::npos);
        }
        m_window.reset();
    }
}

TEST_F(DesignerWindowTest, AnUnchangedTemplateClosesWithoutAsking)
{
    RecordingApplication& w = load();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(m_script.asked().empty());
    // The strip is no longer the progress display's.
    common::ShowProgress(50, "nach dem Ende");
    EXPECT_TRUE(w.picContainerPGB->drawing().isNull());
    const std::string log = m_folder.read("Sheetsmith.log");
    EXPECT_TRUE(log.ends_with(" seconds\r\n\r\n")) << log;
}

TEST_F(DesignerWindowTest, ScrollBarsMoveThePage)
{
    RecordingApplication& w = load(QSize(600, 450));
    ASSERT_TRUE(w.hscPicture->isVisible());
    ASSERT_TRUE(w.vscPicture->isVisible());
    EXPECT_EQ(w.hscPicture->maximum(), w.View().hscPicture.Max);
    // Max / 10, but at least 1: a Max of 5 gives a page step of 1 rather than 0.
    EXPECT_EQ(w.hscPicture->pageStep(), std::max(1, w.View().hscPicture.Max / 10));
    w.hscPicture->setValue(1500);
    w.vscPicture->setValue(3000);
    // The bars count in twips, so 1500 and 3000 move the page by 100 and 200 pixels.
    EXPECT_EQ(w.picSubContainer->pos(), QPoint(-100, -200));
    const QRect frame = w.picContainer->geometry();
    // Wide enough again: the horizontal bar goes and the page slides back.
    w.resize(1400, 450);
    QApplication::processEvents();
    EXPECT_FALSE(w.hscPicture->isVisible());
    // Only the horizontal offset goes back to 0; the vertical one is kept.
    EXPECT_EQ(w.picSubContainer->pos(), QPoint(0, -200));
    EXPECT_EQ(w.picContainer->geometry(), frame);
}

TEST(DesignerPictures, EveryToolbarPictureHasAGreyTwin)
{
    for (int i = 1; i <= designer::kToolbarImageCount; ++i) {
        const QImage colour = designer::ToolbarImage(i).toImage();
        const QImage grey = designer::ToolbarImage(i, true).toImage();
        ASSERT_EQ(colour.size(), QSize(16, 16)) << i;
        int painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                painted += qAlpha(colour.pixel(x, y)) > 0;
                // The grey twin must have the same red and blue in every pixel.
                EXPECT_EQ(qRed(grey.pixel(x, y)), qBlue(grey.pixel(x, y)));
            }
        // More than 20 of the 256 pixels must be non-transparent for the picture to count as
        // drawn.
        EXPECT_GT(painted, 20) << i;
    }
    // Indexes 0 and 14 give a null pixmap.
    EXPECT_TRUE(designer::ToolbarImage(0).isNull());
    EXPECT_TRUE(designer::ToolbarImage(14).isNull());
}
