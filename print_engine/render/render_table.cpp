// Tables: a title row and body rows dealt out to column groups side by side.
#include "print_engine/render/render_frame.h"

#include "common/number_text.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace print_engine::render {

namespace {

std::vector<std::string> splitFormat(const std::string& format)
{
    // An empty format gives no entries. Otherwise there is one entry per comma plus one, so "1,2,"
    // gives "1", "2" and "".
    std::vector<std::string> entries;
    if (format.empty())
        return entries;
    size_t start = 0;
    for (size_t comma = format.find(','); comma != std::string::npos; comma = format.find(',', start)) {
        entries.push_back(format.substr(start, comma - start));
        start = comma + 1;
    }
    entries.push_back(format.substr(start));
    return entries;
}

Result<int32_t> entryValue(const std::string& entry)
{
    // Val's value is rounded to the nearest integer. NaN and anything outside int32 fail the range
    // test and give Overflow.
    const double value = std::nearbyint(numtext::Val(entry));
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()))
        return Overflow();
    return int32_t(value);
}

struct CellBox {
    int32_t fillStyle = 0;
    int32_t fillColor = 0;
    int32_t outline = 0;
};

// Column k's background box from its four entries of the row format; none
// unless the first of them reads as k.
Result<std::optional<CellBox>> cellBox(const std::vector<std::string>& entries, int k)
{
    // Column k's entries start at 4(k-1), so column 2 reads entries 4 to 7. The box is drawn only
    // when entry 4 reads as 2.
    const size_t at = size_t(4) * size_t(k - 1);
    if (at >= entries.size() || numtext::Val(entries[at]) != double(k))
        return std::optional<CellBox>();
    // A matching first entry with fewer than three entries after it is an error, not a missing
    // box.
    if (at + 3 >= entries.size())
        return SubscriptOutOfRange("row format of column " + std::to_string(k) + " lacks its fill and colours");
    CellBox box;
    for (auto [field, offset] : {std::pair{&box.fillStyle, 1}, {&box.fillColor, 2}, {&box.outline, 3}}) {
        Result<int32_t> value = entryValue(entries[at + size_t(offset)]);
        if (!value)
            return value.error();
        *field = *value;
    }
    return std::optional<CellBox>(box);
}

// Holds references to the frame and the table for the length of one drawing. widths and W
// accumulate in draw, so draw runs once per object.
class TableDrawing {
public:
    TableDrawing(const Frame& frame, const clsLumo_TableAttributes& table) : f(frame), t(table) {}

    Result<> draw();

private:
    Result<> checkShape();
    Result<> cell(int k, int32_t row, float left, float top, float bottom, uint32_t flags);
    Result<> line(float x1, float y1, float x2, float y2) { return f.target.Line(x1, y1, x2, y2, t.BorderColor); }

    const Frame& f;
    const clsLumo_TableAttributes& t;
    int n = 0;
    std::vector<float> widths; // w(1) .. w(n) at index 0 .. n - 1
    // W is one column group's width and gap the space between groups. tH and bH are the title and
    // body row heights. X0 and y0 are the table's top-left on the target, all already times zoom.
    float W = 0, cs = 0, gap = 0, tH = 0, bH = 0, X0 = 0, y0 = 0;
};

Result<> TableDrawing::checkShape()
{
    const TextArray& cells = t.TextArray;
    if (t.TotalColumns < 1)
        return SubscriptOutOfRange("table with " + std::to_string(t.TotalColumns) + " column groups");
    if (t.Columns.Count() < 2)
        return SubscriptOutOfRange("table without a drawn column");
    // Cell columns must reach n + 1, the last holding each row's format, and rows must start at 1.
    if (!cells.HasDimensions() || cells.LBound(1) > 1 || cells.UBound(1) < n + 1 || cells.LBound(2) != 1)
        return SubscriptOutOfRange("table cells do not match its " + std::to_string(n) + " columns");
    return {};
}

// Background box, then the text, of column k in `row` (cell from top to bottom).
Result<> TableDrawing::cell(int k, int32_t row, float left, float top, float bottom, uint32_t flags)
{
    const float right = left + widths[size_t(k - 1)];
    // Each cell re-reads and re-splits its row's format from column n + 1.
    Result<std::optional<CellBox>> box = cellBox(splitFormat(*t.TextArray.At(n + 1, row)), k);
    if (!box)
        return box.error();
    if (*box) {
        f.target.FillStyle = (*box)->fillStyle;
        f.target.FillColor = (*box)->fillColor;
        if (Result<> drawn = f.target.Line(left, top, right, bottom, (*box)->outline, DrawTarget::LineMode::Box);
            !drawn)
            return drawn;
    }
    drawBoxText(f.target, *t.TextArray.At(k, row), left, top, right, bottom, cs, flags);
    return {};
}

Result<> TableDrawing::draw()
{
    // n is one less than Columns.Count(), so only items 1 to n are drawn.
    n = int(t.Columns.Count()) - 1;
    if (Result<> shape = checkShape(); !shape)
        return shape;
    const int32_t lastRow = t.TextArray.UBound(2);
    // A title row is not a body row: 10 rows with a title give 9 body rows.
    const int32_t nBody = lastRow - (t.FirstRowIsTitle ? 1 : 0);
    cs = t.CellSpacing * f.zoom;
    gap = t.ColumnSpacing * f.zoom;
    tH = t.TitleHeight * f.zoom;
    bH = t.BodyHeight * f.zoom;
    // Tables are placed with offX, never leftEdge.
    X0 = t.Left * f.zoom + f.offX;
    y0 = t.Top * f.zoom + f.offY;
    // Body rows start below the title height only when there is a title row.
    const float top0 = t.FirstRowIsTitle ? tH : 0;
    for (int k = 1; k <= n; ++k) {
        Result<std::shared_ptr<clsLumo_ColumnAttributes>> column = t.Columns.Item(int16_t(k));
        widths.push_back((*column)->ColumnWidth * f.zoom);
        W += widths.back();
    }
    // L gives column k's left edge within a group starting at groupX: groupX plus the widths of
    // columns 1 to k-1.
    auto L = [&](float groupX, int k) {
        float x = groupX;
        for (int i = 1; i < k; ++i)
            x += widths[size_t(i - 1)];
        return x;
    };
    auto columnFlags = [&](int k, bool title) {
        const clsLumo_ColumnAttributes& column = **t.Columns.Item(int16_t(k));
        const bool wrap = title ? t.TitleWordWrap : t.BodyWordWrap;
        return uint32_t(title ? column.TitleAlign : column.BodyAlign) | (wrap ? gdi::DT_WORDBREAK : 0u);
    };

    // Grid lines get a pen of BorderWidth times zoom, rounded up. A result of 0 or less switches
    // to the null pen style.
    const int16_t penW = ceiling16(float(t.BorderWidth) * f.zoom);
    if (penW > 0) {
        f.target.DrawStyle = gdi::PS_SOLID;
        f.target.DrawWidth = penW;
    } else {
        f.target.DrawStyle = gdi::PS_NULL;
    }

    const TextStyle title{t.TitleFontName, t.TitleFontSize, t.TitleFontBold, t.TitleFontItalic,
                         t.TitleFontUnderline, t.TitleFontStrikethru, t.TitleForeColor};
    const TextStyle body{t.BodyFontName, t.BodyFontSize, t.BodyFontBold, t.BodyFontItalic,
                        t.BodyFontUnderline, t.BodyFontStrikethru, t.BodyForeColor};
    const int groups = t.TotalColumns;
    // Groups sit side by side one group width plus gap apart: with W 60 and gap 5, group 2 starts
    // at X0 + 65.
    auto Gx = [&](int g) { return X0 + float(g - 1) * (W + gap); };

    if (t.FirstRowIsTitle) {
        // Each group repeats the title row, row 1, under a line along its top.
        for (int g = 1; g <= groups; ++g) {
            if (Result<> drawn = line(Gx(g), y0, Gx(g) + W, y0); !drawn)
                return drawn;
            for (int k = 1; k <= n; ++k) {
                const uint32_t flags = columnFlags(k, true);
                title.apply(f.target, f.zoom);
                if (Result<> drawn = cell(k, 1, L(Gx(g), k), y0, y0 + tH, flags); !drawn)
                    return drawn;
            }
        }
    }

    // Body rows are dealt out in blocks of ceil(nBody / groups). With 10 rows and 3 groups the
    // blocks are 4, 4 and 2. Groups left after the rows run out are skipped by the loop test.
    const int32_t perGroup = nBody > 0 ? int32_t(std::ceil(double(nBody) / groups)) : 0;
    int32_t first = t.FirstRowIsTitle ? 2 : 1;
    for (int g = 1; g <= groups && first <= lastRow && perGroup > 0; ++g) {
        const int32_t last = std::min(first + perGroup - 1, lastRow);
        // With 4 rows, bH 6 and a title height of 8, the block ends at y0 + 8 + 24 = y0 + 32.
        const float bottom = y0 + top0 + float(last - first + 1) * bH;
        for (int k = 1; k <= n; ++k) {
            const float left = L(Gx(g), k);
            const uint32_t flags = columnFlags(k, false);
            body.apply(f.target, f.zoom);
            for (int32_t row = first; row <= last; ++row) {
                const float top = y0 + top0 + float(row - first) * bH;
                if (Result<> drawn = cell(k, row, left, top, top + bH, flags); !drawn)
                    return drawn;
                // Horizontal lines are drawn once per row, with column 1, and span the whole group
                // width W.
                if (k == 1)
                    if (Result<> drawn = line(left, top, left + W, top); !drawn)
                        return drawn;
            }
            if (k == 1)
                if (Result<> drawn = line(left, bottom, left + W, bottom); !drawn)
                    return drawn;
            // Every column's left edge runs from y0, through the title, to the block's bottom; the
            // last column also gets its right edge.
            if (Result<> drawn = line(left, y0, left, bottom); !drawn)
                return drawn;
            if (k == n)
                if (Result<> drawn = line(left + widths.back(), y0, left + widths.back(), bottom); !drawn)
                    return drawn;
        }
        first = last + 1;
    }
    return {};
}

} // namespace

Result<> drawTable(const Frame& frame, const clsLumo_TableAttributes& table)
{
    return TableDrawing(frame, table).draw();
}

} // namespace print_engine::render
