/*
 * Emulates a GDI device context in memory, keeping drawing state, clipping, coordinate mapping and
 * text metrics, and calling notification hooks (the on… methods) after each change so other code
 * can follow it. Created objects sit in a map keyed by handles from a counter, while stock objects
 * are encoded by setting STOCK_FLAG on their index and are never stored. SaveDC pushes copies of
 * the state onto a stack. Deleting an object that a saved level still holds only marks it pending,
 * and RestoreDC frees it once no level holds it. Logical points reach device pixels through the
 * world transform (advanced mode only) and then the page matrix built from the map mode. Text is
 * measured at device size by the font engine and scaled back to logical units.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/draw_text.h"
#include "platform/gdi/font_engine.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gdi {
namespace {

// Set through setMetafilePlayer; while it is null, PlayEnhMetaFile fails with a message.
MetafilePlayer g_player = nullptr;

// Default size of a font whose height is 0, in points.
constexpr double kDefaultFontPoints = 10.0;

// The flag bit marks a stock handle and stockIndex strips it again, so a stock index never
// collides with a counter handle as long as the counter stays below the flag.
HGDIOBJ stockHandle(int index) { return HGDIOBJ{STOCK_FLAG | std::uint32_t(index)}; }
int stockIndex(HGDIOBJ h) { return int(h.value & ~STOCK_FLAG); }

// Matches the defaults set in the constructor, and is used when a selected object is deleted or
// released; other kinds give -1.
int defaultStockFor(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pen: return BLACK_PEN;
    case ObjectKind::Brush: return WHITE_BRUSH;
    case ObjectKind::Font: return SYSTEM_FONT;
    default: return -1;
    }
}

// Units per inch of the fixed metric map modes.
double unitsPerInch(int mapMode)
{
    // Zero means "not a fixed metric mode" (MM_TEXT, MM_ISOTROPIC, MM_ANISOTROPIC), and callers
    // test for it with upi > 0.
    switch (mapMode) {
    case MM_LOMETRIC: return 254.0;
    case MM_HIMETRIC: return 2540.0;
    case MM_LOENGLISH: return 100.0;
    case MM_HIENGLISH: return 1000.0;
    case MM_TWIPS: return 1440.0;
    default: return 0.0;
    }
}

// Device coordinates round halves away from zero, held at the ends of LONG (NaN as 0).
using platform::units::RoundHalfAway;

} // namespace

// ---- stock objects ------------------------------------------------------

HGDIOBJ GetStockObject(int index)
{
    // Unknown indexes give a null handle rather than a flagged one.
    return stockObjectKind(index) == ObjectKind::None ? HGDIOBJ{} : stockHandle(index);
}

ObjectKind stockObjectKind(int index)
{
    // The range tests depend on the numeric order of the stock constants.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return ObjectKind::Brush;
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return ObjectKind::Pen;
    if ((index >= OEM_FIXED_FONT && index <= DEVICE_DEFAULT_FONT) || index == SYSTEM_FIXED_FONT
        || index == DEFAULT_GUI_FONT)
        return ObjectKind::Font;
    return ObjectKind::None;
}

// Every pen index other than white and null, BLACK_PEN included, gives a solid black pen of width
// 0.
LOGPEN stockPen(int index)
{
    switch (index) {
    case WHITE_PEN: return {PS_SOLID, 0, RGB(255, 255, 255)};
    case NULL_PEN: return {PS_NULL, 0, 0};
    default: return {PS_SOLID, 0, 0};
    }
}

LOGBRUSH stockBrush(int index)
{
    switch (index) {
    case WHITE_BRUSH: return {BS_SOLID, RGB(255, 255, 255), 0};
    case LTGRAY_BRUSH: return {BS_SOLID, RGB(192, 192, 192), 0};
    case GRAY_BRUSH: return {BS_SOLID, RGB(128, 128, 128), 0};
    case DKGRAY_BRUSH: return {BS_SOLID, RGB(64, 64, 64), 0};
    case NULL_BRUSH: return {BS_NULL, 0, 0};
    default: return {BS_SOLID, 0, 0};
    }
}

// Only the face and, for SYSTEM_FONT, a bold weight are set; every other field keeps its LOGFONT
// default.
LOGFONT stockFont(int index)
{
    LOGFONT f;
    const bool fixed = index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
    f.faceName = fixed ? "Courier New" : "MS Sans Serif";
    if (index == SYSTEM_FONT)
        f.weight = FW_BOLD;
    return f;
}

void setMetafilePlayer(MetafilePlayer player) { g_player = player; }
MetafilePlayer metafilePlayer() { return g_player; }

// ---- Matrix -------------------------------------------------------------

Matrix Matrix::operator*(const Matrix& t) const
{
    Matrix r;
    // Points are row vectors, so a * b maps by a first and then by b; translating by dx = 10 and
    // then scaling by 2 gives r.dx = 20.
    r.m11 = m11 * t.m11 + m12 * t.m21;
    r.m12 = m11 * t.m12 + m12 * t.m22;
    r.m21 = m21 * t.m11 + m22 * t.m21;
    r.m22 = m21 * t.m12 + m22 * t.m22;
    r.dx = dx * t.m11 + dy * t.m21 + t.dx;
    r.dy = dx * t.m12 + dy * t.m22 + t.dy;
    return r;
}

std::optional<Matrix> Matrix::inverted() const
{
    // A zero or non-finite determinant means no inverse; callers use this both to reject
    // transforms and to guard DPtoLP.
    const double det = m11 * m22 - m12 * m21;
    if (det == 0 || !std::isfinite(det))
        return std::nullopt;
    Matrix r;
    r.m11 = m22 / det;
    r.m12 = -m12 / det;
    r.m21 = -m21 / det;
    r.m22 = m11 / det;
    // The new translation undoes the old one through the inverted 2x2 part; scale 2 with dx = 10
    // inverts to scale 0.5 with dx = -5.
    r.dx = -(dx * r.m11 + dy * r.m21);
    r.dy = -(dx * r.m12 + dy * r.m22);
    return r;
}

// ---- construction -------------------------------------------------------

DeviceContext::DeviceContext(const DeviceCaps& caps) : m_caps(caps)
{
    // Selections start on stock handles, so DeleteObject and releasePending can always fall back
    // to a stock default.
    m_state.pen = HPEN{stockHandle(BLACK_PEN)};
    m_state.brush = HBRUSH{stockHandle(WHITE_BRUSH)};
    m_state.font = HFONT{stockHandle(SYSTEM_FONT)};
}

DeviceContext::~DeviceContext() = default;

int DeviceContext::GetDeviceCaps(int index) const
{
    switch (index) {
    // Millimetres are rounded half away from zero; any index not listed returns 0.
    case HORZSIZE: return RoundHalfAway(m_caps.printableWidthInMm());
    case VERTSIZE: return RoundHalfAway(m_caps.printableHeightInMm());
    case HORZRES: return m_caps.printableWidthPx;
    case VERTRES: return m_caps.printableHeightPx;
    case LOGPIXELSX: return m_caps.dpiX;
    case LOGPIXELSY: return m_caps.dpiY;
    case PHYSICALWIDTH: return m_caps.pageWidthPx;
    case PHYSICALHEIGHT: return m_caps.pageHeightPx;
    case PHYSICALOFFSETX: return m_caps.offsetXPx;
    case PHYSICALOFFSETY: return m_caps.offsetYPx;
    default: return 0;
    }
}

// ---- objects ------------------------------------------------------------

HGDIOBJ DeviceContext::addObject(Object object)
{
    // Handles only grow and are never reused, so a stale handle cannot reach a newer object.
    const std::uint32_t h = m_nextHandle++;
    m_objects.emplace(h, std::move(object));
    return HGDIOBJ{h};
}

const DeviceContext::Object* DeviceContext::find(HGDIOBJ h) const
{
    auto it = m_objects.find(h.value);
    return it == m_objects.end() ? nullptr : &it->second;
}

HPEN DeviceContext::CreatePen(int style, int width, COLORREF color)
{
    return CreatePenIndirect({UINT(style), width, color});
}

HPEN DeviceContext::CreatePenIndirect(const LOGPEN& pen)
{
    // An unknown style gives a null handle and creates nothing.
    if ((pen.style & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return {};
    Object o;
    o.kind = ObjectKind::Pen;
    o.pen = pen;
    // Only the RGB bytes are kept; the top byte is cleared before the pen is stored.
    o.pen.color &= 0x00FFFFFF;
    return HPEN{addObject(std::move(o))};
}

HBRUSH DeviceContext::CreateSolidBrush(COLORREF color) { return CreateBrushIndirect({BS_SOLID, color, 0}); }

HBRUSH DeviceContext::CreateHatchBrush(int hatch, COLORREF color)
{
    return CreateBrushIndirect({BS_HATCHED, color, hatch});
}

HBRUSH DeviceContext::CreateBrushIndirect(const LOGBRUSH& brush)
{
    // Styles above BS_HATCHED fail, and a hatched brush also needs a hatch from 0 to HS_DIAGCROSS.
    if (brush.style > BS_HATCHED || (brush.style == BS_HATCHED && (brush.hatch < 0 || brush.hatch > HS_DIAGCROSS)))
        return {};
    Object o;
    o.kind = ObjectKind::Brush;
    o.brush = brush;
    o.brush.color &= 0x00FFFFFF;
    return HBRUSH{addObject(std::move(o))};
}

HFONT DeviceContext::CreateFontIndirect(const LOGFONT& font)
{
    Object o;
    o.kind = ObjectKind::Font;
    o.font = font;
    return HFONT{addObject(std::move(o))};
}

HFONT DeviceContext::CreateFont(LONG height, LONG width, LONG escapement, LONG orientation, LONG weight,
                                bool italic, bool underline, bool strikeOut, BYTE charSet, BYTE outPrecision,
                                BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const std::string& faceName)
{
    LOGFONT f;
    f.height = height;
    f.width = width;
    f.escapement = escapement;
    f.orientation = orientation;
    f.weight = weight;
    f.italic = italic;
    f.underline = underline;
    f.strikeOut = strikeOut;
    f.charSet = charSet;
    f.outPrecision = outPrecision;
    f.clipPrecision = clipPrecision;
    f.quality = quality;
    f.pitchAndFamily = pitchAndFamily;
    f.faceName = faceName;
    return CreateFontIndirect(f);
}

HRGN DeviceContext::CreateRectRgn(LONG left, LONG top, LONG right, LONG bottom)
{
    return CreateRegion(Region::fromRect({left, top, right, bottom}));
}

HRGN DeviceContext::CreateEllipticRgn(LONG left, LONG top, LONG right, LONG bottom)
{
    return CreateRegion(Region::fromEllipse({left, top, right, bottom}));
}

HRGN DeviceContext::CreateRoundRectRgn(LONG left, LONG top, LONG right, LONG bottom, LONG cw, LONG ch)
{
    return CreateRegion(Region::fromRoundRect({left, top, right, bottom}, cw, ch));
}

HRGN DeviceContext::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Null points or a negative count give a null handle, while a count of 0 makes a region from
    // an empty polygon.
    if (!points || count < 0)
        return {};
    return CreateRegion(Region::fromPolygon(std::vector<POINT>(points, points + count), fillMode));
}

HRGN DeviceContext::CreateRegion(const Region& region)
{
    Object o;
    o.kind = ObjectKind::Region;
    o.region = region;
    return HRGN{addObject(std::move(o))};
}

ObjectKind DeviceContext::objectKind(HGDIOBJ object) const
{
    // Objects pending deletion count as None, so they can be neither selected nor deleted a second
    // time.
    if (isStockObject(object))
        return stockObjectKind(stockIndex(object));
    const Object* o = find(object);
    return o && !o->pendingDelete ? o->kind : ObjectKind::None;
}

std::optional<LOGPEN> DeviceContext::penOf(HGDIOBJ pen) const
{
    // The penOf, brushOf and fontOf lookups skip the pending flag, so a selection restored after
    // its deletion still resolves to its values.
    if (isStockObject(pen))
        return stockObjectKind(stockIndex(pen)) == ObjectKind::Pen ? std::optional(stockPen(stockIndex(pen))) : std::nullopt;
    const Object* o = find(pen);
    return o && o->kind == ObjectKind::Pen ? std::optional(o->pen) : std::nullopt;
}

std::optional<LOGBRUSH> DeviceContext::brushOf(HGDIOBJ brush) const
{
    if (isStockObject(brush))
        return stockObjectKind(stockIndex(brush)) == ObjectKind::Brush ? std::optional(stockBrush(stockIndex(brush)))
                                                                       : std::nullopt;
    const Object* o = find(brush);
    return o && o->kind == ObjectKind::Brush ? std::optional(o->brush) : std::nullopt;
}

std::optional<LOGFONT> DeviceContext::fontOf(HGDIOBJ font) const
{
    if (isStockObject(font))
        return stockObjectKind(stockIndex(font)) == ObjectKind::Font ? std::optional(stockFont(stockIndex(font)))
                                                                     : std::nullopt;
    const Object* o = find(font);
    return o && o->kind == ObjectKind::Font ? std::optional(o->font) : std::nullopt;
}

// Stock handles are never regions, since stockObjectKind has no region range.
const Region* DeviceContext::regionOf(HGDIOBJ region) const
{
    const Object* o = find(region);
    return o && o->kind == ObjectKind::Region ? &o->region : nullptr;
}

LOGFONT DeviceContext::currentFont() const
{
    // A handle that no longer resolves reads as the system font.
    return fontOf(m_state.font).value_or(stockFont(SYSTEM_FONT));
}

HGDIOBJ DeviceContext::SelectObject(HGDIOBJ object)
{
    // Regions and unknown handles return before onSelectObject, so the hook only hears about pens,
    // brushes and fonts.
    const ObjectKind kind = objectKind(object);
    HGDIOBJ old;
    switch (kind) {
    case ObjectKind::Pen:
        old = m_state.pen;
        m_state.pen = HPEN{object};
        break;
    case ObjectKind::Brush:
        old = m_state.brush;
        m_state.brush = HBRUSH{object};
        break;
    case ObjectKind::Font:
        old = m_state.font;
        m_state.font = HFONT{object};
        break;
    case ObjectKind::Region:
        // The clip complexity comes back cast into a handle value, not a previous object.
        return HGDIOBJ{std::uint32_t(ExtSelectClipRgn(HRGN{object}, RGN_COPY))};
    case ObjectKind::None:
        return {};
    }
    onSelectObject(object, kind);
    return old;
}

HGDIOBJ DeviceContext::GetCurrentObject(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Pen: return m_state.pen;
    case ObjectKind::Brush: return m_state.brush;
    case ObjectKind::Font: return m_state.font;
    default: return {};
    }
}

// Only the saved stack is searched; the current selection is checked apart from it by callers.
bool DeviceContext::heldBySavedLevel(HGDIOBJ h) const
{
    return std::any_of(m_saved.begin(), m_saved.end(), [h](const DcState& s) {
        return s.pen == h || s.brush == h || s.font == h;
    });
}

bool DeviceContext::DeleteObject(HGDIOBJ object)
{
    // Valid stock handles report success without any change or hook.
    if (isStockObject(object))
        return stockObjectKind(stockIndex(object)) != ObjectKind::None;
    auto it = m_objects.find(object.value);
    if (it == m_objects.end() || it->second.pendingDelete)
        return false;
    const ObjectKind kind = it->second.kind;
    // Reselecting the stock default first means the hook sees the deselection before the deletion;
    // for regions GetCurrentObject returns a null handle, so this never matches.
    if (GetCurrentObject(kind) == object)
        SelectObject(stockHandle(defaultStockFor(kind)));
    // The entry stays in the map so a later RestoreDC can still select it; releasePending frees
    // it.
    if (heldBySavedLevel(object)) {
        it->second.pendingDelete = true;
        return true;
    }
    onDeleteObject(object, kind);
    m_objects.erase(object.value);
    return true;
}

void DeviceContext::releasePending()
{
    // Handles are collected first because erasing from the map while looping over it would
    // invalidate the loop.
    std::vector<HGDIOBJ> pending;
    for (const auto& [h, o] : m_objects)
        if (o.pendingDelete)
            pending.push_back(HGDIOBJ{h});
    for (HGDIOBJ h : pending) {
        const ObjectKind kind = m_objects[h.value].kind;
        if (GetCurrentObject(kind) == h) {
            // Restored into the selection after its deletion: put the default back.
            m_objects[h.value].pendingDelete = false;
            SelectObject(stockHandle(defaultStockFor(kind)));
            m_objects[h.value].pendingDelete = true;
        }
        // An object some deeper saved level still holds stays pending until that level is popped.
        if (!heldBySavedLevel(h)) {
            onDeleteObject(h, kind);
            m_objects.erase(h.value);
        }
    }
}

int DeviceContext::SaveDC()
{
    m_saved.push_back(m_state);
    onSaveDC();
    // The return value is the new depth, starting at 1.
    return int(m_saved.size());
}

bool DeviceContext::RestoreDC(int level)
{
    const int size = int(m_saved.size());
    // The level is checked before it is negated: -2^31 has no negation.
    int pop = 0;
    // Negative levels pop that many entries; positive ones are absolute depths. With 3 saved,
    // level -1 pops 1 and restores m_saved[2], while level 1 pops 3 and restores m_saved[0]. Zero
    // or anything out of range fails.
    if (level < 0 && level >= -size)
        pop = -level;
    else if (level > 0 && level <= size)
        pop = size - level + 1;
    if (pop <= 0)
        return false;
    m_state = m_saved[std::size_t(size - pop)];
    m_saved.resize(std::size_t(size - pop));
    // The hook always gets the relative form, whichever form the caller used.
    onRestoreDC(-pop);
    // The popped levels may have been the last holders of pending objects.
    releasePending();
    return true;
}

// ---- state --------------------------------------------------------------

void DeviceContext::setState(StateItem item) { onStateChanged(item); }

int DeviceContext::SetROP2(int mode)
{
    // Invalid modes return 0 and leave the state unchanged with no hook call.
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    const int old = m_state.rop2;
    m_state.rop2 = mode;
    setState(StateItem::Rop2);
    return old;
}

int DeviceContext::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    const int old = m_state.bkMode;
    m_state.bkMode = mode;
    setState(StateItem::BkMode);
    return old;
}

COLORREF DeviceContext::SetBkColor(COLORREF color)
{
    const COLORREF old = m_state.bkColor;
    // As with pens and brushes, only the RGB bytes are kept.
    m_state.bkColor = color & 0x00FFFFFF;
    setState(StateItem::BkColor);
    return old;
}

COLORREF DeviceContext::SetTextColor(COLORREF color)
{
    const COLORREF old = m_state.textColor;
    m_state.textColor = color & 0x00FFFFFF;
    setState(StateItem::TextColor);
    return old;
}

UINT DeviceContext::SetTextAlign(UINT align)
{
    const UINT old = m_state.textAlign;
    // Any value is accepted; alignment flags are not checked here.
    m_state.textAlign = align;
    setState(StateItem::TextAlign);
    return old;
}

int DeviceContext::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    const int old = m_state.polyFillMode;
    m_state.polyFillMode = mode;
    setState(StateItem::PolyFillMode);
    return old;
}

int DeviceContext::SetGraphicsMode(int mode)
{
    if (mode != GM_COMPATIBLE && mode != GM_ADVANCED)
        return 0;
    const int old = m_state.graphicsMode;
    m_state.graphicsMode = mode;
    setState(StateItem::GraphicsMode);
    return old;
}

int DeviceContext::SetMapMode(int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = m_state.mapMode;
    // The extents are worked out before the mode changes because they depend on the old mode.
    mapModeExtents(old, mode, m_caps.dpiX, m_caps.dpiY, m_state.windowExt, m_state.viewportExt);
    m_state.mapMode = mode;
    setState(StateItem::MapMode);
    return old;
}

bool DeviceContext::SetWindowOrgEx(LONG x, LONG y, POINT* old)
{
    if (old)
        *old = m_state.windowOrg;
    m_state.windowOrg = {x, y};
    setState(StateItem::WindowOrg);
    return true;
}

bool DeviceContext::SetWindowExtEx(LONG cx, LONG cy, SIZE* old)
{
    if (old)
        *old = m_state.windowExt;
    // The old extent is reported even when the call fails. Outside the two scalable modes the call
    // succeeds and notifies but keeps the extent.
    if (cx == 0 || cy == 0)
        return false;
    if (m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC)
        m_state.windowExt = {cx, cy};
    setState(StateItem::WindowExt);
    return true;
}

bool DeviceContext::SetViewportOrgEx(LONG x, LONG y, POINT* old)
{
    if (old)
        *old = m_state.viewportOrg;
    m_state.viewportOrg = {x, y};
    setState(StateItem::ViewportOrg);
    return true;
}

bool DeviceContext::SetViewportExtEx(LONG cx, LONG cy, SIZE* old)
{
    if (old)
        *old = m_state.viewportExt;
    if (cx == 0 || cy == 0)
        return false;
    if (m_state.mapMode == MM_ISOTROPIC || m_state.mapMode == MM_ANISOTROPIC)
        m_state.viewportExt = {cx, cy};
    setState(StateItem::ViewportExt);
    return true;
}

bool DeviceContext::SetWorldTransform(const XFORM& xform)
{
    // A singular transform is rejected before anything changes; switching to advanced mode also
    // notifies its own state change.
    if (!Matrix::from(xform).inverted())
        return false;
    if (m_state.graphicsMode != GM_ADVANCED)
        SetGraphicsMode(GM_ADVANCED);
    m_state.world = xform;
    onSetWorldTransform(xform);
    return true;
}

bool DeviceContext::ModifyWorldTransform(const XFORM& xform, DWORD mode)
{
    const Matrix current = Matrix::from(m_state.world);
    Matrix next;
    switch (mode) {
    case MWT_IDENTITY: next = Matrix{}; break;
    // Left multiply applies xform before the current transform, and right multiply applies it
    // after.
    case MWT_LEFTMULTIPLY: next = Matrix::from(xform) * current; break;
    case MWT_RIGHTMULTIPLY: next = current * Matrix::from(xform); break;
    default: return false;
    }
    if (!next.inverted())
        return false;
    if (m_state.graphicsMode != GM_ADVANCED)
        SetGraphicsMode(GM_ADVANCED);
    m_state.world = next.toXform();
    // The hook gets the operand and mode, not the product, so a listener must repeat the
    // multiplication.
    onModifyWorldTransform(xform, mode);
    return true;
}

bool DeviceContext::MoveToEx(LONG x, LONG y, POINT* old)
{
    if (old)
        *old = m_state.currentPosition;
    m_state.currentPosition = {x, y};
    setState(StateItem::CurrentPosition);
    return true;
}

Matrix mapModeMatrix(int mapMode, POINT windowOrg, SIZE windowExt, POINT viewportOrg, SIZE viewportExt,
                     double dpiX, double dpiY)
{
    // Fixed modes scale by dpi over units per inch, with y negated so it points up; MM_LOMETRIC at
    // 600 dpi gives about 2.362 and -2.362. MM_TEXT and zero extents keep a scale of 1.
    double sx = 1, sy = 1;
    const double upi = unitsPerInch(mapMode);
    if (upi > 0) {
        sx = dpiX / upi;
        sy = -dpiY / upi;
    } else if ((mapMode == MM_ISOTROPIC || mapMode == MM_ANISOTROPIC) && windowExt.cx && windowExt.cy) {
        sx = double(viewportExt.cx) / windowExt.cx;
        sy = double(viewportExt.cy) / windowExt.cy;
        if (mapMode == MM_ISOTROPIC) {
            // The smaller magnitude is used on both axes and each sign is kept; viewport (600,
            // -300) over window (100, 100) gives 6 and -3, which become 3 and -3.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    }
    Matrix m;
    m.m11 = sx;
    m.m22 = sy;
    // The translation sends the window origin exactly to the viewport origin.
    m.dx = viewportOrg.x - windowOrg.x * sx;
    m.dy = viewportOrg.y - windowOrg.y * sy;
    return m;
}

void mapModeExtents(int oldMode, int newMode, double dpiX, double dpiY, SIZE& windowExt, SIZE& viewportExt)
{
    const bool scalable = newMode == MM_ISOTROPIC || newMode == MM_ANISOTROPIC;
    const double upi = unitsPerInch(oldMode);
    // Extents set this way reproduce the old metric scale; MM_LOMETRIC at 600 dpi becomes 254 by
    // 254 over 600 by -600.
    if (scalable && upi > 0) {
        // Switching from a metric mode keeps its scale as the starting extents.
        windowExt = {RoundHalfAway(upi), RoundHalfAway(upi)};
        viewportExt = {RoundHalfAway(dpiX), -RoundHalfAway(dpiY)};
    } else if (!scalable) {
        windowExt = {1, 1};
        viewportExt = {1, 1};
    }
}

Matrix DeviceContext::pageMatrix() const
{
    return mapModeMatrix(m_state.mapMode, m_state.windowOrg, m_state.windowExt, m_state.viewportOrg,
                         m_state.viewportExt, m_caps.dpiX, m_caps.dpiY);
}

Matrix DeviceContext::deviceMatrix() const
{
    // The world transform counts only in advanced mode, where it is applied before the page
    // mapping.
    if (m_state.graphicsMode != GM_ADVANCED)
        return pageMatrix();
    return Matrix::from(m_state.world) * pageMatrix();
}

void DeviceContext::LPtoDP(POINT* points, int count) const
{
    const Matrix m = deviceMatrix();
    for (int i = 0; i < count; ++i) {
        double x, y;
        m.map(points[i].x, points[i].y, x, y);
        points[i] = {RoundHalfAway(x), RoundHalfAway(y)};
    }
}

void DeviceContext::DPtoLP(POINT* points, int count) const
{
    // A singular mapping leaves the points unchanged without any signal to the caller.
    const std::optional<Matrix> m = deviceMatrix().inverted();
    if (!m)
        return;
    for (int i = 0; i < count; ++i) {
        double x, y;
        m->map(points[i].x, points[i].y, x, y);
        points[i] = {RoundHalfAway(x), RoundHalfAway(y)};
    }
}

double DeviceContext::scaleX() const
{
    const Matrix m = deviceMatrix();
    // This is the length of the mapped unit x vector, so rotation does not change it; a 90° turn
    // with scale 2 still gives 2.
    return std::hypot(m.m11, m.m12);
}

double DeviceContext::scaleY() const
{
    const Matrix m = deviceMatrix();
    return std::hypot(m.m21, m.m22);
}

// ---- clipping -----------------------------------------------------------

int DeviceContext::SelectClipRgn(HRGN region) { return ExtSelectClipRgn(region, RGN_COPY); }

int DeviceContext::ExtSelectClipRgn(HRGN region, int mode)
{
    // A null handle can only reset the clip; a handle that is not a region gives RGN_ERROR.
    if (!region)
        return ExtSelectClipRegion(nullptr, mode);
    const Region* r = regionOf(region);
    if (!r)
        return RGN_ERROR;
    return ExtSelectClipRegion(r, mode);
}

int DeviceContext::ExtSelectClipRegion(const Region* region, int mode)
{
    if (mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    if (!region) {
        // Combining with "no region" is defined only for RGN_COPY.
        if (mode != RGN_COPY)
            return RGN_ERROR;
        m_state.clip.reset();
        onExtSelectClipRgn(nullptr, mode);
        return SIMPLEREGION;
    }
    // With no clip yet, the whole page in device pixels is the starting region for the
    // combination.
    const Region whole = Region::fromRect({0, 0, m_caps.pageWidthPx, m_caps.pageHeightPx});
    const Region current = m_state.clip.value_or(whole);
    m_state.clip = current.combined(*region, mode);
    onExtSelectClipRgn(region, mode);
    return m_state.clip->complexity();
}

int DeviceContext::IntersectClipRect(LONG left, LONG top, LONG right, LONG bottom)
{
    // All four corners are mapped because a rotated transform makes the rectangle a quad; its
    // device bounding box is what gets intersected, while the hook still gets the logical
    // rectangle.
    POINT corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    LPtoDP(corners, 4);
    RECT device{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners) {
        device.left = std::min(device.left, p.x);
        device.top = std::min(device.top, p.y);
        device.right = std::max(device.right, p.x);
        device.bottom = std::max(device.bottom, p.y);
    }
    const Region whole = Region::fromRect({0, 0, m_caps.pageWidthPx, m_caps.pageHeightPx});
    m_state.clip = m_state.clip.value_or(whole).combined(Region::fromRect(device), RGN_AND);
    onIntersectClipRect({left, top, right, bottom});
    return m_state.clip->complexity();
}

bool DeviceContext::SelectClipPath(int mode)
{
    // A closed path is consumed even when the hook yields no region; the clip then stays as it was
    // and the call still succeeds.
    if (!m_pathClosed || mode < RGN_AND || mode > RGN_COPY)
        return false;
    const std::optional<Region> path = onSelectClipPath(mode);
    const Region whole = Region::fromRect({0, 0, m_caps.pageWidthPx, m_caps.pageHeightPx});
    if (path)
        m_state.clip = m_state.clip.value_or(whole).combined(*path, mode);
    m_pathClosed = false;
    return true;
}

// ---- helpers ------------------------------------------------------------

bool DeviceContext::TextOut(LONG x, LONG y, std::u16string_view text)
{
    return ExtTextOut(x, y, 0, nullptr, text, nullptr);
}

bool DeviceContext::TextOut(LONG x, LONG y, std::string_view utf8) { return TextOut(x, y, toUtf16(utf8)); }

bool DeviceContext::ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::string_view utf8, const int* dx)
{
    // The temporary UTF-16 string lives until the end of the full expression, so the view stays
    // valid during the call.
    return ExtTextOut(x, y, options, rect, std::u16string_view(toUtf16(utf8)), dx);
}

bool DeviceContext::FillRect(const RECT& rect, HBRUSH brush)
{
    if (objectKind(brush) != ObjectKind::Brush)
        return false;
    const HGDIOBJ oldBrush = SelectObject(HGDIOBJ(brush));
    const HGDIOBJ oldPen = SelectObject(stockHandle(NULL_PEN));
    // A rectangle without outline covers one pixel less at right and bottom.
    const auto onePast = [](LONG v) { return v < std::numeric_limits<LONG>::max() ? v + 1 : v; };
    const bool ok = Rectangle(rect.left, rect.top, onePast(rect.right), onePast(rect.bottom));
    // Selections are put back in reverse order, leaving the brush and pen as they were.
    SelectObject(oldPen);
    SelectObject(oldBrush);
    return ok;
}

bool DeviceContext::FrameRect(const RECT& r, HBRUSH brush)
{
    if (r.isEmpty())
        return false;
    // Four one-pixel strips, and the first failed fill stops the rest; (0,0,10,5) fills
    // (0,0,10,1), (0,4,10,5), (0,0,1,5) and (9,0,10,5).
    return FillRect({r.left, r.top, r.right, r.top + 1}, brush) && FillRect({r.left, r.bottom - 1, r.right, r.bottom}, brush)
        && FillRect({r.left, r.top, r.left + 1, r.bottom}, brush) && FillRect({r.right - 1, r.top, r.right, r.bottom}, brush);
}

bool DeviceContext::DrawEdge(RECT& rect, UINT edge, UINT flags)
{
    // The classic 3-D colours: highlight, light, shadow, dark shadow.
    constexpr COLORREF kHighlight = RGB(255, 255, 255), kLight = RGB(227, 227, 227),
                       kShadow = RGB(160, 160, 160), kDark = RGB(105, 105, 105);
    struct Ring {
        UINT raised, sunken;
    };
    const Ring rings[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER}, {BDR_RAISEDINNER, BDR_SUNKENINNER}};
    RECT r = rect;
    // The outer ring comes first; each ring then shrinks the working rectangle by one pixel on
    // every side.
    for (int i = 0; i < 2; ++i) {
        COLORREF topLeft, bottomRight;
        if (edge & rings[i].raised) {
            // Raised outer rings use light over dark and raised inner ones highlight over shadow;
            // sunken rings swap the roles.
            topLeft = i == 0 ? kLight : kHighlight;
            bottomRight = i == 0 ? kDark : kShadow;
        } else if (edge & rings[i].sunken) {
            topLeft = i == 0 ? kShadow : kDark;
            bottomRight = i == 0 ? kHighlight : kLight;
        } else {
            continue;
        }
        const HBRUSH tl = CreateSolidBrush(topLeft);
        const HBRUSH br = CreateSolidBrush(bottomRight);
        // Bottom and right run the full length while top and left stop one pixel short, so the
        // top-right and bottom-left corners take the bottom-right colour.
        if (flags & BF_BOTTOM)
            FillRect({r.left, r.bottom - 1, r.right, r.bottom}, br);
        if (flags & BF_RIGHT)
            FillRect({r.right - 1, r.top, r.right, r.bottom}, br);
        if (flags & BF_TOP)
            FillRect({r.left, r.top, r.right - 1, r.top + 1}, tl);
        if (flags & BF_LEFT)
            FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, tl);
        // Brushes are made and deleted per ring; they are no longer selected because FillRect
        // restores the old brush.
        DeleteObject(tl);
        DeleteObject(br);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // The result is always true, and rect is left unchanged because only the copy r shrinks.
    return true;
}

bool DeviceContext::DrawFocusRect(const RECT& rect)
{
    // Inverting dots: drawing the same rectangle twice removes it again.
    const int oldRop = SetROP2(R2_NOT);
    // A black dotted pen of width 1; under R2_NOT the colour does not matter, only the inversion.
    const HPEN pen = CreatePen(PS_DOT, 1, 0);
    const HGDIOBJ oldPen = SelectObject(HGDIOBJ(pen));
    const HGDIOBJ oldBrush = SelectObject(stockHandle(NULL_BRUSH));
    const bool ok = Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(oldBrush);
    SelectObject(oldPen);
    DeleteObject(pen);
    SetROP2(oldRop);
    return ok;
}

int DeviceContext::DrawText(std::u16string_view text, RECT& rect, UINT format)
{
    return gdi::DrawText(*this, text, rect, format);
}

int DeviceContext::DrawText(std::string_view utf8, RECT& rect, UINT format)
{
    return gdi::DrawText(*this, toUtf16(utf8), rect, format);
}

bool DeviceContext::PlayEnhMetaFile(const std::string& path, const RECT& dest, std::string* error)
{
    if (!g_player) {
        if (error)
            *error = "No metafile player is available";
        return false;
    }
    return g_player(*this, path, dest, error);
}

// ---- text measurement ---------------------------------------------------

LOGFONT DeviceContext::deviceFontOf(const LOGFONT& logical) const
{
    // Far beyond any page, and the metrics of such a font still add up in 32 bits.
    static constexpr double kLargest = 1 << 24;
    // Values are clamped to ±2^24 before rounding.
    const auto devicePixels = [](double v) { return RoundHalfAway(std::clamp(v, -kLargest, kLargest)); };
    LOGFONT f = logical;
    // A zero height becomes 10 points at the device's vertical dpi, negative as a character
    // height; at 96 dpi that is -13 (13.33 rounded).
    if (f.height == 0)
        f.height = -RoundHalfAway(kDefaultFontPoints * m_caps.dpiY / 72.0);
    else
        f.height = devicePixels(logical.height * scaleY());
    // A nonzero height that rounds to 0 becomes 1 with its sign kept, so it is not read as
    // "default" later.
    if (f.height == 0)
        f.height = logical.height < 0 ? -1 : 1;
    // A zero width stays 0 whatever the scale.
    f.width = devicePixels(logical.width * scaleX());
    return f;
}

TEXTMETRIC DeviceContext::deviceTextMetrics(const LOGFONT& deviceFont) const { return fontTextMetrics(deviceFont); }

std::vector<int> DeviceContext::deviceCharAdvances(const LOGFONT& deviceFont, std::u16string_view text) const
{
    return fontCharAdvances(deviceFont, text);
}

bool DeviceContext::GetTextMetrics(TEXTMETRIC& metrics) const { return textMetricsOf(currentFont(), metrics); }

bool DeviceContext::textMetricsOf(const LOGFONT& logical, TEXTMETRIC& metrics) const
{
    const TEXTMETRIC d = deviceTextMetrics(deviceFontOf(logical));
    // Device metrics are divided back by the scale; at scaleY 2, a device ascent of 30 becomes 15.
    const double sy = scaleY(), sx = scaleX();
    // A zero scale would divide by zero, so measuring fails instead.
    if (sy <= 0 || sx <= 0)
        return false;
    auto ly = [sy](LONG v) { return RoundHalfAway(v / sy); };
    auto lx = [sx](LONG v) { return RoundHalfAway(v / sx); };
    metrics.ascent = ly(d.ascent);
    metrics.descent = ly(d.descent);
    // Both may be held at the end of the range by a scale from a file.
    metrics.height = LONG(std::clamp<long long>((long long)metrics.ascent + metrics.descent,
                                                std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    metrics.internalLeading = ly(d.internalLeading);
    metrics.externalLeading = ly(d.externalLeading);
    metrics.aveCharWidth = lx(d.aveCharWidth);
    metrics.maxCharWidth = lx(d.maxCharWidth);
    return true;
}

std::vector<int> DeviceContext::GetCharAdvances(std::u16string_view text) const
{
    return charAdvancesOf(currentFont(), text);
}

std::vector<int> DeviceContext::charAdvancesOf(const LOGFONT& logical, std::u16string_view text) const
{
    const std::vector<int> device = deviceCharAdvances(deviceFontOf(logical), text);
    const double sx = scaleX();
    // A scale of 1 needs no conversion, and a non-positive one cannot be divided by, so device
    // advances come back as they are.
    if (sx == 1.0 || sx <= 0)
        return device;
    // Convert the running sum so rounding does not accumulate.
    std::vector<int> logicalAdvances(device.size());
    long long sum = 0;
    LONG previous = 0;
    for (std::size_t i = 0; i < device.size(); ++i) {
        sum += device[i];
        // With sx = 3 and device advances 10, 10, 10, the sums 10, 20 and 30 become 3, 7 and 10,
        // giving 3, 4, 3 and a total of 10, where rounding each advance alone would total 9.
        const LONG at = RoundHalfAway(double(sum) / sx);
        logicalAdvances[i] = at - previous;
        previous = at;
    }
    return logicalAdvances;
}

bool DeviceContext::GetTextExtentPoint32(std::u16string_view text, SIZE& size) const
{
    return GetTextExtentPoint32(currentFont(), text, size);
}

bool DeviceContext::GetTextExtentPoint32(const LOGFONT& font, std::u16string_view text, SIZE& size) const
{
    TEXTMETRIC tm;
    if (!textMetricsOf(font, tm))
        return false;
    long long width = 0;
    for (int a : charAdvancesOf(font, text))
        width += a;
    // The width sums logical advances and the height comes from the converted metrics.
    size = {LONG(width), tm.height};
    return true;
}

bool DeviceContext::GetTextExtentPoint32(std::string_view utf8, SIZE& size) const
{
    return GetTextExtentPoint32(std::u16string_view(toUtf16(utf8)), size);
}

// ---- UTF conversion -----------------------------------------------------

std::u16string toUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Bad lead bytes and cut-short sequences become U+FFFD and use up one byte, so the next
        // byte is examined again.
        char32_t cp = 0xFFFD;
        int len = 1;
        auto cont = [&](std::size_t k) {
            return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
        };
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = char32_t(c & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            // An overlong two-byte form uses up only its lead byte: C0 80 gives U+FFFD and the
            // lone 80 then gives a second U+FFFD.
            len = cp >= 0x80 ? 2 : 1;
            if (cp < 0x80)
                cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = char32_t(c & 0x0F) << 12 | char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6
                | (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            len = 3;
            // Overlong three-byte forms and encoded surrogates still use up all three bytes while
            // yielding U+FFFD.
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
                cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = char32_t(c & 0x07) << 18 | char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12
                | char32_t(static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6
                | (static_cast<unsigned char>(s[i + 3]) & 0x3F);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF)
                cp = 0xFFFD;
        }
        // Code points above the BMP become surrogate pairs; U+1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += std::size_t(len);
    }
    return out;
}

std::string toUtf8(std::u16string_view s)
{
    std::string out;
    // Each UTF-16 unit needs at least one byte, so the input length serves as a lower-bound
    // reservation.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // Only a high surrogate followed by a low one is joined; a lone surrogate of either kind
        // becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace gdi
