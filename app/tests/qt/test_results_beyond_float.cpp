// The main window with a measurement whose results do not fit 32 bits: View
// > Graphic says so in a message box and the result labels show "-----",
// never 0.000; no nominal diameter is taken from such a result, and no
// graphic is drawn without an actual diameter.
#include "app/qt/frmApplication.h"
#include "app/tests/circle_beyond_float.h"
#include "app/tests/qt/main_window_fixture.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "platform/testing/screenshots.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST_F(MainWindowTest, ResultsBeyondTheFloatRangeShowHyphensAndAMessage)
{
    app::frmApplication& w = load({WriteCircleOfRadius2E38(m_folder.file("radius_2e38.ovx")), "/open"});
    ASSERT_EQ(measurement::Measurement().PointTable.Rows(), 9);
    EXPECT_FLOAT_EQ(measurement::Measurement().Settings.NomDiam, 0);

    const std::string message = common::GetApplicationText(218);
    ASSERT_NE(message.find("-----"), std::string::npos) << message;
    m_script->answerMessageBox(platform::vbOK, message);
    // An error dialog besides the message would be closed and named here.
    m_modals.start();
    w.mnuViewItem_Click(10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_modals.closed().empty()) << m_modals.closed().front();

    for (const char* label : {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblEnvelopingDiam", "lblFittingInDiam"})
        EXPECT_EQ(w.Label(label)->text().toStdString(), "-----") << label;
    // What fits is shown: the roundness of radii that all round to one float.
    EXPECT_EQ(w.Label("lblRound")->text().toStdString(), "0.000");
    EXPECT_EQ(w.txtNomDiam->text().toStdString(), "0");
    EXPECT_FLOAT_EQ(measurement::Measurement().Settings.NomDiam, 0);
    EXPECT_TRUE(std::isinf(measurement::Measurement().Results.ActDiam));

    // No graphic window: there is no actual circle to draw about. Preview
    // is on, for the value report that prints the same "-----".
    const QMdiSubWindow* graphic = child("frmGraphic");
    EXPECT_TRUE(graphic == nullptr || !graphic->isVisible());
    EXPECT_TRUE(item("mnuFileItem", 8));
    if (!kelva_test::screenshotPath("ovalix_results_beyond_float.png").empty()) {
        w.resize(1100, 760);
        kelva_test::grabAndKeep(w, "ovalix_results_beyond_float.png");
    }
}
