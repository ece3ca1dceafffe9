/*
 * Turns a string and a DrawText format into positioned lines, then draws them on a DeviceContext.
 * applyPrefixes first removes "&" prefixes and expands tabs, keeping an underline flag for each
 * unit. layoutDrawText splits that display text at line ends and can word-break each paragraph
 * with breakParagraph. It then measures every line through the supplied advance function and
 * places the line in the rectangle. DrawText passes the device's metrics and advances into that
 * layout. It then either reports the rectangle for DT_CALCRECT or emits one ExtTextOut per line,
 * plus filled bars for underlines.
 */
#include "platform/gdi/draw_text.h"

#include "platform/gdi/device_context.h"

#include <algorithm>
#include <numeric>

namespace gdi {
namespace {

// The text as drawn, with a flag per unit for "&x" underlines.
struct Display {
    std::u16string text;
    // Parallel to text: every push in applyPrefixes adds one entry to each vector, so index i
    // flags unit i of text.
    std::vector<bool> underline;
};

// Walks the input once. With prefixes on, an "&" is dropped and the unit after it is taken
// literally; that unit is flagged for underline unless it is another "&". Example: "a&&b&c"
// becomes "a&bc", with only the "c" at index 3 flagged.
Display applyPrefixes(std::u16string_view text, UINT format)
{
    Display d;
    const bool prefix = !(format & DT_NOPREFIX);
    const bool expandTabs = format & DT_EXPANDTABS;
    // Counts display units since the last line end, after prefixes are removed; tab stops are
    // measured from it.
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        bool underline = false;
        if (prefix && c == u'&') {
            if (i + 1 >= text.size())
                break;  // a trailing "&" draws nothing
            c = text[++i];
            underline = c != u'&';
        }
        // A tab becomes blanks up to the next multiple of 8 columns, never zero of them: at column
        // 3 it adds 5 blanks, at column 8 it adds 8. An underline flag set on a tab by a prefix is
        // not kept.
        if (expandTabs && c == u'\t') {
            do {
                d.text.push_back(u' ');
                d.underline.push_back(false);
                ++column;
            } while (column % 8 != 0);
            continue;
        }
        // Line-end units reset the column, so tab stops restart on each line.
        column = (c == u'\n' || c == u'\r') ? 0 : column + 1;
        d.text.push_back(c);
        d.underline.push_back(underline);
    }
    return d;
}

// Half-open unit range [begin, end) into the display text.
struct Range {
    std::size_t begin, end;
};

// Sums the advances over [begin, end); for advances {5, 6, 7}, the range 1 to 3 gives 13.
LONG widthOf(const std::vector<int>& advances, std::size_t begin, std::size_t end)
{
    return std::accumulate(advances.begin() + long(begin), advances.begin() + long(end), LONG(0));
}

// Breaks one paragraph [begin, end) into lines no wider than `width`: at
// blanks, and inside a word that does not fit a line on its own.
void breakParagraph(const std::u16string& text, const std::vector<int>& advances, std::size_t begin,
                    std::size_t end, LONG width, std::vector<Range>& lines)
{
    std::size_t start = begin;
    // An empty paragraph still yields one empty line, so consecutive line breaks keep a blank
    // line's height.
    if (start == end) {
        lines.push_back({start, end});
        return;
    }
    while (start < end) {
        LONG w = 0;
        std::size_t j = start;
        bool haveBreak = false;
        Range candidate{start, start};
        std::size_t candidateNext = start;
        // Scans units while they fit. Each blank after the line's first unit replaces the break
        // candidate, so the last blank before the overflow wins. The next line then starts after
        // the whole run of blanks.
        for (; j < end; ++j) {
            if (text[j] == u' ' && j > start) {
                std::size_t next = j;
                while (next < end && text[next] == u' ')
                    ++next;
                haveBreak = true;
                candidate = {start, j};
                candidateNext = next;
            }
            // Blanks never stop the scan, so a line may run past the width with trailing blanks,
            // which layoutDrawText trims. With width 10 and advances of 4, "ab cd" stops at "c"
            // (16 > 10) and breaks into "ab" and "cd".
            if (w + advances[j] > width && text[j] != u' ')
                break;
            w += advances[j];
        }
        // The scan reached the paragraph end without overflowing: the rest is the last line.
        if (j == end) {
            lines.push_back({start, end});
            return;
        }
        if (haveBreak) {
            lines.push_back(candidate);
            start = candidateNext;
        } else {
            // With no blank to break at, the word is cut where it overflowed: "abcdef" with width
            // 10 and advances of 4 gives "ab", "cd", "ef".
            const std::size_t cut = std::max(j, start + 1);  // at least one unit per line
            lines.push_back({start, cut});
            start = cut;
        }
    }
}

// Moves end back past trailing blanks; a range holding only blanks returns begin.
std::size_t trimTrailingBlanks(const std::u16string& text, std::size_t begin, std::size_t end)
{
    while (end > begin && text[end - 1] == u' ')
        --end;
    return end;
}

} // namespace

// Empty input gives no lines, height 0 and bounds collapsed to the rectangle's top-left. Any other
// input yields at least one line, even when the display text turns out empty (a lone "&"), and the
// front() call below relies on that.
DrawTextLayout layoutDrawText(std::u16string_view input, const RECT& rect, UINT format, const TEXTMETRIC& metrics,
                              const AdvanceFunction& advances)
{
    DrawTextLayout layout;
    layout.bounds = {rect.left, rect.top, rect.left, rect.top};
    if (input.empty())
        return layout;

    const Display display = applyPrefixes(input, format);
    const std::u16string& text = display.text;
    const bool single = format & DT_SINGLELINE;
    const bool wordBreak = (format & DT_WORDBREAK) && !single;
    // Advances of the whole display text are used only for breaking; each line is measured again
    // below.
    const std::vector<int> all = advances(text);

    // Paragraphs at line ends; a single line ignores them.
    std::vector<Range> lines;
    if (single) {
        lines.push_back({0, text.size()});
    } else {
        // Splits at "\r", "\n" or "\r\n", each counting once: "a\n\nb" gives [0,1), [2,2) and
        // [3,4), while "a\r\nb\n" gives only [0,1) and [3,4).
        std::size_t p = 0;
        while (true) {
            std::size_t q = p;
            while (q < text.size() && text[q] != u'\r' && text[q] != u'\n')
                ++q;
            if (wordBreak)
                breakParagraph(text, all, p, q, rect.right - rect.left, lines);
            else
                lines.push_back({p, q});
            if (q >= text.size())
                break;
            p = q + ((text[q] == u'\r' && q + 1 < text.size() && text[q + 1] == u'\n') ? 2 : 1);
            if (p >= text.size())
                break;  // a final line break starts no empty line
        }
    }

    // Lines are spaced by the font height, plus external leading when DT_EXTERNALLEADING is set.
    const LONG lineHeight = metrics.height + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    const LONG total = lineHeight * LONG(lines.size());
    LONG y = rect.top;
    // With top 0, bottom 100 and line height 20, DT_VCENTER puts the single line at 40 and
    // DT_BOTTOM puts it at 80.
    if (single && (format & DT_VCENTER))
        y = rect.top + (rect.bottom - rect.top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect.bottom - lineHeight;

    LONG maxWidth = 0;
    for (const Range& r : lines) {
        DrawTextLine line;
        std::size_t end = r.end;
        // Underline positions are renumbered to positions in the filtered line text.
        if (single) {
            // Line-end characters of a single line are not drawn.
            for (std::size_t i = r.begin; i < r.end; ++i)
                if (text[i] != u'\r' && text[i] != u'\n') {
                    line.text.push_back(text[i]);
                    if (display.underline[i])
                        line.underlines.push_back({int(line.text.size() - 1), 1});
                }
        } else {
            // Trailing blanks left by word breaking are dropped before measuring, so they neither
            // widen the line nor shift centred text.
            end = wordBreak ? trimTrailingBlanks(text, r.begin, r.end) : r.end;
            line.text = text.substr(r.begin, end - r.begin);
            for (std::size_t i = r.begin; i < end; ++i)
                if (display.underline[i])
                    line.underlines.push_back({int(i - r.begin), 1});
        }
        // Measured on the line's own text, so its width and the advances given to ExtTextOut match
        // what is drawn.
        line.advances = advances(line.text);
        line.width = widthOf(line.advances, 0, line.advances.size());
        maxWidth = std::max(maxWidth, line.width);
        // DT_CENTER wins over DT_RIGHT; centring a width of 30 in 0..100 gives x = 35.
        if (format & DT_CENTER)
            line.x = rect.left + (rect.right - rect.left - line.width) / 2;
        else if (format & DT_RIGHT)
            line.x = rect.right - line.width;
        else
            line.x = rect.left;
        line.y = y;
        y += lineHeight;
        layout.lines.push_back(std::move(line));
    }
    const LONG firstY = layout.lines.front().y;
    // With vertical placement the result counts from the rectangle's top.
    layout.height = (single && (format & (DT_VCENTER | DT_BOTTOM))) ? firstY - rect.top + total : total;
    // Bounds keep the rectangle's top even when a line was moved down. Horizontally they are
    // centred on the rectangle's middle or set against its right edge: with 0..100 and a widest
    // line of 30, centring gives 35..65.
    layout.bounds = {rect.left, rect.top, rect.left + maxWidth, rect.top + total};
    if (format & DT_CENTER) {
        const LONG mid = rect.left + (rect.right - rect.left) / 2;
        layout.bounds.left = mid - maxWidth / 2;
        layout.bounds.right = layout.bounds.left + maxWidth;
    } else if (format & DT_RIGHT) {
        layout.bounds.left = rect.right - maxWidth;
        layout.bounds.right = rect.right;
    }
    return layout;
}

int DrawText(DeviceContext& dc, std::u16string_view text, RECT& rect, UINT format)
{
    TEXTMETRIC tm;
    // Without text metrics nothing is laid out and 0 is returned.
    if (!dc.GetTextMetrics(tm))
        return 0;
    const DrawTextLayout layout = layoutDrawText(
        text, rect, format, tm, [&dc](std::u16string_view s) { return dc.GetCharAdvances(s); });
    // Keeps rect's left and top, sets its width to the widest line and its bottom to top plus the
    // total line height, even for centred text.
    if (format & DT_CALCRECT) {
        rect.right = layout.bounds.right - layout.bounds.left + rect.left;
        rect.bottom = layout.bounds.bottom;
        return layout.height;
    }
    if (layout.lines.empty())
        return 0;

    // Line positions are top-left corners, so the alignment is forced to TA_LEFT | TA_TOP while
    // drawing, and the caller's alignment is restored afterwards.
    const UINT oldAlign = dc.GetTextAlign();
    if (oldAlign != (TA_LEFT | TA_TOP))
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    const bool clip = !(format & DT_NOCLIP);
    // Created on the first underline, in the text colour, and deleted after all lines are drawn;
    // text with no underlines creates no brush.
    HBRUSH underlineBrush{};
    for (const DrawTextLine& line : layout.lines) {
        if (line.text.empty())
            continue;
        dc.ExtTextOut(line.x, line.y, clip ? ETO_CLIPPED : 0, clip ? &rect : nullptr, line.text,
                      line.advances.data());
        for (const auto& [first, count] : line.underlines) {
            if (!underlineBrush)
                underlineBrush = dc.CreateSolidBrush(dc.GetTextColor());
            // The bar starts after the advances of the units before the underlined one and spans
            // that unit's advance.
            const LONG x = line.x + widthOf(line.advances, 0, std::size_t(first));
            const LONG w = widthOf(line.advances, std::size_t(first), std::size_t(first + count));
            // Thickness is (height - internal leading) / 14, at least 1: height 32 with internal
            // leading 4 gives 2.
            const LONG thickness = std::max<LONG>(1, (tm.height - tm.internalLeading) / 14);
            // The bar sits below the baseline by a third of the descent, at least 1: ascent 26 and
            // descent 6 put it 28 below the line's top.
            const LONG uy = line.y + tm.ascent + std::max<LONG>(1, tm.descent / 3);
            RECT bar{x, uy, x + w, uy + thickness};
            // Clipped like the text, so underlines stay inside the rectangle.
            if (clip) {
                bar.left = std::max(bar.left, rect.left);
                bar.right = std::min(bar.right, rect.right);
                bar.top = std::max(bar.top, rect.top);
                bar.bottom = std::min(bar.bottom, rect.bottom);
            }
            if (!bar.isEmpty())
                dc.FillRect(bar, underlineBrush);
        }
    }
    if (underlineBrush)
        dc.DeleteObject(underlineBrush);
    if (oldAlign != (TA_LEFT | TA_TOP))
        dc.SetTextAlign(oldAlign);
    return layout.height;
}

} // namespace gdi
