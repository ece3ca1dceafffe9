/*
 * Edits a template's page: every element of the head, detail and foot bands is mirrored as an
 * ElementControl, and the user can draw new elements with a rubber band, select them, move or
 * resize them by mouse or arrow keys, and delete them. The host feeds in mouse events:
 * BandMouseDown/Move/Up for inserting, ElementMouseDown or HandleMouseDown to start a drag, and
 * Form_MouseMove and Form_MouseUp to follow and finish it. Every visible change goes back out
 * through EditorHost callbacks. A drag shares m_selected, m_selectionRect (pixels), m_dragStart
 * (twips), m_pressRect and m_dragState (0 idle, 1 move, 2 resize). Geometry is kept in twips and
 * snapped to the grid, while the drag frame works in screen pixels and is converted back on
 * release.
 */
#include "designer/layout_editor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace designer {

// The editor works on the template document's own types.
using namespace templates;
namespace {

// Alignment given to each of a new table's first three columns in CreateElement.
constexpr std::int16_t kRightCentre = 7; // the grid's right-centre alignment
// The highest element index CreateElement hands out, 32767, so an index always fits a signed
// 16-bit number.
constexpr int kMaxElementIndex = std::numeric_limits<std::int16_t>::max();

// Handle collection of a band code: 1 and 4 head, 2 detail, 3 and 5 foot.
int CollectionOfCode(int code) { return code == 1 || code == 4 ? 0 : code == 2 ? 1 : 2; }

// Band code of an element of the band, for PositionHandles.
int ElementCode(BandId band) { return band == BandId::Head ? 4 : band == BandId::Detail ? 2 : 5; }

bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The snapped value of one coordinate: the rest is taken of the whole
// value by the whole step (57), so the result lies on multiples of 57 or
// 0.3 below them.
float Snapped(float v)
{
    // Example: v = 130 gives rest 16, which is at most half a step, so the result is 114. v = 160
    // gives rest 46, so the result is 114 plus one kGridStep. A negative value has a negative rest
    // and moves up: -10 snaps to 0.
    const auto r = static_cast<std::int64_t>(Whole(v));
    const auto rest = static_cast<float>(r % 57);
    return rest <= kGridStep / 2 ? v - rest : v + kGridStep - rest;
}

// Whether the page can show the rubber band's element once snapped, so
// that it can be selected, moved and deleted: a box needs both extents, a
// line one of them.
bool ShowsOnce(ElementKind kind, float width, float height)
{
    try {
        const bool wide = Whole(Snapped(width)) != 0;
        const bool high = Whole(Snapped(height)) != 0;
        // Example: a drawing 300 wide and 20 high snaps to 285 by 0. It is kept as a line, but as
        // a box it is dropped.
        return kind == ElementKind::Line ? wide || high : wide && high;
    } catch (const EditorError&) {
        return true; // too large to snap: the creation reports it
    }
}

} // namespace

// An over-wide control is cut to maxWidth and put at the left edge, an over-tall one is cut to
// maxHeight and put at the top, and that call does nothing else. A limit of 0 turns its test off.
// Otherwise left, top, width and height are snapped one after another, and each MoveControl reads
// the values the previous one set.
void SnapTo(IEditorControl& c, float maxWidth, float maxHeight)
{
    if (maxWidth != 0 && c.Width() > maxWidth) {
        MoveControl(c, 0, c.Top(), maxWidth, c.Height());
        return;
    }
    if (maxHeight != 0 && c.Height() > maxHeight) {
        MoveControl(c, c.Left(), 0, c.Width(), maxHeight);
        return;
    }
    MoveControl(c, Snapped(c.Left()), c.Top(), c.Width(), c.Height());
    MoveControl(c, c.Left(), Snapped(c.Top()), c.Width(), c.Height());
    MoveControl(c, c.Left(), c.Top(), Snapped(c.Width()), c.Height());
    MoveControl(c, c.Left(), c.Top(), c.Width(), Snapped(c.Height()));
}

// Readout text such as "12, 5".
std::string ReadoutText(std::int32_t a, std::int32_t b) { return std::to_string(a) + ", " + std::to_string(b); }

// Lowest bottom edge, in twips, among the detail band's elements and detail tables. A negative
// height counts as 0, and an empty detail band gives 0.
double DetailElementsBottom(const TemplateDocument& doc)
{
    double bottom = 0;
    auto lowest = [&bottom](const auto& collection) {
        for (const auto& entry : collection)
            bottom = std::max(bottom, double(entry.second.Top) + std::max(0, entry.second.Height));
    };
    const Band& detail = doc.picDetail;
    lowest(detail.Text);
    lowest(detail.Label);
    lowest(detail.Graphic);
    lowest(detail.Line);
    lowest(doc.vsfTableDetail);
    return bottom;
}

// The holding height is room less the part of the detail content that reaches below
// kMinDetailHeight. The result is never below the band's current height and never above room.
// Example: room 3000 with a detail bottom 1500 beyond kMinDetailHeight gives holding 1500. A band
// 1000 high may then grow to 1500, while one already 2000 high keeps 2000.
double BandHeightLimit(double room, double height, double detailBottom)
{
    const double holding = room - std::max(0.0, detailBottom - kMinDetailHeight);
    return std::min(room, std::max(height, holding));
}

ModeUi ModeUiFor(bool designMode, bool lockMode)
{
    // The five flags are filled by position: the first is the inverse of design mode, the next
    // three equal it, and the last is lock mode.
    return {!designMode, designMode, designMode, designMode, lockMode};
}

// m_bands holds head, detail and foot in BandId order; Form_MouseUp relies on index 0 being head,
// 1 detail and 2 foot.
LayoutEditor::LayoutEditor(TemplateDocument& doc, EditorHost& host)
    : m_doc(doc), m_host(host),
      m_bands{PlainControl{"picHead"}, PlainControl{"picDetail"}, PlainControl{"picFoot"}}
{
}

LayoutEditor::~LayoutEditor() = default;

// ---- page layout ------------------------------------------------------------------

void LayoutEditor::SetPageLayout(const OverlayRect& container, const std::array<OverlayRect, 3>& bands,
                                 ScreenPoint clientOrigin)
{
    // Each overlay rectangle gives its corners. The lambda turns them into position and extent and
    // records the client origin on the control.
    auto place = [clientOrigin](PlainControl& c, const OverlayRect& r) {
        c.Move(static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right - r.Left),
               static_cast<float>(r.Bottom - r.Top));
        c.clientOrigin = clientOrigin;
    };
    place(m_container, container);
    for (int i = 0; i < 3; ++i)
        place(m_bands[static_cast<std::size_t>(i)], bands[static_cast<std::size_t>(i)]);
}

void LayoutEditor::SetScroll(float hValue, float vValue)
{
    m_hValue = hValue;
    m_vValue = vValue;
}

void LayoutEditor::SetTwipsPerPixel(float x, float y)
{
    m_tppX = x;
    m_tppY = y;
}

void LayoutEditor::Rebuild()
{
    // Each control is announced to the host as removed before the list is cleared. Selection,
    // drag, capture and frame are then reset, so nothing still refers to a destroyed control.
    for (auto& c : m_controls)
        m_host.ElementRemoving(*c);
    m_controls.clear();
    m_selected = nullptr;
    m_dragState = 0;
    SetConfinement(Confinement::None);
    m_frameShown = false;
    for (int band = 0; band < 3; ++band)
        for (int kind = 0; kind < 5; ++kind) {
            const auto b = static_cast<BandId>(band);
            const auto k = static_cast<ElementKind>(kind);
            // The indexes of one collection are gathered in a single visit. A control is then
            // added and announced for each of them, in collection order.
            std::vector<int> indexes;
            VisitCollection(m_doc, b, k, [&indexes](auto& collection) {
                for (auto& entry : collection)
                    indexes.push_back(entry.first);
            });
            for (int index : indexes)
                m_host.ElementAdded(AddControl({b, k, index}));
        }
    // Codes 1 to 3 reach the head, detail and foot handle collections, and all of their handles
    // start hidden.
    for (int c = 0; c < 3; ++c)
        PositionHandles(c + 1, false);
    m_host.OverlayChanged();
}

ElementControl& LayoutEditor::AddControl(const ElementRef& ref)
{
    // The returned reference stays valid until Rebuild or RemoveSelected erases the control from
    // m_controls, which owns it.
    auto control = std::make_unique<ElementControl>(m_doc, ref, m_container);
    control->onChanged = [this](ElementControl& c) { m_host.ElementChanged(c); };
    m_controls.push_back(std::move(control));
    return *m_controls.back();
}

// Linear search by element reference. It returns nullptr when no control mirrors the element.
ElementControl* LayoutEditor::Control(const ElementRef& ref) const
{
    for (const auto& c : m_controls)
        if (c->Ref() == ref)
            return c.get();
    return nullptr;
}

bool LayoutEditor::IsBand(const IEditorControl& c) const
{
    return c.Name() == "picHead" || c.Name() == "picDetail" || c.Name() == "picFoot";
}

// Matches by substring in the order Head, Foot, Detail, so a name holding both "Head" and "Foot"
// counts as head.
std::optional<BandId> LayoutEditor::BandOfName(const std::string& name) const
{
    if (Contains(name, "Head"))
        return BandId::Head;
    if (Contains(name, "Foot"))
        return BandId::Foot;
    if (Contains(name, "Detail"))
        return BandId::Detail;
    return std::nullopt;
}

// ---- modes ---------------------------------------------------------------------------

void LayoutEditor::mnuModeItem_Click(int index)
{
    // Switching design off drops the selection, and each toggle tells the host to refresh its mode
    // display.
    if (index == 0) {
        m_design = !m_design;
        if (!m_design)
            Deselect();
        m_host.ModeChanged();
    } else if (index == 1) {
        // Lock is reachable only in design; its check mark survives Design off.
        if (!m_design)
            return;
        m_lock = !m_lock;
        if (!m_lock)
            Deselect();
        m_host.ModeChanged();
    }
}

// ---- insert -----------------------------------------------------------------------------

void LayoutEditor::mnuInsertItem_Click(int index)
{
    // The cross pointer is set even for an unknown index. Indexes 0 to 4 first clear all flags, so
    // only one insert kind is pending at a time.
    m_host.SetBandPointers(PointerCross);
    if (index < 0 || index > 4) {
        m_host.Message("Button " + std::to_string(index) + " im Menü >MnuInsert< nicht vorhanden.");
        return;
    }
    InsertFlags& f = m_doc.insertFlags;
    f = {};
    switch (index) {
    case 0: f.InsertText = true; break;
    case 1: f.InsertLabel = true; break;
    case 2: f.InsertLine = true; break;
    case 3: f.InsertGraphic = true; break;
    case 4: f.InsertTable = true; break;
    }
}

void LayoutEditor::BandMouseDown(BandId band, int button, int, float x, float y, ScreenPoint pointer)
{
    if (button == LeftButton && m_design && !m_lock) {
        BeginDrag(BandControl(band), false, nullptr, pointer);
        return;
    }
    // Any press that does not start a band drag starts the rubber band. Start and last point are
    // the same, so the first move has nothing to erase.
    m_insertStartX = m_insertLastX = x;
    m_insertStartY = m_insertLastY = y;
}

void LayoutEditor::BandMouseMove(BandId band, int buttons, float x, float y)
{
    const InsertFlags& f = m_doc.insertFlags;
    // A table can be drawn only in the detail band; the other kinds can be drawn in any band.
    const bool applicable = f.InsertText || f.InsertLabel || f.InsertGraphic || f.InsertLine ||
                            (band == BandId::Detail && f.InsertTable);
    if (buttons != LeftButton || !applicable)
        return;
    // DrawLine toggles, so drawing the previous rubber band again removes it before the new one is
    // drawn.
    DrawLine(band, m_insertStartX, m_insertStartY, m_insertLastX, m_insertLastY);
    DrawLine(band, m_insertStartX, m_insertStartY, x, y);
    m_insertLastX = x;
    m_insertLastY = y;
}

void LayoutEditor::BandMouseUp(BandId band, int button)
{
    if (button == LeftButton) {
        const InsertFlags& f = m_doc.insertFlags;
        std::optional<ElementKind> kind;
        // If several flags were set, label wins over text, graphic, line and table, in that order.
        if (f.InsertLabel)
            kind = ElementKind::Label;
        else if (f.InsertText)
            kind = ElementKind::Text;
        else if (f.InsertGraphic)
            kind = ElementKind::Graphic;
        else if (f.InsertLine)
            kind = ElementKind::Line;
        else if (f.InsertTable && band == BandId::Detail)
            kind = ElementKind::Table;
        if (kind) {
            CreateElement(band, *kind);
        } else if (band != BandId::Detail) {
            m_rubber[static_cast<int>(band)].clear();
            m_host.OverlayChanged();
        }
    }
    // Insert flags are cleared on every release, whatever the button, so each insert takes one
    // gesture.
    m_doc.insertFlags = {};
    m_host.PressEndInsert();
}

// Inverting drawing: a rectangle drawn twice is gone.
void LayoutEditor::DrawLine(BandId band, float x1, float y1, float x2, float y2)
{
    // A zero-size rectangle is neither added nor removed. Marks match only with the same corner
    // order, so a rectangle given from (x2, y2) to (x1, y1) is a separate mark.
    if (x1 == x2 && y1 == y2)
        return;
    auto& marks = m_rubber[static_cast<int>(band)];
    const OverlayRect r{x1, y1, x2, y2};
    const auto it = std::find(marks.begin(), marks.end(), r);
    if (it != marks.end())
        marks.erase(it);
    else
        marks.push_back(r);
    m_host.OverlayChanged();
}

void LayoutEditor::CreateElement(BandId band, ElementKind kind)
{
    // Removes the last rubber band from the overlay before the element is made.
    DrawLine(band, m_insertStartX, m_insertStartY, m_insertLastX, m_insertLastY);
    const float width = std::fabs(m_insertLastX - m_insertStartX);
    const float height = std::fabs(m_insertLastY - m_insertStartY);
    // A drawing that snapping would shrink to nothing creates no element, and the normal pointer
    // comes back.
    if (!ShowsOnce(kind, width, height)) {
        m_host.SetBandPointers(PointerDefault);
        return;
    }
    // The counter is the highest index handed out for this band and kind. It advances only after
    // the collection accepted the next index.
    int& counter = m_doc.Counter(band, kind);
    // The index stays a 16-bit number, as in the template file.
    if (counter >= kMaxElementIndex)
        return;
    const ElementRef ref{band, kind, counter + 1};
    bool added = false;
    // A null result from Add means the index was refused, and then nothing else changes.
    VisitCollection(m_doc, band, kind, [&](auto& collection) { added = collection.Add(ref.index) != nullptr; });
    if (!added)
        return;
    counter = ref.index;
    ElementControl& c = AddControl(ref);
    // The rubber band in any direction: its smaller corner and its extent.
    const float left = std::min(m_insertStartX, m_insertLastX);
    const float top = std::min(m_insertStartY, m_insertLastY);
    c.Move(left, top, width, height);
    // Only element types that have a ForeColor member get it set to 0; the requires-expression
    // leaves the others out at compile time.
    VisitElement(m_doc, ref, [](auto& e) {
        if constexpr (requires { e.ForeColor; })
            e.ForeColor = 0;
    });
    c.SetVisible(true);
    try {
        // With zero limits SnapTo only aligns position and size to the grid. If it throws, the
        // error is logged and the geometry stays as far as snapping got.
        SnapTo(c, 0, 0);
    } catch (const EditorError& e) {
        m_host.Log(e.what());
    }
    if (kind == ElementKind::Table) {
        TableElement* t = m_doc.vsfTableDetail.Find(ref.index);
        // A new table gets at least three columns. Added widths copy the last width, or 1000 when
        // there is none. Headers and alignments are sized to match, and the first three get "Col
        // 1" to "Col 3" and the right-centre alignment.
        if (t->ColWidth.size() < 3)
            t->ColWidth.resize(3, t->ColWidth.empty() ? 1000 : t->ColWidth.back());
        t->HeaderCells.resize(t->ColWidth.size());
        t->ColAlignment.resize(t->ColWidth.size());
        for (int col = 0; col < 3; ++col) {
            t->HeaderCells[static_cast<std::size_t>(col)] = "Col " + std::to_string(col + 1);
            t->ColAlignment[static_cast<std::size_t>(col)] = kRightCentre;
        }
        t->Tag = "VAR";
    }
    // The host hears of the element only after its geometry and defaults are set, and then the
    // template is marked modified.
    m_host.ElementAdded(c);
    m_host.SetBandPointers(PointerDefault);
    m_host.SetModified();
}

// ---- handles ------------------------------------------------------------------------------

void LayoutEditor::CreateHandles(int collection)
{
    auto& handles = m_handles[static_cast<std::size_t>(collection)];
    // A collection still holding one handle is widened to eight handles, each 5 pixels square in
    // twips and each taking the first handle's visibility.
    if (m_handleCount[static_cast<std::size_t>(collection)] == 1) {
        for (auto& h : handles) {
            h.Width = 5 * m_tppX;
            h.Height = 5 * m_tppY;
            h.Visible = handles[0].Visible;
        }
        m_handleCount[static_cast<std::size_t>(collection)] = 8;
    }
    // Handles run clockwise from the top left: top left, top, top right, right, bottom right,
    // bottom, bottom left, left. Opposite handles share a sizing pointer. In lock mode they get
    // the locked colour and no sizing pointer.
    static constexpr int pointers[8] = {PointerSizeNWSE, PointerSizeNS, PointerSizeNESW, PointerSizeWE,
                                        PointerSizeNWSE, PointerSizeNS, PointerSizeNESW, PointerSizeWE};
    for (std::size_t i = 0; i < 8; ++i) {
        handles[i].BackColor = m_lock ? kLockedHandleColour : kHandleColour;
        handles[i].MousePointer = m_lock ? PointerDefault : pointers[i];
    }
    // Creating handles drops the selection, so the caller sets m_selected afterwards.
    m_selected = nullptr;
    m_host.HandlesChanged(collection);
}

void LayoutEditor::PositionHandles(int code, bool show)
{
    const int collection = CollectionOfCode(code);
    auto& handles = m_handles[static_cast<std::size_t>(collection)];
    // Handles are placed only when something is selected, they are to be shown, and a selection
    // rectangle exists. Otherwise only their visibility changes.
    if (m_selected && show && m_selectionRect) {
        // Each handle is centred on its point, and corner and side handles are pulled in by half a
        // pixel so they stay on the rectangle.
        const auto hw = static_cast<float>(Whole(handles[0].Width) / 2);
        const auto hh = static_cast<float>(Whole(handles[0].Height) / 2);
        const auto tx = static_cast<float>(Whole(m_tppX * 0.5));
        const auto ty = static_cast<float>(Whole(m_tppY * 0.5));
        // A band's rectangle is its place on the page, its handles live in it.
        const bool band = code == 1 || code == 3;
        const auto L = band ? 0.0f : static_cast<float>(m_selectionRect->Left());
        const auto T = static_cast<float>(m_selectionRect->Top());
        const auto W = static_cast<float>(m_selectionRect->Width());
        const auto H = static_cast<float>(m_selectionRect->Height());
        const float xs[8] = {L - hw + tx, L + W / 2 - hw, L + W - hw - tx, L + W - hw - tx,
                             L + W - hw - tx, L + W / 2 - hw, L - hw + tx, L - hw + tx};
        float ys[8] = {T - hh + ty, T - hh + ty, T - hh + ty, T + H / 2 - hh,
                       T + H - hh - ty, T + H - hh - ty, T + H - hh - ty, T + H / 2 - hh};
        // The foot band's top handle sits at the band's own top, and the head band's bottom handle
        // sits at its height. These are the only handles a band shows.
        if (code == 3)
            ys[1] = ty - hh;
        if (code == 1)
            ys[5] = H - hh - ty;
        for (std::size_t i = 0; i < 8; ++i) {
            handles[i].Left = xs[i];
            handles[i].Top = ys[i];
        }
    }
    // The head shows only handle 5 (bottom) and the foot only handle 1 (top); the other codes show
    // all eight.
    for (std::size_t i = 0; i < 8; ++i)
        handles[i].Visible = show && (code == 1 ? i == 5 : code == 3 ? i == 1 : true);
    m_host.HandlesChanged(collection);
}

void LayoutEditor::Deselect()
{
    m_selected = nullptr;
    PositionHandles(1, false);
    PositionHandles(2, false);
    PositionHandles(3, false);
    // A running drag is cancelled, so its frame is erased and the pointer capture released.
    if (m_dragState != 0)
        CancelDrag();
    m_dragState = 0;
}

// ---- dragging ------------------------------------------------------------------------------

void LayoutEditor::ElementMouseDown(ElementControl& element, int button, int shift, ScreenPoint pointer)
{
    // A press with Shift or Ctrl held is ignored.
    if (shift == ShiftMask || shift == CtrlMask)
        return;
    if (!m_design)
        return;
    const BandId band = element.Ref().band;
    const int collection = static_cast<int>(band);
    // A left press outside lock mode selects the element and starts a move confined to its band.
    // In lock mode any button selects and shows handles without a drag. A non-left press outside
    // lock mode does nothing.
    if (button == LeftButton && !m_lock) {
        CreateHandles(collection);
        BeginDrag(element, true, &BandControl(band), pointer);
        return;
    }
    if (!m_lock)
        return;
    CreateHandles(collection);
    m_selected = &element;
    if (!m_selectionRect)
        m_selectionRect.emplace();
    m_selectionRect->SetRectToCtrl(element, false);
    PositionHandles(ElementCode(band), true);
}

void LayoutEditor::BeginDrag(IEditorControl& c, bool useContainer, IEditorControl* container, ScreenPoint pointer)
{
    // Records where in the selection the pointer grabbed it (pointer less the rectangle's screen
    // corner), the twips geometry and the pixel rectangle at the press. It then shows the frame
    // and confines the pointer: elements to their band, bands to the window.
    try {
        PositionHandles(1, false);
        PositionHandles(2, false);
        PositionHandles(3, false);
        m_selected = &c;
        m_grabOffset = pointer;
        if (!m_selectionRect)
            m_selectionRect.emplace();
        m_selectionRect->TwipsPerPixelX = m_tppX;
        m_selectionRect->TwipsPerPixelY = m_tppY;
        m_selectionRect->SetRectToCtrl(c, useContainer, container, m_container.Top(), m_container.Left());
        m_selectionRect->TwipsToScreen(c);
        m_grabOffset.x -= m_selectionRect->Left();
        m_grabOffset.y -= m_selectionRect->Top();
        m_dragStart = {c.Left(), c.Top(), c.Width(), c.Height()};
        m_pressRect = PixelRect();
        m_bandLimit.reset();
        m_dragState = 1;
        DrawDragFrame();
        // The confinement band comes from the control's name. A name without a band part keeps the
        // previous band.
        if (useContainer)
            if (auto band = BandOfName(c.Name()))
                m_confinementBand = *band;
        SetConfinement(useContainer ? Confinement::Band : Confinement::Window);
    } catch (const EditorError&) {
        // What was done so far stays.
    }
}

void LayoutEditor::HandleMouseDown(int collection, int index, ScreenPoint)
{
    // Only handle indexes 0 to 7 count, and only while something is selected and lock mode is off.
    if (m_lock || !m_selected || index < 0 || index > 7)
        return;
    const auto band = static_cast<BandId>(collection);
    if (!m_selectionRect)
        m_selectionRect.emplace();
    m_selectionRect->TwipsPerPixelX = m_tppX;
    m_selectionRect->TwipsPerPixelY = m_tppY;
    // A head or foot band dragged by its own handle is measured against the page container with no
    // offset. Elements, and the detail band itself, are measured against their band, offset by the
    // container's position.
    const bool bandItself = band != BandId::Detail && m_selected->Name() == BandName(band);
    const IEditorControl& holder = bandItself ? static_cast<const IEditorControl&>(m_container) : BandControl(band);
    const float offsetTop = bandItself ? 0 : m_container.Top(), offsetLeft = bandItself ? 0 : m_container.Left();
    m_selectionRect->SetRectToCtrl(*m_selected, true, &holder, offsetTop, offsetLeft);
    m_selectionRect->TwipsToScreen(*m_selected);
    // The holder's own extent, taken the same way as the selection: an edge
    // at 0 twips lands on the same pixel as the holder's edge.
    try {
        clsRect stop;
        stop.TwipsPerPixelX = m_tppX;
        stop.TwipsPerPixelY = m_tppY;
        // The stop rectangle is the holder's full extent placed at (0, 0) and converted the same
        // way as the selection, so m_stopRect holds the pixel edges the frame may reach.
        stop.SetRectToCtrl(PlainControl{"", 0, 0, holder.Width(), holder.Height()}, true, &holder, offsetTop,
                           offsetLeft);
        stop.TwipsToScreen(*m_selected);
        m_stopRect = {stop.Left(), stop.Top(), stop.Right(), stop.Bottom()};
    } catch (const EditorError&) {
        // Beyond the pixel range: no stop the pointer could reach; the
        // release still keeps the dragged edges inside.
        m_stopRect = {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()};
    }
    m_grabbedHandle = index;
    // Handles hide while the frame is dragged; the handle code is the band's collection plus one.
    PositionHandles(collection + 1, false);
    m_dragStart = {m_selected->Left(), m_selected->Top(), m_selected->Width(), m_selected->Height()};
    m_pressRect = PixelRect();
    // A band grows only as far as the detail band beside it still holds its
    // elements, taken as they are now.
    m_bandLimit.reset();
    // Only a head or foot band resized by its own handle gets a limit. It is computed from the
    // room in m_limits and floored to whole twips.
    const std::optional<float> room = !bandItself             ? std::nullopt
                                      : band == BandId::Head ? m_limits.MaxBandHeightHead
                                                             : m_limits.MaxBandHeightFoot;
    if (room)
        m_bandLimit =
            static_cast<float>(std::floor(BandHeightLimit(*room, m_dragStart[3], DetailElementsBottom(m_doc))));
    m_dragState = 2;
    DrawDragFrame();
    // A resize always confines the pointer to the window, for elements too.
    SetConfinement(Confinement::Window);
}

void LayoutEditor::SetConfinement(Confinement c)
{
    // The host is told only when the confinement really changes.
    if (c == m_confinement)
        return;
    m_confinement = c;
    m_host.CaptureChanged();
}

std::array<std::int32_t, 4> LayoutEditor::PixelRect() const
{
    // Without a selection rectangle all four values are 0.
    if (!m_selectionRect)
        return {};
    const clsRect& r = *m_selectionRect;
    return {r.Left(), r.Top(), r.Right(), r.Bottom()};
}

void LayoutEditor::DrawDragFrame()
{
    // Calls come in pairs: one records and shows the frame, the next hides it. The frame is stored
    // as the pixel edges less the scroll, converted from twips to pixels.
    if (m_frameShown) {
        m_frameShown = false;
    } else if (m_selectionRect) {
        const double h = m_hValue / m_tppX, v = m_vValue / m_tppY;
        const clsRect& r = *m_selectionRect;
        m_frame = {double(Whole(r.Left() - h)), double(Whole(r.Top() - v)), double(Whole(r.Right() - h)),
                   double(Whole(r.Bottom() - v))};
        m_frameShown = true;
    }
    m_host.OverlayChanged();
}

std::optional<OverlayRect> LayoutEditor::DragFrame() const
{
    return m_frameShown ? std::optional<OverlayRect>(m_frame) : std::nullopt;
}

void LayoutEditor::Form_MouseMove(ScreenPoint p)
{
    if (!m_selected || !m_selectionRect)
        return;
    clsRect& r = *m_selectionRect;
    try {
        // Bands are only resized, never moved.
        if (m_dragState == 1) {
            if (IsBand(*m_selected))
                return;
            // A move keeps the frame's size: the new top left is the pointer less the grab offset,
            // and right and bottom follow from the width and height taken before the move.
            const std::int32_t w = r.Width(), h = r.Height();
            DrawDragFrame();
            r.SetLeft(Whole(double(p.x) - m_grabOffset.x));
            r.SetTop(Whole(double(p.y) - m_grabOffset.y));
            r.SetRight(Whole(double(w) + r.Left()));
            r.SetBottom(Whole(double(h) + r.Top()));
            // The frame's place in its band, in whole millimetres.
            if (auto band = BandOfName(m_selected->Name())) {
                const IEditorControl& b = BandControl(*band);
                // The band's screen origin is the band's position plus the container's, in pixels,
                // turned into screen coordinates by the container.
                const ScreenPoint origin = m_container.ClientToScreen(
                    {Whole((double(b.Left()) + m_container.Left()) / m_tppX),
                     Whole((double(b.Top()) + m_container.Top()) / m_tppY)});
                m_host.SetLeftTop(ReadoutText(Whole((double(r.Left()) - origin.x) * m_tppX / kGridStep),
                                              Whole((double(r.Top()) - origin.y) * m_tppY / kGridStep)));
            }
            DrawDragFrame();
        } else if (m_dragState == 2) {
            DrawDragFrame();
            // On a resize, the pointer plus the scroll in pixels moves only the edges the grabbed
            // handle holds. The frame is then stopped at the holder's edges and at the band limit.
            const std::int32_t x = Whole(m_hValue / m_tppX + p.x);
            const std::int32_t y = Whole(m_vValue / m_tppY + p.y);
            switch (m_grabbedHandle) {
            case 0: r.SetLeft(x); r.SetTop(y); break;
            case 1: r.SetTop(y); break;
            case 2: r.SetRight(x); r.SetTop(y); break;
            case 3: r.SetRight(x); break;
            case 4: r.SetRight(x); r.SetBottom(y); break;
            case 5: r.SetBottom(y); break;
            case 6: r.SetLeft(x); r.SetBottom(y); break;
            case 7: r.SetLeft(x); break;
            }
            StopAtContainerEdges();
            StopAtBandLimit();
            m_host.SetWidthHeight(ReadoutText(Whole(r.Width() * double(m_tppX) / kGridStep),
                                              Whole(r.Height() * double(m_tppY) / kGridStep)));
            DrawDragFrame();
        }
    } catch (const EditorError& e) {
        m_host.Log(e.what());
    }
}

void LayoutEditor::Form_MouseUp(int button)
{
    // The band heights are stored as limits on every release, before any other test, so they are
    // current even when no drag was running.
    m_limits.MaxHeightHead = m_bands[0].Height();
    m_limits.MaxHeightFoot = m_bands[2].Height();
    m_limits.MaxHeightDetail = m_bands[1].Height();
    // Only a left release ends a drag.
    if (button != LeftButton || m_dragState == 0 || !m_selected || !m_selectionRect)
        return;
    // A press and release in one place is a click: it selects and keeps the
    // geometry; only the limits below still apply.
    const bool moved = PixelRect() != m_pressRect;
    DrawDragFrame();
    IEditorControl& c = *m_selected;
    clsRect& r = *m_selectionRect;
    try {
        const std::string& name = c.Name();
        // The drop container is the page for a band and the element's band otherwise; the detail
        // band is taken when the name shows no band.
        if (moved) {
            float cw = 0, ch = 0;
            if (IsBand(c)) {
                cw = m_container.Width();
                ch = m_container.Height();
            } else {
                const IEditorControl& band = BandControl(BandOfName(name).value_or(BandId::Detail));
                cw = band.Width();
                ch = band.Height();
            }
            ApplyDrag(c, cw, ch);
        }
        r.SetRectToCtrl(c, false);
        const float maxWidth = m_limits.MaxElementWidth;
        auto widthTest = [&] {
            if (c.Width() > maxWidth)
                SnapTo(c, maxWidth, 0);
        };
        // Head and foot bands show their one handle and the detail band none. Head, foot and
        // detail elements are cut to their band's height limit, and an "ApplicationGraphicQuadrat"
        // graphic becomes a square of its smaller side. Every non-band control is checked against
        // MaxElementWidth once more at the end.
        if (name == "picHead") {
            PositionHandles(1, true);
        } else if (name == "picFoot") {
            PositionHandles(3, true);
        } else if (name == "picDetail") {
            PositionHandles(2, false);
        } else if (Contains(name, "Head") || Contains(name, "Foot")) {
            const bool head = Contains(name, "Head");
            PositionHandles(head ? 4 : 5, true);
            widthTest();
            const float maxHeight = head ? m_limits.MaxHeightHead : m_limits.MaxHeightFoot;
            if (c.Height() > maxHeight)
                SnapTo(c, 0, maxHeight);
        } else if (c.Tag() != "ApplicationGraphicQuadrat" && c.Tag() != "ApplicationGraphicRechteck") {
            PositionHandles(2, true);
            widthTest();
            if (c.Height() > m_limits.MaxHeightDetail)
                SnapTo(c, 0, m_limits.MaxHeightDetail);
        } else {
            if (c.Tag() == "ApplicationGraphicQuadrat") {
                const float side = std::min(c.Width(), c.Height());
                MoveControl(c, c.Left(), c.Top(), side, side);
            }
            r.SetRectToCtrl(c, false);
            PositionHandles(2, true);
            widthTest();
        }
        if (!IsBand(c) && c.Width() > maxWidth)
            SnapTo(c, maxWidth, 0);
    } catch (const EditorError& e) {
        m_host.Log(e.what());
    }
    m_dragState = 0;
    SetConfinement(Confinement::None);
    // A band's place comes from the page layout; only the head's and the
    // foot's heights belong to the template.
    bool changed = !IsBand(c) && m_dragStart != std::array<float, 4>{c.Left(), c.Top(), c.Width(), c.Height()};
    if (c.Name() == "picHead" || c.Name() == "picFoot") {
        Band& band = m_doc.BandOf(c.Name() == "picHead" ? BandId::Head : BandId::Foot);
        changed = band.Height != c.Height();
        band.Height = c.Height();
    }
    try {
        m_host.SetLeftTop(ReadoutText(Whole(c.Left() / kGridStep), Whole(r.Top() / kGridStep)));
        m_host.SetWidthHeight(ReadoutText(Whole(c.Width() / kGridStep), Whole(c.Height() / kGridStep)));
    } catch (const EditorError& e) {
        m_host.Log(e.what());
    }
    if (changed)
        m_host.SetModified();
    // The host is asked to lay out the page again after each finished drag.
    m_host.FormResize();
}

std::optional<float> LayoutEditor::BandLimit(const IEditorControl& c) const
{
    // Only the head and foot have a limit, the one computed at the last HandleMouseDown.
    if (c.Name() == "picHead" || c.Name() == "picFoot")
        return m_bandLimit;
    return std::nullopt;
}

// While the head's bottom or the foot's top edge is dragged, the frame stops
// at the band's other edge (height 0) and where the band reaches its limit
// (rounded outwards to the pixel: the release takes the limit itself).
void LayoutEditor::StopAtBandLimit()
{
    if (!m_selected || !m_selectionRect)
        return;
    clsRect& r = *m_selectionRect;
    if (m_selected->Name() == "picHead" && r.Bottom() < r.Top())
        r.SetBottom(r.Top());
    else if (m_selected->Name() == "picFoot" && r.Top() > r.Bottom())
        r.SetTop(r.Bottom());
    const std::optional<float> limit = BandLimit(*m_selected);
    if (!limit)
        return;
    // The room in whole pixels beyond the pressed edge, rounded up. Example: limit 1500 twips,
    // start height 1000 and 15 twips per pixel give 33.3, so the frame may go 34 pixels further.
    const double room = (double(*limit) - m_dragStart[3]) / m_tppY;
    const auto pixels = static_cast<std::int32_t>(std::ceil(room));
    if (m_selected->Name() == "picHead") {
        // The head grows downwards from its pressed bottom edge, the foot upwards from its pressed
        // top edge.
        if (r.Bottom() > m_pressRect[3] + pixels)
            r.SetBottom(m_pressRect[3] + pixels);
    } else if (r.Top() < m_pressRect[1] - pixels) {
        r.SetTop(m_pressRect[1] - pixels);
    }
}

std::array<bool, 4> LayoutEditor::HeldEdges() const
{
    const int h = m_grabbedHandle;
    // Edges are ordered left, top, right, bottom. Handle 0 holds left and top, 2 right and top, 4
    // right and bottom, 6 left and bottom; the odd handles hold one edge each.
    return {h == 0 || h == 6 || h == 7, h <= 2, h >= 2 && h <= 4, h >= 4 && h <= 6};
}

// While resizing, an edge the handle drags stops at the edge of what holds
// the selection: a resize grows the selection up to there and never pushes
// the edges it does not drag.
void LayoutEditor::StopAtContainerEdges()
{
    if (!m_selectionRect)
        return;
    clsRect& r = *m_selectionRect;
    const auto held = HeldEdges();
    const auto& s = m_stopRect;
    // The max keeps std::clamp's lower bound from passing its upper one when the stop rectangle is
    // empty or inverted.
    if (held[0])
        r.SetLeft(std::clamp(r.Left(), s[0], std::max(s[0], s[2])));
    if (held[1])
        r.SetTop(std::clamp(r.Top(), s[1], std::max(s[1], s[3])));
    if (held[2])
        r.SetRight(std::clamp(r.Right(), s[0], std::max(s[0], s[2])));
    if (held[3])
        r.SetBottom(std::clamp(r.Bottom(), s[1], std::max(s[1], s[3])));
}

// The drop in twips: each edge the gesture moved goes by the pointer's way in
// pixels from where it was, an edge it left alone keeps its twips exactly
// (a way through pixels and back would round it). A resized edge the frame
// stopped at the container's edge lies on that edge exactly. Then the edges
// are put in order; a moved selection is pushed into the container whole,
// a resized one keeps its dragged edges inside it; for the head and the foot
// band the height stays between 0 and the band's limit.
void LayoutEditor::ApplyDrag(IEditorControl& c, float containerWidth, float containerHeight)
{
    const auto now = PixelRect();
    const std::array<double, 4> start{m_dragStart[0], m_dragStart[1], double(m_dragStart[0]) + m_dragStart[2],
                                      double(m_dragStart[1]) + m_dragStart[3]};
    const bool resize = m_dragState == 2;
    const std::array<bool, 4> held = resize ? HeldEdges() : std::array<bool, 4>{};
    const std::array<double, 2> extent{containerWidth, containerHeight};
    std::array<double, 4> e{};
    // Example: with the bottom pressed at pixel 100 and now at 110, 15 twips per pixel and a start
    // bottom of 2000 twips, the bottom becomes 2150. An edge that did not move keeps 2000 exactly.
    // A held edge that reached a stop takes 0 or the container's extent.
    for (std::size_t i = 0; i < 4; ++i) {
        const double tpp = i % 2 == 0 ? m_tppX : m_tppY;
        e[i] = now[i] == m_pressRect[i] ? start[i] : start[i] + double(now[i] - m_pressRect[i]) * tpp;
        if (!held[i] || now[i] == m_pressRect[i])
            continue;
        const std::size_t axis = i % 2;
        if (now[i] <= m_stopRect[axis])
            e[i] = 0;
        else if (now[i] >= m_stopRect[axis + 2])
            e[i] = extent[axis];
        e[i] = std::clamp(e[i], 0.0, std::max(0.0, extent[axis]));
    }
    double& left = e[0];
    double& top = e[1];
    double& right = e[2];
    double& bottom = e[3];
    // A band's dragged edge stops at its other edge, where the frame stopped
    // in whole pixels: height 0, neither the way beyond it nor the part of a
    // pixel by which the band's twips pass its last whole pixel.
    if (c.Name() == "picHead" && (now[3] <= now[1] || bottom < top))
        bottom = top;
    else if (c.Name() == "picFoot" && (now[1] >= now[3] || top > bottom))
        top = bottom;
    // Edges dragged past each other are swapped, so a handle pulled across the opposite edge flips
    // the rectangle.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // A move keeps its size and is pushed back inside. Example: left -100 and right 900 in a
    // container 2000 wide become 0 and 1000. A resize skips this because its held edges were
    // clamped above.
    if (!resize) {
        if (left < 0) {
            right -= left;
            left = 0;
        }
        if (top < 0) {
            bottom -= top;
            top = 0;
        }
        if (right > containerWidth) {
            left = double(containerWidth) - (right - left);
            right = containerWidth;
        }
        if (bottom > containerHeight) {
            top = double(containerHeight) - (bottom - top);
            bottom = containerHeight;
        }
    }
    // The band limit caps the height and keeps the edge that was not dragged: the head's top, the
    // foot's bottom.
    if (const std::optional<float> limit = BandLimit(c); limit && bottom - top > *limit) {
        if (c.Name() == "picHead")
            bottom = top + std::max(0.0f, *limit);
        else
            top = bottom - std::max(0.0f, *limit);
    }
    // Width and height from unmoved edges are the old ones exactly.
    const bool sameWidth = left == start[0] && right == start[2];
    const bool sameHeight = top == start[1] && bottom == start[3];
    MoveControl(c, static_cast<float>(left), static_cast<float>(top),
                sameWidth ? m_dragStart[2] : static_cast<float>(right - left),
                sameHeight ? m_dragStart[3] : static_cast<float>(bottom - top));
}

void LayoutEditor::CancelDrag()
{
    // The frame is erased only if it is showing; the drag state and capture are always reset.
    if (m_frameShown)
        DrawDragFrame();
    m_dragState = 0;
    SetConfinement(Confinement::None);
}

// ---- keys ---------------------------------------------------------------------------------

void LayoutEditor::Form_KeyDown(int key, int shift)
{
    // Keys act only on a selected element in design mode without lock; bands are not moved by
    // keys.
    if (!m_design || m_lock || !m_selected || IsBand(*m_selected))
        return;
    IEditorControl& s = *m_selected;
    const std::optional<BandId> band = BandOfName(s.Name());
    if (key == KeyDelete) {
        RemoveSelected();
        return;
    }
    const std::array<float, 4> before{s.Left(), s.Top(), s.Width(), s.Height()};
    try {
        float l = s.Left(), t = s.Top(), w = s.Width(), h = s.Height();
        // Plain arrows move the element by one grid step and Ctrl with an arrow resizes it by one
        // step. Other keys and other shift states leave the values unchanged, though MoveControl
        // still runs.
        if (shift == 0) {
            l += key == KeyLeft ? -kGridStep : key == KeyRight ? kGridStep : 0;
            t += key == KeyUp ? -kGridStep : key == KeyDown ? kGridStep : 0;
        } else if (shift == CtrlMask) {
            w += key == KeyLeft ? -kGridStep : key == KeyRight ? kGridStep : 0;
            h += key == KeyUp ? -kGridStep : key == KeyDown ? kGridStep : 0;
        }
        MoveControl(s, l, t, w, h);
        if (!m_selectionRect)
            m_selectionRect.emplace();
        m_selectionRect->SetRectToCtrl(s, false);
        if (band) {
            const IEditorControl& b = BandControl(*band);
            m_selectionRect->SetCtrlToRect(s, b.Width(), b.Height());
            PositionHandles(ElementCode(*band), true);
        }
        m_host.SetLeftTop(ReadoutText(Whole(s.Left() / kGridStep), Whole(s.Top() / kGridStep)));
    } catch (const EditorError& e) {
        m_host.Log(e.what());
    }
    // The template is marked modified only when the key changed the geometry.
    if (before != std::array<float, 4>{s.Left(), s.Top(), s.Width(), s.Height()})
        m_host.SetModified();
}

void LayoutEditor::RemoveSelected()
{
    // Only a selected element found in m_controls is removed. The host hears of it before the
    // document entry and the control are destroyed, so it can still read the control.
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [this](const auto& c) { return c.get() == m_selected; });
    if (it == m_controls.end())
        return;
    const ElementRef ref = (*it)->Ref();
    PositionHandles(ElementCode(ref.band), false);
    m_host.ElementRemoving(**it);
    VisitCollection(m_doc, ref.band, ref.kind, [&ref](auto& collection) { collection.Remove(ref.index); });
    m_controls.erase(it);
    // Nothing may point at the removed element any more.
    m_selected = nullptr;
    CancelDrag();
    m_host.SetLeftTop("");
    m_host.SetModified();
}

} // namespace designer
