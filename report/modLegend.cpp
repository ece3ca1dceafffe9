#include "report/modLegend.h"

#include "common/clsString.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/measurement_state.h"
#include "report/graphic_failure.h"
#include "report/graphic_settings.h"
#include "report/modGraphicState.h"
#include "common/runtime_errors.h"
#include "report/program_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace report {
namespace {

struct LegendRow {
    bool DrawFlags::*flag;
    GraphicElement element;
    int16_t textId; // GetGraphicOptionText
};

// Lowest row first.
constexpr LegendRow kRows[] = {
    {&DrawFlags::MiddleAxisEnveloping, GraphicElement::MiddleAxisEnveloping, 26},
    {&DrawFlags::MiddleAxisFittingIn, GraphicElement::MiddleAxisFittingIn, 27},
    {&DrawFlags::EnvelopingDiam, GraphicElement::EnvelopingDiam, 24},
    {&DrawFlags::FittingInDiam, GraphicElement::FittingInDiam, 25},
    {&DrawFlags::OT, GraphicElement::UpperTol, 17},
    {&DrawFlags::UT, GraphicElement::LowerTol, 18},
    {&DrawFlags::ActDiam, GraphicElement::ActDiam, 20},
    {&DrawFlags::MaxDiam, GraphicElement::MaxDiam, 21},
    {&DrawFlags::MinDiam, GraphicElement::MinDiam, 22},
    {&DrawFlags::NomDiam, GraphicElement::NomDiam, 16},
};

// Width of a label in 0.1 mm, generously: Arial's characters average about
// half an em, capitals and wide letters more.
float TextWidth(const std::string& text, int32_t size)
{
    return static_cast<float>(common::CharacterCount(text)) * static_cast<float>(size) * 3.528f * 0.6f;
}

struct Row {
    float length;      // of the line sample or the bar
    std::string label; // drawn where the sample ends (the bar's 0.4 mm after it)
    const LegendRow* entry = nullptr; // nullptr: the scale bar
};

struct Box {
    float left, top, right, bottom;
};

bool Overlaps(const Box& b, const DrawnPart& part)
{
    const float gap = 10.0f; // 1 mm clear of every line
    const float nearX = std::clamp(part.x, b.left, b.right) - part.x;
    const float nearY = std::clamp(part.y, b.top, b.bottom) - part.y;
    if (std::hypot(nearX, nearY) < part.radius + gap)
        return true;
    const bool acrossX = b.left - gap < part.x + part.axisHalfX && b.right + gap > part.x - part.axisHalfX;
    const bool acrossY = b.top - gap < part.y + part.axisHalfY && b.bottom + gap > part.y - part.axisHalfY;
    return (part.axisHalfX > 0 && acrossX && b.top - gap < part.y && b.bottom + gap > part.y) ||
           (part.axisHalfY > 0 && acrossY && b.left - gap < part.x && b.right + gap > part.x);
}

void Draw(GraphicSurface& canvas, const ReportContext& context, float s, float viewCentreX, int32_t above,
          const DrawnPart* part)
{
    const auto& m = context.Measurement;
    // Before an evaluation the legend is laid out as for a diameter of 0.
    const float actDiam = measurement::IsComputed(m.Results.ActDiam) ? m.Results.ActDiam : 0.0f;
    const int32_t size = canvas.FrameWidth() / 1400;
    const float B = actDiam < 50.0f ? 10.0f * s : 100.0f * s;
    const std::string label = actDiam < 50.0f ? "1 mm" : "10 mm";
    const auto pitch = numtext::CInt(actDiam / 25.0f);
    if (!pitch)
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    const int16_t n = std::max<int16_t>(*pitch, 2);
    // The pitch in 0.1 mm was 16-bit: beyond it the legend ends.
    if (10 * n > INT16_MAX)
        throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
    // A row is at least one line of its text high, so labels never run into
    // each other however small the diameter (a text reaches 2 size above its
    // line and about as far below).
    const float rowPitch = std::max(10.0f * n, RowTextHeight * static_cast<float>(size));
    const float q = std::clamp(m.Settings.NomDiam / 10.0f, 5.0f, 10.0f);
    const float xs = 10.0f * s * viewCentreX > 0.0f ? 10.0f * s * viewCentreX : 0.0f;
    const float width = static_cast<float>(canvas.FrameWidth()) / 10.0f;
    const float height = static_cast<float>(canvas.FrameHeight()) / 10.0f;

    std::vector<Row> rows{{B, label, nullptr}};
    const DrawFlags& flags = context.Graphic.Flags;
    for (const LegendRow& row : kRows) {
        // Results not computed for this measurement are not drawn, so they get no row.
        if ((flags.*row.flag) && IsElementComputed(m.Results, row.element))
            rows.push_back({10.0f * q, common::GetGraphicOptionText(row.textId), &row});
    }
    auto rowRight = [&](const Row& r) {
        return r.length + (r.entry ? 0.0f : 4.0f) + TextWidth(r.label, size);
    };
    float columnWidth = 0;
    for (const Row& r : rows)
        columnWidth = std::max(columnWidth, rowRight(r));
    const float textHeight = 1.2f * 3.528f * static_cast<float>(size);

    // The corners the column may take, in this order: the lower-left one
    // 1 mm above the bottom edge or above the axis symbol, the lower-right
    // one, then the upper ones 1 mm below the top edge. A slot is the place
    // of one row; upper corners count their slots downwards.
    struct Corner {
        float x;
        float first; // y of the first slot
        float step;  // to the next slot
    };
    const float lowLeft = std::min(height - 10.0f, static_cast<float>(above) - 10.0f) - rowPitch;
    const float highest = 10.0f + 2.0f * size;
    const Corner corners[] = {
        {xs, lowLeft, -rowPitch},
        {width - 10.0f - columnWidth, height - 10.0f - rowPitch, -rowPitch},
        {xs, highest, rowPitch},
        {width - 10.0f - columnWidth, highest, rowPitch},
    };
    // A slot is free when a row of the column's width there stays on the
    // paper and clear of the drawn part.
    auto freeSlot = [&](const Corner& c, float y) {
        const Box box{c.x, y - 2.0f * size, c.x + columnWidth,
                      std::max(y + static_cast<float>(size), y - 2.0f * size + textHeight)};
        const bool off = box.left < 0.0f || box.top < 0.0f || box.right > width || box.bottom > height;
        return !off && !Overlaps(box, *part);
    };
    // Each row's y. Without a drawn part to avoid, the one column of the
    // lower-left corner; otherwise the rows in their order fill the free
    // slots of the corners one after the other, the lowest row of a corner
    // in its lowest slot, and what finds no place continues the first column.
    std::vector<std::pair<float, float>> places; // x, y per row
    std::size_t firstColumn = 0;                  // rows in the lower-left corner
    if (part) {
        for (const Corner& c : corners) {
            std::size_t free = 0;
            while (places.size() + free < rows.size() && freeSlot(c, c.first + c.step * static_cast<float>(free)))
                ++free;
            for (std::size_t k = 0; k < free; ++k) {
                // Upper corners: the earliest row takes the lowest of their slots.
                const float slot = c.step < 0 ? static_cast<float>(k) : static_cast<float>(free - 1 - k);
                places.emplace_back(c.x, c.first + c.step * slot);
            }
            if (&c == &corners[0])
                firstColumn = free;
        }
    }
    while (places.size() < rows.size())
        places.emplace_back(xs, lowLeft - rowPitch * static_cast<float>(firstColumn++));

    // The scale bar is the lowest row of the column, at its left edge: in the
    // middle of the graphic it ran into the centre axes.
    float x = places[0].first;
    float y = places[0].second;
    Check(canvas.L_Line(Whole(x), Whole(y), Whole(x + B), Whole(y), 1, 0, 0), canvas);
    canvas.TextColor(0);
    std::string font = "ARIAL";
    Check(canvas.SetText(label, Whole(x + B + 4), Whole(y - 2.0f * size), 0, size, font, 0, 400, 0), canvas);
    for (const float tick : {x, x + B})
        Check(canvas.L_Line(Whole(tick), Whole(y + size), Whole(tick), Whole(y - size), 1, 0, 0), canvas);

    for (std::size_t i = 1; i < rows.size(); ++i) {
        const LegendRow& row = *rows[i].entry;
        x = places[i].first;
        y = places[i].second;
        const LineLook look = LookOf(context.Settings, row.element);
        Check(canvas.L_Line(Whole(x), Whole(y), Whole(x + 10.0f * q), Whole(y), 1, look.colour, look.style), canvas);
        canvas.TextColor(0);
        font = "ARIAL";
        Check(canvas.SetText(rows[i].label, Whole(x + 10.0f * q), Whole(y - 2.0f * size), 0, size, font, 0, 400, 0),
              canvas);
    }
}

} // namespace

void DrawLegendEMF(GraphicSurface& canvas, const ReportContext& context, float s, float viewCentreX, int32_t above,
                   const DrawnPart* part)
{
    try {
        Draw(canvas, context, s, viewCentreX, above, part);
    } catch (const GraphicFailure&) {
        // The legend ends quietly; the graphic goes on.
    }
}

} // namespace report
