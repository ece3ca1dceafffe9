#pragma once
// The layout editor's rectangle: the selection's edges in twips of some
// container or in screen pixels, and the conversions between them. It works
// on any control of the editor through IEditorControl.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace templates {

// A run-time error inside the layout editor (an overflow, a refused size).
// The editor's handlers catch it; it never leaves the editor.
class EditorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the two errors the editor meets.
inline constexpr const char* kOverflowText = "Überlauf";
inline constexpr const char* kInvalidPropertyText = "Unzulässiger Eigenschaftswert";

struct ScreenPoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// What the editor needs of a band, an element or a container: its
// rectangle in twips relative to its container, and the mapping between
// the owning window's client area and the screen (pixels).
class IEditorControl {
public:
    virtual ~IEditorControl() = default;
    // The collection's name ("lblLabelDetail") or the band's ("picHead").
    virtual const std::string& Name() const = 0;
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // All four at once. A negative width or height is refused: false, and
    // the control keeps its values.
    virtual bool Move(float left, float top, float width, float height) = 0;
    virtual ScreenPoint ClientToScreen(ScreenPoint p) const = 0;
    virtual ScreenPoint ScreenToClient(ScreenPoint p) const = 0;
    virtual std::string Tag() const { return {}; }
};

// Move that raises the editor's error when the control refuses.
void MoveControl(IEditorControl& c, float left, float top, float width, float height);

// A named control that keeps its rectangle in Singles.
class SingleRectControl : public IEditorControl {
public:
    const std::string& Name() const override { return m_name; }
    float Left() const override { return m_left; }
    float Top() const override { return m_top; }
    float Width() const override { return m_width; }
    float Height() const override { return m_height; }

protected:
    SingleRectControl(std::string name, float left, float top, float width, float height)
        : m_name(std::move(name)), m_left(left), m_top(top), m_width(width), m_height(height) {}
    void SetRect(float left, float top, float width, float height)
    {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }

private:
    std::string m_name;
    float m_left, m_top, m_width, m_height;
};

// A control that is only a rectangle: the page container, the bands, and
// the tests' fake controls. The client area starts at `clientOrigin` on
// the screen.
class PlainControl : public SingleRectControl {
public:
    PlainControl(std::string name = {}, float left = 0, float top = 0, float width = 0, float height = 0)
        : SingleRectControl(std::move(name), left, top, width, height) {}

    bool Move(float left, float top, float width, float height) override;
    ScreenPoint ClientToScreen(ScreenPoint p) const override { return {p.x + clientOrigin.x, p.y + clientOrigin.y}; }
    ScreenPoint ScreenToClient(ScreenPoint p) const override { return {p.x - clientOrigin.x, p.y - clientOrigin.y}; }
    std::string Tag() const override { return tag; }

    ScreenPoint clientOrigin;
    std::string tag;
};

// v rounded to the nearest whole number, halves to the even neighbour, as
// a 32-bit value; outside that range the editor's overflow error.
std::int32_t Whole(double v);

class clsRect {
public:
    std::int32_t Left() const { return m_left; }
    std::int32_t Top() const { return m_top; }
    std::int32_t Right() const { return m_right; }
    std::int32_t Bottom() const { return m_bottom; }
    void SetLeft(std::int32_t v) { m_left = v; }
    void SetTop(std::int32_t v) { m_top = v; }
    void SetRight(std::int32_t v) { m_right = v; }
    void SetBottom(std::int32_t v) { m_bottom = v; }
    std::int32_t Width() const;
    std::int32_t Height() const;
    void SetWidth(std::int32_t w);
    void SetHeight(std::int32_t h);

    // The control's rectangle in twips, carried out of its container
    // (when `useContainer`) and shifted by the outer containers' offsets.
    void SetRectToCtrl(const IEditorControl& c, bool useContainer, const IEditorControl* container = nullptr,
                       float offsetTop = 0, float offsetLeft = 0);
    // Puts the edges in order, pushes the rectangle into a container of the
    // given size and moves the control to it.
    void SetCtrlToRect(IEditorControl& c, float containerWidth, float containerHeight);
    // Twips of the client area of the control's window to screen pixels.
    void TwipsToScreen(const IEditorControl& c);
    // Screen pixels back to twips, relative to the container when given.
    void ScreenToTwips(const IEditorControl& c, bool useContainer, const IEditorControl* container = nullptr,
                       float offsetTop = 0, float offsetLeft = 0);
    void NormalizeRect();
    // Left and top edges inside, right and bottom outside.
    bool PtInRect(double x, double y) const;

    float TwipsPerPixelX = 15;
    float TwipsPerPixelY = 15;

private:
    std::int32_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

} // namespace templates
