// Text in a box, text at a point and text measuring on the canvas.
#include "canvas/clsEnhMetaFile.h"

#include "canvas/printer_font.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"

using namespace gdi;

gdi::LOGFONT clsEnhMetaFile::TextFontOf(int32_t angle, int32_t size, std::string& fontName, int32_t italic,
                                        int32_t weight, int32_t underline)
{
    const canvas::PrinterFont printer = canvas::CurrentPrinterFont();
    if (size == 0)
        size = printer.size;
    if (fontName.empty())
        fontName = printer.name;
    // Points to pixels of the reference device; negative: the character height.
    const long long product = (long long)m_dpiY * size;
    if (product < INT32_MIN || product > INT32_MAX)
        Fail(common::RuntimeErrorText(common::errOverflow));
    const std::optional<int32_t> height = numtext::CLng(double(product) / 72.0);
    if (!height)
        Fail(common::RuntimeErrorText(common::errOverflow));
    LOGFONT font;
    font.height = -*height;
    font.escapement = angle;
    font.orientation = angle;
    font.weight = weight;
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.charSet = DEFAULT_CHARSET;
    font.outPrecision = OUT_TT_ONLY_PRECIS;
    font.faceName = fontName;
    return font;
}

gdi::LONG clsEnhMetaFile::TextWidth(const gdi::LOGFONT& font, const std::string& text) const
{
    SIZE extent{};
    m_page->GetTextExtentPoint32(font, toUtf16(text), extent);
    return extent.cx;
}

bool clsEnhMetaFile::SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size,
                             std::string& fontName, int32_t italic, int32_t weight, int32_t underline)
{
    return Run([&] {
        if (!m_page)
            return;
        const LONG X = DevX(x), Y = DevY(y);
        FontScope font(*this, TextFontOf(angle, size, fontName, italic, weight, underline));
        // UTF-16, so no character is lost to a code page.
        m_page->TextOut(X, Y, toUtf16(text));
    });
}

bool clsEnhMetaFile::TextBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                             int32_t angle, int32_t size, std::string& fontName, int32_t italic, int32_t weight,
                             int32_t underline, int16_t format, int16_t frame)
{
    return DrawTextBox(text, nullptr, x1, y1, x2, y2, angle, size, fontName, italic, weight, underline, format, frame);
}

bool clsEnhMetaFile::NumberBox(const std::string& text, const std::string& instead, bool& replaced, int32_t x1,
                               int32_t y1, int32_t x2, int32_t y2, int32_t size, std::string& fontName,
                               int32_t italic, int32_t weight, int32_t underline, int16_t format, int16_t frame)
{
    replaced = false;
    const Instead other{instead, replaced};
    return DrawTextBox(text, &other, x1, y1, x2, y2, 0, size, fontName, italic, weight, underline, format, frame);
}

bool clsEnhMetaFile::DrawTextBox(const std::string& given, const Instead* instead, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2, int32_t angle, int32_t size, std::string& fontName,
                                 int32_t italic, int32_t weight, int32_t underline, int16_t format, int16_t frame)
{
    return Run([&] {
        if (!m_page)
            return;
        if (m_gradientFill && frame != 2)
            GradientRect(x1, y1, x2, y2, m_beginColor, m_endColor, m_gradientType);
        const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
        FontScope font(*this, TextFontOf(angle, size, fontName, italic, weight, underline));
        // The frame uses the page's own pen and brush (black pen, white brush).
        if (frame == 1 || frame == 2)
            ReleaseKept();
        if (frame == 1) {
            PointBuffer[0] = {X1, Y1};
            PointBuffer[1] = {X2, Y1};
            PointBuffer[2] = {X2, Y2};
            PointBuffer[3] = {X1, Y2};
            PointBuffer[4] = {X1, Y1};
            m_page->Polyline(PointBuffer.data(), 5);
        } else if (frame == 2) {
            m_page->Rectangle(X1, Y1, X2, Y2);
        }
        // A number the box's width cannot hold would be broken into lines,
        // the box showing some of its digits: measured with the advances the
        // word break adds up, in the font selected for drawing.
        std::u16string text = toUtf16(given);
        if (instead) {
            const std::vector<int> advances = m_page->GetCharAdvances(text);
            long long width = 0;
            for (int a : advances)
                width += a;
            if (width > (long long)X2 - X1) {
                text = toUtf16(instead->text);
                instead->replaced = true;
            }
        }
        // Word break and external leading added as bits: a format that holds
        // word break already keeps it instead of turning into single line.
        // Page texts are data ("Müller & Söhne"): "&" is drawn, never an access key.
        RECT box{X1, Y1, X2, Y2};
        m_page->DrawText(text, box, UINT(uint16_t(format)) | DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
    });
}

bool clsEnhMetaFile::TextSizeDC(const std::string& text, int32_t fontHeight, const std::string& fontName,
                                float& textWidth, float& textHeight, int32_t weight)
{
    return Run([&] {
        if (!m_page)
            Fail("Es ist keine Metadatei ge\xC3\xB6" "ffnet");
        LOGFONT font;
        font.height = fontHeight;
        font.weight = weight;
        font.charSet = DEFAULT_CHARSET;
        font.outPrecision = OUT_TT_ONLY_PRECIS;
        font.faceName = fontName;
        // Measured without selecting the font: measuring writes nothing into the page.
        SIZE extent{};
        m_page->GetTextExtentPoint32(font, toUtf16(text), extent);
        textWidth = float(extent.cx);
        textHeight = float(extent.cy);
    });
}

std::optional<double> clsEnhMetaFile::TextWidthTenthMm(const std::string& text, int32_t size,
                                                      const std::string& fontName, int32_t italic, int32_t weight,
                                                      int32_t underline)
{
    std::optional<double> width;
    Run([&] {
        if (!m_page)
            Fail("Es ist keine Metadatei ge\xC3\xB6" "ffnet");
        std::string name = fontName;
        const LOGFONT font = TextFontOf(0, size, name, italic, weight, underline);
        width = double(TextWidth(font, text)) * 254.0 / m_dpiX;
    });
    return width;
}
