// A table of texts: background, header shading, lines and right-aligned cell
// texts, the header row on top of every page of a longer table.
#include "canvas/clsEnhMetaFile.h"

#include "canvas/printer_font.h"
#include "common/runtime_errors.h"

using namespace gdi;

namespace {
constexpr COLORREF kTableGrey = RGB(192, 192, 192);

template <typename T>
const T& at(const std::vector<T>& values, long long index)
{
    if (index < 0 || index >= (long long)values.size())
        throw std::out_of_range(common::RuntimeErrorText(common::errSubscript));
    return values[std::size_t(index)];
}

// True when none of the rows from..to has a negative height, so no later
// row line comes back up into the box.
bool NoRowGoesUp(const std::vector<int32_t>& heights, int32_t from, int32_t to)
{
    for (int32_t i = from; i <= to; ++i)
        if (at(heights, i) < 0)
            return false;
    return true;
}
} // namespace

bool clsEnhMetaFile::TextTable(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const std::vector<int32_t>& ColWidths,
                               const std::vector<int32_t>& RowHeights, int32_t ColCount, int32_t RowCount,
                               const std::vector<std::vector<std::string>>& Texts, int32_t FirstRow,
                               int32_t LastRow, int32_t HeaderMode, int32_t PenWidth, int32_t PenColor,
                               int32_t PenStyle, int32_t TextAngle, int32_t TextSize, std::string& TextFont,
                               int32_t TextItalic, int32_t TextWeight, int32_t TextUnderline, int32_t /*Reserved*/,
                               int16_t FrameMode)
{
    // The printer's font is the table's while it measures; it is given back on every exit.
    struct PrinterFontScope {
        canvas::PrinterFont saved = canvas::CurrentPrinterFont();
        ~PrinterFontScope() { canvas::SetPrinterFont(saved); }
    } printerFont;
    return Run([&] {
        try {
            DrawTextTable(X1, Y1, X2, Y2, ColWidths, RowHeights, ColCount, RowCount, Texts, FirstRow, LastRow,
                          HeaderMode, PenWidth, PenColor, PenStyle, TextAngle, TextSize, TextFont, TextItalic,
                          TextWeight, TextUnderline, FrameMode);
        } catch (const std::out_of_range& e) {
            Fail(e.what());
        }
    });
}

void clsEnhMetaFile::DrawTextTable(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                   const std::vector<int32_t>& ColWidths, const std::vector<int32_t>& RowHeights,
                                   int32_t ColCount, int32_t RowCount,
                                   const std::vector<std::vector<std::string>>& Texts, int32_t FirstRow,
                                   int32_t LastRow, int32_t HeaderMode, int32_t PenWidth, int32_t PenColor,
                                   int32_t PenStyle, int32_t TextAngle, int32_t TextSize, std::string& TextFont,
                                   int32_t TextItalic, int32_t TextWeight, int32_t TextUnderline, int16_t FrameMode)
{
    if (!m_page)
        Fail("Es ist keine Metadatei ge\xC3\xB6" "ffnet");
    const LONG dX1 = DevX(X1), dY1 = DevY(Y1), dX2 = DevX(X2), dY2 = DevY(Y2);
    {
        PenScope tablePen(*this, PenWidth, PenColor, PenStyle);
        const int32_t row1 = at(RowHeights, 1);
        long long widthSum = 0;
        for (int32_t c = 1; c <= ColCount; ++c)
            widthSum += at(ColWidths, c);
        if (m_gradientFill) {
            GradientRect(X1, Y1, X2, Add(Y1, row1), m_beginColor, m_endColor, m_gradientType);
        } else {
            // The column sum times the resolution as a whole number, then divided.
            const LONG totalWidth = Round(double(Checked(widthSum) * (long long)m_dpiX) / 254.0);
            BrushScope background(*this, 0);
            m_page->Rectangle(dX1, dY1, Add(dX1, totalWidth), Checked(dY1 + (long long)DevY(row1) * RowCount));
        }
        const int32_t grey = int32_t(kTableGrey);
        if (HeaderMode == 1 || HeaderMode == 3)
            if (!F_Box(X1, Y1, X2, Add(Y1, row1), grey))
                Fail(m_lastError);
        if (HeaderMode == 2 || HeaderMode == 3)
            if (!F_Box(X1, Y1, Add(X1, at(ColWidths, 1)), Checked(Y1 + (long long)row1 * RowCount), grey))
                Fail(m_lastError);

        const bool rowLines = FrameMode == 2 || FrameMode == 4 || FrameMode == 5;
        const bool columnLines = FrameMode == 3 || FrameMode == 4 || FrameMode == 5;
        if (rowLines) {
            PenScope linePen(*this, 1, int32_t(kTableGrey), PS_SOLID);
            long long below = 0;
            for (int32_t i = 1; i <= RowCount; ++i) {
                below += at(RowHeights, i);
                const LONG y = Add(dY1, DevY(Checked(below)));
                if (y <= dY2)
                    PolylineTwo({dX1, y}, {dX2, y});
                else if (NoRowGoesUp(RowHeights, i + 1, RowCount))
                    break; // the lines of a long table stop at the box's bottom
            }
        }
        if (columnLines) {
            PenScope linePen(*this, 1, int32_t(kTableGrey), PS_SOLID);
            long long left = 0;
            for (int32_t i = 2; i <= ColCount; ++i) {
                left += at(ColWidths, i - 1);
                const LONG x = Add(dX1, DevX(Checked(left)));
                if (x <= dX2)
                    PolylineTwo({x, dY1}, {x, dY2});
            }
        }
        if (FrameMode == 1 || FrameMode == 5) {
            m_gradientFill = false;  // stored without a report line
            if (!L_Box(X1, Y1, X2, Y2, PenWidth, PenColor, PenStyle))
                Fail(m_lastError);
        }
    }

    canvas::PrinterFont font = canvas::CurrentPrinterFont();
    if (!TextFont.empty())
        font.name = TextFont;
    if (TextSize > 0)
        font.size = TextSize;
    canvas::SetPrinterFont(font);
    // The text's width on the reference device, in mm, in the font SetText
    // draws with (unturned); measuring writes nothing into the page.
    std::string measuringName = TextFont;
    const LOGFONT measuring = TextFontOf(0, TextSize, measuringName, TextItalic, TextWeight, TextUnderline);
    auto widthMm = [&](const std::string& text) { return double(TextWidth(measuring, text)) * 25.4 / m_dpiX; };
    const long long boxWidth = (long long)X2 - X1, boxHeight = (long long)Y2 - Y1;
    long long down = 0;
    for (int32_t r = FirstRow; r <= LastRow; ++r) {
        const int32_t height = at(RowHeights, r);
        long long across = 0;
        for (int32_t c = 1; c <= ColCount; ++c) {
            const int32_t width = at(ColWidths, c);
            // A cell that does not fit is left out; a later, narrower column may still fit here.
            if (down + height > boxHeight || across + width > boxWidth)
                continue;
            // The header row takes the place of the first row drawn.
            const std::string& text = at(at(Texts, r == FirstRow ? 1 : r), c);
            const LONG d = Round(width - 10.0 * widthMm(text + "--"));
            if (!SetText(text, Checked(X1 + across + d), Checked(Y1 + down), TextAngle, TextSize, TextFont,
                         TextItalic, TextWeight, TextUnderline))
                Fail(m_lastError);
            across += width;
        }
        down += height;
    }
}
