// values-demo: the value window and the header-data dialogs on a sample
// measurement of twelve points, hosted by a small stand-in main window.
//   values-demo                       interactive
//   values-demo --screenshots DIR     writes one PNG per window into DIR and ends
#include "common/app_context.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/modEvaluation.h"
#include "measurement/modGrid.h"
#include "measurement/qt/frmAbsenderdaten.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmGlobalData.h"
#include "measurement/qt/frmPart.h"
#include "measurement/qt/frmValues.h"
#include "measurement/qt/header_windows.h"
#include "measurement/qt/modEditCommands.h"
#include "measurement/qt/values_host.h"
#include "measurement/result_view.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/modal_qt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <cmath>
#include <cstdio>

using namespace measurement;

namespace {

// Plays the main window's part for both interfaces. Results() returns the host itself, so the
// evaluation's writes arrive in SetText below.
class DemoHost : public QMainWindow, public ValuesHost, public ResultView {
public:
    // Every window here shares the one context Measurement() returns; main fills it with the
    // sample only after construction.
    DemoHost() : m_windows(Measurement(), this)
    {
        setWindowTitle(QStringLiteral("values-demo"));
        resize(900, 600);
        m_mdi = new QMdiArea(this);
        setCentralWidget(m_mdi);
        values = new frmValues(Measurement(), this);
        m_mdi->addSubWindow(values, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint);
        // EditActions keeps references to values and to this host, which both live as long as the
        // main window.
        actions = new EditActions(*values, *this, this);

        m_edit = menuBar()->addMenu(QStringLiteral("&Edit"));
        for (QAction* a : actions->mnuEditItem)
            m_edit->addAction(a);
        QMenu* rows = menuBar()->addMenu(QStringLiteral("Rows"));
        for (QAction* a : actions->mnuRowItem)
            rows->addAction(a);
        m_plane = menuBar()->addMenu(QStringLiteral("Plane"));
        const char* planes[] = {"XY", "YZ", "ZX"};
        for (int i = 0; i < 3; ++i)
            m_plane->addAction(QString::fromLatin1(planes[i]), this, [this, i] { mnuPlaneItem_Click(Measurement(), *this, i); });
        QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
        view->addAction(QStringLiteral("Drawing"), this, [this] { m_windows.Show(m_windows.Drawing()); });
        view->addAction(QStringLiteral("Part"), this, [this] { m_windows.Show(m_windows.Part()); });
        view->addAction(QStringLiteral("File info"), this, [this] { m_windows.Show(m_windows.DateiInfo()); });
        view->addAction(QStringLiteral("Global data"), this, [this] {
            // Refreshes all four header windows, loading hidden ones, before the overview is
            // shown.
            SetGlobalDatas(m_windows);
            m_windows.Show(m_windows.GlobalDataWindow());
        });
        // Each choice builds a new sender-data window and closes the previous one.
        view->addAction(QStringLiteral("Sender data"), this, [this] { m_windows.Show(m_windows.Absenderdaten()); });
    }

    HeaderWindows& windows() { return m_windows; }

    // ValuesHost
    void ActivateToolbarValues(bool active) override { actions->setEnabled(active); }
    void PopupEditMenu(QPoint pos) override { m_edit->popup(pos); }
    void PopupPlaneMenu(QPoint pos) override { m_plane->popup(pos); }
    ResultView& Results() override { return *this; }
    void UnloadGraphic() override { statusBar()->showMessage(QStringLiteral("graphic window closed"), 2000); }
    void TableChanged() override { PointsChanged(Measurement()); }

    // ResultView
    void SetText(const std::string& control, const std::string& text) override
    {
        // Only the plane label is shown; every other control name is ignored by this host.
        if (control == "lblEbene")
            values->lblEbene->setText(QString::fromStdString(text));
    }
    // The id is narrowed to int16_t, so ids outside that range wrap.
    std::string ApplicationText(int id) override { return common::GetApplicationText(static_cast<int16_t>(id)); }
    // The remaining ResultView calls do nothing in the demo.
    void ShowMessage(int) override {}
    void ShowFailure(const std::string&) override {}
    void ReportError(const std::string&, const std::string&, const std::string&) override {}
    void SetBusy(bool) override {}
    void ShowGraphic() override {}
    void DisableCircleControls() override {}

    frmValues* values = nullptr;
    EditActions* actions = nullptr;

private:
    QMdiArea* m_mdi = nullptr;
    QMenu* m_edit = nullptr;
    QMenu* m_plane = nullptr;
    HeaderWindows m_windows;
};

// Twelve points of a slightly out-of-round circle of 50 mm.
void fillSample(MeasurementContext& m)
{
    platform::GridModel& t = m.PointTable;
    // Row 0 is the header row and rows 1 to 12 hold the points.
    t.SetRows(13);
    const char decimal = AppContext().decimalChar();
    for (int i = 1; i <= 12; ++i) {
        // a steps 30 degrees per point, and the radius varies by ±0.012 with three lobes. For
        // example, point 1 (a = 0) gets r = 25.012, which prints as x = 25.0120 and y = 0.0000.
        const double a = (i - 1) * M_PI / 6;
        const double r = 25.0 + 0.012 * std::cos(3 * a);
        char x[32], y[32];
        // Exact zeros, so no "-0.0000" appears.
        const double u = std::round(r * std::cos(a) * 1e4) / 1e4 + 0.0;
        const double v = std::round(r * std::sin(a) * 1e4) / 1e4 + 0.0;
        // For point 10 (a = 270°) the cosine is about -1.8e-16, so x rounds to -0.0. Adding 0.0
        // and the zero test make it print as 0.0000.
        std::snprintf(x, sizeof x, "%.4f", u == 0 ? 0.0 : u);
        std::snprintf(y, sizeof y, "%.4f", v == 0 ? 0.0 : v);
        std::string xs(x), ys(y);
        // snprintf writes '.', so each one is replaced by the decimal character from AppContext,
        // which main sets before this runs.
        for (std::string* s : {&xs, &ys})
            for (char& ch : *s)
                if (ch == '.')
                    ch = decimal;
        t.SetTextMatrix(i, 0, PointLabelPrefix + std::to_string(i));
        t.SetTextMatrix(i, 1, xs);
        t.SetTextMatrix(i, 2, ys);
        t.SetTextMatrix(i, 3, "0");
    }
    m.Header.Drawing = {"4711-08", "C45E", "Lagerdeckel", "Z-1002-3", "B", true, false, "Muster GmbH"};
    m.Header.Part.Hersteller = "Muster GmbH";
    m.Header.Part.AuftrNr = "A-2026-118";
    m.Header.Part.TeilNr = "T-55";
    m.Header.Part.PrfGrund = "Erstmusterprüfung";
    m.Header.Part.PrfBegin = "14.12.2026";
    m.Header.Part.ProgNr = "12";
    m.Header.FileInfoLines[0] = "Lagerdeckel Bohrung 50";
    m.Header.FileInfoLines[1] = "Messung nach dem Härten";
    m.Header.FileInfoLast = 2;
    // Two header lines give the sender-data window content; MeasurementReplaced would close that
    // window when this list is empty.
    m.Document.HeaderLines = {"HEADER / 2", "SENDER  Muster GmbH"};
}

bool save(QWidget& w, const QString& dir, const char* name)
{
    w.show();
    // Lets the window lay out and paint before grab() captures it.
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    // Prints "wrote" or "FAILED" for each file; the result feeds main's exit code.
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Installed before any window or command can raise a message box.
    platform::installQtModalHandler();
    // Set before fillSample, which writes this decimal character into every coordinate.
    AppContext().DecimalSeparator = DecimalSeparatorFromLocale();

    DemoHost host;
    fillSample(Measurement());
    host.values->vsfInputTable->Refresh();
    // With the table filled, the evaluation writes the host's boxes and labels. Plane 0 is then
    // chosen, as the first Plane menu item would do.
    InitGlobalVariable(Measurement(), host, true);
    mnuPlaneItem_Click(Measurement(), host, 0);

    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--screenshots"));
    if (at >= 0) {
        // --screenshots without a directory is a usage error with exit code 2.
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: values-demo [--screenshots DIR]\n");
            return 2;
        }
        const QString dir = args.at(at + 1);
        QDir().mkpath(dir);
        // The value window is taken out of the MDI area and made top-level so that grab() captures
        // it alone.
        host.values->setParent(nullptr);
        host.values->setWindowFlags(Qt::Window);
        // A selection is made so that the picture shows selected cells.
        host.values->vsfInputTable->Select(2, 1, 3, 2);
        bool ok = save(*host.values, dir, "frmValues");
        // save() comes first in each &&, so every window is written even after an earlier failure,
        // and ok ends false if any save failed.
        ok = save(host.windows().Drawing(), dir, "frmDrawing") && ok;
        ok = save(host.windows().Part(), dir, "frmPart") && ok;
        ok = save(host.windows().DateiInfo(), dir, "frmDateiInfo") && ok;
        // Set before the window is loaded, so frmGlobalData receives the path in its constructor.
        host.windows().SetGlobalDataFile("/home/inspector/Global/Lagerdeckel.gda");
        ok = save(host.windows().GlobalDataWindow(), dir, "frmGlobalData") && ok;
        ok = save(host.windows().Absenderdaten(), dir, "frmAbsenderdaten") && ok;
        // Exits with 0 when every picture was written and 1 otherwise.
        return ok ? 0 : 1;
    }
    // Without --screenshots the demo runs interactively until the main window closes.
    host.show();
    return app.exec();
}
