/*
 * Plays a metafile inside an enclosing page of a device context. The constructor saves the DC,
 * builds a base matrix that fits the file's frame onto the destination rectangle, resets drawing
 * state to fresh-page defaults and installs the first transform. Each transform record updates the
 * file's own page state (world transform, map mode, window, viewport) and then calls apply(),
 * which rebuilds the DC's world transform from that state composed with the base. Clip and
 * SAVEDC/RESTOREDC records are bounded by the enclosure. Objects bound by file index are owned
 * here until remove() or the destructor deletes them.
 */
#include "platform/gdi/play_scope.h"

#include "platform/units.h"

#include <algorithm>

namespace gdi {

using platform::units::RoundHalfAway;

PlayScope::PlayScope(DeviceContext& dc, const RECT& frame, const SIZE& devicePx, const SIZE& deviceMm,
                     const RECT& dest)
    : m_dc(dc)
{
    // Read before SaveDC, so this is the clip of the enclosing page that file clips are later
    // intersected with.
    m_initialClip = dc.clipRegion();
    // Outside advanced graphics mode the DC has no world transform of its own, so identity stands
    // in.
    const Matrix outerWorld = dc.GetGraphicsMode() == GM_ADVANCED ? Matrix::from(dc.GetWorldTransform()) : Matrix{};
    m_level = dc.SaveDC();

    // The frame in the file's device pixels.
    const double pxPerHmmX = deviceMm.cx > 0 ? double(devicePx.cx) / (deviceMm.cx * 100.0) : 1.0;
    const double pxPerHmmY = deviceMm.cy > 0 ? double(devicePx.cy) / (deviceMm.cy * 100.0) : 1.0;
    // 2540 hundredths of a millimetre make an inch: 2480 px over 210 mm gives 0.1181 px per 0.01
    // mm, about 300 dpi.
    m_fileDpiX = pxPerHmmX * 2540.0;
    m_fileDpiY = pxPerHmmY * 2540.0;
    // In double: a frame of ±2^31 overflows as a difference of 32-bit numbers.
    const double fx0 = frame.left * pxPerHmmX, fy0 = frame.top * pxPerHmmY;
    const double fw = (double(frame.right) - frame.left) * pxPerHmmX;
    const double fh = (double(frame.bottom) - frame.top) * pxPerHmmY;
    Matrix fit;
    // Scale from file pixels to destination units: a 2480 px frame into a 1240-wide rectangle
    // gives 0.5; a zero-width frame keeps scale 1.
    fit.m11 = fw != 0 ? (double(dest.right) - dest.left) / fw : 1.0;
    fit.m22 = fh != 0 ? (double(dest.bottom) - dest.top) / fh : 1.0;
    // Translation chosen so the frame's top-left corner lands on dest's top-left.
    fit.dx = dest.left - fx0 * fit.m11;
    fit.dy = dest.top - fy0 * fit.m22;
    // In the row-vector order of XFORM, the fit is applied first and then the DC's outer world
    // transform.
    m_base = fit * outerWorld;

    // A played page starts from the defaults of a fresh device context.
    dc.SelectObject(GetStockObject(BLACK_PEN));
    dc.SelectObject(GetStockObject(WHITE_BRUSH));
    dc.SelectObject(GetStockObject(SYSTEM_FONT));
    dc.SetROP2(R2_COPYPEN);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetPolyFillMode(ALTERNATE);
    // Installs the base with a default file page before any record runs.
    apply();
}

PlayScope::~PlayScope()
{
    // Restoring to the constructor's save level first deselects the played objects (and drops any
    // file saves still open), so they are no longer selected when deleted below.
    m_dc.RestoreDC(m_level);
    for (const auto& [index, object] : m_objects)
        m_dc.DeleteObject(object);
}

void PlayScope::bind(std::uint32_t fileIndex, HGDIOBJ object)
{
    // Deletes and forgets an earlier object under the same index before the new one takes its
    // place.
    remove(fileIndex);
    m_objects[fileIndex] = object;
}

HGDIOBJ PlayScope::lookup(std::uint32_t fileIndex) const
{
    // Indices with the stock flag bit never enter the table; the remaining bits are passed to
    // GetStockObject.
    if (fileIndex & STOCK_FLAG)
        return GetStockObject(int(fileIndex & ~STOCK_FLAG));
    auto it = m_objects.find(fileIndex);
    // An unbound index yields a null handle.
    return it == m_objects.end() ? HGDIOBJ{} : it->second;
}

bool PlayScope::remove(std::uint32_t fileIndex)
{
    auto it = m_objects.find(fileIndex);
    if (it == m_objects.end())
        return false;
    m_dc.DeleteObject(it->second);
    m_objects.erase(it);
    return true;
}

Matrix PlayScope::filePageMatrix() const
{
    // Uses the file's reference DPI, not this DC's, so physical map modes size as they did on the
    // file's device.
    return mapModeMatrix(m_file.mapMode, m_file.windowOrg, m_file.windowExt, m_file.viewportOrg, m_file.viewportExt,
                         m_fileDpiX, m_fileDpiY);
}

bool PlayScope::apply()
{
    // File world transform first, then the file's map-mode mapping, then the base into this DC.
    const Matrix total = Matrix::from(m_file.world) * filePageMatrix() * m_base;
    return m_dc.SetWorldTransform(total.toXform());
}

bool PlayScope::setWorldTransform(const XFORM& xform)
{
    // A world transform that cannot be inverted is rejected, and the previous one stays.
    if (!Matrix::from(xform).inverted())
        return false;
    m_file.world = xform;
    return apply();
}

bool PlayScope::modifyWorldTransform(const XFORM& xform, DWORD mode)
{
    const Matrix current = Matrix::from(m_file.world);
    switch (mode) {
    case MWT_IDENTITY: m_file.world = XFORM{}; break;
    // Left-multiply puts the new transform before the current one; right-multiply puts it after.
    case MWT_LEFTMULTIPLY: m_file.world = (Matrix::from(xform) * current).toXform(); break;
    case MWT_RIGHTMULTIPLY: m_file.world = (current * Matrix::from(xform)).toXform(); break;
    default: return false;
    }
    return apply();
}

bool PlayScope::setMapMode(int mode)
{
    // Map modes outside the range from MM_TEXT to MM_ANISOTROPIC are refused.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return false;
    // Runs while m_file.mapMode still holds the old mode, so the extents can be adjusted for the
    // change from old to new.
    mapModeExtents(m_file.mapMode, mode, m_fileDpiX, m_fileDpiY, m_file.windowExt, m_file.viewportExt);
    m_file.mapMode = mode;
    return apply();
}

bool PlayScope::setWindowOrg(LONG x, LONG y)
{
    m_file.windowOrg = {x, y};
    return apply();
}

bool PlayScope::setWindowExt(LONG cx, LONG cy)
{
    if (cx == 0 || cy == 0)
        return false;
    // Extents are stored only in the two scalable modes; in the other modes the call still
    // succeeds but changes nothing.
    if (m_file.mapMode == MM_ISOTROPIC || m_file.mapMode == MM_ANISOTROPIC)
        m_file.windowExt = {cx, cy};
    return apply();
}

bool PlayScope::setViewportOrg(LONG x, LONG y)
{
    m_file.viewportOrg = {x, y};
    return apply();
}

bool PlayScope::setViewportExt(LONG cx, LONG cy)
{
    if (cx == 0 || cy == 0)
        return false;
    if (m_file.mapMode == MM_ISOTROPIC || m_file.mapMode == MM_ANISOTROPIC)
        m_file.viewportExt = {cx, cy};
    return apply();
}

int PlayScope::selectClipRegion(const Region* fileRegion, int mode)
{
    const Region whole = Region::fromRect({0, 0, m_dc.caps().pageWidthPx, m_dc.caps().pageHeightPx});
    const Region outer = m_initialClip.value_or(whole);
    // A null region can only reset the clip: it selects the clip the scope began with, or no clip
    // if there was none.
    if (!fileRegion) {
        if (mode != RGN_COPY)
            return RGN_ERROR;
        return m_initialClip ? m_dc.ExtSelectClipRegion(&*m_initialClip, RGN_COPY)
                             : m_dc.ExtSelectClipRegion(nullptr, RGN_COPY);
    }
    // File device units to this DC's device units, rectangle by rectangle.
    const Matrix toDevice = m_base * m_dc.pageMatrix();
    std::vector<RECT> rects;
    for (const RECT& r : fileRegion->rects()) {
        double x0, y0, x1, y1;
        toDevice.map(r.left, r.top, x0, y0);
        // Opposite corners are mapped, and min/max reorders them in case the mapping flips an
        // axis.
        toDevice.map(r.right, r.bottom, x1, y1);
        // Held at the ends of 32 bits: a region beyond them covers the page.
        rects.push_back({RoundHalfAway(std::min(x0, x1)), RoundHalfAway(std::min(y0, y1)),
                         RoundHalfAway(std::max(x0, x1)), RoundHalfAway(std::max(y0, y1))});
    }
    const Region mapped = Region::fromRects(rects);
    const Region current = m_dc.clipRegion().value_or(outer);
    // The file's mode is applied against the present clip, and the result is always intersected
    // with the enclosure's clip, so the file can narrow the clip but never widen it.
    const Region next = current.combined(mapped, mode).combined(outer, RGN_AND);
    return m_dc.ExtSelectClipRegion(&next, RGN_COPY);
}

int PlayScope::saveDC()
{
    // Each file save pushes the file page state as well, so restoreDC can bring back the matching
    // transform state.
    m_fileStack.push_back(m_file);
    ++m_fileSaves;
    return m_dc.SaveDC();
}

bool PlayScope::restoreDC(int relative)
{
    // Compared, not negated: a level from a file may be -2^31.
    if (relative >= 0 || relative < -m_fileSaves)
        return false;  // the file cannot restore past the enclosure
    // Pops one saved file page per level, so -2 leaves the state pushed by the first of the two
    // saves.
    for (int i = 0; i < -relative; ++i) {
        m_file = m_fileStack.back();
        m_fileStack.pop_back();
    }
    m_fileSaves += relative;
    return m_dc.RestoreDC(relative);
}

} // namespace gdi
