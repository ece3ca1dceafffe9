/*
 * Tests for the graphic-options dialog, which loads the line styles and colours from the in-memory
 * settings into a row per line. A row's border style shows the stored style code plus one, and
 * out-of-range codes are shown as the nearest valid style. Double-clicks cycle a row's style and
 * the colour buttons take colours from the scripted colour dialog. Nothing reaches the settings
 * before OK or Übernehmen.
 */
#include "app/qt/frmGraphicOption.h"

#include "app/tests/qt/dialog_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

using GraphicOptionDialog = DialogFixture;

TEST_F(GraphicOptionDialog, StylesShowAsCodePlusOneAndOkStoresThemBack)
{
    app::AppSettings().StyleLine = 0;
    app::AppSettings().StyleNomDiam = 4;
    app::AppSettings().StyleMaxDiam = 7;  // not a pen style: shown as the nearest valid one
    app::AppSettings().StyleMinDiam = -2;
    app::AppSettings().ColorNomPoint = 0x123456;
    app::SetProfile();
    app::frmGraphicOption dialog;
    // The expected values trace the mapping: 0→1, 4→5, 7 clamped to 5, −2 clamped to 1.
    EXPECT_EQ(dialog.RowOf("linLine")->line->BorderStyle(), 1);
    EXPECT_EQ(dialog.RowOf("linNominalDiam")->line->BorderStyle(), 5);
    EXPECT_EQ(dialog.RowOf("linMaxDiam")->line->BorderStyle(), 5);
    EXPECT_EQ(dialog.RowOf("linMinDiam")->line->BorderStyle(), 1);
    dialog.btnOK->click();
    // OK stores each shown style minus one, so the clamped 7 comes back as 4 and −2 as 0.
    EXPECT_EQ(app::AppSettings().StyleLine, 0);
    EXPECT_EQ(app::AppSettings().StyleNomDiam, 4);
    EXPECT_EQ(app::AppSettings().StyleMaxDiam, 4);
    EXPECT_EQ(app::AppSettings().StyleMinDiam, 0);
    EXPECT_EQ(stored("GraphicOptions\\Style\\", "Style Line"), "0");
    EXPECT_EQ(stored("GraphicOptions\\Color\\", "Color NomPoint"), std::to_string(0x123456));
}

TEST_F(GraphicOptionDialog, DoubleClicksCycleThroughTheFiveStyles)
{
    app::AppSettings().StyleLine = 0;
    app::AppSettings().StyleNomDiam = 4;
    app::frmGraphicOption dialog;
    const auto* line = dialog.RowOf("linLine");
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        line->label->DblClick();
        seen.push_back(line->line->BorderStyle());
    }
    // Starting from style 1, each double-click advances by one and style 5 wraps around to 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1}));
    dialog.RowOf("linNominalDiam")->label->DblClick();
    dialog.btnApply->click();
    EXPECT_EQ(app::AppSettings().StyleLine, 0);
    // The nominal-diameter row went from 5 and wrapped to 1, so Übernehmen stores 0.
    EXPECT_EQ(app::AppSettings().StyleNomDiam, 0);
    // Übernehmen does not finish the dialog: it is either still visible or has no result.
    EXPECT_TRUE(dialog.isVisible() || !dialog.result());
}

TEST_F(GraphicOptionDialog, ColourButtonsTakeAConfirmedColourOnly)
{
    app::AppSettings().ColorActDiam = 0xFF;
    app::frmGraphicOption dialog;
    const auto* row = dialog.RowOf("linActualDiam");
    // With the colour dialog cancelled, the row keeps the loaded colour 0xFF.
    m_script->cancel(platform::DialogKind::Color);
    row->colorButton->click();
    EXPECT_EQ(row->line->BorderColor(), 0xFFu);
    m_script->answerColor(0x00FF00);
    row->colorButton->click();
    EXPECT_EQ(row->line->BorderColor(), 0x00FF00u);
    // A confirmed colour changes only the row's line until OK, and Abbrechen then discards it.
    EXPECT_EQ(app::AppSettings().ColorActDiam, 0xFF) << "nothing stored before OK";
    dialog.btnCancel->click();
    EXPECT_EQ(app::AppSettings().ColorActDiam, 0xFF);
}

TEST_F(GraphicOptionDialog, TextsComeFromTheLanguageFile)
{
    app::frmGraphicOption dialog;
    EXPECT_EQ(dialog.windowTitle(), "Grafikoptionen");
    EXPECT_EQ(dialog.fraStyleActual->title(), "Durchmesser");
    EXPECT_EQ(dialog.RowOf("linFittingInDiam")->label->text(), "Pferchkreis");
    EXPECT_EQ(dialog.Rows().size(), 13u);
    EXPECT_EQ(dialog.btnApply->Caption(), QString::fromUtf8("\xC3\x9C" "bernehmen"));
}

} // namespace
