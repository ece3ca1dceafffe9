/*
 * Sets up a test window of plain Qt widgets named after the main window's graphic controls. It
 * binds app::GraphicControls to them, with a FakeGraphicWindow that counts each service call, and
 * resets the global measurement, graphic and settings state around each test. Helpers fill the
 * scale list without firing handlers, make the window active and clear the fake's counts, and
 * write three points into the point table.
 */
#pragma once
// Plain widgets in place of the main window's graphic controls, their
// handlers bound to them, and a fake for the main and graphic window's side.
#include "app/qt/graphic_controls_qt.h"
#include "app/tests/qt/dialog_fixture.h"
#include "measurement/measurement_state.h"
#include "report/graphic_scale.h"
#include "report/program_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>

class FakeGraphicWindow : public app::GraphicWindowServices {
public:
    int redraws = 0;
    int clears = 0;
    int checks = 0;
    int textsAdded = 0;
    QImage image;
    QString activeChild;
    std::string clipText;

    void RedrawGraphic() override { ++redraws; }
    void ClearGraphicPicture() override { ++clears; }
    void CheckMagnificationAndScale() override { ++checks; }
    QImage GraphicImage() override { return image; }
    QString ActiveChildName() override { return activeChild; }
    std::string GridClipText() override { return clipText; }
    void AddGraphicText() override { ++textsAdded; }
    void ActivateGraphicWindow() override { ++graphicActivations; }
    int graphicActivations = 0;
};

class GraphicControlsTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The measurement and graphic state are process-wide, so each test starts from defaults,
        // and TearDown resets them again.
        measurement::Measurement() = measurement::MeasurementContext{};
        report::Graphic() = report::GraphicState{};
        m_window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(m_window.get());
        // Names each widget after the control it stands for and adds it to the layout, which
        // places it in the test window.
        auto add = [&](auto* widget, const char* name) {
            widget->setObjectName(name);
            layout->addWidget(widget);
            return widget;
        };
        m_w.cboScale = add(new QComboBox, "cboScale");
        m_w.txtMagnification = add(new QLineEdit, "txtMagnification");
        m_w.vscMagnification = add(new QScrollBar(Qt::Vertical), "vscMagnification");
        m_w.txtNomDiam = add(new QLineEdit, "txtNomDiam");
        m_w.txtOT = add(new QLineEdit, "txtOT");
        m_w.txtUT = add(new QLineEdit, "txtUT");
        m_w.hscLeft = add(new QScrollBar(Qt::Horizontal), "hscLeft");
        m_w.vscTop = add(new QScrollBar(Qt::Vertical), "vscTop");
        m_w.lblLeftTop = add(new QLabel, "lblLeftTop");
        m_w.lblWidthHeight = add(new QLabel, "lblWidthHeight");
        m_w.lblDiff = add(new QLabel, "lblDiff");
        // The magnification bar gets the app's range before the controls are bound to it.
        m_w.vscMagnification->setRange(app::kMagnificationMin, app::kMagnificationMax);
        m_controls = new app::GraphicControls(m_w, m(), m_fake, m_window.get());
    }
    void TearDown() override
    {
        // The controls are deleted before the widgets they were bound to.
        delete m_controls;
        m_window.reset();
        measurement::Measurement() = measurement::MeasurementContext{};
        report::Graphic() = report::GraphicState{};
        report::AppSettings() = report::ProgramSettings{};
        DialogFixture::TearDown();
    }

    static measurement::MeasurementContext& m() { return measurement::Measurement(); }

    // The list as the graphic window fills it, showing `index`.
    void fillScales(int index)
    {
        // Blocks the combo box's signals, so filling the list and selecting an item run none of
        // the controls' handlers.
        const QSignalBlocker block(m_w.cboScale);
        for (const std::string& item : report::ScaleList())
            m_w.cboScale->addItem(QString::fromStdString(item));
        m_w.cboScale->setCurrentIndex(index);
    }

    void showActive()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // Resets the fake after showing the window, so a test counts only the calls its own steps
        // cause.
        m_fake = FakeGraphicWindow{};
    }

    // Three points on a circle of radius 10 in the XY plane.
    static void threePoints()
    {
        m().Settings.Plane = "XY";
        // Rows 1 to 3 take the points: columns 1 and 2 hold each point's x and y, and column 3
        // holds a zero.
        m().PointTable.SetRows(4);
        const char* xy[][2] = {{"10", "0"}, {"-10", "0"}, {"0", "10"}};
        for (int row = 1; row <= 3; ++row) {
            m().PointTable.SetTextMatrix(row, 1, xy[row - 1][0]);
            m().PointTable.SetTextMatrix(row, 2, xy[row - 1][1]);
            m().PointTable.SetTextMatrix(row, 3, "0");
        }
    }

    std::unique_ptr<QWidget> m_window;
    app::GraphicControlWidgets m_w;
    FakeGraphicWindow m_fake;
    // Raw pointer, deleted by hand in TearDown.
    app::GraphicControls* m_controls = nullptr;
};

