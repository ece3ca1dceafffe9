/*
 * Moves the layout editor's selection rectangle between a control's twips, its container and the
 * screen, with every edge kept as a checked 32-bit value. Sums and differences go through 64-bit
 * helpers, and rounding goes through Whole; a result outside 32 bits raises EditorError with the
 * overflow text. SetRectToCtrl reads a control into the rectangle, and TwipsToScreen and
 * ScreenToTwips carry it to screen pixels and back. SetCtrlToRect normalises and clamps the
 * rectangle, then writes it back through MoveControl.
 */
#include "templates/clsRect.h"

#include "platform/units.h"

#include <cmath>
#include <limits>
#include <utility>

namespace templates {
namespace {

// The value is widened to 64 bits before the range check, so two 32-bit edges cannot wrap. For
// example, 2147483647 + 1 gives 2147483648, which is refused.
std::int32_t Checked(std::int64_t v)
{
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw EditorError(kOverflowText);
    return static_cast<std::int32_t>(v);
}

std::int32_t Sum(std::int32_t a, std::int32_t b) { return Checked(std::int64_t{a} + b); }
std::int32_t Difference(std::int32_t a, std::int32_t b) { return Checked(std::int64_t{a} - b); }

} // namespace

void MoveControl(IEditorControl& c, float left, float top, float width, float height)
{
    // A control's false answer (a negative size) is turned into an exception, so the editor's
    // handlers see it the same way as an overflow.
    if (!c.Move(left, top, width, height))
        throw EditorError(kInvalidPropertyText);
}

bool PlainControl::Move(float left, float top, float width, float height)
{
    if (width < 0 || height < 0)
        return false;
    SetRect(left, top, width, height);
    return true;
}

std::int32_t Whole(double v)
{
    // An empty result means the rounded value does not fit in 32 bits.
    const auto r = platform::units::CheckedRound(v);
    if (!r)
        throw EditorError(kOverflowText);
    return *r;
}

std::int32_t clsRect::Width() const { return Difference(m_right, m_left); }
std::int32_t clsRect::Height() const { return Difference(m_bottom, m_top); }
void clsRect::SetWidth(std::int32_t w) { m_right = Sum(m_left, w); }
void clsRect::SetHeight(std::int32_t h) { m_bottom = Sum(m_top, h); }

void clsRect::SetRectToCtrl(const IEditorControl& c, bool useContainer, const IEditorControl* container,
                            float offsetTop, float offsetLeft)
{
    // The edges are summed in double and rounded once each at the end. For example, left 100.4
    // plus offsetLeft 0.4 gives 100.8, which becomes 101.
    double x = double(c.Left()) + offsetLeft;
    double y = double(c.Top()) + offsetTop;
    if (useContainer && container) {
        x += container->Left();
        y += container->Top();
    }
    m_left = Whole(x);
    m_top = Whole(y);
    // Right and bottom come from the unrounded origin plus the size, so each edge is rounded on
    // its own.
    m_right = Whole(x + c.Width());
    m_bottom = Whole(y + c.Height());
}

void clsRect::SetCtrlToRect(IEditorControl& c, float containerWidth, float containerHeight)
{
    NormalizeRect();
    // The size after normalising: taken before, a rectangle dragged past its
    // opposite edge would be pushed by a negative size.
    const std::int32_t w = Width();
    const std::int32_t h = Height();
    // A rectangle past the left or top edge is shifted, not shrunk: left -30 and right 200 become
    // left 0 and right 230.
    if (m_left < 0) {
        m_right = Difference(m_right, m_left);
        m_left = 0;
    }
    if (m_top < 0) {
        m_bottom = Difference(m_bottom, m_top);
        m_top = 0;
    }
    // A rectangle past the far edge is pinned to it with its size kept. For example, left 900 and
    // width 200 in a container 1000 wide give right 1000 and left 800.
    if (static_cast<float>(Sum(m_left, w)) > containerWidth) {
        m_right = Whole(containerWidth);
        m_left = Whole(double(containerWidth) - w);
    }
    if (static_cast<float>(Sum(m_top, h)) > containerHeight) {
        m_bottom = Whole(containerHeight);
        m_top = Whole(double(containerHeight) - h);
    }
    // The control is moved only after all clamping. If it refuses, EditorError is raised after the
    // rectangle has already changed.
    MoveControl(c, static_cast<float>(m_left), static_cast<float>(m_top), static_cast<float>(Width()),
                static_cast<float>(Height()));
}

void clsRect::TwipsToScreen(const IEditorControl& c)
{
    // Twips are first scaled to client pixels and rounded, then mapped to the screen. At 15 twips
    // per pixel, with a PlainControl whose clientOrigin is (100, 50), left 300 gives x = 20 + 100
    // = 120.
    const ScreenPoint p = c.ClientToScreen({Whole(m_left / double(TwipsPerPixelX)), Whole(m_top / double(TwipsPerPixelY))});
    const ScreenPoint q =
        c.ClientToScreen({Whole(m_right / double(TwipsPerPixelX)), Whole(m_bottom / double(TwipsPerPixelY))});
    m_left = p.x;
    m_top = p.y;
    m_right = q.x;
    m_bottom = q.y;
}

void clsRect::ScreenToTwips(const IEditorControl& c, bool useContainer, const IEditorControl* container,
                            float offsetTop, float offsetLeft)
{
    // Each corner is converted the reverse way: the container's position and the offsets (in
    // pixels) are subtracted, then the window's client origin, and the result is scaled back to
    // twips.
    auto convert = [&](std::int32_t x, std::int32_t y) {
        ScreenPoint p{x, y};
        if (useContainer) {
            // A missing container counts as position 0, but the offsets are still subtracted.
            const double kl = container ? container->Left() : 0;
            const double kt = container ? container->Top() : 0;
            p = {Whole(x - kl / TwipsPerPixelX - offsetLeft / double(TwipsPerPixelX)),
                 Whole(y - kt / TwipsPerPixelY - offsetTop / double(TwipsPerPixelY))};
        }
        p = c.ScreenToClient(p);
        return ScreenPoint{Whole(double(p.x) * TwipsPerPixelX), Whole(double(p.y) * TwipsPerPixelY)};
    };
    const ScreenPoint p = convert(m_left, m_top);
    const ScreenPoint q = convert(m_right, m_bottom);
    m_left = p.x;
    m_top = p.y;
    m_right = q.x;
    m_bottom = q.y;
}

void clsRect::NormalizeRect()
{
    // Each pair is swapped on its own: left 200 with right 100 becomes left 100 with right 200.
    if (m_left > m_right)
        std::swap(m_left, m_right);
    if (m_top > m_bottom)
        std::swap(m_top, m_bottom);
}

bool clsRect::PtInRect(double x, double y) const
{
    return m_left <= x && x < m_right && m_top <= y && y < m_bottom;
}

} // namespace templates
