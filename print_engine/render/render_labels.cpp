// Labels in the target's font, rotated labels in a font of their own.
#include "print_engine/render/RenderPage.h"
#include "print_engine/render/gdi_guard.h"
#include "print_engine/render/render_frame.h"

#include "platform/gdi/device_context.h"

#include <optional>
#include <string>

namespace print_engine::render {

namespace {

// Repeated objects only: "&[Page]" (exact case) becomes the page number.
std::string withPageNumber(std::string text, int16_t page)
{
    static const std::string placeholder = "&[Page]";
    const std::string number = std::to_string(page);
    // Searching again from just past the inserted digits means a replacement's own text is never
    // rescanned. With page 12, "&[Page] of &[Page]" becomes "12 of 12" after two passes, and a
    // negative page puts its minus sign in too.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size()))
        text.replace(at, placeholder.size(), number);
    return text;
}

// Align goes in unchanged as the DrawText flag bits. DT_WORDBREAK is added only for repeated
// objects that have WordWrap set.
uint32_t textFlags(const Frame& frame, int32_t align, bool wordWrap)
{
    // Pagination has already added the word break to page objects.
    uint32_t flags = uint32_t(align);
    if (frame.repeated && wordWrap)
        flags |= gdi::DT_WORDBREAK;
    return flags;
}

// A label's corners after Frame::x and Frame::y, with cs the cell spacing times zoom. cs is the
// inset of the text rectangle on all four sides.
struct Box {
    float x1, y1, x2, y2, cs;
};

template <class Label>
Box labelBox(const Frame& frame, const Label& label)
{
    // Repeated labels take their x from leftEdge instead of offX, while y always adds offY. At
    // zoom 2 with offX 5, a page label at Left 10 lands at 25.
    return {frame.x(label.Left), frame.y(label.Top), frame.x(label.Right), frame.y(label.Bottom),
            label.CellSpacing * frame.zoom};
}

template <class Label>
Result<> drawFrame(const Frame& frame, const Label& label, const Box& box, int16_t width)
{
    DrawTarget& t = frame.target;
    // Page objects force a solid pen, while repeated objects keep whatever DrawStyle the target
    // already has. The frame is filled with the label's FillColor and FillStyle and outlined in
    // BorderColor.
    if (!frame.repeated)
        t.DrawStyle = gdi::PS_SOLID;
    t.DrawWidth = width;
    t.FillColor = label.FillColor;
    t.FillStyle = label.FillStyle;
    return t.Line(box.x1, box.y1, box.x2, box.y2, label.BorderColor, DrawTarget::LineMode::Box);
}

using RotatedFont = GdiObjectGuard<gdi::HFONT>;

Result<gdi::LOGFONT> rotatedFontSpec(const Frame& frame, const clsLumo_LabelExAttributes& label)
{
    // The face name field holds 31 characters and its terminating zero.
    if (gdi::toUtf16(label.FontName).size() > 31)
        return SubscriptOutOfRange("font name longer than 31 characters: " + label.FontName);
    gdi::LOGFONT spec;
    // Repeated labels treat CharHeight and CharWidth as points scaled by ptScale, and page labels
    // scale them by zoom only. The pixel count is rounded half to even.
    spec.height = frame.charPixels(label.CharHeight);
    spec.width = frame.charPixels(label.CharWidth);
    // Angle is passed through unconverted as the escapement, and orientation stays 0.
    spec.escapement = label.Angle;
    spec.orientation = 0;
    spec.weight = label.CharWeight;
    spec.italic = label.FontItalic;
    spec.underline = label.FontUnderline;
    spec.strikeOut = label.FontStrikeOut;
    spec.charSet = gdi::DEFAULT_CHARSET;
    spec.faceName = label.FontName;
    return spec;
}

} // namespace

gdi::RECT textRect(const DrawTarget& target, float x1, float y1, float x2, float y2, float inset)
{
    // The inset is applied in target millimetres before scaling. With x1 10, x2 50 and inset 2,
    // the pixels come from ScaleX(12) and ScaleX(48).
    return {roundEven(target.ScaleX(x1 + inset)), roundEven(target.ScaleY(y1 + inset)),
            roundEven(target.ScaleX(x2 - inset)), roundEven(target.ScaleY(y2 - inset))};
}

void drawBoxText(DrawTarget& target, const std::string& text, float x1, float y1, float x2, float y2, float inset,
                 uint32_t flags)
{
    const gdi::RECT r = textRect(target, x1, y1, x2, y2, inset);
    DrawTextRect(target.hDC(), text, r.left, r.top, r.right, r.bottom, flags);
}

Result<> drawLabel(const Frame& frame, const clsLumo_LabelAttributes& label)
{
    DrawTarget& t = frame.target;
    const TextStyle style{label.FontName,      label.FontSize,       label.FontBold, label.FontItalic,
                          label.FontUnderline, label.FontStrikethru, label.ForeColor};
    // Repeated labels set font and colour before their frame, page labels only after it. Either
    // way the caption below is drawn in this style.
    if (frame.repeated)
        style.apply(t, frame.zoom);
    const Box box = labelBox(frame, label);
    // For repeated labels BorderWidth counts tenths of a millimetre: 5 with mmScale 3.78 gives
    // ceil(1.89) = 2 pixels. Page labels multiply it by zoom alone.
    const int16_t width = frame.penWidth(label.BorderWidth);
    // A repeated frame needs a visible width; a page frame a BorderWidth.
    if (frame.repeated ? width > 0 : label.BorderWidth > 0)
        if (Result<> framed = drawFrame(frame, label, box, width); !framed)
            return framed;
    if (!frame.repeated)
        style.apply(t, frame.zoom);
    // Only repeated labels get the page-number substitution; a page label's caption is drawn as
    // stored.
    const std::string text = frame.repeated ? withPageNumber(label.Caption, frame.page) : label.Caption;
    drawBoxText(t, text, box.x1, box.y1, box.x2, box.y2, box.cs, textFlags(frame, label.Align, label.WordWrap));
    return {};
}

Result<> drawLabelEx(const Frame& frame, const clsLumo_LabelExAttributes& label)
{
    DrawTarget& t = frame.target;
    if (frame.repeated)
        t.ForeColor = label.ForeColor;
    const Box box = labelBox(frame, label);
    // A face name too long for the font spec ends the label before anything is drawn. Only a
    // repeated label's ForeColor has been set by then.
    const Result<gdi::LOGFONT> spec = rotatedFontSpec(frame, label);
    if (!spec)
        return spec.error();
    const int16_t width = frame.penWidth(label.BorderWidth);
    std::optional<RotatedFont> font;
    if (frame.repeated)
        font.emplace(t.hDC(), t.hDC().CreateFontIndirect(*spec));
    if (frame.repeated ? width > 0 : label.BorderWidth > 0)
        if (Result<> framed = drawFrame(frame, label, box, width); !framed)
            return framed;
    if (!frame.repeated) {
        font.emplace(t.hDC(), t.hDC().CreateFontIndirect(*spec));
        t.ForeColor = label.ForeColor;
    }
    // The target's font and colour first; then the rotated font over it.
    gdi::DeviceContext& dc = t.hDC();
    // Selecting records the font that was current. On return the guard selects that font back and
    // deletes the rotated one, so the target's own font is in place afterwards. An early return
    // from the frame only deletes it.
    font->select();
    const std::string text = frame.repeated ? withPageNumber(label.Caption, frame.page) : label.Caption;
    const gdi::RECT r = textRect(t, box.x1, box.y1, box.x2, box.y2, box.cs);
    // The text goes straight to the device context so it uses the rotated font just selected, not
    // the target's font settings.
    DrawTextRect(dc, text, r.left, r.top, r.right, r.bottom, textFlags(frame, label.Align, label.WordWrap));
    return {};
}

} // namespace print_engine::render
