/*
 * Draws one page of the global PrintJob on a DrawTarget: the repeated objects first, then that
 * page's own objects, then white boxes that cover the left margin and the strip from the right
 * margin outwards. A Frame carries zoom, offsets and unit scales to the render functions;
 * DrawRecord picks the function by record type and drawRecord skips null records. The first record
 * that fails stops the page, and its error is returned.
 */
#include "print_engine/render/RenderPage.h"

#include "print_engine/modLumo_Print.h"
#include "print_engine/render/render_frame.h"

#include "platform/gdi/draw_text.h"

#include <variant>

namespace print_engine {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

struct DrawRecord {
    const render::Frame& frame;
    Result<> operator()(const std::shared_ptr<clsLumo_LabelAttributes>& r) const { return render::drawLabel(frame, *r); }
    Result<> operator()(const std::shared_ptr<clsLumo_LabelExAttributes>& r) const
    {
        return render::drawLabelEx(frame, *r);
    }
    Result<> operator()(const std::shared_ptr<clsLumo_LineAttributes>& r) const { return render::drawLine(frame, *r); }
    Result<> operator()(const std::shared_ptr<clsLumo_PointAttributes>& r) const { return render::drawPoints(frame, *r); }
    Result<> operator()(const std::shared_ptr<clsLumo_RectangleAttributes>& r) const
    {
        return render::drawRectangle(frame, *r);
    }
    Result<> operator()(const std::shared_ptr<clsLumo_ImageAttributes>& r) const { return render::drawImage(frame, *r); }
    // Tables are page objects only; pagination has cut them to the page.
    Result<> operator()(const std::shared_ptr<clsLumo_TableAttributes>& r) const
    {
        // A table record in the repeated set draws nothing.
        if (frame.repeated)
            return {};
        return render::drawTable(frame, *r);
    }
};

template <class Variant>
Result<> drawRecord(const render::Frame& frame, const Variant& record)
{
    return std::visit(
        [&](const auto& pointer) -> Result<> {
            // An empty pointer in a record draws nothing and is not an error.
            if (!pointer)
                return {};
            return DrawRecord{frame}(pointer);
        },
        record);
}

} // namespace

void DrawTextRect(gdi::DeviceContext& hDC, const std::string& text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t flags)
{
    // The text is converted to UTF-16 for DrawText, inside the rectangle built from the four
    // edges.
    gdi::RECT rect{left, top, right, bottom};
    gdi::DrawText(hDC, gdi::toUtf16(text), rect, flags);
}

Result<> RenderPage(DrawTarget& Target, int16_t Page, float Zoom, int32_t XOffset, int32_t YOffset)
{
    if (!PrintJob)
        return ObjectNotSet("PrintJob");
    const clsLumo_Print& job = *PrintJob;

    render::Frame frame{Target};
    frame.page = Page;
    frame.zoom = Zoom;
    // Offsets are in unzoomed units: XOffset 10 at Zoom 2 moves everything by 20.
    frame.offX = Zoom * float(XOffset);
    frame.offY = Zoom * float(YOffset);
    frame.mmScale = job.PixelsPerMM() * Zoom;
    frame.ptScale = job.PixelsPerPoint() * Zoom;

    const float PW = job.PrintableWidth() * Zoom;
    const float PH = job.PrintableHeight() * Zoom;
    frame.leftEdge = job.LeftMargin() * Zoom + frame.offX;
    const float RM = job.RightMargin() * Zoom;

    // Records are drawn with a solid pen style; the margin boxes below switch it off.
    Target.DrawStyle = gdi::PS_SOLID;

    frame.repeated = true;
    const int16_t repeats = job.Repeats.Count();
    // Repeated objects are numbered from 1 to Count.
    for (int16_t index = 1; index <= repeats; ++index) {
        Result<RepeatedObject> item = job.Repeats.Item(index);
        if (!item)
            return item.error();
        if (Result<> drawn = drawRecord(frame, *item); !drawn)
            return drawn;
    }

    const std::vector<PageCollection>& pages = job.Pages();
    // Checked after the repeated objects are drawn, so with an out-of-range Page they are already
    // on the target when the error returns.
    if (Page < 1 || size_t(Page) > pages.size())
        return SubscriptOutOfRange("page " + std::to_string(Page) + " of " + std::to_string(pages.size()));
    frame.repeated = false;
    const PageCollection objects = pages[size_t(Page - 1)];
    for (const PageObject& object : objects)
        if (Result<> drawn = drawRecord(frame, object); !drawn)
            return drawn;

    // With PS_NULL the white boxes have no outline and grow by two pixels, and DrawStyle stays
    // PS_NULL after the page.
    Target.DrawStyle = gdi::PS_NULL;
    // Starting at -1 mm makes the box reach past the target's top-left corner.
    if (Result<> left = Target.Line(-1, -1, frame.leftEdge, frame.offY + PH, kWhite, DrawTarget::LineMode::BoxFilled);
        !left)
        return left;
    return Target.Line(frame.offX + PW - RM, -1, 2 * frame.offX + PW, frame.offY + PH, kWhite,
                       DrawTarget::LineMode::BoxFilled);
}

} // namespace print_engine
