#pragma once
// Sheetsmith's layout editor without its windows: insert mode, the Design
// and Lock modes, selection and resize handles, moving and resizing by
// dragging, keyboard editing and grid snapping. The window (EditorHost)
// passes the mouse and keys in and shows what the editor decides.
#include "platform/units.h"
#include "templates/TemplateDocument.h"
#include "templates/clsRect.h"
#include "templates/element_control.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace designer {

inline constexpr float kGridStep = static_cast<float>(platform::units::kTwipsPerMm); // twips, the editor's millimetre

// Mouse pointers of the bands and handles.
enum MousePointer : int { PointerDefault = 0, PointerCross = 2, PointerSizeNESW = 6, PointerSizeNS = 7,
                          PointerSizeNWSE = 8, PointerSizeWE = 9 };
// Mouse buttons and key modifiers as bits.
enum : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
// Key codes the editor knows.
enum : int { KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyDelete = 46 };

inline constexpr std::int32_t kHandleColour = 0x800000;
inline constexpr std::int32_t kLockedHandleColour = 0xC0;

// Aligns the control to the 1 mm grid, or, when a maximum is given and
// exceeded, pulls it back to that maximum at Left 0 (or Top 0) instead.
// Raises the editor's error when the control refuses a value.
void SnapTo(templates::IEditorControl& c, float maxWidth, float maxHeight);

// Two whole numbers joined by ", ".
std::string ReadoutText(std::int32_t a, std::int32_t b);

struct HandleState {
    float Left = 0, Top = 0, Width = 0, Height = 0; // twips in the band
    bool Visible = false;
    std::int32_t BackColor = kHandleColour;
    int MousePointer = PointerDefault;
    bool operator==(const HandleState&) const = default;
};

// What moved and resized elements are kept inside (twips).
struct EditorLimits {
    float MaxElementWidth = 0;
    float MaxHeightHead = 0;
    float MaxHeightFoot = 0;
    float MaxHeightDetail = 0;
    // The tallest head and foot band the page has room for beside the other
    // band, the detail band at its least (twips); nothing: no limit known.
    // A band handle stops below it where the detail band's elements need
    // their place (BandHeightLimit).
    std::optional<float> MaxBandHeightHead;
    std::optional<float> MaxBandHeightFoot;
    bool operator==(const EditorLimits&) const = default;
};

// The least the detail band keeps when head and foot are set: below it the
// page view cannot place the detail band at all.
inline constexpr double kMinDetailHeight = 0;

// The lowest bottom edge of the detail band's elements, in twips from the
// band's top; 0 without any. A detail band this high holds them all.
double DetailElementsBottom(const templates::TemplateDocument& doc);

// How tall the head or the foot band may become: `room` is what the page
// leaves it beside the other band with the detail band at its least; it
// grows only as far as the detail band between them still holds its
// elements (`detailBottom`). A band already taller than that keeps its
// height, within the room.
double BandHeightLimit(double room, double height, double detailBottom);

// What the menus and toolbar show for the two mode flags.
struct ModeUi {
    bool insertEnabled = true;     // toolbar buttons 8 to 12, the Insert menu
    bool lockEnabled = false;      // toolbar button 15, Mode item 1
    bool propertiesEnabled = false; // toolbar button 17, Edit item 0
    bool designChecked = false;    // button 14, Mode item 0
    bool lockChecked = false;      // button 15, Mode item 1
    bool operator==(const ModeUi&) const = default;
};
ModeUi ModeUiFor(bool designMode, bool lockMode);

// A rectangle in pixels of the main window (the drag frame) or twips of a
// band (rubber bands).
struct OverlayRect {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const OverlayRect&) const = default;
};

// Where the pointer is held during a drag.
enum class Confinement { None, Band, Window };

class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual void Log(const std::string&) {}
    virtual void SetLeftTop(const std::string&) {}
    virtual void SetWidthHeight(const std::string&) {}
    virtual void SetModified() {}
    // Toolbar button 8 shown pressed and its handler run: insert mode off.
    virtual void PressEndInsert() {}
    // The page view laid out again (it calls SetPageLayout back).
    virtual void FormResize() {}
    virtual void Message(const std::string&) {}
    virtual void SetBandPointers(int) {}
    virtual void ModeChanged() {}
    virtual void HandlesChanged(int /*collection*/) {}
    virtual void ElementAdded(templates::ElementControl&) {}
    virtual void ElementRemoving(templates::ElementControl&) {}
    virtual void ElementChanged(templates::ElementControl&) {}
    virtual void OverlayChanged() {}
    // The drag took or gave back the mouse (Captured()).
    virtual void CaptureChanged() {}
};

class LayoutEditor {
public:
    LayoutEditor(templates::TemplateDocument& doc, EditorHost& host);
    ~LayoutEditor();

    // ---- the page the host lays out (twips) ----------------------------------
    // picContainer in the window's client area, the bands in the page, and
    // where the client area starts in the window's pixels.
    void SetPageLayout(const OverlayRect& container, const std::array<OverlayRect, 3>& bands, templates::ScreenPoint clientOrigin);
    void SetScroll(float hValue, float vValue);
    void SetLimits(const EditorLimits& limits) { m_limits = limits; }
    const EditorLimits& Limits() const { return m_limits; }
    void SetTwipsPerPixel(float x, float y);
    float TwipsPerPixelX() const { return m_tppX; }
    float TwipsPerPixelY() const { return m_tppY; }

    // One control per template element: at the start, after New and Open.
    void Rebuild();
    const std::vector<std::unique_ptr<templates::ElementControl>>& Controls() const { return m_controls; }
    templates::ElementControl* Control(const templates::ElementRef& ref) const;
    templates::IEditorControl& BandControl(templates::BandId band) { return m_bands[static_cast<int>(band)]; }
    templates::IEditorControl& Container() { return m_container; }

    // ---- modes ----------------------------------------------------------------
    void mnuModeItem_Click(int index);
    bool DesignMode() const { return m_design; }
    bool LockMode() const { return m_lock; }

    // ---- insert ---------------------------------------------------------------
    void mnuInsertItem_Click(int index);
    void BandMouseDown(templates::BandId band, int button, int shift, float x, float y, templates::ScreenPoint pointer);
    void BandMouseMove(templates::BandId band, int buttons, float x, float y);
    void BandMouseUp(templates::BandId band, int button);
    // Rubber-band marks drawn on a band (twips of the band).
    const std::vector<OverlayRect>& RubberBands(templates::BandId band) const { return m_rubber[static_cast<int>(band)]; }

    // ---- selection and handles -------------------------------------------------
    void CreateHandles(int collection); // 0 head, 1 detail, 2 foot
    void PositionHandles(int code, bool show);
    void Deselect();
    const HandleState& Handle(int collection, int index) const { return m_handles[collection][index]; }
    templates::IEditorControl* SelectedControl() const { return m_selected; }
    const templates::clsRect* SelectionRect() const { return m_selectionRect ? &*m_selectionRect : nullptr; }
    int DragState() const { return m_dragState; }

    // ---- dragging --------------------------------------------------------------
    // `pointer`: the pointer in the window's pixels.
    void ElementMouseDown(templates::ElementControl& element, int button, int shift, templates::ScreenPoint pointer);
    void HandleMouseDown(int collection, int index, templates::ScreenPoint pointer);
    void Form_MouseMove(templates::ScreenPoint pointer);
    void Form_MouseUp(int button);
    // The window lost the mouse before the release: the drag is dropped.
    void CancelDrag();
    // The window holds the mouse (from the drag's start to its release).
    bool Captured() const { return m_confinement != Confinement::None; }
    Confinement PointerConfinement() const { return m_confinement; }
    templates::BandId ConfinementBand() const { return m_confinementBand; }
    // The drag frame in the window's pixels, while shown.
    std::optional<OverlayRect> DragFrame() const;

    // ---- keys --------------------------------------------------------------------
    void Form_KeyDown(int key, int shift);

private:
    void BeginDrag(templates::IEditorControl& c, bool useContainer, templates::IEditorControl* container, templates::ScreenPoint pointer);
    void DrawDragFrame();
    void DrawLine(templates::BandId band, float x1, float y1, float x2, float y2);
    void CreateElement(templates::BandId band, templates::ElementKind kind);
    templates::ElementControl& AddControl(const templates::ElementRef& ref);
    void RemoveSelected();
    void ReleaseDrag();
    void ApplyDrag(templates::IEditorControl& c, float containerWidth, float containerHeight);
    std::optional<float> BandLimit(const templates::IEditorControl& c) const;
    void StopAtBandLimit();
    // The edges the grabbed handle drags: left, top, right, bottom.
    std::array<bool, 4> HeldEdges() const;
    void StopAtContainerEdges();
    void SetConfinement(Confinement c);
    // The selection rectangle in page pixels, as the drag shows it.
    std::array<std::int32_t, 4> PixelRect() const;
    bool IsBand(const templates::IEditorControl& c) const;
    std::optional<templates::BandId> BandOfName(const std::string& name) const;
    void ShowElementReadouts(const templates::IEditorControl& c);

    templates::TemplateDocument& m_doc;
    EditorHost& m_host;
    float m_tppX = 15, m_tppY = 15;
    float m_hValue = 0, m_vValue = 0;
    templates::PlainControl m_container{"picContainer"};
    std::array<templates::PlainControl, 3> m_bands;
    std::vector<std::unique_ptr<templates::ElementControl>> m_controls;
    EditorLimits m_limits;

    bool m_design = false, m_lock = false;
    templates::IEditorControl* m_selected = nullptr;
    std::optional<templates::clsRect> m_selectionRect;
    int m_dragState = 0;
    int m_grabbedHandle = 0;
    templates::ScreenPoint m_grabOffset;
    std::array<float, 4> m_dragStart{};
    std::array<std::int32_t, 4> m_pressRect{}; // PixelRect() at the press
    std::optional<float> m_bandLimit; // of the head or foot band being resized
    // While resizing: the edges of what holds the selection (its band, or the
    // page for a band) in the same pixels as the drag frame.
    std::array<std::int32_t, 4> m_stopRect{};
    Confinement m_confinement = Confinement::None;
    templates::BandId m_confinementBand = templates::BandId::Detail;
    bool m_frameShown = false;
    OverlayRect m_frame;

    float m_insertStartX = 0, m_insertStartY = 0, m_insertLastX = 0, m_insertLastY = 0;
    std::array<std::vector<OverlayRect>, 3> m_rubber;

    std::array<std::array<HandleState, 8>, 3> m_handles{};
    std::array<int, 3> m_handleCount{1, 1, 1};
};

} // namespace designer
