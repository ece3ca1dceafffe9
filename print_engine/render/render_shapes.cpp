// Lines, point sets, rectangles and pictures.
#include "print_engine/render/render_frame.h"

#include "platform/emf/player/picture.h"

namespace print_engine::render {

namespace {

// Pen widths below one pixel (a width set to 0 after Add) draw no outline:
// the target leaves lines and dots out and still fills boxes.
void usePen(const Frame& frame, int16_t width)
{
    // Page objects get a solid pen; repeated objects keep the target's current DrawStyle. The
    // width goes through Frame::penWidth, so the same number means tenths of a millimetre for
    // repeated objects and zoomed units for page objects.
    if (!frame.repeated)
        frame.target.DrawStyle = gdi::PS_SOLID;
    frame.target.DrawWidth = frame.penWidth(width);
}

// The picture's own size in millimetres when the record leaves it missing.
float imageLength(const ImageSize& size, int ownHimetric)
{
    // The picture's own size is in hundredths of a millimetre, so 3000 becomes 30 mm.
    if (size.IsMissing())
        return float(int32_t(ownHimetric)) / 100;
    return size.Value();
}

} // namespace

Result<> drawLine(const Frame& frame, const clsLumo_LineAttributes& line)
{
    usePen(frame, line.Size);
    return frame.target.Line(frame.x(line.X1), frame.y(line.Y1), frame.x(line.X2), frame.y(line.Y2), line.Color);
}

Result<> drawRectangle(const Frame& frame, const clsLumo_RectangleAttributes& rectangle)
{
    usePen(frame, rectangle.BorderWidth);
    frame.target.FillStyle = rectangle.FillStyle;
    frame.target.FillColor = rectangle.FillColor;
    return frame.target.Line(frame.x(rectangle.Left), frame.y(rectangle.Top), frame.x(rectangle.Right),
                             frame.y(rectangle.Bottom), rectangle.BorderColor, DrawTarget::LineMode::Box);
}

Result<> drawPoints(const Frame& frame, const clsLumo_PointAttributes& points)
{
    usePen(frame, points.Size);
    const PointArray& array = points.PointArray;
    // An array with no dimensions is an error before any point is set.
    if (!array.HasDimensions())
        return SubscriptOutOfRange("point array without dimensions");
    // Columns are read from index 1 up to UBound(2). If either coordinate of any column is
    // missing, drawing stops with an error, and the points before it stay drawn.
    const int32_t count = array.UBound(2);
    for (int32_t k = 1; k <= count; ++k) {
        const float* x = array.At(1, k);
        const float* y = array.At(2, k);
        if (!x || !y)
            return SubscriptOutOfRange("point array element (1 to 2, " + std::to_string(k) + ")");
        frame.target.PSet(frame.x(*x), frame.y(*y), points.Color);
    }
    return {};
}

Result<> drawImage(const Frame& frame, const clsLumo_ImageAttributes& image)
{
    const platform::emf::Picture* picture = image.Image.get();
    // A null picture and an Empty one both end the record with an error.
    if (!picture || picture->kind == platform::emf::Picture::Empty)
        return ObjectNotSet("image record without a picture");
    const float height = imageLength(image.Height, picture->heightHimetric);
    const float width = imageLength(image.Width, picture->widthHimetric);
    // Width and height are multiplied by zoom only, while the corner also gets the frame's offset.
    return frame.target.PaintPicture(picture, frame.x(image.Left), frame.y(image.Top), width * frame.zoom,
                                     height * frame.zoom);
}

} // namespace print_engine::render
