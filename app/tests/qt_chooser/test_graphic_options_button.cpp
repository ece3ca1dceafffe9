// Button 24's modal dialog: in a binary of its own, since a modal loop cannot
// run after a test whose window ended the application.
#include "app/modRegistry.h"
#include "app/qt/frmGraphicOption.h"
#include "app/tests/qt/graphic_controls_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST_F(GraphicControlsTest, ButtonTwentyFourShowsTheGraphicOptionsAndTheGraphicTakesThemOnOk)
{
    app::AppSettings().StyleNomDiam = 3;
    bool shown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<app::frmGraphicOption*>(top); dialog && dialog->isVisible()) {
                shown = true;
                dialog->RowOf("linNominalDiam")->label->DblClick(); // dash-dot to dash-dot-dot
                dialog->btnOK->click();
            }
    });
    closer.start(20);
    m_controls->tbrGraphicLeft_ButtonClick(24, false);
    closer.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(app::AppSettings().StyleNomDiam, 4);
    EXPECT_EQ(report::LookOf(report::AppSettings(), report::GraphicElement::NomDiam).style, 4);
    EXPECT_EQ(m_fake.redraws, 0) << "nothing is redrawn here";
}

} // namespace
