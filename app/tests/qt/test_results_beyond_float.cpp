// The main window with a measurement whose results do not fit 32 bits: View
// > Graphic says so in a message box and the result labels show "-----",
// never 0.000; no nominal diameter is taken from such a result, and no
// graphic is drawn without an actual diameter.
#include "app/qt/frmApplication.h"
#include "app/tests/circle_beyond_float.h"
#include "app/tests/qt/main_window_fixture.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/modEvaluation.h"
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
    // The centres within the range are too wide for their labels: they say so too.
    m_script->answerMessageBox(platform::vbOK, common::GetGraphicText(990));
    // An error dialog besides the message would be closed and named here.
    m_modals.start();
    w.mnuViewItem_Click(10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_modals.closed().empty()) << m_modals.closed().front();
    EXPECT_EQ(m_script->pending(), 0u);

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

// Results too wide for their labels: a label shows the whole text of its
// result or "-----" with the drawing's overflow message, never the tail of
// the digits ("000000000000000000000.000" at radius 1E+30); what it shows
// fits its width whole.
TEST_F(MainWindowTest, ResultLabelsShowWholeNumbersOrHyphensWithTheOverflowMessage)
{
    struct Case {
        double radius;
        const char* actual; // what lblActDiam shows
        bool message;       // the overflow message comes
    };
    const Case cases[] = {{1, "2.000", false}, {1e6, "2000000.000", false}, {1e30, "-----", true}};
    const std::string tooLarge = common::GetGraphicText(990);
    ASSERT_NE(tooLarge.find("zu gro"), std::string::npos) << tooLarge;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        const std::string file = m_folder.file("radius_" + std::to_string(int(std::log10(c.radius))) + ".ovx");
        app::frmApplication& w = load({WriteCircleOfRadius(file, c.radius), "/open"});
        ASSERT_EQ(measurement::Measurement().PointTable.Rows(), 9);
        if (c.message) {
            m_script->answerMessageBox(platform::vbOK, tooLarge);
        }
        // An error dialog besides the message would be closed and named here.
        m_modals.start();
        w.mnuViewItem_Click(10);
        QCoreApplication::processEvents();
        m_modals.stop();
        EXPECT_TRUE(m_modals.closed().empty()) << m_modals.closed().front();
        EXPECT_EQ(m_script->pending(), 0u);
        measurement::Measurement().Document.Modified = false;
        EXPECT_EQ(w.Label("lblActDiam")->text().toStdString(), c.actual);
        for (const char* name : {"lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound", "lblEnvelopingDiam",
                                 "lblFittingInDiam", "lblEnvelopingX", "lblEnvelopingY", "lblFittingInX",
                                 "lblFittingInY"}) {
            const QLabel* label = w.Label(name);
            const QString text = label->text();
            EXPECT_LE(text.size(), int(measurement::ResultPlaceChars)) << name;
            EXPECT_FALSE(text.contains("000000000")) << name << ": " << text.toStdString();
            // The widest text a result may show fits the label whole.
            const QString widest(int(measurement::ResultPlaceChars), QLatin1Char('0'));
            EXPECT_LE(label->fontMetrics().horizontalAdvance(widest), label->contentsRect().width()) << name;
        }
        if (!kelva_test::screenshotPath("ovalix_results_too_wide.png").empty() && c.message) {
            w.resize(1100, 760);
            kelva_test::grabAndKeep(w, "ovalix_results_too_wide.png");
        }
    }
}
