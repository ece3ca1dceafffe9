// The page set-up dialog on its own, File > Page set-up and File > Preview
// of the main window, with the test printer and scripted dialogs.
#include "common/locations.h"
#include "common/tests/temp_folder.h"
#include "designer/qt/frmApplication.h"
#include "designer/qt/frmPrinterLayout.h"
#include "platform/gdi/fake/fake_printer.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"
#include "platform/qt/colors.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/screenshots.h"
#include "platform/os/version_info.h"
#include "print_engine/qt/frmLumo_Preview.h"
#include "templates/TemplateDocument.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using designer::frmPrinterLayout;

namespace {

// The file is read in binary and each trailing \r is stripped. Lines then compare the same whether
// the writer used CRLF or LF. A missing file gives an empty vector.
std::vector<std::string> Lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// SliderSingleStepAdd is the down-arrow action of a vertical bar. Each step adds one singleStep
// and stops at the bar's maximum, which the margin-limit test depends on.
void Step(QScrollBar* bar, int steps)
{
    for (int k = 0; k < steps; ++k)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

class PageSetUpTest : public ::testing::Test {
protected:
    PageSetUpTest()
    {
        m_savedVersion = platform::programVersion();
        platform::setProgramVersion({"Sheetsmith", "Seitenvorlagen-Designer", 1, 0, 3, "KELVA", "Copyright (C) KELVA"});
        locations::OverrideDataFolder(m_folder.path());
        m_printer.setPrinterNames({"Fake Printer", "Wide Printer"});
        m_printer.setUnprintable(100, 100, 100, 100); // 600 dpi: 4 mm strips
    }
    ~PageSetUpTest() override
    {
        // The window is destroyed first, while the data folder override and the program version it
        // was built with still apply.
        m_window.reset();
        locations::OverrideDataFolder({});
        platform::setProgramVersion(m_savedVersion);
    }

    // Only tests that need the main window create it; the dialog-only tests build frmPrinterLayout
    // directly.
    designer::frmApplication& load()
    {
        m_window = std::make_unique<designer::frmApplication>();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // This is what the scripted printer dialog answers. It changes the fake printer's orientation
    // and paper, which later checks read back.
    platform::PrinterSettings A3Landscape() const
    {
        platform::PrinterSettings s;
        s.printerName = "Fake Printer";
        s.orientation = platform::PageOrientation::Landscape;
        s.paperSize = 8;
        s.duplex = platform::DuplexSimplex;
        return s;
    }

    TempFolder m_folder;
    platform::FakePrinter m_printer;
    platform::ScriptedModal m_script{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::unique_ptr<designer::frmApplication> m_window;
    platform::VersionInfo m_savedVersion;
};

} // namespace

TEST_F(PageSetUpTest, OpensWithTextsPaperAndTheTemplatesMargins)
{
    templates::TemplateDocument doc;
    // The comma operator sets all four margins in one statement.
    doc.MarginLeft = 12.5f, doc.MarginTop = 20, doc.MarginRight = 15, doc.MarginBottom = 13.5f;
    frmPrinterLayout dialog(doc);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Seiteneinrichtung..."));
    EXPECT_EQ(dialog.btnPrinter->Caption(), QString::fromUtf8("Drucker..."));
    EXPECT_EQ(dialog.btnOk->Caption(), "OK");
    EXPECT_EQ(dialog.btnCancel->Caption(), "Abbrechen");
    EXPECT_EQ(dialog.btnOk->ButtonStyle(), kelva_btn::eOffice2003);
    EXPECT_EQ(dialog.fraPageMargin->title(), QString::fromUtf8("Seitenränder"));
    EXPECT_EQ(dialog.lblDescriptionHead->text(), QString::fromUtf8("Eigenschaften für Seite einstellen..."));
    EXPECT_EQ(dialog.lblPrinterName->text(), "Fake Printer");
    EXPECT_FALSE(dialog.txtMarginLeft->isEnabled());

    // A4 with 4 mm strips (100 px at 600 dpi = 4.23 mm).
    EXPECT_EQ(dialog.Paper(), (designer::PhysicalMargins{210, 297, 202, 289, 4, 4, 4, 4}));
    EXPECT_EQ(dialog.picPaperPreview->Drawing().PreviewScale, 4);
    EXPECT_EQ(dialog.dimensionLabels[designer::lblPhysHeight]->text(), "297");
    EXPECT_EQ(dialog.dimensionLabels[designer::lblPrintWidth]->text(), "202");

    // The bars show whole millimetres, halves to even; the text boxes the exact margins.
    EXPECT_EQ(dialog.vscMarginLeft->value(), 12);
    // 13.5 rounds to the even 14, as 12.5 rounds to 12.
    EXPECT_EQ(dialog.vscMarginBottom->value(), 14);
    // The left bar's maximum is printable width less the right margin less one: 202 - 15 - 1 =
    // 186. The two margins together always leave at least one millimetre.
    EXPECT_EQ(dialog.vscMarginLeft->maximum(), 202 - 15 - 1);
    EXPECT_EQ(dialog.txtMarginTop->text(), "20");

    // The grab: paper in the workspace grey, printable area white, the top guide line blue.
    const QImage grab = dialog.grab().toImage();
    const designer::PageLayoutDrawing& d = dialog.picPaperPreview->Drawing();
    const QPoint box = dialog.picPaperPreview->mapTo(&dialog, QPoint(0, 0));
    // Drawing coordinates are taken as millimetres at 96 pixels per inch, counted from the preview
    // box's top-left corner in dialog coordinates.
    auto at = [&](double xMm, double yMm) {
        return QColor(grab.pixel(box + QPoint(int(xMm * 96 / 25.4), int(yMm * 96 / 25.4))));
    };
    const QColor workspace = platform::systemColor(12).value();
    // If the workspace colour were white, the grey-paper and white-area checks could not tell the
    // two apart.
    ASSERT_NE(workspace, QColor(Qt::white));
    EXPECT_EQ(at(d.shpPhysPaper.Left + 0.4, d.shpPhysPaper.Top + 0.4).rgb(), workspace.rgb());
    EXPECT_EQ(at(d.shpPrintPaper.Left + 10, d.shpPrintPaper.Top + 30), QColor(Qt::white));
    const designer::PreviewLine top = dialog.picPaperPreview->GuideLines()[designer::SideTop];
    bool blue = false;
    // The line is dotted, so several points are sampled along it. Steps of 0.26 mm are about one
    // pixel at 96 dpi (25.4 / 96 = 0.265). Any blue pixel passes.
    for (int x = 2; x < 40 && !blue; ++x)
        blue = at(top.X1 + x * 0.26, top.Y1) == QColor(0, 0, 255);
    EXPECT_TRUE(blue) << "the dotted top guide line";
    kelva_test::keepScreenshot(grab, "sheetsmith_page_setup.png");
    dialog.btnCancel_Click();
}

TEST_F(PageSetUpTest, ScrollBarsEditAndOkStores)
{
    struct Case {
        const char* what;
        int leftSteps; // positive: down arrow
        bool ok;
        float left;
        bool stored;
    };
    // The bar starts at the rounded 12, so one step writes 13, not 13.5. An untouched bar leaves
    // the exact 12.5 and stores nothing. Cancel discards even after two steps.
    const Case cases[] = {
        {"untouched 12.5 stays", 0, true, 12.5f, false},
        {"one step down from 12", 1, true, 13, true},
        {"two steps down", 2, true, 14, true},
        {"cancel discards", 2, false, 12.5f, false},
    };
    for (const Case& c : cases) {
        templates::TemplateDocument doc;
        doc.MarginLeft = 12.5f;
        frmPrinterLayout dialog(doc);
        Step(dialog.vscMarginLeft, c.leftSteps);
        if (c.ok)
            dialog.btnOk_Click();
        else
            dialog.btnCancel_Click();
        EXPECT_EQ(doc.MarginLeft, c.left) << c.what;
        EXPECT_EQ(dialog.MarginsStored(), c.stored) << c.what;
    }
}

TEST_F(PageSetUpTest, MarginAboveTheLimitIsShownAtItAndWrittenOnOk)
{
    templates::TemplateDocument doc;
    doc.MarginLeft = 500;
    doc.MarginRight = 10;
    frmPrinterLayout dialog(doc);
    // The stored 500 is clamped to 202 - 10 - 1 = 191.
    EXPECT_EQ(dialog.vscMarginLeft->value(), 202 - 10 - 1);
    EXPECT_EQ(dialog.txtMarginLeft->text(), "191");
    // The right bar can no longer grow: the pair stays below the printable width.
    EXPECT_EQ(dialog.vscMarginRight->maximum(), 10);
    Step(dialog.vscMarginRight, 1);
    EXPECT_EQ(dialog.vscMarginRight->value(), 10);
    dialog.btnOk_Click();
    // OK writes the clamped value even though no bar was moved, so the document no longer holds
    // 500.
    EXPECT_EQ(doc.MarginLeft, 191.0f);
    EXPECT_TRUE(dialog.MarginsStored());
}

TEST_F(PageSetUpTest, CancelAfterAPrinterChangeKeepsThePrinterAndTheMargins)
{
    templates::TemplateDocument doc;
    doc.MarginLeft = 20;
    frmPrinterLayout dialog(doc);
    ASSERT_EQ(dialog.dimensionLabels[designer::lblPhysWidth]->text(), "210");
    // The sizes of the captions that the next refresh places the labels with.
    std::array<designer::LabelSize, designer::kDimensionLabels> previous;
    for (int k = 0; k < designer::kDimensionLabels; ++k)
        previous[k] = {float(dialog.dimensionLabels[k]->width() * 25.4 / 96),
                       float(dialog.dimensionLabels[k]->height() * 25.4 / 96)};
    // Three steps from 20 give 23, which the margin box must still show after the printer change.
    Step(dialog.vscMarginLeft, 3);

    m_script.answerPrinter(A3Landscape());
    dialog.btnPrinter_Click();
    ASSERT_EQ(m_script.asked().size(), 1u);
    const auto& request = std::get<platform::PrinterRequest>(m_script.asked()[0].request);
    EXPECT_EQ(request.flags & platform::PD_PRINTSETUP, 0) << "the full print dialog";
    EXPECT_EQ(dialog.Paper().PhysWidth, 420);
    EXPECT_EQ(dialog.picPaperPreview->Drawing().PreviewScale, 6);
    EXPECT_EQ(dialog.dimensionLabels[designer::lblPhysWidth]->text(), "420");
    const designer::PageLayoutDrawing expected = designer::RefreshPageLayout(dialog.Paper(), previous);
    for (int k = 0; k < designer::kDimensionLabels; ++k)
        EXPECT_EQ(dialog.dimensionLabels[k]->pos(),
                  QPoint(int(std::lround(expected.labels[k].Left * 96 / 25.4)),
                         int(std::lround(expected.labels[k].Top * 96 / 25.4))))
            << k;
    EXPECT_EQ(dialog.txtMarginLeft->text(), "23");

    // A cancelled printer dialog leaves everything.
    m_script.cancel(platform::DialogKind::Printer);
    dialog.btnPrinter_Click();
    EXPECT_EQ(dialog.Paper().PhysWidth, 420);

    // Cancel restores the template's margin, but the printer keeps the orientation and paper
    // chosen in the printer dialog.
    dialog.btnCancel_Click();
    EXPECT_EQ(doc.MarginLeft, 20.0f);
    EXPECT_EQ(m_printer.orientation(), platform::PrinterLandscape);
    EXPECT_EQ(m_printer.paperSize(), 8);
}

TEST_F(PageSetUpTest, PageSetUpMarginsReachTheSavedFile)
{
    designer::frmApplication& w = load();
    ASSERT_FALSE(w.IsModified());
    kelva_test::onNextModal<frmPrinterLayout>([](frmPrinterLayout& dialog) {
        Step(dialog.vscMarginLeft, 2);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    });
    w.MenuItem("mnuFileItem", 3)->trigger();
    // A new template starts with a left margin of 0, so two steps give 2.
    EXPECT_EQ(w.Document().MarginLeft, 2.0f);
    EXPECT_TRUE(w.IsModified());

    const std::string path = m_folder.file("margins.slz");
    m_script.answerSaveFile(path);
    // This menu item saves to the path answered just before; the following checks read that file.
    w.MenuItem("mnuFileItem", 8)->trigger();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_GE(lines.size(), 4u);
    // Orientation and paper on lines 2 and 3, the margins (left first) after them.
    EXPECT_EQ(lines[1], " 1 ");
    EXPECT_EQ(lines[2], " 9 ");
    EXPECT_EQ(lines[3], "2,0,0,0");
    EXPECT_FALSE(w.IsModified());
}

TEST_F(PageSetUpTest, PrinterChangeInPageSetUpReachesThePageAndTheFile)
{
    designer::frmApplication& w = load();
    m_script.answerPrinter(A3Landscape());
    // Cancel: the printer change stays and the page follows it.
    kelva_test::onNextModal<frmPrinterLayout>([](frmPrinterLayout& dialog) {
        dialog.btnPrinter_Click();
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    w.MenuItem("mnuFileItem", 3)->trigger();
    // Cancel on page set-up still applies the printer's new orientation and paper to the
    // template's page.
    EXPECT_EQ(w.Document().Page, (templates::PageFormat{2, 8, 23811, 16838}));
    // The page view laid out for it: wider than high now.
    EXPECT_GT(w.View().picSubContainer.Width, w.View().picSubContainer.Height);
    EXPECT_TRUE(w.IsModified());

    const std::string path = m_folder.file("a3.slz");
    m_script.answerSaveFile(path);
    w.MenuItem("mnuFileItem", 8)->trigger();
    const std::vector<std::string> lines = Lines(path);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], " 2 ");
    EXPECT_EQ(lines[2], " 8 ");
}

TEST_F(PageSetUpTest, UnchangedPageSetUpLeavesTheTemplateUnmodified)
{
    designer::frmApplication& w = load();
    // OK with nothing changed must not mark the template modified.
    kelva_test::onNextModal<frmPrinterLayout>([](frmPrinterLayout& dialog) { QTest::mouseClick(dialog.btnOk, Qt::LeftButton); });
    w.MenuItem("mnuFileItem", 3)->trigger();
    EXPECT_FALSE(w.IsModified());
}

namespace {

// Pixels of the grab near `colour` (each channel within 40).
int PixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

} // namespace

TEST_F(PageSetUpTest, PreviewShowsTheSampleAndKeepsTheTemplatesPaper)
{
    designer::frmApplication& w = load();
    // A3 landscape for the template; the sample sets A4 portrait while it shows.
    m_printer.setOrientation(platform::PrinterLandscape);
    m_printer.setPaperSize(8);
    // The printer is set before SetPageDef, so the template's page takes its paper and orientation
    // from it.
    w.SetPageDef();
    int pages = 0;
    int printerPaperWhileShown = 0;
    QImage first, second;
    kelva_test::onNextModal<print_engine::frmLumo_Preview>([&](print_engine::frmLumo_Preview& preview) {
        pages = preview.PageCount();
        // This is read while the preview is still modal. The checks after it show the paper is
        // switched only for the preview and restored on close.
        printerPaperWhileShown = m_printer.paperSize();
        // The page is drawn at the window's first resize.
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.DrawCount() > 0; }));
        first = preview.grab().toImage();
        // The draw count is noted first, so the wait below sees a redraw that happens after the
        // page change.
        const int drawn = preview.DrawCount();
        preview.tbToolBar_ButtonClick(4); // next page
        EXPECT_EQ(preview.CurrentPage(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.DrawCount() > drawn; }));
        second = preview.grab().toImage();
        preview.tbToolBar_ButtonClick(16); // close
    });
    w.MenuItem("mnuFileItem", 4)->trigger();
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(printerPaperWhileShown, 9);
    // Back on the template's paper, and the template is no different.
    EXPECT_EQ(m_printer.paperSize(), 8);
    EXPECT_EQ(m_printer.orientation(), platform::PrinterLandscape);
    EXPECT_EQ(w.Document().Page.PaperSize, 8);
    EXPECT_FALSE(w.IsModified());

    // Page 1: the red frame and labels of every page, the yellow-filled boxes.
    // Page 2: the graph's blue-violet bars and its dark blue curve.
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_GT(PixelsNear(first, QColor(255, 0, 0)), 200);
    EXPECT_GT(PixelsNear(first, QColor(255, 255, 0)), 100);
    EXPECT_GT(PixelsNear(second, QColor(40, 77, 117)), 100);
    // Page 2 must have fewer yellow pixels than page 1, so the second grab is a different page and
    // not page 1 again.
    EXPECT_LT(PixelsNear(second, QColor(255, 255, 0)), PixelsNear(first, QColor(255, 255, 0)));
    kelva_test::keepScreenshot(first, "sheetsmith_preview_page1.png");
    kelva_test::keepScreenshot(second, "sheetsmith_preview_page2.png");
}

// What a user does with the program: open a shipped template, move an
// element, save it under another name, open that again, then preview.
TEST_F(PageSetUpTest, ShippedTemplateMovedSavedReopenedThenPreviewed)
{
    designer::frmApplication& w = load();
    const std::string shipped = platform::programFolder() + "/Ovalix-Value-Template.slz";
    m_script.answerOpenFile(shipped);
    w.MenuItem("mnuFileItem", 1)->trigger();
    ASSERT_EQ(w.Document().CurrentFileName, shipped);

    const templates::ElementRef ref{templates::BandId::Head, templates::ElementKind::Label, 1};
    QWidget* element = w.Layout().ElementWidget(ref);
    ASSERT_NE(element, nullptr);
    w.mnuModeItem_Click(0); // design mode
    const QRect before = element->geometry();
    // The events go straight to the element widget. The global position is mapped from the local
    // one, so handlers that use either see the same point.
    auto send = [element](QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(pos), element->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(element, &event);
    };
    // Pressing at (3, 3) and releasing at (23, 13) drags the element by 20 by 10 pixels in design
    // mode.
    send(QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {23, 13}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {23, 13}, Qt::LeftButton, Qt::NoButton);
    const QRect moved = element->geometry();
    ASSERT_NE(moved.topLeft(), before.topLeft());
    ASSERT_TRUE(w.IsModified());

    const std::string copy = m_folder.file("moved.slz");
    m_script.answerSaveFile(copy);
    w.MenuItem("mnuFileItem", 8)->trigger();
    ASSERT_FALSE(w.IsModified());
    m_script.answerOpenFile(copy);
    w.MenuItem("mnuFileItem", 1)->trigger();
    ASSERT_EQ(w.Document().CurrentFileName, copy);
    QWidget* reopened = w.Layout().ElementWidget(ref);
    ASSERT_NE(reopened, nullptr);
    // The reopened element must match the moved geometry exactly, so a position saved and loaded
    // again gains no rounding drift.
    EXPECT_EQ(reopened->geometry(), moved);

    int pages = 0;
    kelva_test::onNextModal<print_engine::frmLumo_Preview>([&](print_engine::frmLumo_Preview& preview) {
        pages = preview.PageCount();
        preview.tbToolBar_ButtonClick(16);
    });
    w.MenuItem("mnuFileItem", 4)->trigger();
    EXPECT_EQ(pages, 3);
}
