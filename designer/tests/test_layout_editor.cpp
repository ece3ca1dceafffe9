#include "designer/layout_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace designer;
using namespace templates;

namespace {

struct RecordingHost : EditorHost {
    std::vector<std::string> log;
    std::string leftTop = "0, 0", widthHeight = "0, 0";
    int modified = 0, endInsert = 0, resized = 0, pointer = -1;
    std::vector<std::string> messages;

    void Log(const std::string& t) override { log.push_back(t); }
    void SetLeftTop(const std::string& t) override { leftTop = t; }
    void SetWidthHeight(const std::string& t) override { widthHeight = t; }
    void SetModified() override { ++modified; }
    void PressEndInsert() override { ++endInsert; }
    void FormResize() override { ++resized; }
    void Message(const std::string& m) override { messages.push_back(m); }
    void SetBandPointers(int p) override { pointer = p; }
};

// A page at 15 twips per pixel: picContainer at client (300, 600), the
// client area at window pixel (0, 20); bands 10000 twips wide.
class LayoutEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.SetPageLayout({300, 600, 300 + 10600, 600 + 15000},
                             {OverlayRect{0, 0, 9990, 1500}, OverlayRect{0, 1500, 9990, 12000},
                              OverlayRect{0, 12000, 9990, 12500}},
                             {0, 20});
        editor.SetLimits({9990, 1500, 500, 10500, {}, {}});
        for (int c = 0; c < 3; ++c)
            editor.CreateHandles(c);
    }

    // Inserts `kind` by a left drag from (x1, y1) to (x2, y2) twips.
    ElementControl* insert(int item, BandId band, float x1, float y1, float x2, float y2)
    {
        editor.mnuInsertItem_Click(item);
        editor.BandMouseDown(band, LeftButton, 0, x1, y1, {});
        editor.BandMouseMove(band, LeftButton, x2, y2);
        editor.BandMouseUp(band, LeftButton);
        return editor.Controls().empty() ? nullptr : editor.Controls().back().get();
    }

    ElementControl& label(BandId band, float l, float t, float w, float h)
    {
        // Inserting needs Design off.
        const bool design = editor.DesignMode();
        if (design)
            editor.mnuModeItem_Click(0);
        ElementControl* c = insert(1, band, 0, 0, 100, 100);
        c->Move(l, t, w, h);
        if (design)
            editor.mnuModeItem_Click(0);
        return *c;
    }

    // The head band (1500 twips at the top) or the foot band (500 at 12000)
    // as the page lays it out, clicked, its handle pressed and moved `dy`
    // pixels from the band's edge; the drag frame there.
    std::optional<OverlayRect> moveBandHandle(BandId band, int dy)
    {
        const bool head = band == BandId::Head;
        const float height = head ? 1500 : 500;
        EXPECT_TRUE(editor.BandControl(band).Move(0, head ? 0 : 12000, 9990, height));
        doc.BandOf(band).Height = height;
        editor.BandMouseDown(band, LeftButton, 0, 50, 10, pixel(band, 50, 10));
        editor.Form_MouseUp(LeftButton);
        EXPECT_TRUE(editor.Handle(head ? 0 : 2, head ? 5 : 1).Visible);
        editor.HandleMouseDown(head ? 0 : 2, head ? 5 : 1, {});
        const ScreenPoint edge = pixel(band, 5000, head ? height : 0);
        editor.Form_MouseMove({edge.x, edge.y + dy});
        return editor.DragFrame();
    }

    void design(bool lock = false)
    {
        editor.mnuModeItem_Click(0);
        if (lock)
            editor.mnuModeItem_Click(1);
    }

    // The window pixel of a twips point of a band (not scrolled).
    ScreenPoint pixel(BandId band, float x, float y)
    {
        const IEditorControl& b = editor.BandControl(band);
        return {Whole((300 + b.Left() + x) / 15), Whole((600 + b.Top() + y) / 15) + 20};
    }

    TemplateDocument doc;
    RecordingHost host;
    LayoutEditor editor{doc, host};
};

struct Geometry {
    float l, t, w, h;
    bool operator==(const Geometry&) const = default;
};
Geometry GeometryOf(const IEditorControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
std::ostream& operator<<(std::ostream& o, const Geometry& g)
{
    return o << g.l << ", " << g.t << ", " << g.w << ", " << g.h;
}

} // namespace

TEST(SnapTo, AlignsToTheWholeFiftySevenTwipGrid)
{
    const struct {
        float in, out;
    } cases[] = {{0, 0},        {80, 57},         {100, 113.7f}, {28.35f, 0.35f}, {28.5f, 0.5f},
                 {29, 56.7f},   {56.7f, 56.7f},   {113.7f, 113.7f}, {-100, -57}};
    for (const auto& c : cases) {
        PlainControl control("lblLabelDetail", c.in, c.in, 10, 10);
        SnapTo(control, 0, 0);
        EXPECT_NEAR(control.Left(), c.out, 1e-4) << c.in;
        EXPECT_NEAR(control.Top(), c.out, 1e-4) << c.in;
        SnapTo(control, 0, 0);
        EXPECT_NEAR(control.Left(), c.out, 1e-4) << "snapping twice changes nothing: " << c.in;
    }
}

TEST(SnapTo, AMaximumPullsBackWithoutSnapping)
{
    PlainControl wide("lblLabelDetail", 100, 100, 12000, 9000);
    SnapTo(wide, 10000, 5000);
    EXPECT_EQ(GeometryOf(wide), (Geometry{0, 100, 10000, 9000})) << "width first, and nothing else";
    PlainControl high("lblLabelDetail", 100, 100, 500, 9000);
    SnapTo(high, 10000, 5000);
    EXPECT_EQ(GeometryOf(high), (Geometry{100, 0, 500, 5000}));
    PlainControl negative("lblLabelDetail", 0, 0, -100, 10);
    EXPECT_THROW(SnapTo(negative, 0, 0), EditorError) << "a snapped negative width is refused";
}

TEST(ModeUi, FollowsDesignAndLock)
{
    EXPECT_EQ(ModeUiFor(false, false), (ModeUi{true, false, false, false, false}));
    EXPECT_EQ(ModeUiFor(true, false), (ModeUi{false, true, true, true, false}));
    EXPECT_EQ(ModeUiFor(false, true), (ModeUi{true, false, false, false, true}));
}

TEST_F(LayoutEditorTest, ModesKeepLockThroughDesignOff)
{
    editor.mnuModeItem_Click(1);
    EXPECT_FALSE(editor.LockMode()) << "Lock needs Design";
    design(true);
    EXPECT_TRUE(editor.LockMode());
    editor.mnuModeItem_Click(0);
    EXPECT_FALSE(editor.DesignMode());
    EXPECT_TRUE(editor.LockMode()) << "the check mark stays";
    editor.mnuModeItem_Click(7);
    EXPECT_FALSE(editor.DesignMode());
}

TEST_F(LayoutEditorTest, InsertCreatesASnappedCopyOfThePrototype)
{
    doc.picDetail.Label.Prototype().FontName = "Tahoma";
    doc.picDetail.Label.Prototype().ForeColor = 0xFF;
    editor.mnuInsertItem_Click(1);
    EXPECT_EQ(host.pointer, PointerCross);
    EXPECT_TRUE(doc.insertFlags.InsertLabel);
    editor.BandMouseDown(BandId::Detail, LeftButton, 0, 100, 200, {});
    editor.BandMouseMove(BandId::Detail, LeftButton, 400, 500);
    EXPECT_EQ(editor.RubberBands(BandId::Detail), (std::vector<OverlayRect>{{100, 200, 400, 500}}));
    editor.BandMouseUp(BandId::Detail, LeftButton);

    const LabelElement* e = doc.picDetail.Label.Find(1);
    ASSERT_TRUE(e);
    // (100, 200, 300, 300) snapped: 113.7, 228, 285 and 285.
    EXPECT_EQ((std::array{e->Left, e->Top, e->Width, e->Height}), (std::array{114, 228, 285, 285}));
    // The control keeps the Singles; the template the whole twips.
    EXPECT_NEAR(editor.Control({BandId::Detail, ElementKind::Label, 1})->Top(), 227.7, 1e-4);
    EXPECT_EQ(e->ForeColor, 0);
    EXPECT_EQ(e->FontName, "Tahoma");
    EXPECT_TRUE(e->Visible);
    EXPECT_EQ(doc.Counter(BandId::Detail, ElementKind::Label), 1);
    EXPECT_EQ(doc.insertFlags, InsertFlags{});
    EXPECT_EQ(host.endInsert, 1);
    EXPECT_EQ(host.pointer, PointerDefault);
    EXPECT_TRUE(editor.RubberBands(BandId::Detail).empty());
    EXPECT_EQ(host.modified, 1);
}

// A click would give an element of no size, which nothing could select,
// move or delete: it inserts nothing and ends the insert mode.
TEST_F(LayoutEditorTest, AClickInsertsNothing)
{
    editor.mnuInsertItem_Click(0);
    editor.BandMouseDown(BandId::Head, LeftButton, 0, 80, 100, {});
    editor.BandMouseUp(BandId::Head, LeftButton);
    EXPECT_EQ(doc.picHead.Text.Count(), 0);
    EXPECT_EQ(doc.Counter(BandId::Head, ElementKind::Text), 0);
    EXPECT_TRUE(editor.Controls().empty());
    EXPECT_EQ(doc.insertFlags, InsertFlags{});
    EXPECT_EQ(host.endInsert, 1);
    EXPECT_EQ(host.pointer, PointerDefault);
    EXPECT_EQ(host.modified, 0);
}

TEST_F(LayoutEditorTest, ADragUpAndLeftIsNormalisedInEveryBand)
{
    for (BandId band : {BandId::Head, BandId::Detail, BandId::Foot}) {
        ElementControl* c = insert(2, band, 400, 400, 100, 200);
        ASSERT_TRUE(c);
        const LineElement* e = doc.BandOf(band).Line.Find(1);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->Visible);
        EXPECT_EQ((std::array{e->Left, e->Top, e->Width, e->Height}), (std::array{114, 228, 285, 228}));
        EXPECT_EQ(e->BackColor, 0) << "lines are black";
    }
}

TEST_F(LayoutEditorTest, ATableGetsItsHeaderOnlyInTheDetailBand)
{
    insert(4, BandId::Head, 0, 0, 500, 500);
    insert(4, BandId::Foot, 0, 0, 500, 500);
    EXPECT_TRUE(editor.Controls().empty());
    EXPECT_EQ(host.endInsert, 2) << "the insert mode ends all the same";
    EXPECT_EQ(doc.insertFlags, InsertFlags{});

    insert(4, BandId::Detail, 0, 0, 3000, 1000);
    const TableElement* t = doc.vsfTableDetail.Find(1);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->HeaderCells, (std::vector<std::string>{"Col 1", "Col 2", "Col 3"}));
    EXPECT_EQ(t->ColAlignment, (std::vector<std::int16_t>{7, 7, 7}));
    EXPECT_EQ(t->Cols(), 3);
    EXPECT_EQ(t->FixedRows, 1);
    EXPECT_EQ(t->Tag, "VAR");
    EXPECT_EQ(t->ForeColor, 0);
}

TEST_F(LayoutEditorTest, ARightReleaseOnlyEndsTheInsertMode)
{
    editor.mnuInsertItem_Click(1);
    editor.BandMouseDown(BandId::Detail, RightButton, 0, 100, 100, {});
    editor.BandMouseUp(BandId::Detail, RightButton);
    EXPECT_TRUE(editor.Controls().empty());
    EXPECT_EQ(doc.insertFlags, InsertFlags{});
    EXPECT_EQ(host.endInsert, 1);
}

TEST_F(LayoutEditorTest, AWrongInsertIndexKeepsTheFlags)
{
    editor.mnuInsertItem_Click(2);
    editor.mnuInsertItem_Click(5);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Button 5 im Menü >MnuInsert< nicht vorhanden."}));
    EXPECT_TRUE(doc.insertFlags.InsertLine);
    EXPECT_EQ(host.pointer, PointerCross);
}

TEST_F(LayoutEditorTest, IndexesAreNotGivenOutTwice)
{
    design();
    ElementControl& c = label(BandId::Detail, 1000, 1000, 500, 300);
    editor.ElementMouseDown(c, LeftButton, 0, pixel(BandId::Detail, 1100, 1100));
    editor.Form_MouseUp(LeftButton);
    editor.Form_KeyDown(KeyDelete, 0);
    EXPECT_EQ(doc.picDetail.Label.Count(), 0);
    editor.mnuModeItem_Click(0);
    insert(1, BandId::Detail, 0, 0, 100, 100);
    EXPECT_TRUE(doc.picDetail.Label.Find(2));
    EXPECT_EQ(doc.Counter(BandId::Detail, ElementKind::Label), 2);
}

TEST_F(LayoutEditorTest, TheSixteenBitIndexNeverWraps)
{
    doc.Counter(BandId::Foot, ElementKind::Graphic) = 32767;
    insert(3, BandId::Foot, 0, 0, 100, 100);
    EXPECT_EQ(doc.picFoot.Graphic.Count(), 0);
    EXPECT_EQ(doc.Counter(BandId::Foot, ElementKind::Graphic), 32767);
    EXPECT_EQ(host.endInsert, 1);
}

TEST_F(LayoutEditorTest, KeysMoveResizeAndDeleteTheSelection)
{
    const struct {
        int key, shift;
        Geometry after;
        const char* readout;
    } cases[] = {
        {KeyLeft, 0, {57, 228, 600, 300}, "1, 4"},
        {KeyRight, 0, {170, 228, 600, 300}, "3, 4"},
        {KeyUp, 0, {114, 171, 600, 300}, "2, 3"},
        {KeyDown, 0, {114, 284, 600, 300}, "2, 5"},
        {KeyLeft, CtrlMask, {114, 228, 543, 300}, "2, 4"},
        {KeyRight, CtrlMask, {114, 228, 656, 300}, "2, 4"},
        {KeyUp, CtrlMask, {114, 228, 600, 243}, "2, 4"},
        {KeyDown, CtrlMask, {114, 228, 600, 356}, "2, 4"},
        // Other modifiers only refresh the handles and the read-out.
        {KeyLeft, ShiftMask, {114, 228, 600, 300}, "2, 4"},
        {KeyLeft, AltMask, {114, 228, 600, 300}, "2, 4"},
        {KeyLeft, ShiftMask | CtrlMask, {114, 228, 600, 300}, "2, 4"},
    };
    design(true);
    for (const auto& c : cases) {
        editor.mnuModeItem_Click(1); // unlock for the key
        editor.mnuModeItem_Click(1);
        ElementControl& e = label(BandId::Detail, 113.7f, 227.7f, 600, 300);
        editor.ElementMouseDown(e, LeftButton, 0, {}); // a locked press selects
        editor.mnuModeItem_Click(1);                   // unlock: deselects
        ASSERT_EQ(editor.SelectedControl(), nullptr);
        editor.mnuModeItem_Click(1);
        editor.ElementMouseDown(e, LeftButton, 0, {});
        editor.mnuModeItem_Click(1);
        ASSERT_EQ(editor.SelectedControl(), nullptr);
        // Selected through a move without motion.
        editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Detail, 200, 300));
        editor.Form_MouseUp(LeftButton);
        e.Move(113.7f, 227.7f, 600, 300);
        editor.Form_KeyDown(c.key, c.shift);
        EXPECT_EQ(GeometryOf(e), c.after) << c.key << " " << c.shift;
        EXPECT_EQ(host.leftTop, c.readout) << c.key << " " << c.shift;
        EXPECT_TRUE(editor.Handle(1, 0).Visible);
        editor.Form_KeyDown(KeyDelete, c.shift);
        editor.mnuModeItem_Click(1);
    }
    EXPECT_TRUE(host.log.empty());
}

TEST_F(LayoutEditorTest, DeleteLeavesNothingBehindForTheNextKey)
{
    design();
    ElementControl& e = label(BandId::Head, 500, 500, 600, 300);
    editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Head, 600, 600));
    editor.Form_MouseUp(LeftButton);
    ASSERT_TRUE(editor.Handle(0, 0).Visible);
    host.modified = 0;
    editor.Form_KeyDown(KeyDelete, CtrlMask);
    EXPECT_EQ(doc.picHead.Label.Count(), 0);
    EXPECT_EQ(host.leftTop, "");
    EXPECT_FALSE(editor.Handle(0, 0).Visible);
    EXPECT_EQ(editor.SelectedControl(), nullptr);
    EXPECT_EQ(editor.DragState(), 0);
    EXPECT_EQ(host.modified, 1);
    editor.Form_KeyDown(KeyLeft, 0);
    editor.Form_MouseUp(LeftButton);
    EXPECT_TRUE(host.log.empty()) << "nothing selected: no key does anything";
}

TEST_F(LayoutEditorTest, KeysDoNothingOutsideUnlockedDesignOrOnABand)
{
    ElementControl& e = label(BandId::Detail, 570, 570, 600, 300);
    editor.Form_KeyDown(KeyLeft, 0);
    EXPECT_EQ(GeometryOf(e).l, 570) << "design off";
    design(true);
    editor.ElementMouseDown(e, LeftButton, 0, {});
    editor.Form_KeyDown(KeyLeft, 0);
    EXPECT_EQ(GeometryOf(e).l, 570) << "locked";
    editor.mnuModeItem_Click(1);
    // A band press selects the band.
    editor.BandMouseDown(BandId::Head, LeftButton, 0, 10, 10, pixel(BandId::Head, 10, 10));
    editor.Form_MouseUp(LeftButton);
    ASSERT_EQ(editor.SelectedControl(), &editor.BandControl(BandId::Head));
    const Geometry band = GeometryOf(editor.BandControl(BandId::Head));
    editor.Form_KeyDown(KeyDelete, 0);
    editor.Form_KeyDown(KeyDown, 0);
    EXPECT_EQ(GeometryOf(editor.BandControl(BandId::Head)), band);
    EXPECT_EQ(editor.Controls().size(), 1u);
}

TEST_F(LayoutEditorTest, ACtrlArrowToANegativeWidthChangesNothing)
{
    design();
    ElementControl& e = label(BandId::Detail, 570, 570, 30, 300);
    editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Detail, 580, 580));
    editor.Form_MouseUp(LeftButton);
    host.modified = 0;
    editor.Form_KeyDown(KeyLeft, CtrlMask);
    EXPECT_EQ(GeometryOf(e), (Geometry{570, 570, 30, 300}));
    EXPECT_EQ(doc.picDetail.Label.Find(1)->Width, 30);
    EXPECT_EQ(host.log, (std::vector<std::string>{kInvalidPropertyText}));
    EXPECT_EQ(host.modified, 0);
}

TEST_F(LayoutEditorTest, HandlesSurroundTheSelection)
{
    design(true);
    ElementControl& e = label(BandId::Head, 1000, 500, 2000, 1000);
    editor.ElementMouseDown(e, RightButton, 0, {});
    const std::pair<float, float> expected[8] = {{971, 471},   {1963, 471},  {2955, 471}, {2955, 963},
                                                 {2955, 1455}, {1963, 1455}, {971, 1455}, {971, 963}};
    for (int i = 0; i < 8; ++i) {
        const HandleState& h = editor.Handle(0, i);
        EXPECT_EQ(std::make_pair(h.Left, h.Top), expected[i]) << i;
        EXPECT_TRUE(h.Visible);
        EXPECT_EQ(h.BackColor, kLockedHandleColour);
        EXPECT_EQ(h.MousePointer, PointerDefault);
        EXPECT_EQ(h.Width, 75);
    }
    EXPECT_FALSE(editor.Handle(1, 0).Visible) << "other bands keep theirs";
    EXPECT_EQ(editor.DragState(), 0) << "a locked press moves nothing";

    // A handle press while locked does nothing.
    editor.HandleMouseDown(0, 4, {100, 100});
    EXPECT_EQ(editor.DragState(), 0);
    editor.mnuModeItem_Click(1);
    EXPECT_FALSE(editor.Handle(0, 0).Visible) << "Lock off deselects";
}

TEST_F(LayoutEditorTest, APressedHeadBandShowsOnlyItsBottomHandle)
{
    design();
    editor.BandMouseDown(BandId::Head, LeftButton, 0, 50, 50, pixel(BandId::Head, 50, 50));
    EXPECT_EQ(editor.DragState(), 1);
    EXPECT_TRUE(editor.DragFrame());
    editor.Form_MouseMove(pixel(BandId::Head, 500, 500));
    editor.Form_MouseUp(LeftButton);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(editor.Handle(0, i).Visible, i == 5) << i;
    EXPECT_EQ(std::make_pair(editor.Handle(0, 5).Left, editor.Handle(0, 5).Top), std::make_pair(4958.f, 1455.f));
    EXPECT_EQ(GeometryOf(editor.BandControl(BandId::Head)), (Geometry{0, 0, 9990, 1500})) << "a band does not move";
    EXPECT_FALSE(editor.DragFrame());

    // Its handle 5, 20 pixels down: 300 twips higher.
    host.modified = 0;
    editor.HandleMouseDown(0, 5, {});
    EXPECT_EQ(editor.DragState(), 2);
    const ScreenPoint bottom = pixel(BandId::Head, 5000, 1500);
    editor.Form_MouseMove({bottom.x, bottom.y + 20});
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(doc.picHead.Height, 1800);
    EXPECT_EQ(host.modified, 1);
    EXPECT_GE(host.resized, 2);
}

// The head band's bottom handle dragged up and the foot band's top handle
// dragged down: the band's height follows the pointer down to 0 and stops
// there, however far beyond its other edge the pointer goes; the frame stops
// with it.
TEST_F(LayoutEditorTest, ABandHandleStopsAtHeightZero)
{
    design();
    const struct {
        BandId band;
        int dy;       // pixels from the dragged edge
        float height; // twips after the release
    } cases[] = {
        {BandId::Head, -50, 750},
        {BandId::Head, -100, 0},      // onto the top edge
        {BandId::Head, -101, 0},      // one pixel past it
        {BandId::Head, -100 - 125, 0}, // 33 mm past it
        {BandId::Foot, 20, 200},
        {BandId::Foot, 32, 20},
        {BandId::Foot, 33, 0}, // onto the bottom edge, its last whole pixel
        {BandId::Foot, 34, 0},
        {BandId::Foot, 34 + 42, 0}, // 11 mm past the bottom edge
    };
    for (const auto& c : cases) {
        const bool head = c.band == BandId::Head;
        SCOPED_TRACE(std::string(head ? "head " : "foot ") + std::to_string(c.dy));
        Band& band = head ? doc.picHead : doc.picFoot;
        IEditorControl& control = editor.BandControl(c.band);
        const auto frame = moveBandHandle(c.band, c.dy);
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->Bottom - frame->Top, c.height / 15, c.height > 0 ? 1 : 0) << "the frame stops too";
        if (c.height == 0) {
            EXPECT_EQ(host.widthHeight, "176, 0");
        }
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(band.Height, c.height);
        EXPECT_EQ(control.Height(), c.height);
        EXPECT_EQ(control.Top(), head ? 0 : 12000 + (500 - c.height)) << "its other edge stays";
    }
}

// The head band's bottom handle dragged far below the page and the foot
// band's top handle far above it stop where the detail band still holds its
// elements (the room of 12000 twips for the head, 11000 for the foot, less
// the lowest bottom edge in the detail band); a band beside elements that
// already pass the detail band does not grow, and still shrinks.
TEST_F(LayoutEditorTest, ABandHandleStopsWhereTheDetailElementsStillFit)
{
    editor.SetLimits({9990, 1500, 500, 10500, 12000.0f, 11000.0f});
    design();
    const struct Case {
        const char* name;
        BandId band;
        std::vector<std::pair<int, int>> detail; // top and height of detail labels
        bool table;                               // a table at 500 down to 9500 too
        int dy;                                   // pixels from the dragged edge
        float height;                             // twips after the release
    } cases[] = {
        {"head, empty detail band", BandId::Head, {}, false, 900, 12000},
        {"head, a label", BandId::Head, {{2000, 300}, {100, 300}}, false, 900, 12000 - 2300},
        {"head, a table", BandId::Head, {{2000, 300}}, true, 900, 12000 - 9500},
        {"head, a label past the detail band", BandId::Head, {{10400, 300}}, false, 900, 1500},
        {"head shrinks beside it", BandId::Head, {{10400, 300}}, false, -20, 1200},
        {"foot, a label", BandId::Foot, {{2000, 300}}, false, -900, 11000 - 2300},
        {"foot, a table", BandId::Foot, {}, true, -900, 11000 - 9500},
        {"foot, a label past the detail band", BandId::Foot, {{10400, 300}}, false, -900, 500},
        {"foot shrinks beside it", BandId::Foot, {{10400, 300}}, false, 20, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool head = c.band == BandId::Head;
        doc.picDetail.Label.RemoveDocumentElements();
        doc.vsfTableDetail.RemoveDocumentElements();
        int index = 0;
        for (const auto& [top, height] : c.detail) {
            auto* e = doc.picDetail.Label.Add(++index);
            e->Top = top;
            e->Height = height;
        }
        if (c.table) {
            auto* t = doc.vsfTableDetail.Add(1);
            t->Top = 500;
            t->Height = 9000;
        }
        Band& band = head ? doc.picHead : doc.picFoot;
        IEditorControl& control = editor.BandControl(c.band);
        const auto frame = moveBandHandle(c.band, c.dy);
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->Bottom - frame->Top, c.height / 15, 1) << "the frame stops too";
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(band.Height, c.height);
        EXPECT_EQ(control.Height(), c.height);
    }
}

TEST_F(LayoutEditorTest, MovingKeepsTheElementInItsBand)
{
    design();
    const struct {
        int dx, dy; // pixels
        Geometry after;
    } cases[] = {
        {20, 10, {1305, 1155, 600, 300}},
        {-200, 0, {0, 1005, 600, 300}},   // past the left edge: width kept
        {700, 0, {9390, 1005, 600, 300}}, // past the right edge
        {0, -100, {1005, 0, 600, 300}},
        {0, 700, {1005, 10200, 600, 300}}, // past the bottom edge
    };
    for (const auto& c : cases) {
        ElementControl& e = label(BandId::Detail, 1005, 1005, 600, 300);
        const ScreenPoint p = pixel(BandId::Detail, 1200, 1100);
        editor.ElementMouseDown(e, LeftButton, 0, p);
        EXPECT_EQ(editor.PointerConfinement(), Confinement::Band);
        editor.Form_MouseMove({p.x + c.dx, p.y + c.dy});
        editor.Form_MouseUp(RightButton);
        EXPECT_EQ(editor.DragState(), 1) << "a right release does not end the drag";
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(GeometryOf(e), c.after) << c.dx << ", " << c.dy;
        EXPECT_TRUE(editor.Handle(1, 0).Visible);
        EXPECT_EQ(editor.PointerConfinement(), Confinement::None);
        editor.Form_KeyDown(KeyDelete, 0);
    }
}

TEST_F(LayoutEditorTest, TheMoveReadoutIsThePlaceInTheBand)
{
    design();
    ElementControl& e = label(BandId::Detail, 1134, 567, 600, 300);
    const ScreenPoint p = pixel(BandId::Detail, 1134, 567);
    editor.ElementMouseDown(e, LeftButton, 0, p);
    editor.Form_MouseMove({p.x + 38, p.y + 19}); // 570 and 285 twips
    EXPECT_EQ(host.leftTop, "30, 15");
    editor.CancelDrag();
    EXPECT_FALSE(editor.DragFrame());
    EXPECT_EQ(editor.DragState(), 0);
    EXPECT_EQ(GeometryOf(e), (Geometry{1134, 567, 600, 300})) << "a cancelled drag applies nothing";
}

TEST_F(LayoutEditorTest, ResizingPutsCrossedEdgesInOrderAndLimitsTheSize)
{
    design();
    ElementControl& e = label(BandId::Detail, 3000, 1005, 1500, 300);
    const ScreenPoint p = pixel(BandId::Detail, 3100, 1100);
    // Select by a move without motion, then drag handle 7 past the right edge.
    editor.ElementMouseDown(e, LeftButton, 0, p);
    editor.Form_MouseUp(LeftButton);
    editor.HandleMouseDown(1, 7, {});
    EXPECT_EQ(editor.PointerConfinement(), Confinement::Window);
    const ScreenPoint right = pixel(BandId::Detail, 5100, 1100);
    editor.Form_MouseMove(right);
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(e), (Geometry{4500, 1005, 600, 300}));

    // Handle 4 to a frame of 100 x 60 pixels shows "26, 16".
    editor.HandleMouseDown(1, 4, {});
    const ScreenPoint corner = pixel(BandId::Detail, 4500 + 1500, 1005 + 900);
    editor.Form_MouseMove(corner);
    EXPECT_EQ(host.widthHeight, "26, 16");
    // Dragged past the band's right edge: the right edge stops on it, the
    // left one stays.
    editor.Form_MouseMove(pixel(BandId::Detail, 16000, 1500));
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(e), (Geometry{4500, 1005, 5490, 495}));

    // An element already wider than the band (as a file may hold it) ends
    // with Left 0 and the band's width after any resize.
    ASSERT_TRUE(e.Move(4500, 1005, 12000, 495));
    editor.HandleMouseDown(1, 5, {});
    editor.Form_MouseMove(pixel(BandId::Detail, 5000, 1005 + 600));
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(e).l, 0);
    EXPECT_EQ(GeometryOf(e).w, 9990);
    EXPECT_EQ(GeometryOf(e).t, 1005) << "the top edge was not dragged";
}

// Each of the eight handles dragged 30 pixels past each of the band's four
// edges, the pointer's other coordinate on the handle's own edge: an edge
// the handle drags on that axis stops on the band's edge (the frame already
// while dragging), every other edge keeps its twips; crossed edges are put
// in order. The element is never pushed back as a whole. Its edges lie off
// the pixel grid, so the pointer's way in whole pixels alone would end a few
// twips off the band's edge.
TEST_F(LayoutEditorTest, AResizedEdgeStopsAtTheBandsEdge)
{
    design();
    const Geometry g{3007, 2993, 1502, 604};
    const float bandW = 9990, bandH = 10500;
    // left, top, right, bottom of the element and of the band (twips).
    const std::array<float, 4> start{g.l, g.t, g.l + g.w, g.t + g.h};
    const std::array<float, 4> band{0, 0, bandW, bandH};
    for (int handle = 0; handle < 8; ++handle) {
        const std::array<bool, 4> held{handle == 0 || handle == 6 || handle == 7, handle <= 2,
                                       handle >= 2 && handle <= 4, handle >= 4 && handle <= 6};
        for (int edge = 0; edge < 4; ++edge) {
            SCOPED_TRACE("handle " + std::to_string(handle) + ", band edge " + std::to_string(edge));
            ElementControl& e = label(BandId::Detail, g.l, g.t, g.w, g.h);
            editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Detail, g.l + 50, g.t + 50));
            editor.Form_MouseUp(LeftButton);
            ASSERT_TRUE(editor.Handle(1, handle).Visible);
            host.modified = 0;
            editor.HandleMouseDown(1, handle, {});
            // The pointer: on the handle's own place, 30 pixels past the band
            // edge on that edge's axis.
            const bool horizontal = edge % 2 == 0;
            const float hx = held[0] ? start[0] : held[2] ? start[2] : g.l + g.w / 2;
            const float hy = held[1] ? start[1] : held[3] ? start[3] : g.t + g.h / 2;
            ScreenPoint to = pixel(BandId::Detail, hx, hy);
            const ScreenPoint bandEdge = pixel(BandId::Detail, band[std::size_t(edge)], band[std::size_t(edge)]);
            const int past = edge < 2 ? -30 : 30;
            (horizontal ? to.x : to.y) = (horizontal ? bandEdge.x : bandEdge.y) + past;
            editor.Form_MouseMove(to);

            // Where the edges end, in twips: the held edge on this axis on
            // the band's edge, the others where they were; then in order.
            std::array<float, 4> want = start;
            const std::size_t same = horizontal ? 0 : 1; // the held edge on this axis, if any
            for (std::size_t i : {same, same + 2})
                if (held[i])
                    want[i] = band[std::size_t(edge)];
            const auto frame = editor.DragFrame();
            ASSERT_TRUE(frame);
            const ScreenPoint a = pixel(BandId::Detail, want[0], want[1]);
            const ScreenPoint z = pixel(BandId::Detail, want[2], want[3]);
            EXPECT_EQ((OverlayRect{double(a.x), double(a.y), double(z.x), double(z.y)}), *frame)
                << "the frame stops on the band's edge";
            editor.Form_MouseUp(LeftButton);
            if (want[0] > want[2])
                std::swap(want[0], want[2]);
            if (want[1] > want[3])
                std::swap(want[1], want[3]);
            EXPECT_EQ(GeometryOf(e), (Geometry{want[0], want[1], want[2] - want[0], want[3] - want[1]}));
            const bool changes = (held[same] || held[same + 2]);
            EXPECT_EQ(host.modified, changes ? 1 : 0);
            editor.Form_KeyDown(KeyDelete, 0);
        }
    }
}

// The label at the top of the detail band, its top handle dragged far above
// the band: the top lands on 0, the bottom stays where it was.
// A label that already reaches past its band (as a file may hold it),
// resized by the handle on its other side: the dragged edge moves, the edge
// past the band stays where it is. A resize never pushes the label back into
// the band as a whole, as a move does.
TEST_F(LayoutEditorTest, AResizeLeavesAnEdgePastTheBandWhereItIs)
{
    design();
    const struct Case {
        const char* past;
        Geometry start;
        int handle;
        float x, y; // where the handle is dragged to, band twips
        Geometry expected;
    } cases[] = {
        {"right", {9000, 3000, 2000, 300}, 7, 8700, 3150, {8700, 3000, 2300, 300}},
        {"bottom", {3000, 10200, 1500, 600}, 1, 3750, 10050, {3000, 10050, 1500, 750}},
        {"left", {-600, 3000, 2000, 300}, 3, 1700, 3150, {-600, 3000, 2300, 300}},
        {"top", {3000, -300, 1500, 600}, 5, 3750, 450, {3000, -300, 1500, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        ElementControl& e = label(BandId::Detail, c.start.l, c.start.t, c.start.w, c.start.h);
        ASSERT_EQ(GeometryOf(e), c.start);
        editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Detail, 4000, 3100));
        editor.Form_MouseUp(LeftButton);
        ASSERT_EQ(GeometryOf(e), c.start) << "a click keeps the place";
        ASSERT_TRUE(editor.Handle(1, c.handle).Visible);
        editor.HandleMouseDown(1, c.handle, {});
        editor.Form_MouseMove(pixel(BandId::Detail, c.x, c.y));
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(GeometryOf(e), c.expected);
        editor.Form_KeyDown(KeyDelete, 0);
    }
}

TEST_F(LayoutEditorTest, ATopHandleAboveTheBandKeepsTheBottom)
{
    design();
    ElementControl& e = label(BandId::Detail, 0, 150, 4000, 270);
    editor.ElementMouseDown(e, LeftButton, 0, pixel(BandId::Detail, 100, 200));
    editor.Form_MouseUp(LeftButton);
    editor.HandleMouseDown(1, 1, {});
    const ScreenPoint above = pixel(BandId::Detail, 2000, 0);
    editor.Form_MouseMove({above.x, above.y - 48});
    EXPECT_EQ(editor.DragFrame()->Top, above.y);
    EXPECT_EQ(host.widthHeight, "71, 7");
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(e), (Geometry{0, 0, 4000, 420}));
}

// A band's own handle past the page: the foot band's top handle dragged
// above the page's top stops there, its bottom stays.
TEST_F(LayoutEditorTest, ABandHandleStopsAtThePagesEdge)
{
    design();
    editor.BandMouseDown(BandId::Foot, LeftButton, 0, 50, 10, pixel(BandId::Foot, 50, 10));
    editor.Form_MouseUp(LeftButton);
    editor.HandleMouseDown(2, 1, {});
    const ScreenPoint page = pixel(BandId::Head, 5000, 0);
    editor.Form_MouseMove({page.x, page.y - 40});
    EXPECT_EQ(editor.DragFrame()->Top, page.y);
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(editor.BandControl(BandId::Foot)), (Geometry{0, 0, 9990, 12500}));
    EXPECT_EQ(doc.picFoot.Height, 12500);
}

TEST_F(LayoutEditorTest, TheReleaseReadoutsAreWholeMillimetres)
{
    design();
    ElementControl& e = label(BandId::Detail, 1134, 567, 2835, 851);
    const ScreenPoint p = pixel(BandId::Detail, 1200, 600);
    editor.ElementMouseDown(e, LeftButton, 0, p);
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(host.leftTop, "20, 10");
    EXPECT_EQ(host.widthHeight, "50, 15");
}

TEST_F(LayoutEditorTest, TheSquareApplicationGraphicTakesItsSmallerSide)
{
    design();
    const struct {
        const char* tag;
        float w, h;
        Geometry after;
    } cases[] = {
        {"ApplicationGraphicQuadrat", 2010, 1500, {1005, 1005, 1500, 1500}},
        {"ApplicationGraphicQuadrat", 1500, 2010, {1005, 1005, 1500, 1500}},
        {"ApplicationGraphicRechteck", 2010, 1500, {1005, 1005, 2010, 1500}},
    };
    for (const auto& c : cases) {
        editor.mnuModeItem_Click(0);
        ElementControl* e = insert(3, BandId::Detail, 0, 0, 100, 100);
        editor.mnuModeItem_Click(0);
        doc.picDetail.Graphic.Find(e->Ref().index)->Tag = c.tag;
        e->Move(1005, 1005, c.w, c.h);
        editor.ElementMouseDown(*e, LeftButton, 0, pixel(BandId::Detail, 1100, 1100));
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(GeometryOf(*e), c.after) << c.tag;
        editor.Form_KeyDown(KeyDelete, 0);
    }
}

TEST_F(LayoutEditorTest, ShiftOrCtrlPressesAndDesignOffDoNothing)
{
    ElementControl& e = label(BandId::Head, 500, 500, 600, 300);
    editor.ElementMouseDown(e, LeftButton, 0, {});
    EXPECT_EQ(editor.SelectedControl(), nullptr) << "design off";
    design();
    for (int shift : {ShiftMask, CtrlMask}) {
        editor.ElementMouseDown(e, LeftButton, shift, {});
        EXPECT_EQ(editor.DragState(), 0) << shift;
    }
    editor.ElementMouseDown(e, RightButton, 0, {});
    EXPECT_EQ(editor.DragState(), 0);
    editor.ElementMouseDown(e, LeftButton, ShiftMask | CtrlMask, pixel(BandId::Head, 600, 600));
    EXPECT_EQ(editor.DragState(), 1);
    EXPECT_FALSE(editor.Handle(0, 0).Visible) << "no handles while moving";
}

TEST_F(LayoutEditorTest, ScrollingKeepsTheFrameOverTheControl)
{
    design();
    ElementControl& e = label(BandId::Detail, 1005, 1005, 600, 300);
    editor.SetScroll(600, 300);
    // On the screen the element sits 40 and 20 pixels further up-left.
    ScreenPoint p = pixel(BandId::Detail, 1100, 1100);
    p = {p.x - 40, p.y - 20};
    editor.ElementMouseDown(e, LeftButton, 0, p);
    const OverlayRect frame = *editor.DragFrame();
    EXPECT_EQ(frame.Left, pixel(BandId::Detail, 1005, 0).x - 40);
    editor.Form_MouseMove({p.x + 20, p.y + 10});
    editor.Form_MouseUp(LeftButton);
    EXPECT_EQ(GeometryOf(e), (Geometry{1305, 1155, 600, 300}));
}

// A press and release in one place selects and changes nothing, whatever the
// rounding of twips to pixels and back would make of the element: one off
// the pixel grid, one at the band's right edge, one at its bottom.
TEST_F(LayoutEditorTest, AClickWithoutMovementChangesNothing)
{
    const Geometry cases[] = {{0, 150, 4000, 270}, {7, 151, 3993, 268}, {5990, 100, 4000, 400}, {8, 10000, 500, 500}};
    for (const Geometry& g : cases) {
        ElementControl& c = label(BandId::Detail, g.l, g.t, g.w, g.h);
        design();
        host.modified = 0;
        editor.ElementMouseDown(c, LeftButton, 0, pixel(BandId::Detail, g.l + 20, g.t + 20));
        editor.Form_MouseMove(pixel(BandId::Detail, g.l + 20, g.t + 20));
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(GeometryOf(c), g);
        EXPECT_EQ(host.modified, 0) << g;
        EXPECT_EQ(editor.SelectedControl(), &c);
        EXPECT_TRUE(editor.Handle(1, 0).Visible);
        // A handle pressed and let go in place changes nothing either.
        editor.HandleMouseDown(1, 4, {});
        editor.Form_MouseUp(LeftButton);
        EXPECT_EQ(GeometryOf(c), g);
        EXPECT_EQ(host.modified, 0) << g;
        design();
    }
}

// The bands' handles sit in the band, however far the margin moved it.
TEST_F(LayoutEditorTest, ABandsHandleIsCentredInTheBand)
{
    editor.SetPageLayout({300, 600, 300 + 10600, 600 + 15000},
                         {OverlayRect{1134, 850, 9990, 2350}, OverlayRect{1134, 2350, 9990, 12000},
                          OverlayRect{1134, 12000, 9990, 12500}},
                         {0, 20});
    design();
    for (BandId band : {BandId::Head, BandId::Foot}) {
        editor.BandMouseDown(band, LeftButton, 0, 50, 50, pixel(band, 50, 50));
        editor.Form_MouseUp(LeftButton);
        const int collection = band == BandId::Head ? 0 : 2;
        const HandleState& h = editor.Handle(collection, band == BandId::Head ? 5 : 1);
        EXPECT_TRUE(h.Visible);
        EXPECT_NEAR(h.Left + h.Width / 2, (9990 - 1134) / 2.0, 15);
    }
}
