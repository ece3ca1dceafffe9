#include "report/graphic_texts.h"

#include "common/number_text.h"

namespace report {

using measurement::GraphicText;
using measurement::GraphicTextList;

int32_t AddGraphicText(GraphicTextList& texts, float viewFactor)
{
    GraphicText text;
    const int32_t index = texts.UBound() + 1;
    text.Text = "Ihre Eingabe " + std::to_string(index);
    text.FontName = "Arial";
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
    texts.Texts[size_t(index)].Text.clear();
    --texts.Count;
    return true;
}

TextShift GraphicTextShift(float viewCentreX, float viewCentreY, float scale)
{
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
        const TextExtent extent = text.Text.empty() ? TextExtent{} : measure(text);
        const MmRect box = GraphicTextBox(text, extent, shift);
        if (box.left < xs && xs < box.left + box.width && box.top < ys && ys < box.top + box.height)
            return i;
    }
    return 0;
}

MmRect GraphicTextDrag::Start(const GraphicText& text, TextExtent extent, float x, float y, float viewFactor,
                              TextShift shift)
{
    m_factor = viewFactor;
    m_shift = shift;
    m_offsetX = x - text.X / viewFactor;
    m_offsetY = y - text.Y / viewFactor;
    m_startX = m_lastX = x;
    m_startY = m_lastY = y;
    const MmRect box = GraphicTextBox(text, extent, shift);
    m_frame = {box.left / viewFactor, box.top / viewFactor, box.width / viewFactor, box.height / viewFactor};
    m_active = true;
    return m_frame;
}

MmRect GraphicTextDrag::Move(float x, float y)
{
    m_lastX = x;
    m_lastY = y;
    m_frame.left = (x - m_offsetX) + m_shift.x / m_factor;
    m_frame.top = (y - m_offsetY) + m_shift.y / m_factor;
    return m_frame;
}

void GraphicTextDrag::End(GraphicText& text)
{
    m_active = false;
    // Converted back, the frame's place differs from the text's in the last
    // bits: a text the mouse did not move keeps its position exactly.
    if (m_lastX == m_startX && m_lastY == m_startY)
        return;
    text.X = m_factor * m_frame.left - m_shift.x;
    text.Y = m_factor * m_frame.top - m_shift.y;
}

std::vector<std::string> FontSizeItems(char decimal)
{
    std::vector<std::string> items;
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
    for (float s = 20.0f; s >= 2.0f; s -= 0.5f, ++index)
        if (s == *size)
            return index;
    return 0;
}

} // namespace report
