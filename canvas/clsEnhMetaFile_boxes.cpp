// Boxes and the gradient filler of the canvas.
#include "canvas/clsEnhMetaFile.h"

#include "common/number_text.h"
#include "common/runtime_errors.h"

#include <algorithm>
#include <string>

using namespace gdi;

bool clsEnhMetaFile::LF_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                            int32_t style, int32_t fillColour)
{
    m_report.Write("LFBox", {x1, y1, x2, y2, width, colour, style, fillColour});
    return Run([&] { DrawRectangle(x1, y1, x2, y2, width, colour, style, fillColour); });
}

bool clsEnhMetaFile::F_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColour)
{
    m_report.Write("FBox", {x1, y1, x2, y2, fillColour});
    return Run([&] { DrawRectangle(x1, y1, x2, y2, 0, 0, PS_NULL, fillColour); });
}

void clsEnhMetaFile::DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width,
                                   int32_t colour, int32_t style, int32_t fillColour)
{
    if (!m_page)
        return;
    BrushScope brush(*this, fillColour);
    PenScope pen(*this, width, colour, style);
    m_page->Rectangle(DevX(x1), DevY(y1), DevX(x2), DevY(y2));
}

bool clsEnhMetaFile::L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                           int32_t style)
{
    GradientBox = {x1, y1, x2, y2};
    m_report.Write("LBox", {x1, y1, x2, y2, width, colour, style});
    return Run([&] {
        if (!m_page)
            return;
        PenScope pen(*this, width, colour, style);
        const LONG X1 = DevX(x1), Y1 = DevY(y1), X2 = DevX(x2), Y2 = DevY(y2);
        PointBuffer[0] = {X1, Y1};
        PointBuffer[1] = {X2, Y1};
        PointBuffer[2] = {X2, Y2};
        PointBuffer[3] = {X1, Y2};
        PointBuffer[4] = {X1, Y1};
        if (m_gradientFill) {
            GradientUnder(m_page->CreateRectRgn(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2),
                                                std::max(Y1, Y2)));
            PointBuffer[0] = {X1, Y1};
            PointBuffer[1] = {X2, Y1};
        }
        m_page->Polyline(PointBuffer.data(), 5);
    });
}

void clsEnhMetaFile::PolylineTwo(gdi::POINT from, gdi::POINT to)
{
    PointBuffer[0] = from;
    PointBuffer[1] = to;
    m_page->Polyline(PointBuffer.data(), 2);
}

void clsEnhMetaFile::GradientUnder(gdi::HRGN region)
{
    ClipScope clip(*m_page, region);
    GradientRect(GradientBox[0], GradientBox[1], GradientBox[2], GradientBox[3], m_beginColor, m_endColor,
                 m_gradientType);
}

void clsEnhMetaFile::GradientRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startColour,
                                  int32_t endColour, int32_t kind)
{
    LONG X1 = DevX(x1), X2 = DevX(x2), Y1 = DevY(y1), Y2 = DevY(y2);
    // A reversed box gets the same gradient as the box given the usual way.
    if (X1 > X2)
        std::swap(X1, X2);
    if (Y1 > Y2)
        std::swap(Y1, Y2);
    if (kind < 0 || kind > 5)
        return;
    const bool vertical = kind % 2 == 0;  // lines run vertically
    const LONG span = vertical ? X2 - X1 : Y2 - Y1;
    if (span > 32767)
        Fail(common::RuntimeErrorText(common::errOverflow));  // the step count is a 16-bit number
    if (span == 0)
        return;  // an empty box has no lines to draw
    const int16_t steps = int16_t(span);

    int16_t start[3], end[3];
    float step[3];
    for (int c = 0; c < 3; ++c) {
        // Red, green, blue: parts 1, 3, 2 of the colour split.
        const int part = c == 0 ? 1 : (c == 1 ? 3 : 2);
        start[c] = int16_t(GetRGBColor(std::to_string(startColour), part).value_or(0));
        end[c] = int16_t(GetRGBColor(std::to_string(endColour), part).value_or(0));
        step[c] = float(end[c] - start[c]) / float(steps);
    }
    const bool reversed = kind >= 4;
    auto colourAt = [&](int i) {
        int channel[3];
        for (int c = 0; c < 3; ++c) {
            const float v = reversed ? float(end[c]) - float(i) * step[c] : float(start[c]) + float(i) * step[c];
            channel[c] = numtext::CInt(double(v)).value_or(0);
        }
        return int32_t(RGB(channel[0], channel[1], channel[2]));
    };
    auto line = [&](int32_t colour, POINT from, POINT to) {
        PenScope pen(*this, 1, colour, PS_SOLID);
        PolylineTwo(from, to);
    };

    if (kind <= 1) {
        for (int i = 0; i <= steps; ++i) {
            if (vertical)
                line(colourAt(i), {X1 + i, Y1}, {X1 + i, Y2});
            else
                line(colourAt(i), {X1, Y1 + i}, {X2, Y1 + i});
        }
        return;
    }
    // Mirrored kinds: one line from each edge towards the middle.
    for (int i = 0; i <= steps; i += 2) {
        const int32_t colour = colourAt(i);
        const int half = i / 2;
        if (vertical) {
            line(colour, {X1 + half, Y1}, {X1 + half, Y2});
            line(colour, {X2 - half, Y1}, {X2 - half, Y2});
        } else {
            line(colour, {X1, Y1 + half}, {X2, Y1 + half});
            line(colour, {X1, Y2 - half}, {X2, Y2 - half});
        }
    }
}
