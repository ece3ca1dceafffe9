#include "designer/property_transfers.h"

#include "common/app_context.h"
#include "templates/element_control.h"
#include "templates/slz_writer.h"
#include "common/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace designer;
using templates::BandId;
using templates::ElementKind;

namespace {

class DecimalScope {
public:
    explicit DecimalScope(const char* separator) { AppContext().DecimalSeparator = separator; }
    ~DecimalScope() { AppContext() = ApplicationContext{}; }
};

PositionFields Fields(const std::string& l, const std::string& t, const std::string& w, const std::string& h)
{
    PositionFields f;
    f.Get(0, 0, 0, 0);
    f.Left.text = l;
    f.Top.text = t;
    f.Width.text = w;
    f.Height.text = h;
    return f;
}

// A window that answers every dialog with a script.
class FakeHost : public PropertyHost {
public:
    FakeHost()
        : m_window("frmApplication")
    {
    }

    templates::TemplateDocument& Document() override { return doc; }
    bool DesignMode() const override { return design; }
    templates::IEditorControl* SelectedControl() override { return selected; }
    DialogState& Dialog(PropertyKind kind) override
    {
        auto it = dialogs.find(kind);
        if (it == dialogs.end()) {
            DialogState fresh = Fresh(kind);
            it = dialogs.emplace(kind, std::move(fresh)).first;
        }
        return it->second;
    }
    bool ShowDialog(PropertyKind kind) override
    {
        shown.push_back(kind);
        const bool ok = answer ? answer(Dialog(kind)) : false;
        if (!ok)
            dialogs.erase(kind);
        return ok;
    }
    void HideHandles() override { ++handlesHidden; }
    void Message(const std::string& text) override { messages.push_back(text); }
    void GraphicLoadFailed(const std::string& text) override { messages.push_back("load: " + text); }
    templates::PictureLoader PictureLoader() override { return templates::RecordPicturePath; }
    std::string BandTag(BandId band) override { return tags[static_cast<int>(band)]; }
    void SetBandGrid(BandId band, bool on) override { tags[static_cast<int>(band)] = on ? "1" : "0"; }
    std::optional<std::int32_t> MaxBandHeight(BandId band) override
    {
        return band == BandId::Detail ? std::nullopt : maxHeight;
    }
    std::optional<BandExtent> BandSize(BandId band) override
    {
        asked.push_back(band);
        return bandSize;
    }
    void FormResize() override { ++resized; }
    void ElementsChanged() override { ++changed; }
    void SetModified() override { modified = true; }
    void SetFailed(const std::string& procedure) override { failures.push_back(procedure); }

    // An element control for `ref`, selected.
    templates::ElementControl& Select(templates::ElementRef ref)
    {
        m_controls.push_back(std::make_unique<templates::ElementControl>(doc, ref, m_window));
        selected = m_controls.back().get();
        return *m_controls.back();
    }

    templates::TemplateDocument doc;
    bool design = true;
    templates::IEditorControl* selected = nullptr;
    std::function<bool(DialogState&)> answer;
    std::map<PropertyKind, DialogState> dialogs;
    std::vector<PropertyKind> shown;
    std::vector<std::string> messages, failures;
    std::array<std::string, 3> tags;
    int handlesHidden = 0, resized = 0, changed = 0;
    bool modified = false;
    std::optional<std::int32_t> maxHeight; // the head's and foot's room
    std::optional<BandExtent> bandSize;    // every band's
    std::vector<BandId> asked;             // whose size
    templates::PlainControl m_window;

private:
    static DialogState Fresh(PropertyKind kind)
    {
        switch (kind) {
        case PropertyKind::Text:
        case PropertyKind::Label: return TextDialogState{};
        case PropertyKind::Line: return LineDialogState{};
        case PropertyKind::Table: return TableDialogState{};
        case PropertyKind::Graphic: return GraphicDialogState{};
        default: return BandDialogState{};
        }
    }
    std::vector<std::unique_ptr<templates::ElementControl>> m_controls;
};

templates::LabelElement& AddLabel(templates::TemplateDocument& doc, BandId band = BandId::Detail)
{
    auto* e = doc.BandOf(band).Label.Add(1);
    e->Left = 567;
    e->Top = 1134;
    e->Width = 1500;
    e->Height = 300;
    return *e;
}

} // namespace

TEST(PropertyKindOf, FollowsTheNameTestsInOrder)
{
    const std::vector<std::pair<std::string, std::optional<PropertyKind>>> cases = {
        {"txtTextHead", PropertyKind::Text},       {"lblLabelFoot", PropertyKind::Label},
        {"imgPictureDetail", PropertyKind::Graphic}, {"picLineHead", PropertyKind::Line},
        {"vsfTableDetail", PropertyKind::Table},   {"picHead", PropertyKind::Head},
        {"picFoot", PropertyKind::Foot},           {"picDetail", PropertyKind::Detail},
        {"picContainer", std::nullopt},            {"pichead", std::nullopt},
        {"picHeadX", std::nullopt},                {"", std::nullopt},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(PropertyKindOf(name), kind) << name;
}

TEST(MillimetreText, TwipsShowAsWholeMillimetres)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {567, "10"}, {850, "15"}, {1500, "26"}, {0, "0"}, {-567, "-10"}, {28, "0"}, {29, "1"}};
    for (const auto& [twips, text] : cases)
        EXPECT_EQ(TwipsText(twips), text) << twips;
}

TEST(MillimetreText, TextsConvertToSixteenBitTwips)
{
    const DecimalScope comma(",");
    const std::vector<std::pair<std::string, std::optional<std::int16_t>>> cases = {
        {"15", 851},      {"5", 284},      {"0,5", 28},          {"12,5", 709}, {"577,9", 32767},
        {"578", std::nullopt}, {"-5", -284}, {"12.5", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {"1.000", std::nullopt}, {"1", 57},
    };
    for (const auto& [text, twips] : cases)
        EXPECT_EQ(TextTwips(text), twips) << text;
}

TEST(PositionCheck, RefusesNonNumbersRangeAndNegativeSizes)
{
    struct Case {
        PositionFields fields;
        bool passes;
    };
    const std::vector<Case> cases = {
        {Fields("10", "20", "15", "5"), true},
        {Fields("", "20", "15", "5"), false},
        {Fields("10", "abc", "15", "5"), false},
        {Fields("10", "20", "578", "5"), false},
        {Fields("-10", "20", "15", "5"), true}, // a position may lie left of the band
        {Fields("10", "20", "-1", "5"), false},
        {Fields("10", "20", "15", "-1"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPositions(c.fields).has_value(), c.passes)
            << c.fields.Left.text << " " << c.fields.Top.text << " " << c.fields.Width.text << " "
            << c.fields.Height.text;
    const auto place = CheckPositions(Fields("10", "20", "15", "5"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Left, 567);
    EXPECT_EQ(place->Top, 1134);
    EXPECT_EQ(place->Width, 851);
    EXPECT_EQ(place->Height, 284);
}

TEST(PositionCheck, AnUntouchedFieldKeepsItsExactTwips)
{
    PositionFields f;
    f.Get(1500, 850, 100, 28);
    const auto place = CheckPositions(f);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Left, 1500);
    EXPECT_EQ(place->Top, 850);
    EXPECT_EQ(place->Width, 100);
    EXPECT_EQ(place->Height, 28);

    f.Left.text = "10";
    EXPECT_EQ(CheckPositions(f)->Left, 567); // typed: converted
}

// A head band of 55.5 mm (3148 twips) on A4 (9921 twips wide): a Left or
// Top typed anew keeps the element's top-left corner inside the band, short
// of its right and bottom edges; the message names the largest (or
// smallest) value and the field it is about. Sizes are not the band's.
TEST(PositionCheck, RefusesAPositionOutsideItsBand)
{
    const DecimalScope comma(",");
    struct Case {
        const char *left, *top, *width;
        std::string message; // empty: passes
        int field;           // 0 Left, 1 Top, -1 none
    };
    const std::string number = "Bitte Zahlenwert eingeben...";
    const Case cases[] = {
        {"0", "0", "20", "", -1},
        {"174", "55", "20", "", -1},           // 9866 and 3119 twips
        {"10", "55,5", "20", "Größter Wert ist 55", 1}, // 3147 twips, short of 3148, yet beyond 55
        {"10", "100", "20", "Größter Wert ist 55", 1},
        {"10", "56", "20", "Größter Wert ist 55", 1}, // 3175 twips
        {"175", "10", "20", "Größter Wert ist 174", 0}, // 9923 twips
        {"-1", "10", "20", "Kleinster Wert ist 0", 0},
        {"10", "-1", "20", "Kleinster Wert ist 0", 1},
        {"-0,001", "10", "20", "Kleinster Wert ist 0", 0}, // 0 twips, yet below 0
        {"-5", "100", "20", "Kleinster Wert ist 0", 0}, // Left first
        {"0", "0", "400", "", -1},             // wider than the band
        {"abc", "100", "20", number, -1},
        {"10", "10", "-1", number, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.top + " " + c.width);
        PositionFields f = Fields(c.left, c.top, c.width, "10");
        f.Band = BandExtent{9921, 3148};
        const PositionRefusal refusal = RefusePositions(f);
        EXPECT_EQ(refusal.message, c.message);
        const NumberField* field = c.field == 0 ? &f.Left : c.field == 1 ? &f.Top : nullptr;
        EXPECT_EQ(refusal.field, field);
        EXPECT_EQ(CheckPositions(f).has_value(), c.message.empty()) << "the Set transfer writes only what passes";
    }
}

// A head band of 56 mm (3175 twips) on A4: the value a refusal names is the
// largest (or smallest) one that passes; no fraction beyond it passes, though
// its twips would stay inside the band (55.9 mm are 3170 twips: 0.09 mm of
// the element left in the band). Each dialog that edits a position uses
// this check.
TEST(PositionCheck, NoFractionBeyondTheValueNamedPasses)
{
    const DecimalScope comma(",");
    struct Case {
        const char *left, *top;
        std::string message; // empty: passes
        int field;           // 0 Left, 1 Top
        std::int32_t twips;  // of the field when it passes
    };
    const Case cases[] = {
        {"10", "55,9", "Größter Wert ist 55", 1, 0},
        {"10", "55,01", "Größter Wert ist 55", 1, 0},
        {"10", "55", "", 1, 3119},
        {"10", "55,0", "", 1, 3119},
        {"174,9", "10", "Größter Wert ist 174", 0, 0}, // 9917 twips of 9921
        {"174,5", "10", "Größter Wert ist 174", 0, 0},
        {"174", "10", "", 0, 9866},
        {"10", "-0,001", "Kleinster Wert ist 0", 1, 0},
        {"-0,4", "10", "Kleinster Wert ist 0", 0, 0},
        {"0", "-0", "", 1, 0},
        {"0,0", "0", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.top);
        PositionFields f = Fields(c.left, c.top, "20", "10");
        f.Band = BandExtent{9921, 3175};
        const PositionRefusal refusal = RefusePositions(f);
        EXPECT_EQ(refusal.message, c.message);
        const auto place = CheckPositions(f);
        ASSERT_EQ(place.has_value(), c.message.empty()) << "the Set transfer writes only what passes";
        if (place) {
            EXPECT_EQ(c.field == 0 ? place->Left : place->Top, c.twips);
        } else {
            EXPECT_EQ(refusal.field, c.field == 0 ? &f.Left : &f.Top);
        }
    }
    // Every element dialog refuses through the same check.
    const auto refusedBy = [](auto state, auto set, auto element) {
        state.pos = Fields("10", "55,9", "20", "10");
        state.pos.Band = BandExtent{9921, 3175};
        element.Top = 100;
        return !set(state, element) && element.Top == 100;
    };
    EXPECT_TRUE(refusedBy(TextDialogState{}, SetChangeText, templates::TextBoxElement{}));
    EXPECT_TRUE(refusedBy(TextDialogState{}, SetChangeLabel, templates::LabelElement{}));
    EXPECT_TRUE(refusedBy(LineDialogState{}, SetChangeLine, templates::LineElement{}));
    EXPECT_TRUE(refusedBy(TableDialogState{}, SetChangeTable, templates::TableElement{}));
    EXPECT_TRUE(refusedBy(GraphicDialogState{}, [](const GraphicDialogState& d, templates::GraphicElement& e) {
        return SetChangeGraphic(d, e, {});
    }, templates::GraphicElement{}));
}

// A stored element outside its band (Top 5000 twips in a 3148-twip band,
// Left -300): the fields as shown ("-5", "88") pass and keep its place; a
// value typed anew is checked.
TEST(PositionCheck, AStoredPlaceOutsideTheBandPassesUntouched)
{
    const DecimalScope comma(",");
    PositionFields f;
    f.Get(-300, 5000, 2835, 1134);
    f.Band = BandExtent{9921, 3148};
    EXPECT_EQ(RefusePositions(f).message, "");
    const auto place = CheckPositions(f);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Left, -300);
    EXPECT_EQ(place->Top, 5000);

    f.Top.text = "100";
    EXPECT_EQ(RefusePositions(f).message, "Größter Wert ist 55");
    EXPECT_EQ(RefusePositions(f).field, &f.Top);
    f.Top.text = "50";
    EXPECT_EQ(RefusePositions(f).message, "") << "Left as stored still passes";
    EXPECT_EQ(CheckPositions(f)->Top, 2835);
    f.Left.text = "-6";
    EXPECT_EQ(RefusePositions(f).message, "Kleinster Wert ist 0");
}

// For every band extent: the largest value named is taken, one more is
// refused with the message naming it, and every value taken leaves some of
// the element inside the band.
TEST(PositionCheck, TheLargestValueNamedIsTakenForEveryExtent)
{
    for (int tenth = 0; tenth <= 200000; tenth += 7) {
        const double extent = tenth / 10.0;
        const std::int32_t largest = LargestPosition(extent);
        ASSERT_GE(largest, 0);
        PositionFields f;
        f.Get(0, 0, 100, 100);
        f.Band = BandExtent{extent, extent};
        f.Top.text = std::to_string(largest);
        const auto place = CheckPositions(f);
        ASSERT_TRUE(place) << extent << ": " << largest;
        ASSERT_TRUE(place->Top == 0 || place->Top < extent) << extent;
        f.Top.text = std::to_string(largest + 1);
        ASSERT_EQ(RefusePositions(f).message, "Größter Wert ist " + std::to_string(largest)) << extent;
        f.Top.text = std::to_string(largest) + ".5"; // no fraction beyond it either
        ASSERT_EQ(RefusePositions(f).message, "Größter Wert ist " + std::to_string(largest)) << extent;
    }
    EXPECT_EQ(LargestPosition(3148), 55);
    EXPECT_EQ(LargestPosition(3175), 55) << "56 mm are 3175 twips: on the edge";
    EXPECT_EQ(LargestPosition(3176), 56);
    EXPECT_EQ(LargestPosition(0), 0);
    EXPECT_EQ(LargestPosition(-50), 0);
    EXPECT_EQ(LargestPosition(1e9), 577) << "no more converts";
}

TEST(TextTransfer, RoundTripKeepsEveryPropertyAndTheModelGaps)
{
    templates::TextBoxElement e;
    e.Text = "";
    e.FontName = "Courier New";
    e.FontSize = 12;
    e.FontBold = true;
    e.FontStrikethru = true;
    e.ForeColor = 0xFF0000;
    e.BackColor = 0x00FF00;
    e.BorderStyle = 1;
    e.Alignment = 1;
    e.Left = 1500;
    e.Top = 10;
    e.Width = 2000;
    e.Height = 300;
    TextDialogState d;
    GetChangeText(e, d);
    EXPECT_EQ(d.Alignment, 1);
    EXPECT_TRUE(d.Border);
    EXPECT_TRUE(d.font.FontStrikethru);
    templates::TextBoxElement out;
    ASSERT_TRUE(SetChangeText(d, out));
    out.Visible = e.Visible;
    EXPECT_EQ(out, e);
}

TEST(TextTransfer, AFailingFieldWritesNothing)
{
    templates::LabelElement e;
    e.Caption = "alt";
    TextDialogState d;
    GetChangeLabel(e, d);
    d.Text = "neu";
    d.BackColor = 0x123456;
    d.pos.Width.text = "578";
    const templates::LabelElement before = e;
    EXPECT_FALSE(SetChangeLabel(d, e));
    EXPECT_EQ(e, before);
}

TEST(TextTransfer, NoOptionSelectedLeavesTheAlignment)
{
    templates::LabelElement e;
    e.Alignment = 2;
    TextDialogState d; // fresh: no option selected
    d.pos.Get(0, 0, 0, 0);
    ASSERT_TRUE(SetChangeLabel(d, e));
    EXPECT_EQ(e.Alignment, 2);
}

TEST(LineTransfer, ARedOneMillimetreLineKeepsItsValues)
{
    templates::LineElement e;
    e.BackColor = 0x0000FF;
    e.Height = 57;
    e.Width = 2000;
    LineDialogState d;
    GetChangeLine(e, d);
    EXPECT_EQ(d.pos.Height.text, "1");
    d.pos.Height.text = "1";
    ASSERT_TRUE(SetChangeLine(d, e));
    EXPECT_EQ(e.BackColor, 0x0000FF);
    EXPECT_EQ(e.Height, 57);
}

TEST(TableTransfer, ColumnCountOnEnter)
{
    struct Case {
        std::string text;
        bool accepted;
        int cols;
    };
    const std::vector<Case> cases = {{"5", true, 5}, {"2", false, 3}, {"abc", false, 3}, {"40000", false, 3},
                                     {"3", true, 3}, {"", false, 3}};
    for (const Case& c : cases) {
        TableDialogState d;
        d.ColsText = c.text;
        EXPECT_EQ(EnterCols(d), c.accepted) << c.text;
        EXPECT_EQ(d.Cols(), c.cols) << c.text;
    }
    TableDialogState d;
    d.ColsText = "5";
    ASSERT_TRUE(EnterCols(d));
    EXPECT_EQ(d.Headers, (std::vector<std::string>{"Col 1", "Col 2", "Col 3", "Col 4", "Col 5"}));
}

namespace {

// The dialog on a 9921-twip table of `stored` columns, `widthField` typed
// into its width field (empty: as the Get transfer showed it).
TableDialogState TableDialogOn(const std::vector<std::int32_t>& stored, const std::string& widthField)
{
    templates::TableElement e;
    e.Width = 9921;
    e.ColWidth = stored;
    TableDialogState d;
    GetChangeTable(e, d);
    if (!widthField.empty())
        d.pos.Width.text = widthField;
    return d;
}

} // namespace

// A new column count keeps every column inside the table: kept widths and
// default ones for added columns while they fit, else the width shared out
// evenly; the width is the one the position field shows. The same count
// leaves the widths alone.
TEST(TableTransfer, ANewColumnCountStaysInsideTheTable)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;
        std::string widthField; // empty: as the Get transfer showed it
        std::string count;
        std::vector<std::int32_t> widths;
    };
    const std::vector<Case> cases = {
        {"added columns fit", {1200, 900, 1000}, "", "5", {1200, 900, 1000, 1000, 1000}},
        {"fewer columns", {1200, 900, 1000, 800}, "", "3", {1200, 900, 1000}},
        {"the table is full", {3307, 3307, 3307}, "", "4", {2480, 2480, 2480, 2481}},
        {"fewer columns still too wide", {5000, 5000, 5000, 5000}, "", "3", {3307, 3307, 3307}},
        {"a narrower width typed", {1200, 900, 1000}, "50", "4", {708, 709, 709, 709}},
        {"a wider width typed", {3307, 3307, 3307}, "200", "4", {3307, 3307, 3307, 1000}},
        {"no number in the width field", {3307, 3307, 3307}, "abc", "4", {2480, 2480, 2480, 2481}},
        {"the same count", {5000, 5000, 5000}, "", "3", {5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDialogState d = TableDialogOn(c.stored, c.widthField);
        d.ColsText = c.count;
        ASSERT_TRUE(EnterCols(d));
        EXPECT_EQ(d.ColWidth, c.widths);
    }
}

// A count whose columns could not each be kNarrowestColWidth wide in the
// table is refused with the greatest that can, 3 at least; the count the
// preview shows passes, and a table of no width sets no limit.
TEST(TableTransfer, ACountTooLargeForTheTableIsRefusedWithTheGreatest)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;
        std::string widthField; // empty: as the Get transfer showed it
        std::string count;
        std::string refusal; // empty: taken
        std::vector<std::int32_t> widths;
    };
    const std::vector<Case> cases = {
        {"the greatest", {3307, 3307, 3307}, "", "17", "", {}},
        {"one more", {3307, 3307, 3307}, "", "18", "Größter Wert ist 17", {3307, 3307, 3307}},
        {"999", {3307, 3307, 3307}, "", "999", "Größter Wert ist 17", {3307, 3307, 3307}},
        {"a narrower width typed", {1200, 900, 1000}, "50", "6", "Größter Wert ist 5", {1200, 900, 1000}},
        {"too narrow for three: three still", {200, 200, 200, 200, 200}, "20", "3", "", {200, 200, 200}},
        {"too narrow for three: no more", {200, 200, 200}, "20", "4", "Größter Wert ist 3", {200, 200, 200}},
        {"below 3 first", {3307, 3307, 3307}, "", "2", "Kleinster Wert ist 3", {3307, 3307, 3307}},
        {"the count shown", std::vector<std::int32_t>(20, 496), "", "20", "", std::vector<std::int32_t>(20, 496)},
        {"a table of no width", {1000, 1000, 1000}, "0", "40", "", std::vector<std::int32_t>(40, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDialogState d = TableDialogOn(c.stored, c.widthField);
        d.ColsText = c.count;
        EXPECT_EQ(ColsRefusal(d), c.refusal);
        EXPECT_EQ(EnterCols(d), c.refusal.empty());
        if (!c.widths.empty()) {
            EXPECT_EQ(d.ColWidth, c.widths);
        }
        for (const std::int32_t width : d.ColWidth)
            EXPECT_GT(width, 0);
    }
}

// A border dragged in the preview keeps every column inside the table: a
// column dragged wider takes the twips from its right neighbour, then the
// next, down to the narrowest each, and stops where they have no more; one
// dragged narrower gives nothing to the others. The table is the width the
// position field shows.
TEST(TableTransfer, ADraggedBorderStaysInsideTheTable)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;
        std::string widthField; // empty: as the Get transfer showed it
        int col;
        std::int32_t dragged;
        std::vector<std::int32_t> widths;
    };
    constexpr std::int32_t narrowest = 300;
    const std::vector<Case> cases = {
        {"wider: the neighbour gives", {3307, 3307, 3307}, "", 0, 4200, {4200, 2414, 3307}},
        {"wider than the neighbour has: the next gives too", {3307, 3307, 3307}, "", 0, 7500, {7500, 300, 2121}},
        {"past the table's edge", {3307, 3307, 3307}, "", 0, 12000, {9321, 300, 300}},
        {"the last border right", {2400, 3307, 3307}, "", 2, 4800, {2400, 3307, 4214}},
        {"the last border of a full table", {3375, 1585, 2480, 2481}, "", 3, 4155, {3375, 1585, 2480, 2481}},
        {"narrower: the others stay", {3307, 3307, 3307}, "", 0, 2400, {2400, 3307, 3307}},
        {"narrower than the narrowest", {3307, 3307, 3307}, "", 1, 90, {3307, 300, 3307}},
        {"wider while room is left", {1200, 900, 1000}, "", 1, 1500, {1200, 1500, 1000}},
        {"inside a narrower width typed", {1200, 900, 1000}, "50", 0, 1500, {1500, 335, 1000}},
        // Stored widths that never fitted: the drag's columns fit afterwards.
        {"stored too wide, dragged narrower", {5000, 5000, 5000}, "", 0, 3000, {3000, 1921, 5000}},
        {"stored too wide on its left", {5000, 5000, 5000}, "", 2, 1500, {3307, 3307, 3307}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDialogState d = TableDialogOn(c.stored, c.widthField);
        DragColWidth(d, c.col, c.dragged, narrowest);
        EXPECT_EQ(d.ColWidth, c.widths);
    }
}

// OK with a width typed anew fits the columns to it as a new count does; the
// width as shown, or no number, leaves every column as it was, even stored
// widths that do not fit.
TEST(TableTransfer, ATableWidthTypedAnewFitsItsColumns)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> stored;
        std::string widthField; // empty: as the Get transfer showed it
        std::vector<std::int32_t> widths;
    };
    const std::vector<Case> cases = {
        {"narrower", {3307, 3307, 3307}, "100", {1890, 1890, 1890}},
        {"narrower, the columns still fit", {1200, 900, 1000}, "100", {1200, 900, 1000}},
        {"wider", {3307, 3307, 3307}, "200", {3307, 3307, 3307}},
        {"wider, stored too wide for it", {5000, 5000, 5000}, "200", {3780, 3780, 3780}},
        {"as shown, stored too wide", {5000, 5000, 5000}, "", {5000, 5000, 5000}},
        {"no number", {5000, 5000, 5000}, "abc", {5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDialogState d = TableDialogOn(c.stored, c.widthField);
        FitColsToTypedWidth(d);
        EXPECT_EQ(d.ColWidth, c.widths);
    }
}

// OK takes the count the field shows as Enter would; a count the preview
// shows already, or a disabled field, passes unchanged (a table of two
// columns from a file keeps them and its widths).
TEST(TableTransfer, OkTakesTheTypedCount)
{
    struct Case {
        std::string text;
        bool enabled;
        bool accepted;
        int cols;
    };
    const std::vector<Case> cases = {{"5", true, true, 5},    {"2", true, true, 2}, {"1", true, false, 2},
                                     {"abc", true, false, 2}, {"", true, false, 2}, {"abc", false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        templates::TableElement e;
        e.ColWidth = {700, 800};
        e.Tag = "FIX";
        TableDialogState d;
        GetChangeTable(e, d);
        d.ColsEnabled = c.enabled;
        d.ColsText = c.text;
        EXPECT_EQ(TakeTypedCols(d), c.accepted);
        EXPECT_EQ(d.Cols(), c.cols);
        if (c.cols == 2) {
            EXPECT_EQ(d.ColWidth, (std::vector<std::int32_t>{700, 800}));
        }
    }
}

TEST(TableTransfer, VariableColumnsGiveOneColumnAndTagVar)
{
    templates::TableElement e;
    e.ColWidth = {800, 900, 1000};
    e.Tag = "FIX";
    TableDialogState d;
    GetChangeTable(e, d);
    EXPECT_TRUE(d.ColsEnabled);
    SetVarCols(d, true);
    EXPECT_EQ(d.Cols(), 1);
    EXPECT_EQ(d.ColsText, "1");
    EXPECT_FALSE(d.ColsEnabled);
    ASSERT_TRUE(SetChangeTable(d, e));
    EXPECT_EQ(e.Tag, "VAR");
    EXPECT_EQ(e.Cols(), 1);
    EXPECT_EQ(e.ColAlignment, std::vector<std::int16_t>{7});
}

TEST(TableTransfer, AVarTableShowsVarAndItsStoredWidths)
{
    templates::TableElement e;
    e.Tag = "VAR";
    e.ColWidth = {4444};
    TableDialogState d;
    GetChangeTable(e, d);
    ASSERT_EQ(d.Cols(), 1);
    EXPECT_EQ(d.Headers[0], "VAR");
    EXPECT_EQ(d.ColWidth[0], 4444);
    EXPECT_FALSE(d.ColsEnabled);
}

// OK on an untouched dialog gives a "VAR" table back its stored widths,
// whether the dialog is fresh or showed other tables before.
TEST(TableTransfer, AnUntouchedVarTableKeepsItsWidths)
{
    templates::TableElement designed;
    designed.ColWidth = {800, 800, 800, 800, 800};
    templates::TableElement var;
    var.Tag = "VAR";
    var.ColWidth = {1500};
    struct Case {
        const char* before;
        std::vector<const templates::TableElement*> shown;
    };
    for (const Case& c : {Case{"fresh", {}}, Case{"after a designed table", {&designed}},
                          Case{"after another VAR table", {&var}}}) {
        SCOPED_TRACE(c.before);
        TableDialogState d;
        for (const templates::TableElement* other : c.shown) {
            GetChangeTable(*other, d);
            templates::TableElement written = *other;
            ASSERT_TRUE(SetChangeTable(d, written));
        }
        templates::TableElement e;
        e.Tag = "VAR";
        e.ColWidth = {3307, 3307, 3307};
        GetChangeTable(e, d);
        ASSERT_TRUE(SetChangeTable(d, e));
        EXPECT_EQ(e.ColWidth, (std::vector<std::int32_t>{3307, 3307, 3307}));
        EXPECT_EQ(e.Tag, "VAR");
    }
}

TEST(TableTransfer, ModelGapsSurviveAndAreNotWritten)
{
    templates::TableElement e;
    e.ColWidth = {800, 900, 1000};
    e.HeaderCells = {"Col 1", "Col 2", "Col 3"};
    e.ColAlignment = {7, 7, 7};
    e.ForeColor = 0xFF0000;
    e.ForeColorFixed = 0xFF0000;
    e.FontStrikethru = true;
    e.GridLines = 1;
    e.GridLinesFixed = 2;
    TableDialogState d;
    GetChangeTable(e, d);
    templates::TableElement out = e;
    out.ForeColorFixed = 0;
    out.FontStrikethru = false;
    ASSERT_TRUE(SetChangeTable(d, out));
    EXPECT_EQ(out, e);

    d.GridLines = false;
    ASSERT_TRUE(SetChangeTable(d, out));
    EXPECT_EQ(out.GridLines, 0);
    EXPECT_EQ(out.GridLinesFixed, 0);

    // The template file has no place for them.
    TempFolder folder;
    templates::TemplateDocument a, b;
    *a.vsfTableDetail.Add(1) = e;
    templates::TableElement plain = e;
    plain.ForeColorFixed = 0;
    plain.FontStrikethru = false;
    plain.GridLinesFixed = 0;
    *b.vsfTableDetail.Add(1) = plain;
    a.Counter(BandId::Detail, ElementKind::Table) = b.Counter(BandId::Detail, ElementKind::Table) = 1;
    ASSERT_TRUE(templates::SaveSLZ(a, folder.file("a.slz")).ok());
    ASSERT_TRUE(templates::SaveSLZ(b, folder.file("b.slz")).ok());
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(folder.file("a.slz")), bytes(folder.file("b.slz")));
}

TEST(GraphicTransfer, SquareTagOpensSquareWithTheSmallerSize)
{
    templates::GraphicElement e;
    e.Tag = kAppGraphicSquare;
    e.Width = 1134;
    e.Height = 2268;
    GraphicDialogState d;
    d.FileName = "/other/element.bmp";
    std::string error;
    ASSERT_TRUE(GetChangeGraphic(e, d, templates::RecordPicturePath, error));
    EXPECT_TRUE(d.AppGraphic);
    EXPECT_EQ(d.shape, GraphicDialogState::Shape::Square);
    EXPECT_EQ(d.PreviewWidth, 1250);
    EXPECT_EQ(d.PreviewHeight, 1250);
    EXPECT_FALSE(d.OpenEnabled);
    EXPECT_EQ(d.pos.Width.text, "20");
    EXPECT_EQ(d.pos.Height.text, "20");
    EXPECT_TRUE(d.FileName.empty());
}

TEST(GraphicTransfer, SquareRuleReadsLeadingNumbers)
{
    struct Case {
        std::string w, h, wOut, hOut;
    };
    const std::vector<Case> cases = {
        {"60", "40", "40", "40"}, {"40", "60", "40", "40"}, {"12,5", "12", "12,5", "12,5"}, {"abc", "5", "abc", "abc"}};
    for (const Case& c : cases) {
        GraphicDialogState d;
        d.pos = Fields("0", "0", c.w, c.h);
        SelectSquare(d);
        EXPECT_EQ(d.pos.Width.text, c.wOut) << c.w << "/" << c.h;
        EXPECT_EQ(d.pos.Height.text, c.hOut) << c.w << "/" << c.h;
    }
    GraphicDialogState d;
    d.pos = Fields("0", "0", "60", "40");
    SelectRectangle(d);
    EXPECT_EQ(d.pos.Width.text, "60");
    EXPECT_EQ(d.PreviewWidth, 2500);
    EXPECT_EQ(d.PreviewHeight, 1250);
}

TEST(GraphicTransfer, FileAndApplicationGraphicWrites)
{
    TempFolder folder;
    const std::string file = folder.file("bild.bmp");
    std::ofstream(file) << "x";

    templates::GraphicElement e;
    GraphicDialogState d;
    std::string error;
    ASSERT_TRUE(GetChangeGraphic(e, d, templates::RecordPicturePath, error));
    EXPECT_EQ(d.preview, GraphicDialogState::Preview::Empty);
    ASSERT_TRUE(SetChangeGraphic(d, e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, "");
    EXPECT_EQ(e.picture.source, templates::Picture::Source::None);

    ASSERT_TRUE(ChooseGraphicFile(d, file, templates::RecordPicturePath, error));
    ASSERT_TRUE(SetChangeGraphic(d, e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, file);
    EXPECT_EQ(e.picture.path, file);

    // Square chosen, then the box cleared: the file goes in, not the sample.
    SetAppGraphic(d, true);
    SelectSquare(d);
    SetAppGraphic(d, false);
    ASSERT_TRUE(SetChangeGraphic(d, e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, file);

    SetAppGraphic(d, true);
    ASSERT_TRUE(SetChangeGraphic(d, e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, kAppGraphicSquare);
    EXPECT_EQ(e.picture.source, templates::Picture::Source::Sample);
}

TEST(GraphicTransfer, AMissingFileReportsAndKeepsThePathOnSet)
{
    templates::GraphicElement e;
    e.Tag = "/nowhere/bild.emf";
    GraphicDialogState d;
    std::string error;
    EXPECT_FALSE(GetChangeGraphic(e, d, templates::RecordPicturePath, error));
    EXPECT_EQ(error, "Datei nicht gefunden: /nowhere/bild.emf") << "German, naming the file";
    EXPECT_EQ(d.FileName, e.Tag);
    ASSERT_TRUE(SetChangeGraphic(d, e, templates::RecordPicturePath));
    EXPECT_EQ(e.Tag, "/nowhere/bild.emf");
    EXPECT_EQ(e.picture.image, nullptr);
}

TEST(BandTransfer, GridFlagAndHeight)
{
    BandDialogState d;
    GetChangeBand("", 1500, d);
    EXPECT_FALSE(d.ShowGrid);
    EXPECT_EQ(d.Height.text, "26");
    auto change = SetChangeBand(d, true);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->gridTag, "0");
    EXPECT_EQ(change->height, 1500);
    d.ShowGrid = true;
    d.Height.text = "30";
    change = SetChangeBand(d, true);
    EXPECT_EQ(change->gridTag, "1");
    EXPECT_EQ(change->height, 1701);
    d.Height.text = "600";
    EXPECT_FALSE(SetChangeBand(d, true));
    EXPECT_TRUE(SetChangeBand(d, false)); // the detail band has no height
    GetChangeBand("1", 1500, d);
    EXPECT_TRUE(d.ShowGrid);
}

// ---- the command -------------------------------------------------------------------------

TEST(EditProperties, OutsideDesignModeOrUnknownNameOnlyHidesHandles)
{
    FakeHost host;
    AddLabel(host.doc);
    host.Select({BandId::Detail, ElementKind::Label, 1});
    host.design = false;
    EditProperties(host);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(host.handlesHidden, 1);

    host.design = true;
    templates::PlainControl container("picContainer");
    host.selected = &container;
    EditProperties(host);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(host.handlesHidden, 2);

    host.selected = nullptr;
    EditProperties(host);
    EXPECT_EQ(host.handlesHidden, 2);
}

TEST(EditProperties, OkWritesAndMarksCancelLeavesTheElement)
{
    const DecimalScope comma(",");
    FakeHost host;
    templates::LabelElement& e = AddLabel(host.doc);
    e.Caption = "Alt";
    host.Select({BandId::Detail, ElementKind::Label, 1});

    host.answer = [](DialogState& s) {
        auto& d = std::get<TextDialogState>(s);
        d.Text = "Neu";
        d.pos.Left.text = "12,5";
        return false; // Cancel
    };
    EditProperties(host);
    EXPECT_EQ(e.Caption, "Alt");
    EXPECT_EQ(e.Left, 567);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.handlesHidden, 1);

    host.answer = [](DialogState& s) {
        auto& d = std::get<TextDialogState>(s);
        d.Text = "Neu";
        d.pos.Left.text = "12,5";
        return true;
    };
    EditProperties(host);
    EXPECT_EQ(e.Caption, "Neu");
    EXPECT_EQ(e.Left, 709);
    EXPECT_EQ(e.Width, 1500); // untouched: exact
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(host.changed, 1);
    EXPECT_EQ(host.shown, (std::vector<PropertyKind>{PropertyKind::Label, PropertyKind::Label}));
}

// Each element dialog gets the size of the element's own band; a picture
// typed 100 mm down a 55.5 mm head band is not written, one stored there
// keeps its place (5000 twips) through an OK that leaves the position as
// shown.
TEST(EditProperties, ElementDialogsKnowTheirBand)
{
    const DecimalScope comma(",");
    for (BandId band : {BandId::Head, BandId::Detail, BandId::Foot}) {
        SCOPED_TRACE(static_cast<int>(band));
        FakeHost host;
        host.bandSize = BandExtent{9921, 3148};
        auto* g = host.doc.BandOf(band).Graphic.Add(1);
        g->Left = 567;
        g->Top = 5000;
        g->Width = 1134;
        g->Height = 1134;
        host.Select({band, ElementKind::Graphic, 1});
        std::optional<BandExtent> seen;
        host.answer = [&](DialogState& s) {
            auto& d = std::get<GraphicDialogState>(s);
            seen = d.pos.Band;
            d.Border = true;
            return CheckPositions(d.pos).has_value(); // the dialog's OK
        };
        EditProperties(host);
        EXPECT_EQ(host.asked, std::vector<BandId>{band});
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->Height, 3148);
        EXPECT_EQ(g->BorderStyle, 1) << "OK with the stored place passes";
        EXPECT_EQ(g->Top, 5000);

        host.answer = [](DialogState& s) {
            auto& d = std::get<GraphicDialogState>(s);
            d.pos.Top.text = "100";
            d.Border = false;
            return true; // past the dialog's check: the Set transfer still refuses
        };
        EditProperties(host);
        EXPECT_EQ(g->Top, 5000);
        EXPECT_EQ(g->BorderStyle, 1);
        EXPECT_EQ(host.failures, std::vector<std::string>{"SetChangeGraphic"});
    }
    FakeHost host;
    host.bandSize = BandExtent{9921, 3148};
    AddLabel(host.doc, BandId::Foot);
    host.Select({BandId::Foot, ElementKind::Label, 1});
    PositionFields seen;
    host.answer = [&](DialogState& s) {
        seen = std::get<TextDialogState>(s).pos;
        return false;
    };
    EditProperties(host);
    EXPECT_EQ(host.asked, std::vector<BandId>{BandId::Foot});
    ASSERT_TRUE(seen.Band);
    EXPECT_EQ(seen.Band->Width, 9921);
}

TEST(EditProperties, ApplicationGraphicOnlyInTheDetailBand)
{
    for (BandId band : {BandId::Head, BandId::Detail, BandId::Foot}) {
        FakeHost host;
        auto* g = host.doc.BandOf(band).Graphic.Add(1);
        g->Width = g->Height = 1134;
        host.Select({band, ElementKind::Graphic, 1});
        host.answer = [](DialogState& s) {
            auto& d = std::get<GraphicDialogState>(s);
            SetAppGraphic(d, true);
            SelectSquare(d);
            return true;
        };
        EditProperties(host);
        if (band == BandId::Detail) {
            EXPECT_TRUE(host.messages.empty());
            EXPECT_EQ(g->Tag, kAppGraphicSquare);
            EXPECT_TRUE(host.modified);
        } else {
            EXPECT_EQ(host.messages,
                      std::vector<std::string>{"Die Programmgrafik ist im Kopf- und Fußbereich nicht zulässig."});
            EXPECT_EQ(g->Tag, "");
            EXPECT_FALSE(host.modified);
        }
        EXPECT_EQ(host.handlesHidden, 1);
    }
}

// The head and foot dialogs refuse a height that leaves the detail band no
// room, naming the largest whole millimetres they take: the value the field
// shows for a band that fills the room. That value gives the band the room
// exactly, even where its twips round beyond it.
TEST(BandTransfer, HeightBeyondTheRoomIsRefusedWithTheLargestValue)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> max;
        std::string refusal;
        std::int32_t height; // taken, when not refused
    };
    const Case cases[] = {
        {"400", 16000, "Größter Wert ist 282", 0}, // 282 mm = 15989 twips, 283 mm = 16046
        {"282", 16000, "", 15989},
        {"283", 16046, "", 16046},                 // exactly at the limit
        {"283", 16045, "", 16045},                 // 282.98 mm shows as 283: the band fills the room
        {"284", 16045, "Größter Wert ist 283", 0},
        {"250", 14173, "", 14173},                 // A4 value template's head: 249.96 mm
        {"251", 14173, "Größter Wert ist 250", 0},
        {"300", 14173, "Größter Wert ist 250", 0},
        {"211", 11962, "", 11962},                 // and its foot: 210.97 mm
        {"212", 11962, "Größter Wert ist 211", 0},
        {"249.3", 14140, "Größter Wert ist 249", 0}, // 14135 twips fit the room, yet beyond 249
        {"282.1", 16000, "Größter Wert ist 282", 0},
        {"282.9", 16045, "", 16040},               // below the 283 named
        {"283.01", 16045, "Größter Wert ist 283", 0},
        {"250", 14140, "Größter Wert ist 249", 0},
        {"1", 10, "Größter Wert ist 0", 0},        // no whole millimetre fits
        {"0", 10, "", 0},
        {"1", 29, "", 29},                         // 0.51 mm shows as 1
        {"1", 28, "Größter Wert ist 0", 0},        // 0.49 mm shows as 0
        {"0", -5, "", 0},                          // the other band already fills the page: 0 still passes
        {"1", -5, "Größter Wert ist 0", 0},
        {"abc", 16000, "Bitte Zahlenwert eingeben...", 0},
        {"600", 16000, "Bitte Zahlenwert eingeben...", 0}, // beyond 16 bits of twips
        {"400", std::nullopt, "", 22680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.max.value_or(-1)));
        BandDialogState d;
        d.Height.text = c.text;
        d.MaxHeight = c.max;
        EXPECT_EQ(BandHeightRefusal(d), c.refusal);
        const auto change = SetChangeBand(d, true);
        ASSERT_EQ(change.has_value(), c.refusal.empty());
        if (change) {
            EXPECT_EQ(change->height, c.height);
        }
    }
    EXPECT_EQ(LargestMillimetres(16838), 297);
    EXPECT_EQ(LargestMillimetres(28), 0);
    EXPECT_EQ(LargestMillimetres(29), 1);
    EXPECT_EQ(LargestMillimetres(-100), 0);
}

// For every room up to a whole page and more: the band that fills the room
// shows the figure of the message, that figure is taken (and an unchanged
// field too), one millimetre more is refused naming it.
TEST(BandTransfer, TheMessageNamesTheLargestValueTakenForEveryRoom)
{
    for (std::int32_t room = 0; room <= 20000; ++room) {
        const std::int32_t largest = LargestMillimetres(room);
        const std::string message = "Größter Wert ist " + std::to_string(largest);
        BandDialogState d;
        d.MaxHeight = room;
        d.Height.Get(room); // the band filling its room, as the dialog shows it
        ASSERT_EQ(d.Height.text, std::to_string(largest)) << room;
        ASSERT_EQ(BandHeightRefusal(d), "") << room << ": unchanged";
        d.Height.text = std::to_string(largest);
        ASSERT_EQ(BandHeightRefusal(d), "") << room << ": " << largest << " typed";
        const auto taken = SetChangeBand(d, true);
        ASSERT_TRUE(taken && taken->height) << room;
        ASSERT_LE(*taken->height, room) << room;
        NumberField shown;
        shown.Get(*taken->height);
        ASSERT_EQ(shown.text, std::to_string(largest)) << room << ": the band shows what was typed";
        d.Height.text = std::to_string(largest + 1);
        ASSERT_EQ(BandHeightRefusal(d), message) << room << ": " << largest + 1 << " typed";
        ASSERT_FALSE(SetChangeBand(d, true)) << room;
        d.Height.text = std::to_string(largest) + ".5";
        ASSERT_EQ(BandHeightRefusal(d), message) << room << ": a fraction beyond the value named";
        ASSERT_FALSE(SetChangeBand(d, true)) << room;
    }
}

// A band stored taller than its room (16010 twips, shown as "282", in a
// room of 16000): OK as shown takes the value the message would name, the
// band then fills the room; one more is refused naming it.
TEST(BandTransfer, ABandShownAtTheValueNamedPassesAndFillsTheRoom)
{
    BandDialogState d;
    d.MaxHeight = 16000;
    d.Height.Get(16010);
    ASSERT_EQ(d.Height.text, "282");
    EXPECT_EQ(BandHeightRefusal(d), "");
    const auto change = SetChangeBand(d, true);
    ASSERT_TRUE(change && change->height);
    EXPECT_EQ(*change->height, 16000);
    d.Height.Get(16080); // shown as "284"
    EXPECT_EQ(BandHeightRefusal(d), "Größter Wert ist 282");
}

TEST(EditProperties, BandHeightRoomComesFromTheHost)
{
    FakeHost host;
    host.doc.picHead.Height = 1500;
    host.maxHeight = 16000;
    templates::PlainControl head("picHead"), detail("picDetail");
    std::optional<std::int32_t> seen = 1;
    host.answer = [&](DialogState& s) {
        seen = std::get<BandDialogState>(s).MaxHeight;
        return false;
    };
    host.selected = &head;
    EditProperties(host);
    EXPECT_EQ(seen, 16000);
    host.selected = &detail;
    EditProperties(host);
    EXPECT_EQ(seen, std::nullopt) << "the detail band has no height to limit";
    EXPECT_EQ(host.doc.picHead.Height, 1500);
}

TEST(EditProperties, BandDialogsSetGridAndHeight)
{
    FakeHost host;
    host.doc.picFoot.Height = 1500;
    host.doc.picHead.Height = 1500;
    templates::PlainControl foot("picFoot"), head("picHead"), detail("picDetail");

    host.selected = &foot;
    host.answer = [](DialogState& s) {
        auto& d = std::get<BandDialogState>(s);
        d.Height.text = "30";
        d.ShowGrid = true;
        return true;
    };
    EditProperties(host);
    EXPECT_EQ(host.doc.picFoot.Height, 1701);
    EXPECT_EQ(host.tags[2], "1");
    EXPECT_EQ(host.resized, 1);
    EXPECT_TRUE(host.modified);

    // The dialog was kept after OK: opened again it shows the box checked.
    bool shownChecked = false;
    host.answer = [&](DialogState& s) {
        shownChecked = std::get<BandDialogState>(s).ShowGrid;
        return true;
    };
    EditProperties(host);
    EXPECT_TRUE(shownChecked);

    host.selected = &detail;
    host.answer = [](DialogState&) { return true; };
    EditProperties(host);
    EXPECT_EQ(host.tags[1], "0");
    EXPECT_EQ(host.resized, 3);
    EXPECT_TRUE(host.failures.empty());
}
