// The graphic window with a 360-point measurement read from a file and
// evaluated, its controls standing in for the main window's; dialogs answered
// by script.
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "measurement/measurement_state.h"
#include "measurement/result_view.h"
#include "platform/emf/emf_reader.h"
#include "platform/modal/modal_script.h"
#include "platform/tests/scratch_folder.h"
#include "report/program_settings.h"
#include "report/graphic_texts.h"
#include "report/modGraphicState.h"
#include "report/qt/frmGraphic.h"
#include "report/qt/frmOptionText.h"
#include "platform/testing/screenshots.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using measurement::Measurement;
using report::Graphic;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The evaluation's view: the graphic part is the window's.
struct EvaluationView : measurement::ResultView {
    report::frmGraphic* window = nullptr;
    std::vector<std::string> failures;
    void SetText(const std::string&, const std::string&) override {}
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int id) override { failures.push_back("message " + std::to_string(id)); }
    void ShowFailure(const std::string& d) override { failures.push_back(d); }
    void ReportError(const std::string&, const std::string& p, const std::string& d) override
    {
        failures.push_back(p + ": " + d);
    }
    void SetBusy(bool) override {}
    void ShowGraphic() override
    {
        window->DefApplicationGraphic();
        window->Redraw();
    }
    void DisableCircleControls() override {}
};

// Text colours (0x00BBGGRR) that nothing else of the graphic takes.
constexpr int32_t kMagenta = 0xFF00FF;
constexpr int32_t kCyan = 0xFFFF00;

// Where the picture shows a text of one of those colours: the box of its
// pixels, each channel of the colour full, the others low.
QRect PixelsOf(const QImage& image, int32_t colour)
{
    const auto near = [](int channel, int full) { return full ? channel > 150 : channel < 90; };
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (near(c.red(), colour & 0xFF) && near(c.green(), colour & 0xFF00) && near(c.blue(), colour & 0xFF0000))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The points become a quarter of a circle of radius 20 about (0, 0): the view
// centred on the values lies off the circle's centre.
void QuarterArc()
{
    platform::GridModel& table = Measurement().PointTable;
    const int n = 31;
    ASSERT_TRUE(table.SetRows(n + 1));
    for (int i = 0; i < n; ++i) {
        const double t = std::acos(-1.0) / 2 * i / (n - 1);
        table.SetTextMatrix(i + 1, 1, numtext::Format(20 * std::cos(t), "0.0000"));
        table.SetTextMatrix(i + 1, 2, numtext::Format(20 * std::sin(t), "0.0000"));
        table.SetTextMatrix(i + 1, 3, numtext::Format(0.0, "0.0000"));
    }
    measurement::PointsChanged(Measurement());
}

// A view of the graphic as the bars, the Maßstab and the Optionen leave it.
struct View {
    bool manual = false;
    int16_t diffX = 0, diffY = 0;
    float scale = 1.5f;
    bool transValue = false; // centred on the values: the points a quarter arc off the circle's centre
};

// A row of a table of views.
struct NamedView {
    const char* name;
    View view;
};

class GraphicWindowTest : public ::testing::Test {
protected:
    GraphicWindowTest()
    {
        AppContext() = ApplicationContext{};
        Measurement() = measurement::MeasurementContext{};
        Graphic() = report::GraphicState{};
        report::AppSettings() = report::ProgramSettings{};
        report::AppSettings().PrinterDrawWith = 1;
        MakeWindow();
    }
    ~GraphicWindowTest() override { window.reset(); }

    // A new graphic window over the fixture's stand-ins for the main window's controls.
    void MakeWindow()
    {
        window.reset();
        report::GraphicHost host;
        host.cboScale = &cboScale;
        host.vscMagnification = &vscMagnification;
        host.txtMagnification = &txtMagnification;
        host.hscLeft = &hscLeft;
        host.vscTop = &vscTop;
        host.ActivateToolbarGraphic = [this](bool on) { toolbar.push_back(on); };
        host.PopUp = [this](QPoint at) { popUps.push_back(at); };
        window = std::make_unique<report::frmGraphic>(Measurement(), host);
        view.window = window.get();
    }

    // circle_360.ovx: Ø 40 in XY, magnification 5, scale 1.5, one text "Zehn".
    void LoadAndEvaluate(QSize size = {400, 400})
    {
        std::string error;
        ASSERT_TRUE(measurement::ReadOvalixBytes(ReadFile(KELVA_TEST_DATA "/circle_360.ovx"), Measurement(), error))
            << error;
        window->Form_Load();
        window->resize(size);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        measurement::CalculateResults(Measurement(), view);
        ASSERT_TRUE(view.failures.empty()) << view.failures.front();
    }
    // A new window on circle_360.ovx, 500 × 500, showing `v`.
    void ShowView(const View& v)
    {
        Measurement() = measurement::MeasurementContext{};
        Graphic() = report::GraphicState{};
        MakeWindow();
        report::AppSettings().Manual = false;
        report::AppSettings().DiffX = report::AppSettings().DiffY = 0;
        report::AppSettings().TransValue = v.transValue;
        LoadAndEvaluate({500, 500});
        if (v.transValue) {
            QuarterArc();
            measurement::CalculateResults(Measurement(), view);
            ASSERT_GT(Graphic().ViewCentreX, 5.0f);
            ASSERT_GT(Graphic().ViewCentreY, 5.0f);
        }
        MoveView(v.manual, v.diffX, v.diffY, v.scale);
    }
    // The bars' view, as they leave it in the settings, and the Maßstab of
    // the combo box; the graphic redrawn in it.
    void MoveView(bool manual, int16_t diffX, int16_t diffY, float scale)
    {
        report::ProgramSettings& o = report::AppSettings();
        o.Manual = manual;
        o.DiffX = diffX;
        o.DiffY = diffY;
        o.LeftTop = static_cast<int16_t>(std::lround(Graphic().ViewScaleTop));
        o.WidthHeight = static_cast<int16_t>(std::lround(Graphic().ViewScaleWidth));
        Measurement().Settings.Scale = scale;
        window->DefApplicationGraphic();
        ASSERT_FLOAT_EQ(Measurement().Settings.Scale, scale);
        window->Redraw();
    }
    // Text `index` (made when missing) as `wording` in `colour`, 12 points,
    // stored where the current view draws it at (fx, fy) of the picture's side.
    void PlaceText(size_t index, const char* wording, int32_t colour, float fx, float fy)
    {
        measurement::GraphicTextList& texts = Measurement().GraphicTexts;
        while (size_t(texts.UBound()) < index) {
            texts.Texts.emplace_back();
            ++texts.Count;
        }
        const float side = 2 * Graphic().ViewHalfSide;
        const report::TextShift shift =
            report::GraphicTextShift(Graphic().ViewCentreX, Graphic().ViewCentreY, Measurement().Settings.Scale);
        texts.Texts[index] = {fx * side - shift.x, fy * side - shift.y, wording, "Arial", "12", colour};
    }
    QImage Shown() const { return window->picGraphic->grab().toImage(); }
    // Mouse position in pixels of a metafile point.
    QPoint Pixel(float xs, float ys) const
    {
        const double k = window->PixelsPerMm() / Graphic().ViewFactor;
        return {int(std::lround(xs * k)), int(std::lround(ys * k))};
    }
    static bool IsWhite(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

    platform::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
    QComboBox cboScale;
    QScrollBar vscMagnification{Qt::Vertical};
    QLineEdit txtMagnification;
    QScrollBar hscLeft{Qt::Horizontal};
    QScrollBar vscTop{Qt::Vertical};
    std::vector<bool> toolbar;
    std::vector<QPoint> popUps;
    EvaluationView view;
    std::unique_ptr<report::frmGraphic> window;
};

TEST_F(GraphicWindowTest, PaintsTheGraphicAsASquareOfTheSmallerSide)
{
    LoadAndEvaluate();
    for (QSize size : {QSize(400, 400), QSize(600, 300), QSize(240, 480)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        const QImage& image = window->Image();
        ASSERT_EQ(image.size(), size);
        const int side = std::min(size.width(), size.height());
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                (x < side && y < side ? inside : outside) += IsWhite(image.pixel(x, y)) ? 0 : 1;
        EXPECT_GT(inside, 360) << size.width() << "x" << size.height(); // every point is marked
        EXPECT_EQ(outside, 0) << size.width() << "x" << size.height();
        EXPECT_NEAR(Graphic().ViewSide, side / window->PixelsPerMm(), 1e-3);
        EXPECT_NEAR(Graphic().ViewFactor, 2 * Graphic().ViewHalfSide / Graphic().ViewSide, 1e-3);
    }
}

// The window draws in place: ten redraws leave nothing in the temporary folder.
TEST_F(GraphicWindowTest, ARedrawWritesNoFile)
{
    platform::test::ScratchFolder tmp;
    const char* old = std::getenv("TMPDIR");
    const std::string oldTmp = old ? old : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    LoadAndEvaluate();
    const auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(tmp.path()), std::filesystem::directory_iterator());
    };
    const auto before = files();
    const QImage first = window->Image();
    for (int k = 0; k < 10; ++k) {
        Measurement().Settings.Magnification = int16_t(5 + k);
        window->Redraw();
    }
    EXPECT_EQ(files(), before);
    EXPECT_NE(window->Image(), first) << "the redraws did not reach the picture";
    if (old)
        ::setenv("TMPDIR", oldTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(GraphicWindowTest, FailureIsReportedAndTheNextDrawingStartsClean)
{
    LoadAndEvaluate();
    const QImage before = window->Image();
    const float halfSide = Graphic().ViewHalfSide;
    Graphic().ViewHalfSide = 0;
    modal.answerMessageBox(platform::vbOK);
    window->Redraw();
    EXPECT_EQ(modal.pending(), 0u);
    EXPECT_EQ(window->Image(), before); // the last picture stays

    Graphic().ViewHalfSide = halfSide;
    window->Redraw();
    EXPECT_EQ(modal.asked().size(), 1u);
    EXPECT_EQ(window->Image(), before);
}

TEST_F(GraphicWindowTest, FirstLoadTakesScaleAndMagnificationOfTheMeasurement)
{
    Measurement().Settings.Scale = 1.5f;
    Measurement().Settings.Magnification = 5;
    window->Form_Load();
    ASSERT_EQ(cboScale.count(), 99);
    EXPECT_EQ(cboScale.itemText(0), "0.1");
    EXPECT_EQ(cboScale.itemText(98), "9.9");
    EXPECT_EQ(cboScale.currentIndex(), 14);
    EXPECT_EQ(vscMagnification.value(), 5);
    EXPECT_EQ(vscMagnification.maximum(), 10000);
    EXPECT_EQ(txtMagnification.text(), "5");
    EXPECT_EQ(hscLeft.minimum(), -1000);
    EXPECT_EQ(vscTop.maximum(), 1000);

    // A fresh measurement: 1.0 and 10. Loading again does not double the list.
    Measurement().Settings = {};
    window->Form_Load();
    EXPECT_EQ(cboScale.count(), 99);
    EXPECT_EQ(cboScale.currentIndex(), 9);
    EXPECT_EQ(Measurement().Settings.Scale, 1.0f);
    EXPECT_EQ(Measurement().Settings.Magnification, 10);
}

TEST_F(GraphicWindowTest, ScaleIsBroughtIntoTheList)
{
    window->Form_Load();
    struct Case {
        float scale;
        int item;
        float after;
    } cases[] = {{2.5f, 24, 2.5f}, {0.25f, 2, 0.3f}, {0, 9, 1}, {12, 98, 9.9f}, {0.01f, 0, 0.1f}};
    for (const Case& c : cases) {
        Measurement().Settings.Scale = c.scale;
        window->CheckMagnificationAndScale();
        EXPECT_EQ(cboScale.currentIndex(), c.item) << c.scale;
        EXPECT_FLOAT_EQ(Measurement().Settings.Scale, c.after) << c.scale;
    }
}

TEST_F(GraphicWindowTest, AddThreeDeleteTheSecondAddOne)
{
    LoadAndEvaluate();
    measurement::ClearGraphicTexts();
    for (int i = 0; i < 3; ++i)
        window->AddGraphicText();
    Graphic().PickedText = 2;
    window->PopUpItem_Click(1);
    window->AddGraphicText();
    const measurement::GraphicTextList& texts = Measurement().GraphicTexts;
    EXPECT_EQ(texts.Count, 3);
    ASSERT_EQ(texts.UBound(), 4);
    EXPECT_EQ(texts.Texts[4].Text, "Ihre Eingabe 4");
    EXPECT_TRUE(texts.Texts[2].Text.empty());
}

TEST_F(GraphicWindowTest, DragMovesTheTextByTheDraggedDistance)
{
    LoadAndEvaluate({500, 500});
    measurement::GraphicText& text = Measurement().GraphicTexts.Texts[1]; // "Zehn" at (1, 2)
    text.X = 20;
    text.Y = 30;
    const QPoint start = Pixel(22, 31);
    const QPoint end = start + QPoint(40, -25);
    QTest::mousePress(window->picGraphic, Qt::LeftButton, {}, start);
    EXPECT_EQ(Graphic().PickedText, 1);
    EXPECT_TRUE(window->shpTextbox->isVisible());
    const QRect frameBefore = window->shpTextbox->geometry();
    QTest::mouseMove(window->picGraphic, end);
    EXPECT_LE((window->shpTextbox->geometry().topLeft() - frameBefore.topLeft() - (end - start)).manhattanLength(), 1);
    QTest::mouseRelease(window->picGraphic, Qt::LeftButton, {}, end);
    EXPECT_FALSE(window->shpTextbox->isVisible());
    const double mmX = 40 / window->PixelsPerMm(), mmY = -25 / window->PixelsPerMm();
    EXPECT_NEAR(text.X, 20 + Graphic().ViewFactor * mmX, 1e-3);
    EXPECT_NEAR(text.Y, 30 + Graphic().ViewFactor * mmY, 1e-3);
}

// A text is picked, framed and dropped where the picture shows it, whatever
// the view: automatic (the horizontal bar's DiffX moves nothing there),
// manual panned at any Maßstab, and centred on the measured values.
TEST_F(GraphicWindowTest, ATextIsPickedAndDroppedWhereItIsDrawn)
{
    const NamedView cases[] = {
        {"automatic", {false, 0, 0, 1.5f}},
        {"automatic, horizontal bar at 15", {false, 15, 0, 1.5f}},
        {"manual, panned, Maßstab 0.5", {true, 6, -12, 0.5f}},
        {"manual, panned, Maßstab 1.0", {true, 6, -12, 1.0f}},
        {"manual, panned, Maßstab 2.0", {true, 6, -12, 2.0f}},
        {"automatic, centred on the values", {false, 0, 0, 1.5f, true}},
    };
    for (const NamedView& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ShowView(c.view));
        // Stored where it shows in the middle of the upper half, whatever the view moves it by.
        // Capitals and a digit: no descender that a line of the graphic could hide.
        PlaceText(1, "MESSWERT 1", kMagenta, 0.3f, 0.3f);
        window->Redraw();

        const QRect drawn = PixelsOf(Shown(), kMagenta);
        ASSERT_FALSE(drawn.isEmpty()) << "the text is not in sight";
        ASSERT_GE(drawn.width(), 20);
        const QPoint middle = drawn.center();
        const int away = 2 * drawn.height();

        // A right click at its middle opens its menu; one beside it does not.
        Graphic().PickedText = 0;
        popUps.clear();
        QTest::mouseClick(window->picGraphic, Qt::RightButton, {}, middle);
        EXPECT_EQ(Graphic().PickedText, 1);
        EXPECT_EQ(popUps.size(), 1u);
        for (QPoint beside : {QPoint(middle.x(), drawn.top() - away), QPoint(middle.x(), drawn.bottom() + away),
                              QPoint(drawn.left() - away, middle.y()), QPoint(drawn.right() + away, middle.y())}) {
            Graphic().PickedText = 0;
            popUps.clear();
            QTest::mouseClick(window->picGraphic, Qt::RightButton, {}, beside);
            EXPECT_EQ(Graphic().PickedText, 0) << "picked at " << beside.x() << ", " << beside.y();
            EXPECT_TRUE(popUps.empty());
        }

        // A drag from its middle frames it and moves it by what the mouse moved.
        const QPoint by(37, 23);
        QTest::mousePress(window->picGraphic, Qt::LeftButton, {}, middle);
        EXPECT_TRUE(window->shpTextbox->isVisible()) << "no drag started on the text";
        if (!window->shpTextbox->isVisible())
            continue;
        EXPECT_TRUE(window->shpTextbox->geometry().contains(middle)) << "the frame is not round the text";
        QTest::mouseMove(window->picGraphic, middle + by);
        EXPECT_TRUE(window->shpTextbox->geometry().contains(middle + by));
        QTest::mouseRelease(window->picGraphic, Qt::LeftButton, {}, middle + by);
        const QRect dropped = PixelsOf(Shown(), kMagenta);
        EXPECT_LE((dropped.topLeft() - drawn.topLeft() - by).manhattanLength(), 2)
            << "drawn at " << dropped.x() << ", " << dropped.y() << " after a drag from " << drawn.x() << ", "
            << drawn.y();
        EXPECT_LE((dropped.bottomRight() - drawn.bottomRight() - by).manhattanLength(), 2);
    }
}

// A press of another button ends a drag: the frame goes, the text stays, no
// menu opens and nothing is picked anew, and no later click drops a text. A
// drop moves the dragged text by what the mouse moved, into the frame, also
// when the view moved under the drag.
TEST_F(GraphicWindowTest, ADragEndsByAnotherButtonAndDropsTheDraggedTextAtTheFrame)
{
    struct Case {
        const char* name;
        Qt::MouseButton other; // pressed and released during the drag; NoButton: the drag ends by its drop
        bool ontoTheOtherText;
        bool viewMoves; // the bars pan the view while the left button is held
    };
    const Case cases[] = {
        {"right button on the other text", Qt::RightButton, true, false},
        {"middle button on the other text", Qt::MiddleButton, true, false},
        {"right button on the paper", Qt::RightButton, false, false},
        {"right button on the other text after the view moved", Qt::RightButton, true, true},
        {"the view moves, then the drop", Qt::NoButton, false, true},
    };
    const QPoint by(37, 23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ShowView({true, 6, -12, 1.0f}));
        PlaceText(1, "MESSWERT 1", kMagenta, 0.35f, 0.3f);
        PlaceText(2, "ZWEITER MESSWERT", kCyan, 0.35f, 0.65f); // wider: its middle lies off the first one's
        window->Redraw();
        QRect dragged = PixelsOf(Shown(), kMagenta);
        QRect other = PixelsOf(Shown(), kCyan);
        ASSERT_FALSE(dragged.isEmpty());
        ASSERT_FALSE(other.isEmpty());
        Measurement().Document.Modified = false;
        popUps.clear();

        const QPoint from = dragged.center();
        QTest::mousePress(window->picGraphic, Qt::LeftButton, {}, from);
        ASSERT_TRUE(window->shpTextbox->isVisible());
        ASSERT_EQ(Graphic().PickedText, 1);
        // Where the frame lies against the drawn text.
        const QPoint frameToText = dragged.topLeft() - window->shpTextbox->geometry().topLeft();
        if (c.viewMoves) {
            ASSERT_NO_FATAL_FAILURE(MoveView(true, -4, 5, 1.0f));
            const QRect unmoved = dragged;
            dragged = PixelsOf(Shown(), kMagenta);
            other = PixelsOf(Shown(), kCyan);
            ASSERT_FALSE(dragged.isEmpty());
            ASSERT_GT((dragged.topLeft() - unmoved.topLeft()).manhattanLength(), 50) << "the view did not move";
        }
        const QPoint paper(450, 450);
        if (c.other == Qt::NoButton) {
            QTest::mouseMove(window->picGraphic, from + by);
            const QRect frame = window->shpTextbox->geometry();
            QTest::mouseRelease(window->picGraphic, Qt::LeftButton, {}, from + by);
            const QRect dropped = PixelsOf(Shown(), kMagenta);
            EXPECT_LE((dropped.topLeft() - dragged.topLeft() - by).manhattanLength(), 2)
                << "dropped at " << dropped.x() << ", " << dropped.y() << " after a drag from " << dragged.x()
                << ", " << dragged.y();
            EXPECT_LE((dropped.topLeft() - frame.topLeft() - frameToText).manhattanLength(), 2)
                << "dropped at " << dropped.x() << ", " << dropped.y() << ", the frame at " << frame.x() << ", "
                << frame.y();
            EXPECT_TRUE(Measurement().Document.Modified);
        } else {
            const QPoint at = c.ontoTheOtherText ? other.center() : paper;
            QTest::mouseMove(window->picGraphic, at);
            QTest::mousePress(window->picGraphic, c.other, {}, at);
            EXPECT_FALSE(window->shpTextbox->isVisible()) << "the drag goes on";
            QTest::mouseRelease(window->picGraphic, c.other, {}, at);
            QTest::mouseMove(window->picGraphic, paper);
            EXPECT_FALSE(window->shpTextbox->isVisible()) << "the frame follows the mouse";
            // The left button let go on the paper, then a click there.
            QTest::mouseRelease(window->picGraphic, Qt::LeftButton, {}, paper);
            QTest::mouseClick(window->picGraphic, Qt::LeftButton, {}, paper);
            EXPECT_TRUE(popUps.empty()) << "a menu opened";
            EXPECT_EQ(Graphic().PickedText, 1) << "picked anew";
            EXPECT_EQ(PixelsOf(Shown(), kMagenta), dragged) << "the dragged text moved";
            EXPECT_FALSE(Measurement().Document.Modified);
        }
        EXPECT_FALSE(window->shpTextbox->isVisible());
        EXPECT_EQ(PixelsOf(Shown(), kCyan), other) << "the other text moved";
    }
}

// "T" puts the new text in sight at the picture's top left, whatever the view
// moves stored positions by, and it is picked where it shows.
TEST_F(GraphicWindowTest, ANewTextAppearsAtThePicturesTopLeft)
{
    const NamedView cases[] = {
        {"automatic", {false, 0, 0, 1.5f}},
        {"manual, panned left", {true, -40, 0, 1.0f}},
        {"manual, panned up", {true, 0, 40, 1.0f}},
        {"manual, panned right and down, Maßstab 2.0", {true, 6, -12, 2.0f}},
        {"automatic, centred on the values", {false, 0, 0, 1.5f, true}},
    };
    for (const NamedView& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ShowView(c.view));
        Measurement().Document.Modified = false;
        const QImage before = Shown();
        window->AddGraphicText();
        const QImage after = Shown();
        ASSERT_EQ(after.size(), before.size());
        QRect added;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    added |= QRect(x, y, 1, 1);
        EXPECT_TRUE(Measurement().Document.Modified);
        EXPECT_FALSE(added.isEmpty()) << "the new text is not in sight";
        if (added.isEmpty())
            continue;
        EXPECT_LT(added.left(), added.height()) << "drawn at " << added.x() << ", " << added.y();
        EXPECT_LT(added.top(), added.height()) << "drawn at " << added.x() << ", " << added.y();
        EXPECT_GT(added.width(), 3 * added.height()) << "the text is cut off";

        popUps.clear();
        QTest::mouseClick(window->picGraphic, Qt::RightButton, {}, added.center());
        EXPECT_EQ(Graphic().PickedText, Measurement().GraphicTexts.UBound());
        EXPECT_EQ(popUps.size(), 1u);
    }
}

TEST_F(GraphicWindowTest, OtherButtonOnATextOpensThePopUpMenuOnlyOnAText)
{
    LoadAndEvaluate();
    measurement::GraphicText& text = Measurement().GraphicTexts.Texts[1];
    text.X = 10;
    text.Y = 10;
    QTest::mouseClick(window->picGraphic, Qt::RightButton, {}, Pixel(60, 60));
    EXPECT_TRUE(popUps.empty());
    QTest::mouseClick(window->picGraphic, Qt::RightButton, {}, Pixel(11, 11));
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_EQ(popUps[0], window->picGraphic->mapToGlobal(Pixel(11, 11)));
    EXPECT_EQ(Graphic().PickedText, 1);
    EXPECT_FALSE(window->shpTextbox->isVisible());
}

TEST_F(GraphicWindowTest, PopUpTextAndColour)
{
    LoadAndEvaluate();
    Graphic().PickedText = 1;
    measurement::GraphicText& text = Measurement().GraphicTexts.Texts[1];
    modal.answerInput("Neu", "gewünschten Text").cancel(platform::DialogKind::InputBox).answerInput("");
    window->PopUpSubItem_Click(0);
    EXPECT_EQ(text.Text, "Neu");
    window->PopUpSubItem_Click(0);
    window->PopUpSubItem_Click(0);
    EXPECT_EQ(text.Text, "Neu");
    const auto& input = std::get<platform::InputBoxRequest>(modal.asked()[1].request);
    EXPECT_EQ(input.title, "Text ändern...");
    EXPECT_EQ(input.defaultText, "Neu");

    modal.answerColor(0x0000FF).cancel(platform::DialogKind::Color);
    window->PopUpSubItem_Click(2);
    EXPECT_EQ(text.Color, 0x0000FF);
    window->PopUpSubItem_Click(2);
    EXPECT_EQ(text.Color, 0x0000FF);
    const auto& colour = std::get<platform::ColorRequest>(modal.asked().back().request);
    EXPECT_EQ(colour.flags, 5);
    EXPECT_EQ(colour.color, 0x0000FFu); // the dialog's own last colour
}

// Text, Schrift, Farbe and Löschen show on the graphic at once.
TEST_F(GraphicWindowTest, PopUpChangesAreRedrawnAtOnce)
{
    LoadAndEvaluate();
    Graphic().PickedText = 1;
    QImage before = window->Image();
    modal.answerInput("Ein viel l\xC3\xA4ngerer Text");
    window->PopUpSubItem_Click(0);
    EXPECT_NE(window->Image(), before) << "Text";

    before = window->Image();
    modal.answerColor(0x0000FF);
    window->PopUpSubItem_Click(2);
    EXPECT_NE(window->Image(), before) << "Farbe";

    before = window->Image();
    report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) {
        dialog.List1->setCurrentRow(dialog.List1->count() - 1);
        dialog.btnOK_Click();
    };
    window->PopUpSubItem_Click(1);
    report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) { dialog.exec(); };
    EXPECT_NE(window->Image(), before) << "Schrift";

    before = window->Image();
    window->PopUpItem_Click(1);
    EXPECT_NE(window->Image(), before) << "L\xC3\xB6schen";
    EXPECT_EQ(Measurement().GraphicTexts.Count, 0);
}

TEST_F(GraphicWindowTest, PopUpOnAStaleIndexAsksNothing)
{
    LoadAndEvaluate();
    Graphic().PickedText = 1;
    measurement::ClearGraphicTexts();
    for (int item = 0; item < 3; ++item)
        window->PopUpSubItem_Click(item);
    window->PopUpItem_Click(1);
    EXPECT_TRUE(modal.asked().empty());
    EXPECT_EQ(Measurement().GraphicTexts.Count, 0);
}

TEST_F(GraphicWindowTest, FontSizeDialog)
{
    // The whole run in the comma notation: the dialog redraws the graphic,
    // which reads the point table in the notation it was loaded in.
    AppContext().DecimalSeparator = ",";
    LoadAndEvaluate();
    Graphic().PickedText = 1;
    measurement::GraphicText& text = Measurement().GraphicTexts.Texts[1];
    text.FontSize = "13";
    int selected = -1;
    report::frmGraphic::ShowOptionText = [&](report::frmOptionText& dialog) {
        selected = dialog.List1->currentRow();
        dialog.List1->setCurrentRow(15);
        dialog.btnOK_Click();
    };
    window->PopUpSubItem_Click(1);
    EXPECT_EQ(selected, 14);
    EXPECT_EQ(text.FontSize, "12,5");
    report::frmGraphic::ShowOptionText = [&](report::frmOptionText& dialog) {
        selected = dialog.List1->currentRow();
        dialog.List1->setCurrentRow(0);
        dialog.btnCancel_Click();
    };
    window->PopUpSubItem_Click(1);
    EXPECT_EQ(selected, 15);
    EXPECT_EQ(text.FontSize, "12,5");
    report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) { dialog.exec(); };
}

// OK on the size the text has keeps the text as it was written, in either
// notation; another size is a change.
TEST_F(GraphicWindowTest, FontSizeDialogOkOnTheTextsSizeChangesNothing)
{
    AppContext().DecimalSeparator = ",";
    LoadAndEvaluate();
    Graphic().PickedText = 1;
    measurement::GraphicText& text = Measurement().GraphicTexts.Texts[1];
    int chosen = -1;
    report::frmGraphic::ShowOptionText = [&](report::frmOptionText& dialog) {
        if (chosen >= 0)
            dialog.List1->setCurrentRow(chosen);
        dialog.btnOK_Click();
    };
    for (const char* size : {"5", "5,0", "12,5"}) {
        SCOPED_TRACE(size);
        text.FontSize = size;
        Measurement().Document.Modified = false;
        window->PopUpSubItem_Click(1);
        EXPECT_EQ(text.FontSize, size);
        EXPECT_FALSE(Measurement().Document.Modified);
    }
    chosen = 0;
    window->PopUpSubItem_Click(1);
    EXPECT_EQ(text.FontSize, "20,0");
    EXPECT_TRUE(Measurement().Document.Modified);
    report::frmGraphic::ShowOptionText = [](report::frmOptionText& dialog) { dialog.exec(); };
}

TEST_F(GraphicWindowTest, CloseIsRefusedAndHidesTheWindow)
{
    QMdiArea area;
    report::frmGraphic* graphic = window.release();
    QMdiSubWindow* sub = area.addSubWindow(graphic);
    area.show();
    sub->show();
    EXPECT_FALSE(sub->close());
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(sub->widget(), graphic);
    ASSERT_FALSE(toolbar.empty());
    EXPECT_FALSE(toolbar.back());
    sub->show();
    EXPECT_TRUE(graphic->isVisible());
}

} // namespace

namespace {

// KELVA_SCREENSHOTS=<folder>: the window with the 360 points, the usual
// elements and two texts, for looking at.
// The window as a user sees it: the graphic drawn into its square, the
// user's red text on it, the dashed frame while the text is dragged.
TEST_F(GraphicWindowTest, Screenshot)
{
    report::DrawFlags& f = Graphic().Flags;
    f.ConnectionLine = f.MiddleAxis = f.CoordAxis = f.ActDiam = f.NomDiam = f.UT = f.OT = f.Legend = true;
    f.EnvelopingDiam = f.FittingInDiam = f.Star = true;
    LoadAndEvaluate({560, 560});
    window->AddGraphicText();
    measurement::GraphicText& added = Measurement().GraphicTexts.Texts[2];
    added.X = 40;
    added.Y = 12;
    added.Color = 0x0000C0;
    window->Redraw();
    const QImage shown = window->grab().toImage();
    kelva_test::keepScreenshot(shown, "frmGraphic_360.png");
    EXPECT_EQ(shown.size(), window->size() * window->devicePixelRatio());
    int drawn = 0, red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            drawn += c != QColor(Qt::white);
            red += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(drawn, shown.width() * shown.height() / 100) << "the graphic is missing";
    EXPECT_GT(red, 0) << "the red text is missing";

    QTest::mousePress(window->picGraphic, Qt::LeftButton, {}, Pixel(41, 13));
    QTest::mouseMove(window->picGraphic, Pixel(41, 13) + QPoint(30, 20));
    EXPECT_TRUE(window->shpTextbox->isVisible());
    kelva_test::grabAndKeep(*window, "frmGraphic_360_drag.png");
    QTest::mouseRelease(window->picGraphic, Qt::LeftButton, {}, Pixel(41, 13) + QPoint(30, 20));
    EXPECT_FALSE(window->shpTextbox->isVisible());
}

} // namespace
