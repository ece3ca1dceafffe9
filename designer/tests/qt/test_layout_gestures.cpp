// What a drag leaves in the template file: the band handles stop where the
// band dialogs do, and an edge the gesture does not move keeps its twips.
// Mouse events go in through the window's QWindow, as the user gives them.
#include "layout_window_fixture.h"

#include "platform/tests/scratch_folder.h"
#include "sample_value_report.h"

#include <QAction>
#include <QFrame>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using templates::BandId;
using templates::ElementKind;

std::vector<std::string> FileLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The line of the saved file that ends with `tail` (an element's last field).
std::string LineEndingWith(const std::string& path, const std::string& tail)
{
    for (const std::string& line : FileLines(path))
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return line;
    return {};
}

using layout_test::Box;
using layout_test::BoxOf;

// Ovalix's value report of the shipped sample measurement with the template
// at `path`, composed for the preview (the pages counted, not shown).
report::ComposeResult ComposeValueReport(const std::string& path)
{
    struct Counted : report::PreviewHandOff {
        void Preview(std::int16_t, const std::vector<std::string>&) override {}
        void PrintDirect(std::int16_t, const std::vector<std::string>&, std::int16_t, std::int16_t, bool) override {}
    } handOff;
    return designer_test::SampleValueReport(path, false, handOff);
}

class LayoutGestures : public layout_test::LayoutWindowTest {
protected:
    // Press on `from`, move there in two steps, release.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        release(to);
    }

    // The head band's bottom or the foot band's top handle, shown by a click
    // on the band.
    QWidget* bandHandle(RecordingApplication& w, bool head)
    {
        click(bandSpot(head ? w.picHead : w.picFoot));
        return w.Layout().HandleWidget(head ? 0 : 2, head ? 5 : 1);
    }

    // Presses the handle and moves the pointer to `to` in two steps; the
    // drag frame there, before the release.
    std::optional<designer::OverlayRect> pressAndMove(RecordingApplication& w, QWidget* handle, QPoint to)
    {
        const QPoint from = centre(handle);
        press(from);
        moveTo(from + (to - from) / 2);
        moveTo(to);
        return w.Layout().Editor().DragFrame();
    }

    // Saves and answers the three band heights of the file (lines 5 to 7).
    std::array<double, 3> savedBands()
    {
        EXPECT_TRUE(m_window->Files().Save());
        const auto lines = FileLines(m_path);
        EXPECT_GE(lines.size(), 7u);
        return {std::stod(lines.at(4)), std::stod(lines.at(5)), std::stod(lines.at(6))};
    }

};

} // namespace

// The head band's bottom handle dragged to the window's bottom edge, and the
// foot band's top handle to its top edge, stop at the height the band dialog
// allows: where the detail band between them still holds its table (500 to
// 10646 twips down). The detail band keeps its label and table in sight, and
// the file holds bands that fit.
TEST_F(LayoutGestures, BandHandlesStopAtTheBandDialogsLimit)
{
    for (const bool head : {true, false}) {
        SCOPED_TRACE(head ? "head" : "foot");
        RecordingApplication& w = openSample(QSize(1280, 1500));
        QFrame* band = head ? w.picHead : w.picFoot;
        const float other = head ? w.Document().picFoot.Height : w.Document().picHead.Height;
        const auto limit = w.View().MaxBandHeight(w.Document(), head);
        ASSERT_TRUE(limit);
        ASSERT_EQ(designer::DetailElementsBottom(w.Document()), 10646);
        ASSERT_EQ(*limit, w.View().BandRoom(w.Document(), head) - 10646) << "A4 less the other band and the table";
        ASSERT_GT(*limit, head ? 3175 : 964) << "room to grow";
        QWidget* handle = bandHandle(w, head);
        ASSERT_TRUE(handle->isVisible());
        const QPoint far(centre(handle).x(), head ? w.height() - 2 : 2);
        // The frame stops with the band at its limit, the pointer goes on.
        const auto frame = pressAndMove(w, handle, far);
        ASSERT_TRUE(frame);
        EXPECT_LE(frame->Bottom - frame->Top, std::ceil(*limit / 15.0) + 1);
        release(far);
        EXPECT_EQ(w.Layout().Editor().DragState(), 0);

        const float height = head ? w.Document().picHead.Height : w.Document().picFoot.Height;
        EXPECT_EQ(height, float(*limit)) << "as far as the band dialog lets it go, and no further";
        EXPECT_EQ(head ? w.Document().picFoot.Height : w.Document().picHead.Height, other);
        EXPECT_GE(w.Limits().MaxHeightDetail, 0);
        EXPECT_TRUE(w.picDetail->isVisible());
        EXPECT_NEAR(w.picFoot->y() + w.picFoot->height(),
                    w.picHead->y() + std::lround(w.View().PrintableHeight(w.Document()) / 15), 2)
            << "the foot band stays at the page's bottom margin";

        // Label and table of the detail band are shown whole inside it.
        for (const auto kind : {ElementKind::Label, ElementKind::Table}) {
            QWidget* element = w.Layout().ElementWidget({BandId::Detail, kind, 1});
            ASSERT_TRUE(element);
            EXPECT_TRUE(element->isVisible());
            const QRect inBand(element->mapTo(w.picDetail, QPoint(0, 0)), element->size());
            EXPECT_TRUE(w.picDetail->rect().adjusted(0, 0, 0, 1).contains(inBand))
                << inBand.y() << "+" << inBand.height() << " in " << w.picDetail->height();
        }

        const auto saved = savedBands();
        EXPECT_EQ(saved[head ? 0 : 2], *limit);
        EXPECT_GE(saved[1], 10646) << "the detail band holds its table";
        EXPECT_LE(saved[0] + saved[1] + saved[2], w.View().PrintableHeight(w.Document()) + 1);

        // A second drag further on changes nothing.
        click(bandSpot(band));
        drag(centre(handle), far);
        EXPECT_EQ(head ? w.Document().picHead.Height : w.Document().picFoot.Height, float(*limit));
        m_window.reset();
    }
}

// Each handle of "Messpunkte" (0, 150, 4000, 270) dragged by a few pixels:
// the edges the handle holds move by whole pixels (15 twips each) from where
// they were, the others keep their twips; the file says the same.
TEST_F(LayoutGestures, EdgesTheHandleDoesNotHoldKeepTheirTwips)
{
    RecordingApplication& w = openSample();
    ASSERT_EQ(BoxOf(messpunkte()), (Box{0, 150, 4000, 270}));
    click(centre(messpunkteWidget()));
    const QPoint delta(6, 3);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        QWidget* handle = w.Layout().HandleWidget(1, i);
        ASSERT_TRUE(handle->isVisible());
        const Box before = BoxOf(messpunkte());
        const QPoint from = centre(handle);
        drag(from, from + delta);
        const Box now = BoxOf(messpunkte());
        const bool left = i == 0 || i == 6 || i == 7, right = i >= 2 && i <= 4;
        const bool top = i <= 2, bottom = i >= 4 && i <= 6;
        const int edges[4][2] = {{before.l, now.l},
                                 {before.t, now.t},
                                 {before.l + before.w, now.l + now.w},
                                 {before.t + before.h, now.t + now.h}};
        const bool held[4] = {left, top, right, bottom};
        const int pixels[4] = {delta.x(), delta.y(), delta.x(), delta.y()};
        for (int e = 0; e < 4; ++e) {
            SCOPED_TRACE(e);
            if (!held[e]) {
                EXPECT_EQ(edges[e][1], edges[e][0]) << now;
                continue;
            }
            EXPECT_EQ((edges[e][1] - edges[e][0]) % 15, 0) << now;
            EXPECT_NEAR(edges[e][1] - edges[e][0], pixels[e] * 15, 2 * 15) << now;
        }
        ASSERT_TRUE(w.Files().Save());
        std::ostringstream tail;
        tail << "," << now.l << "," << now.t << "," << now.w << "," << now.h << ",\"Messpunkte\"";
        EXPECT_NE(LineEndingWith(m_path, tail.str()), "") << tail.str();
    }
}

// The right-middle handle dragged 60 pixels to the right, then again and
// again by 4: left, top and height stay exactly as they were.
TEST_F(LayoutGestures, RepeatedResizesLeaveTheOtherEdgesAlone)
{
    RecordingApplication& w = openSample();
    click(centre(messpunkteWidget()));
    QWidget* right = w.Layout().HandleWidget(1, 3);
    drag(centre(right), centre(right) + QPoint(60, 0));
    ASSERT_TRUE(w.Files().Save());
    const templates::LabelElement& m = messpunkte();
    EXPECT_EQ(BoxOf(m).l, 0);
    EXPECT_EQ(BoxOf(m).t, 150);
    EXPECT_EQ(BoxOf(m).h, 270);
    EXPECT_NEAR(m.Width, 4900, 30);
    EXPECT_NE(LineEndingWith(m_path, ",0,150," + std::to_string(m.Width) + ",270,\"Messpunkte\""), "");
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        const int width = m.Width;
        drag(centre(right), centre(right) + QPoint(step % 2 ? -4 : 4, 0));
        EXPECT_EQ(BoxOf(m), (Box{0, 150, m.Width, 270}));
        EXPECT_EQ((m.Width - width) % 15, 0);
        EXPECT_NE(m.Width, width);
    }
}

// A label moved straight down keeps its Left, moved straight to the right
// keeps its Top; the way there and back ends where it started.
TEST_F(LayoutGestures, MovingAlongOneAxisKeepsTheOther)
{
    RecordingApplication& w = openSample();
    // "{MAXD}" in the head band: (8950, 2220, 971, 243).
    const templates::LabelElement* maxd = nullptr;
    int index = 0;
    for (auto& [i, label] : w.Document().picHead.Label)
        if (label.Caption == "{MAXD}") {
            maxd = &label;
            index = i;
        }
    ASSERT_TRUE(maxd);
    const Box start{8950, 2220, 971, 243};
    ASSERT_EQ(BoxOf(*maxd), start);
    QWidget* widget = w.Layout().ElementWidget({BandId::Head, ElementKind::Label, index});
    ASSERT_TRUE(widget);

    struct Step {
        QPoint by;
        Box expected;
    };
    const Step steps[] = {
        {{0, 10}, {8950, 2370, 971, 243}},
        {{-3, 0}, {8905, 2370, 971, 243}}, // its right edge is the band's
        {{3, -10}, start},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.by.y());
        // Its top row: "{MIND}" lies 300 twips below.
        const QPoint from = at(widget, {widget->width() / 2, 3});
        drag(from, from + s.by);
        EXPECT_EQ(BoxOf(*maxd), s.expected);
        ASSERT_TRUE(w.Files().Save());
        std::ostringstream tail;
        tail << "," << s.expected.l << "," << s.expected.t << "," << s.expected.w << "," << s.expected.h
             << ",\"{MAXD}\"";
        EXPECT_NE(LineEndingWith(m_path, tail.str()), "") << tail.str();
    }
}

// "Messpunkte" (0, 150, 4000, 270 twips, at the top left of the detail band)
// resized past the band's edges: its top handle 48 pixels above the band,
// its left handle 30 pixels left of it, its right handle 30 pixels right of
// it. While dragging, the frame the overlay paints stops on the band's edge;
// after the release the dragged edge lies on it and every other edge is
// where it was: the label is never pushed back as a whole.
TEST_F(LayoutGestures, AResizedEdgeStopsAtTheBandsEdge)
{
    RecordingApplication& w = openSample();
    ASSERT_EQ(BoxOf(messpunkte()), (Box{0, 150, 4000, 270}));
    // The band's width in the whole twips an element holds.
    const int bandWidth = int(std::lround(w.Layout().Editor().BandControl(BandId::Detail).Width()));
    const QRect band(at(w.picDetail, {0, 0}), w.picDetail->size());
    struct Case {
        int handle;
        QPoint past;  // the pointer's way beyond the band's edge
        Box expected; // twips after the release
    } cases[] = {
        {1, {0, -48}, {0, 0, 4000, 420}},
        {7, {-30, 0}, {0, 0, 4000, 420}}, // already on the edge: nothing moves
        {3, {30, 0}, {0, 0, bandWidth, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        click(centre(messpunkteWidget()));
        QWidget* handle = w.Layout().HandleWidget(1, c.handle);
        ASSERT_TRUE(handle->isVisible());
        const QPoint from = centre(handle);
        press(from);
        const auto pressed = w.Layout().Editor().DragFrame();
        ASSERT_TRUE(pressed);
        QPoint to = from;
        if (c.past.x() < 0)
            to.setX(band.left() + c.past.x());
        else if (c.past.x() > 0)
            to.setX(band.left() + band.width() + c.past.x());
        if (c.past.y() < 0)
            to.setY(band.top() + c.past.y());
        ASSERT_TRUE(m_window->rect().contains(to));
        moveTo(from + (to - from) / 2);
        moveTo(to);

        const auto frame = w.Layout().Editor().DragFrame();
        ASSERT_TRUE(frame);
        designer::OverlayRect want = *pressed;
        if (c.handle == 1)
            want.Top = band.top();
        if (c.handle == 7)
            want.Left = band.left();
        if (c.handle == 3)
            want.Right = band.left() + band.width();
        EXPECT_EQ(frame->Left, want.Left);
        EXPECT_EQ(frame->Top, want.Top);
        EXPECT_EQ(frame->Right, want.Right);
        EXPECT_EQ(frame->Bottom, want.Bottom);
        const QRect painted(QPoint(int(want.Left), int(want.Top)), QPoint(int(want.Right), int(want.Bottom)));
        const auto rects = w.Layout().OverlayRects();
        EXPECT_NE(std::find(rects.begin(), rects.end(), painted), rects.end()) << "the overlay paints that frame";

        release(to);
        EXPECT_EQ(w.Layout().Editor().DragState(), 0);
        EXPECT_EQ(BoxOf(messpunkte()), c.expected);
        ASSERT_TRUE(w.Files().Save());
        std::ostringstream tail;
        tail << "," << c.expected.l << "," << c.expected.t << "," << c.expected.w << "," << c.expected.h
             << ",\"Messpunkte\"";
        EXPECT_NE(LineEndingWith(m_path, tail.str()), "") << tail.str();
    }
}

// The head band's handle dragged down and up again: the height moves by whole
// pixels from its twips (3175), the foot band keeps its own. (It grows by 352
// twips at most: below that the detail band's table would not fit.)
TEST_F(LayoutGestures, BandHandlesMoveOnlyTheDraggedEdge)
{
    RecordingApplication& w = openSample();
    const float head = w.Document().picHead.Height;
    const float foot = w.Document().picFoot.Height;
    ASSERT_EQ(head, 3175);
    for (const int by : {20, -7, -11}) {
        SCOPED_TRACE(by);
        click(bandSpot(w.picHead));
        QWidget* bottom = w.Layout().HandleWidget(0, 5);
        ASSERT_TRUE(bottom->isVisible());
        const float before = w.Document().picHead.Height;
        drag(centre(bottom), centre(bottom) + QPoint(0, by));
        const float now = w.Document().picHead.Height;
        EXPECT_EQ(std::fmod(now - head, 15.0f), 0.0f) << now;
        EXPECT_NEAR(now - before, by * 15, 2 * 15) << now;
        EXPECT_EQ(w.Document().picFoot.Height, foot);
        EXPECT_EQ(savedBands()[0], now);
    }
}

// The head band's bottom handle dragged up past its top edge to the window's
// top, and the foot band's top handle dragged down past its bottom edge to
// the window's bottom: the frame and the band stop at height 0, not at the
// pointer's way beyond the other edge; the other band and the file agree.
TEST_F(LayoutGestures, BandHandlesDraggedPastTheOtherEdgeStopAtZero)
{
    for (const bool head : {true, false}) {
        SCOPED_TRACE(head ? "head" : "foot");
        RecordingApplication& w = openSample(QSize(1280, 1500));
        QFrame* band = head ? w.picHead : w.picFoot;
        const float other = head ? w.Document().picFoot.Height : w.Document().picHead.Height;
        QWidget* handle = bandHandle(w, head);
        ASSERT_TRUE(handle->isVisible());
        const QPoint far(centre(handle).x(), head ? 2 : w.height() - 2);
        const QRect edges(at(band, {0, 0}), band->size());
        // Well beyond the band's other edge, as the user's pointer went.
        ASSERT_GT(head ? edges.top() - far.y() : far.y() - edges.bottom(), 20);
        const auto frame = pressAndMove(w, handle, far);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->Bottom, frame->Top) << "the frame stops at the band's other edge";
        release(far);
        EXPECT_EQ(w.Layout().Editor().DragState(), 0);

        EXPECT_EQ(head ? w.Document().picHead.Height : w.Document().picFoot.Height, 0.0f);
        EXPECT_EQ(head ? w.Document().picFoot.Height : w.Document().picHead.Height, other);
        EXPECT_EQ(band->height(), 0);
        const auto saved = savedBands();
        EXPECT_EQ(saved[head ? 0 : 2], 0);
        EXPECT_EQ(saved[head ? 2 : 0], other);
        m_window.reset();
    }
}

// A template whose bands pass the page (a head of 29910 twips on A4, as a
// handle without a limit once wrote) opens as it is, with a message that
// names the bands; the shipped template, whose bands fill the page to the
// twip, opens without one.
TEST_F(LayoutGestures, ATemplateWithBandsPastThePageOpensWithAMessage)
{
    RecordingApplication& w = openSample();
    auto messageBoxes = [this] {
        std::vector<std::string> texts;
        for (const auto& a : m_script.asked())
            if (a.kind == platform::DialogKind::MessageBox)
                texts.push_back(a.text);
        return texts;
    };
    EXPECT_TRUE(messageBoxes().empty()) << messageBoxes().front();

    std::string text = platform::test::readWholeFile(m_path);
    for (const auto& [from, to] : {std::pair{"\r\n 3175 \r\n 11000 \r\n", "\r\n 29910 \r\n 10998 \r\n"}}) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(from).size(), to);
    }
    const std::string broken = m_folder.file("broken.slz");
    std::ofstream(broken, std::ios::binary) << text;

    w.SetModified(false);
    m_script.answerOpenFile(broken);
    m_script.answerMessageBox(platform::vbOK, "the head band (29910 twips)");
    w.mnuFileItem_Click(1);
    EXPECT_EQ(w.Document().CurrentFileName, broken);
    EXPECT_EQ(w.Document().picHead.Height, 29910) << "opened as it is";
    const auto texts = messageBoxes();
    ASSERT_EQ(texts.size(), 1u);
    for (const char* part :
         {"the head band (29910 twips)", "the detail band (10998 twips)", "the foot band (964 twips)", "no room"})
        EXPECT_NE(texts[0].find(part), std::string::npos) << part << " in " << texts[0];
}

// Insert mode on the sample: a press in a band and the release `by` pixels
// away (15 twips each). A box that the 1 mm grid would leave 0 twips wide or
// high (a line: both) is not inserted: the element count, the counter and
// the saved file stay as they were, and the insert mode ends all the same.
// One that keeps a size is inserted as before, shown, and in Design mode a
// click on it selects it.
TEST_F(LayoutGestures, AReleaseThatGivesNoVisibleSizeInsertsNothing)
{
    RecordingApplication& w = openSample();
    w.designer::frmApplication::mnuModeItem_Click(0); // inserting needs Design off
    ASSERT_FALSE(w.Layout().Editor().DesignMode());
    ASSERT_TRUE(w.Files().Save());
    const std::vector<std::string> unchanged = FileLines(m_path);

    // Insert menu items 0 to 4.
    const ElementKind kinds[] = {ElementKind::Text, ElementKind::Label, ElementKind::Line, ElementKind::Graphic,
                                 ElementKind::Table};
    struct Case {
        const char* name;
        int item;
        BandId band;
        QPoint by;
        bool inserted;
    };
    // The cases that insert nothing come first: the file stays the sample's.
    const Case cases[] = {
        {"text, a click", 0, BandId::Detail, {0, 0}, false},
        {"label, a click in the head band", 1, BandId::Head, {0, 0}, false},
        {"graphic, a click in the head band", 3, BandId::Head, {0, 0}, false},
        {"table, a click", 4, BandId::Detail, {0, 0}, false},
        {"table, a pixel each way", 4, BandId::Detail, {-1, 1}, false},
        {"table, flat", 4, BandId::Detail, {-40, 1}, false},
        {"label, narrow", 1, BandId::Head, {-1, 20}, false},
        {"line, a click", 2, BandId::Detail, {0, 0}, false},
        {"line, a pixel each way", 2, BandId::Head, {-1, 1}, false},
        {"label, two pixels each way: 1 mm", 1, BandId::Detail, {-2, 2}, true},
        {"line, flat", 2, BandId::Head, {-40, 0}, true},
        {"table", 4, BandId::Detail, {-60, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ElementKind kind = kinds[c.item];
        const int counter = w.Document().Counter(c.band, kind);
        QFrame* band = c.band == BandId::Head ? w.picHead : c.band == BandId::Detail ? w.picDetail : w.picFoot;
        w.designer::frmApplication::mnuInsertItem_Click(c.item);
        ASSERT_EQ(band->cursor().shape(), Qt::CrossCursor);
        const QPoint from = bandSpot(band);
        press(from);
        if (c.by != QPoint(0, 0)) {
            moveTo(from + c.by / 2);
            moveTo(from + c.by);
        }
        release(from + c.by);

        EXPECT_EQ(w.Document().insertFlags, templates::InsertFlags{}) << "the insert mode ends";
        EXPECT_TRUE(w.ToolbarAction(8)->isChecked());
        EXPECT_EQ(band->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(w.Layout().Editor().RubberBands(c.band).empty());
        ASSERT_TRUE(w.Files().Save());
        if (!c.inserted) {
            EXPECT_EQ(w.Document().Counter(c.band, kind), counter);
            EXPECT_FALSE(w.Layout().ElementWidget({c.band, kind, counter + 1}));
            EXPECT_EQ(FileLines(m_path), unchanged) << "nothing new in the file";
            continue;
        }
        ASSERT_EQ(w.Document().Counter(c.band, kind), counter + 1);
        const templates::ElementRef ref{c.band, kind, counter + 1};
        QWidget* element = w.Layout().ElementWidget(ref);
        ASSERT_TRUE(element);
        EXPECT_TRUE(element->isVisible());
        EXPECT_NE(FileLines(m_path), unchanged);
        Box box{};
        templates::VisitElement(w.Document(), ref, [&box](auto& e) { box = BoxOf(e); });
        if (kind == ElementKind::Line) {
            EXPECT_EQ(box.h, 0) << "a flat drag gives a line as before";
            EXPECT_GT(box.w, 0);
            continue;
        }
        EXPECT_GE(box.w, 57) << box;
        EXPECT_GE(box.h, 57) << box;
        EXPECT_FALSE(element->geometry().isEmpty());
        // Design mode: a click on it selects it; Design off again.
        w.designer::frmApplication::mnuModeItem_Click(0);
        click(centre(element));
        EXPECT_EQ(w.Layout().Editor().SelectedControl(), w.Layout().Editor().Control(ref));
        w.designer::frmApplication::mnuModeItem_Click(0);
    }
}

// A template stored with a text box of 0 x 0 twips and a table of four
// columns of width 0, as the designer once wrote them, opens as it is: no
// message, both elements in the document with their sizes, the table's frame
// on the page; saving writes them back unchanged, and Ovalix's value report
// is still made with it.
TEST_F(LayoutGestures, ATemplateWithElementsOfNoSizeStillOpensShowsAndPrints)
{
    RecordingApplication& w = openSample();
    std::string text = platform::test::readWholeFile(m_path);
    const std::string textHeader =
        "\"Alignment\",\"BackColor\",\"BorderStyle\",\"FontName\",\"FontBold\",\"FontItalic\",\"FontSize\","
        "\"FontUnderline\",\"ForeColor\",\"Left\",\"Top\",\"Width\",\"Height\",\"Text\"\r\n";
    const std::string noSize = "0,16777215,0,\"Arial\",#FALSE#,#FALSE#,8.25,#FALSE#,0,4218,6156,0,0,\"\"";
    const std::pair<std::string, std::string> edits[] = {
        {"---Detail----\r\n-------------\r\n\r\n---Textbox---\r\n 0 \r\n" + textHeader,
         "---Detail----\r\n-------------\r\n\r\n---Textbox---\r\n 1 \r\n" + textHeader + noSize + "\r\n"},
        {"1,\"VAR\"\r\n 3 \r\n3307,3307,3307,END\r\n", "1,\"FIX\"\r\n 4 \r\n0,0,0,0,END\r\n"},
    };
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::string stored = m_folder.file("no_size.slz");
    std::ofstream(stored, std::ios::binary) << text;
    const std::vector<std::string> opened = FileLines(stored);

    m_script.answerOpenFile(stored);
    w.mnuFileItem_Click(1);
    ASSERT_EQ(w.Document().CurrentFileName, stored);
    for (const auto& a : m_script.asked())
        EXPECT_NE(a.kind, platform::DialogKind::MessageBox) << a.text;
    const templates::TextBoxElement* box = w.Document().picDetail.Text.Find(1);
    ASSERT_TRUE(box);
    EXPECT_EQ(BoxOf(*box), (Box{4218, 6156, 0, 0}));
    const templates::TableElement* table = w.Document().vsfTableDetail.Find(1);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ColWidth, (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(table->Tag, "FIX");
    EXPECT_TRUE(w.Layout().ElementWidget({BandId::Detail, ElementKind::Text, 1}));
    QWidget* grid = w.Layout().ElementWidget({BandId::Detail, ElementKind::Table, 1});
    ASSERT_TRUE(grid);
    ASSERT_TRUE(grid->isVisible());
    // Its border: the left edge inked all the way down, the middle blank.
    const QImage shot = grid->grab().toImage();
    int edge = 0, middle = 0;
    for (int y = 0; y < shot.height(); ++y) {
        edge += shot.pixel(0, y) != qRgb(255, 255, 255);
        middle += shot.pixel(shot.width() / 2, y) != qRgb(255, 255, 255);
    }
    EXPECT_EQ(edge, shot.height());
    EXPECT_EQ(middle, 2) << "only the frame's top and bottom";

    w.SetModified(true);
    ASSERT_TRUE(w.Files().Save());
    EXPECT_NE(LineEndingWith(stored, "," + noSize.substr(noSize.find("4218"))), "");
    EXPECT_NE(LineEndingWith(stored, "0,0,0,0,END"), "");
    const std::vector<std::string> saved = FileLines(stored);
    ASSERT_EQ(saved.size(), opened.size());
    // From the bands' elements on: the designer writes its own version, and
    // the page it lays out fits the band sizes, the sample's as well.
    constexpr std::ptrdiff_t kOpeningLines = 8;
    EXPECT_EQ(std::vector<std::string>(saved.begin() + kOpeningLines, saved.end()),
              std::vector<std::string>(opened.begin() + kOpeningLines, opened.end()));

    // Columns of no width: the report says so, as it always has, and is made.
    m_script.answerMessageBox(platform::vbOK, "Überlauf: die Werte sind für die Darstellung zu groß.");
    const report::ComposeResult composed = ComposeValueReport(stored);
    EXPECT_TRUE(composed.ok) << composed.message;
    EXPECT_EQ(composed.pages, ComposeValueReport(m_path).pages) << "as many pages as with the sample";
}
