/*
 * Tests the DrawText layout both as a pure function and through the recorder. layoutDrawText takes
 * the text, rectangle, format flags, font metrics and a function giving each UTF-16 unit's
 * advance. It returns lines with positions, widths and prefix underlines, together with a total
 * height and bounds. The table uses fixed metrics and 10-wide units so that every position can be
 * worked out by hand; the recorder test checks that DT_CALCRECT measures with the real font and
 * writes no records.
 */
#include "platform/gdi/draw_text.h"
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace gdi;

namespace {

// Every unit 10 wide, lines 20 high with 3 of external leading: layouts are
// easy to state exactly.
TEXTMETRIC monoMetrics()
{
    // Ascent plus descent equals the height, as in real metrics.
    TEXTMETRIC tm;
    tm.ascent = 16;
    tm.descent = 4;
    tm.height = 20;
    tm.externalLeading = 3;
    tm.aveCharWidth = 10;
    return tm;
}

// One advance per UTF-16 unit, so a line's width is 10 × its length.
std::vector<int> mono(std::u16string_view s) { return std::vector<int>(s.size(), 10); }

struct Line {
    std::u16string text;
    LONG x, y;
};

struct Case {
    const char* name;
    std::u16string text;
    RECT rect;
    UINT format;
    std::vector<Line> lines;
    // height is the distance from the rectangle's top to the bottom of the last line: 35 for a
    // vertically centred line at y 15.
    LONG height;
};

} // namespace

TEST(DrawTextLayout, TableOfCases)
{
    const RECT box{0, 0, 100, 50};
    const std::vector<Case> cases = {
        {"left top", u"abc", box, DT_LEFT, {{u"abc", 0, 0}}, 20},
        {"centre", u"abc", box, DT_CENTER, {{u"abc", 35, 0}}, 20},
        {"right", u"abc", box, DT_RIGHT, {{u"abc", 70, 0}}, 20},
        {"single line vcentre", u"abc", box, DT_SINGLELINE | DT_VCENTER, {{u"abc", 0, 15}}, 35},
        {"single line bottom right", u"abc", box, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {{u"abc", 70, 30}}, 50},
        {"vcentre needs single line", u"abc", box, DT_VCENTER, {{u"abc", 0, 0}}, 20},
        {"word break at blanks", u"aaa bbb ccc", {0, 0, 75, 50}, DT_WORDBREAK, {{u"aaa bbb", 0, 0}, {u"ccc", 0, 20}}, 40},
        {"word break centred", u"aaa bbb ccc", {0, 0, 75, 50}, DT_WORDBREAK | DT_CENTER,
         {{u"aaa bbb", 2, 0}, {u"ccc", 22, 20}}, 40},
        {"long word broken where it no longer fits", u"abcdefghij", {0, 0, 45, 90}, DT_WORDBREAK,
         {{u"abcd", 0, 0}, {u"efgh", 0, 20}, {u"ij", 0, 40}}, 60},
        {"long word after a short one", u"ab abcdefgh", {0, 0, 50, 90}, DT_WORDBREAK,
         {{u"ab", 0, 0}, {u"abcde", 0, 20}, {u"fgh", 0, 40}}, 60},
        {"blanks at the break are dropped", u"ab    cd", {0, 0, 30, 90}, DT_WORDBREAK, {{u"ab", 0, 0}, {u"cd", 0, 20}}, 40},
        {"no word break: one line, cut by the clip", u"aaa bbb ccc", {0, 0, 75, 50}, 0, {{u"aaa bbb ccc", 0, 0}}, 20},
        {"line ends", u"ab\r\ncd\nef", box, 0, {{u"ab", 0, 0}, {u"cd", 0, 20}, {u"ef", 0, 40}}, 60},
        {"single line ignores line ends", u"ab\r\ncd", box, DT_SINGLELINE, {{u"abcd", 0, 0}}, 20},
        {"external leading", u"ab\ncd", box, DT_EXTERNALLEADING, {{u"ab", 0, 0}, {u"cd", 0, 23}}, 46},
        {"prefix removed", u"&Save", box, 0, {{u"Save", 0, 0}}, 20},
        {"double ampersand", u"a&&b", box, 0, {{u"a&b", 0, 0}}, 20},
        {"no prefix", u"&Save", box, DT_NOPREFIX, {{u"&Save", 0, 0}}, 20},
        {"empty", u"", box, 0, {}, 0},
    };
    // Each line's width must also be 10 per unit of its text, so a removed or kept prefix shows in
    // the width too.
    for (const Case& c : cases) {
        const DrawTextLayout layout = layoutDrawText(c.text, c.rect, c.format, monoMetrics(), mono);
        ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(layout.lines[i].text, c.lines[i].text) << c.name << " line " << i;
            EXPECT_EQ(layout.lines[i].x, c.lines[i].x) << c.name << " line " << i;
            EXPECT_EQ(layout.lines[i].y, c.lines[i].y) << c.name << " line " << i;
            EXPECT_EQ(layout.lines[i].width, LONG(10 * c.lines[i].text.size())) << c.name << " line " << i;
        }
        EXPECT_EQ(layout.height, c.height) << c.name;
    }
}

TEST(DrawTextLayout, PrefixUnderlinesTheNextCharacter)
{
    // The "&" is removed, so the underline falls on the "v" at unit 2 of "Save"; a doubled "&" and
    // DT_NOPREFIX underline nothing.
    const DrawTextLayout a = layoutDrawText(u"Sa&ve", {0, 0, 100, 50}, 0, monoMetrics(), mono);
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0].underlines, (std::vector<std::pair<int, int>>{{2, 1}}));
    const DrawTextLayout b = layoutDrawText(u"a&&b", {0, 0, 100, 50}, 0, monoMetrics(), mono);
    EXPECT_TRUE(b.lines[0].underlines.empty());
    const DrawTextLayout c = layoutDrawText(u"Sa&ve", {0, 0, 100, 50}, DT_NOPREFIX, monoMetrics(), mono);
    EXPECT_TRUE(c.lines[0].underlines.empty());
}

TEST(DrawTextLayout, CalculatedRectangleBoundsTheLines)
{
    // Bounds are not cut to the given rectangle: two 20-high lines from top 20 reach 60 although
    // the box ends at 40, and the right edge shrinks to the wider line, 10 + 70 = 80.
    const DrawTextLayout a = layoutDrawText(u"aaa bbb ccc", {10, 20, 85, 40}, DT_WORDBREAK, monoMetrics(), mono);
    EXPECT_EQ(a.bounds, (RECT{10, 20, 80, 60}));
    // A word longer than the line widens nothing: it is broken.
    const DrawTextLayout b = layoutDrawText(u"abcdefghij", {0, 0, 45, 10}, DT_WORDBREAK, monoMetrics(), mono);
    // Three lines of 40, 40 and 20 units give right 40 and bottom 3 × 20 = 60.
    EXPECT_EQ(b.bounds, (RECT{0, 0, 40, 60}));
}

TEST(DrawTextOnRecorder, CalcRectUsesMeasuredWidthsAndDrawsNothing)
{
    QTemporaryDir dir;
    EmfRecorder rec(dir.filePath("calc.emf").toStdString(), {}, u"", virtualA4());
    const HFONT font = rec.CreateFont(-83, 0, 0, 0, FW_BOLD, false, false, false, DEFAULT_CHARSET,
                                      OUT_TT_ONLY_PRECIS, 0, 0, 0, "Times New Roman");
    rec.SelectObject(font);
    SIZE first, second;
    rec.GetTextExtentPoint32(std::string_view("Größe"), first);
    rec.GetTextExtentPoint32(std::string_view("Toleranz"), second);
    // The box is wide enough for either word alone plus 5 pixels and starts with zero height; the
    // test expects two lines, with the bottom grown and the right edge narrowed to the wider word.
    RECT r{100, 100, 100 + std::max(first.cx, second.cx) + 5, 100};
    const std::uint32_t before = rec.recordCount();
    const int height = rec.DrawText(std::string_view("Größe Toleranz"), r, DT_WORDBREAK | DT_CALCRECT);
    // DT_CALCRECT only measures, so the record count stays the same.
    EXPECT_EQ(rec.recordCount(), before);
    TEXTMETRIC tm;
    rec.GetTextMetrics(tm);
    EXPECT_EQ(height, 2 * tm.height);
    EXPECT_EQ(r.right, 100 + std::max(first.cx, second.cx));
    EXPECT_EQ(r.bottom, 100 + 2 * tm.height);
}
