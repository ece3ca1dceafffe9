/*
 * Manages the user's free texts on the circle graphic: adding, deleting and hit-testing entries of
 * a GraphicTextList by index from 1, converting stored positions into the shifted view, and
 * dragging one text. A drag runs Start, then any Moves or Reframes, then End, which writes the
 * scaled mouse travel back into the text. Also fills and searches the font size list.
 */
#include "report/graphic_texts.h"

#include "common/number_text.h"

namespace report {

using measurement::GraphicText;
using measurement::GraphicTextList;

int32_t AddGraphicText(GraphicTextList& texts, float viewFactor, TextShift shift)
{
    GraphicText text;
    // 0 - v: an unmoved view stores 0, never -0.
    text.X = 0.0f - shift.x;
    text.Y = 0.0f - shift.y;
    // Count rises here and falls in DeleteGraphicText, while slots are never removed, so it counts
    // live texts.
    const int32_t index = texts.UBound() + 1;
    text.Text = "Ihre Eingabe " + std::to_string(index);
    text.FontName = "Arial";
    // Eight times the view factor, through CInt; e.g. factor 1.5 gives "12", and a failed
    // conversion gives "0".
    text.FontSize = std::to_string(numtext::CInt(double(viewFactor) * 8).value_or(0));
    texts.Texts.push_back(std::move(text));
    ++texts.Count;
    return index;
}

bool IsLiveGraphicText(const GraphicTextList& texts, int32_t index)
{
    return index >= 1 && index <= texts.UBound() && !texts.Texts[size_t(index)].Text.empty();
}

bool DeleteGraphicText(GraphicTextList& texts, int32_t index)
{
    if (!IsLiveGraphicText(texts, index))
        return false;
    // Only the text is emptied, so later indices keep pointing at their texts; an empty text
    // counts as deleted.
    texts.Texts[size_t(index)].Text.clear();
    --texts.Count;
    return true;
}

TextShift GraphicTextShift(float viewCentreX, float viewCentreY, float scale)
{
    // Example: view centre (2, 3) at scale 10 gives the shift (20, −30).
    return {viewCentreX * scale, -(viewCentreY * scale)};
}

MmRect GraphicTextBox(const GraphicText& text, TextExtent extent, TextShift shift)
{
    return {text.X + shift.x, text.Y + shift.y, extent.width / kTextPixelsPerMm, extent.height / kTextPixelsPerMm};
}

int32_t HitGraphicText(const GraphicTextList& texts, float xs, float ys, TextShift shift,
                       const MeasureGraphicText& measure)
{
    for (int32_t i = 1; i <= texts.UBound(); ++i) {
        const GraphicText& text = texts.Texts[size_t(i)];
        // A deleted text gets a zero extent, so its box has no area and the strict test below
        // never hits it.
        const TextExtent extent = text.Text.empty() ? TextExtent{} : measure(text);
        const MmRect box = GraphicTextBox(text, extent, shift);
        // A point on an edge misses; where boxes overlap, the lowest index wins.
        if (box.left < xs && xs < box.left + box.width && box.top < ys && ys < box.top + box.height)
            return i;
    }
    return 0;
}

MmRect GraphicTextDrag::Start(int32_t index, const GraphicText& text, TextExtent extent, float x, float y,
                              float viewFactor, TextShift shift)
{
    m_index = index;
    // The box is kept unshifted because Place adds the current shift each time, so Reframe can
    // change it during the drag.
    m_box = GraphicTextBox(text, extent, {});
    m_factor = viewFactor;
    m_shift = shift;
    m_startX = m_lastX = x;
    m_startY = m_lastY = y;
    m_active = true;
    return Place();
}

MmRect GraphicTextDrag::Move(float x, float y)
{
    m_lastX = x;
    m_lastY = y;
    return Place();
}

MmRect GraphicTextDrag::Reframe(float viewFactor, TextShift shift)
{
    m_factor = viewFactor;
    m_shift = shift;
    return Place();
}

// Where the text is drawn in the current view, moved by what the mouse moved.
MmRect GraphicTextDrag::Place()
{
    // Example: box left 10, shift 5, factor 2, mouse moved 3 gives (10 + 5) / 2 + 3 = 10.5.
    m_frame = {(m_box.left + m_shift.x) / m_factor + (m_lastX - m_startX),
               (m_box.top + m_shift.y) / m_factor + (m_lastY - m_startY), m_box.width / m_factor,
               m_box.height / m_factor};
    return m_frame;
}

void GraphicTextDrag::End(GraphicText& text)
{
    m_active = false;
    // Adding 0 keeps a text the mouse did not move exactly where it was.
    text.X += m_factor * (m_lastX - m_startX);
    text.Y += m_factor * (m_lastY - m_startY);
}

std::vector<std::string> FontSizeItems(char decimal)
{
    std::vector<std::string> items;
    // 20.0 down to 2.0 in halves, all exact in float, so the loop reaches 2.0 exactly: 37 items.
    for (float s = 20.0f; s >= 2.0f; s -= 0.5f)
        items.push_back(numtext::Format(s, "0.0", decimal, ' '));
    return items;
}

int FontSizeItemIndex(const std::string& fontSize, char decimal)
{
    const std::optional<float> size = numtext::ToSingle(fontSize, decimal);
    if (!size)
        return 0;
    int index = 0;
    // The exact comparison works because the list holds exact halves; a size off the list, or text
    // that does not parse, gives item 0.
    for (float s = 20.0f; s >= 2.0f; s -= 0.5f, ++index)
        if (s == *size)
            return index;
    return 0;
}

} // namespace report
