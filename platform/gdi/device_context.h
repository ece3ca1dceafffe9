#pragma once
// The device-context interface every drawing subsystem draws through, with
// GDI's semantics. DeviceContext keeps what all implementations share: the
// object table (pens, brushes, fonts, regions, stock objects), selection,
// SaveDC/RestoreDC, the state values, the logical-to-device mapping and text
// measurement. Implementations (the EMF recorder, the QPainter device
// context) add the drawing and observe state changes through the hooks.
//
// Coordinates of drawing calls are logical units; regions are device units.
// Text is UTF-16 (one advance per UTF-16 unit); UTF-8 overloads convert.
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

enum class ObjectKind { None, Pen, Brush, Font, Region };

// Handles. Stock objects have the top bit set and their stock index below,
// the encoding EMF uses for them. 0 is "no object".
struct HGDIOBJ {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const HGDIOBJ&, const HGDIOBJ&) = default;
    friend auto operator<=>(const HGDIOBJ&, const HGDIOBJ&) = default;
};
struct HPEN : HGDIOBJ {};
struct HBRUSH : HGDIOBJ {};
struct HFONT : HGDIOBJ {};
struct HRGN : HGDIOBJ {};

constexpr std::uint32_t STOCK_FLAG = 0x80000000u;
inline bool isStockObject(HGDIOBJ h) { return (h.value & STOCK_FLAG) != 0; }
// Stock handles are the same in every device context.
HGDIOBJ GetStockObject(int index);
ObjectKind stockObjectKind(int index);  // None for an unknown index
LOGPEN stockPen(int index);
LOGBRUSH stockBrush(int index);
LOGFONT stockFont(int index);

// What a device is: resolution, page and printable area. Page values are
// device pixels; sizes in millimetres are the whole page.
struct DeviceCaps {
    int dpiX = 600;
    int dpiY = 600;
    int pageWidthPx = 4961;     // physical page
    int pageHeightPx = 7016;
    int printableWidthPx = 4961;
    int printableHeightPx = 7016;
    int offsetXPx = 0;          // printable area's offset on the page
    int offsetYPx = 0;
    // The printable area in millimetres as the device states it; 0 = from
    // the pixels (which are rounded).
    double printableWidthMm = 0;
    double printableHeightMm = 0;
    double printableWidthInMm() const { return printableWidthMm > 0 ? printableWidthMm : printableWidthPx * 25.4 / dpiX; }
    double printableHeightInMm() const { return printableHeightMm > 0 ? printableHeightMm : printableHeightPx * 25.4 / dpiY; }
};

// 2-D affine matrix in XFORM layout, in double precision for mapping.
struct Matrix {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    static Matrix from(const XFORM& x) { return {x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy}; }
    XFORM toXform() const { return {float(m11), float(m12), float(m21), float(m22), float(dx), float(dy)}; }
    // this applied first, then `then`.
    Matrix operator*(const Matrix& then) const;
    void map(double x, double y, double& ox, double& oy) const
    {
        ox = x * m11 + y * m21 + dx;
        oy = x * m12 + y * m22 + dy;
    }
    std::optional<Matrix> inverted() const;
};

// Window/viewport mapping of a map mode (the page transform), shared by
// every device context and by played metafiles. Metric modes use the
// device's resolution; MM_ISOTROPIC keeps the smaller scale on both axes.
Matrix mapModeMatrix(int mapMode, POINT windowOrg, SIZE windowExt, POINT viewportOrg, SIZE viewportExt,
                     double dpiX, double dpiY);
// The extents in force after switching from `oldMode` to `newMode`.
void mapModeExtents(int oldMode, int newMode, double dpiX, double dpiY, SIZE& windowExt, SIZE& viewportExt);

// Everything that SaveDC saves.
struct DcState {
    HPEN pen = {};
    HBRUSH brush = {};
    HFONT font = {};
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int polyFillMode = ALTERNATE;
    int graphicsMode = GM_COMPATIBLE;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
    XFORM world{};
    POINT currentPosition{0, 0};
    std::optional<Region> clip;  // device units; none = whole device
};

// Simple state items reported through DeviceContext::onStateChanged.
enum class StateItem {
    Rop2, BkMode, BkColor, TextColor, TextAlign, PolyFillMode, GraphicsMode,
    MapMode, WindowOrg, WindowExt, ViewportOrg, ViewportExt, CurrentPosition,
};

class DeviceContext;
// Plays an EMF file into `dc` so that its frame fills `dest` (logical units).
// The EMF library registers its player here, so this layer does not depend on it.
using MetafilePlayer = bool (*)(DeviceContext& dc, const std::string& path, const RECT& dest,
                                std::string* error);
void setMetafilePlayer(MetafilePlayer player);
MetafilePlayer metafilePlayer();

class DeviceContext {
public:
    explicit DeviceContext(const DeviceCaps& caps);
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    const DeviceCaps& caps() const { return m_caps; }
    int GetDeviceCaps(int index) const;

    // ---- objects --------------------------------------------------------
    HPEN CreatePen(int style, int width, COLORREF color);
    HPEN CreatePenIndirect(const LOGPEN& pen);
    HBRUSH CreateSolidBrush(COLORREF color);
    HBRUSH CreateHatchBrush(int hatch, COLORREF color);
    HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
    HFONT CreateFontIndirect(const LOGFONT& font);
    HFONT CreateFont(LONG height, LONG width, LONG escapement, LONG orientation, LONG weight,
                     bool italic, bool underline, bool strikeOut, BYTE charSet, BYTE outPrecision,
                     BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const std::string& faceName);
    HRGN CreateRectRgn(LONG left, LONG top, LONG right, LONG bottom);
    HRGN CreateEllipticRgn(LONG left, LONG top, LONG right, LONG bottom);
    HRGN CreateRoundRectRgn(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight);
    HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
    HRGN CreateRegion(const Region& region);

    // Selecting a region selects it as the clip region (a copy).
    // Returns the previously selected object of that kind; {} on failure.
    HGDIOBJ SelectObject(HGDIOBJ object);
    HPEN SelectObject(HPEN pen) { return HPEN{SelectObject(HGDIOBJ(pen))}; }
    HBRUSH SelectObject(HBRUSH brush) { return HBRUSH{SelectObject(HGDIOBJ(brush))}; }
    HFONT SelectObject(HFONT font) { return HFONT{SelectObject(HGDIOBJ(font))}; }
    // A selected object is first replaced by the default stock object of its
    // kind; one still held by a SaveDC level is released when that level ends.
    // Stock objects are never deleted (true is returned, as GDI does).
    bool DeleteObject(HGDIOBJ object);
    HGDIOBJ GetCurrentObject(ObjectKind kind) const;

    ObjectKind objectKind(HGDIOBJ object) const;  // None for a dead or foreign handle
    std::optional<LOGPEN> penOf(HGDIOBJ pen) const;
    std::optional<LOGBRUSH> brushOf(HGDIOBJ brush) const;
    std::optional<LOGFONT> fontOf(HGDIOBJ font) const;
    const Region* regionOf(HGDIOBJ region) const;
    std::size_t liveObjectCount() const { return m_objects.size(); }

    // Returns the new save level (>= 1), 0 on failure.
    int SaveDC();
    // level > 0: restore that saved level; level < 0: relative (-1 = last).
    bool RestoreDC(int level);
    int saveLevel() const { return int(m_saved.size()); }

    // ---- state ----------------------------------------------------------
    const DcState& state() const { return m_state; }
    int SetROP2(int mode);
    int GetROP2() const { return m_state.rop2; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_state.textColor; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_state.textAlign; }
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const { return m_state.polyFillMode; }
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const { return m_state.graphicsMode; }
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    bool SetWindowOrgEx(LONG x, LONG y, POINT* old = nullptr);
    bool SetWindowExtEx(LONG cx, LONG cy, SIZE* old = nullptr);
    bool SetViewportOrgEx(LONG x, LONG y, POINT* old = nullptr);
    bool SetViewportExtEx(LONG cx, LONG cy, SIZE* old = nullptr);
    // World transforms take effect in GM_ADVANCED; setting one switches to it.
    bool SetWorldTransform(const XFORM& xform);
    bool ModifyWorldTransform(const XFORM& xform, DWORD mode);
    XFORM GetWorldTransform() const { return m_state.world; }
    bool MoveToEx(LONG x, LONG y, POINT* old = nullptr);
    POINT GetCurrentPositionEx() const { return m_state.currentPosition; }

    // Logical to device: world transform, then window/viewport mapping.
    Matrix pageMatrix() const;
    Matrix deviceMatrix() const;
    void LPtoDP(POINT* points, int count) const;
    void DPtoLP(POINT* points, int count) const;

    // ---- clipping (regions in device units) ------------------------------
    // region {} with RGN_COPY removes the clip region.
    int SelectClipRgn(HRGN region);
    int ExtSelectClipRgn(HRGN region, int mode);
    int ExtSelectClipRegion(const Region* region, int mode);  // same, by value
    int IntersectClipRect(LONG left, LONG top, LONG right, LONG bottom);  // logical units
    bool SelectClipPath(int mode);  // implementations turn the path into a region
    const std::optional<Region>& clipRegion() const { return m_state.clip; }

    // ---- drawing (logical units) ----------------------------------------
    virtual bool LineTo(LONG x, LONG y) = 0;
    virtual bool Polyline(const POINT* points, int count) = 0;
    virtual bool Polygon(const POINT* points, int count) = 0;
    virtual bool PolyPolygon(const POINT* points, const int* counts, int polygons) = 0;
    // count = 1 + 3n: start point, then (control, control, end) triples.
    virtual bool PolyBezier(const POINT* points, int count) = 0;
    virtual bool Rectangle(LONG left, LONG top, LONG right, LONG bottom) = 0;
    virtual bool RoundRect(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight) = 0;
    virtual bool Ellipse(LONG left, LONG top, LONG right, LONG bottom) = 0;
    // Arc, Chord, Pie: counter-clockwise (on the page, y down) from the radial
    // through (xStart, yStart) to the radial through (xEnd, yEnd).
    virtual bool Arc(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) = 0;
    virtual bool Chord(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) = 0;
    virtual bool Pie(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd) = 0;
    // Sets one pixel; returns the colour set or CLR_INVALID.
    virtual COLORREF SetPixel(LONG x, LONG y, COLORREF color) = 0;
    virtual bool GradientFill(const TRIVERTEX* vertices, int vertexCount, const GRADIENT_RECT* rects,
                              int rectCount, DWORD mode) = 0;
    // Draws source rectangle (xSrc, ySrc, wSrc, hSrc) of the bitmap, with
    // (0, 0) its top-left pixel, stretched into the destination rectangle.
    virtual bool StretchDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc,
                               LONG wSrc, LONG hSrc, const DIB& bits, DWORD rop) = 0;
    // Like StretchDIBits with SRCCOPY, leaving out source pixels of `transparent`.
    virtual bool TransparentDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc,
                                   LONG wSrc, LONG hSrc, const DIB& bits, COLORREF transparent) = 0;
    // Fills a region (device units) with a brush.
    virtual bool FillRgn(HRGN region, HBRUSH brush) = 0;
    // Text at (x, y) aligned by the text alignment, in the selected font and
    // the text colour (background per background mode). `dx` holds one
    // advance per UTF-16 unit in logical units (null: the font's own).
    // ETO_CLIPPED clips to `rect`; ETO_OPAQUE fills it with the background colour.
    virtual bool ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::u16string_view text,
                            const int* dx) = 0;
    virtual bool GdiComment(const std::vector<BYTE>& data) = 0;

    // Paths. While a path is open the drawing calls above add to it.
    virtual bool BeginPath() = 0;
    virtual bool EndPath() = 0;
    virtual bool AbortPath() = 0;
    virtual bool CloseFigure() = 0;
    virtual bool FillPath() = 0;
    virtual bool StrokePath() = 0;
    virtual bool StrokeAndFillPath() = 0;
    bool inPath() const { return m_pathOpen; }
    bool hasPath() const { return m_pathClosed; }

    // ---- shared helpers built on the calls above ------------------------
    bool TextOut(LONG x, LONG y, std::u16string_view text);
    bool TextOut(LONG x, LONG y, std::string_view utf8);
    bool ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::string_view utf8, const int* dx);
    // Right and bottom exclusive, no outline; the pen and brush stay selected.
    bool FillRect(const RECT& rect, HBRUSH brush);
    bool FrameRect(const RECT& rect, HBRUSH brush);
    bool DrawEdge(RECT& rect, UINT edge, UINT flags);
    bool DrawFocusRect(const RECT& rect);
    // See draw_text.h; returns the text height in logical units, 0 on failure.
    int DrawText(std::u16string_view text, RECT& rect, UINT format);
    int DrawText(std::string_view utf8, RECT& rect, UINT format);
    // Plays an EMF file so that its frame fills `dest` (logical units).
    bool PlayEnhMetaFile(const std::string& path, const RECT& dest, std::string* error = nullptr);

    // ---- text measurement (logical units, selected font) ----------------
    bool GetTextMetrics(TEXTMETRIC& metrics) const;
    bool GetTextExtentPoint32(std::u16string_view text, SIZE& size) const;
    bool GetTextExtentPoint32(std::string_view utf8, SIZE& size) const;
    // The extent in `font` as if it were selected; selects nothing, so a
    // recorder writes no record for a text that is only measured.
    bool GetTextExtentPoint32(const LOGFONT& font, std::u16string_view text, SIZE& size) const;
    // One advance per UTF-16 unit.
    std::vector<int> GetCharAdvances(std::u16string_view text) const;
    // The selected font's description, stock fonts included.
    LOGFONT currentFont() const;

protected:
    // Hooks, called after the base has updated its state. The defaults do nothing.
    virtual void onSelectObject(HGDIOBJ /*object*/, ObjectKind /*kind*/) {}
    // Called before the handle dies; it is no longer selected anywhere.
    virtual void onDeleteObject(HGDIOBJ /*object*/, ObjectKind /*kind*/) {}
    virtual void onSaveDC() {}
    virtual void onRestoreDC(int /*relativeLevel*/) {}  // always negative
    virtual void onStateChanged(StateItem /*item*/) {}
    virtual void onSetWorldTransform(const XFORM& /*xform*/) {}
    virtual void onModifyWorldTransform(const XFORM& /*xform*/, DWORD /*mode*/) {}
    // A clip change by region (copy of device-unit region; null = none).
    virtual void onExtSelectClipRgn(const Region* /*region*/, int /*mode*/) {}
    virtual void onIntersectClipRect(const RECT& /*logical*/) {}
    // Returns the region of the closed path in device units, or nothing when
    // the implementation cannot make one; the hook also records the call.
    virtual std::optional<Region> onSelectClipPath(int mode) = 0;

    // Text measurement; the default uses the shared Qt font engine at this
    // device's resolution. Font and results in device pixels.
    virtual TEXTMETRIC deviceTextMetrics(const LOGFONT& deviceFont) const;
    virtual std::vector<int> deviceCharAdvances(const LOGFONT& deviceFont, std::u16string_view text) const;

    // Paths: implementations call these from their BeginPath/EndPath/... so
    // that inPath()/hasPath() agree everywhere.
    void setPathState(bool open, bool closed) { m_pathOpen = open; m_pathClosed = closed; }
    // Drawing that moves the current position (LineTo, TA_UPDATECP text)
    // sets it without a MoveToEx of its own.
    void setCurrentPosition(POINT p) { m_state.currentPosition = p; }
    // The selected font with its height and width scaled to device pixels.
    LOGFONT deviceFontOf(const LOGFONT& logical) const;
    // Metrics and advances of a font in logical units, selected or not.
    bool textMetricsOf(const LOGFONT& logical, TEXTMETRIC& metrics) const;
    std::vector<int> charAdvancesOf(const LOGFONT& logical, std::u16string_view text) const;
    // Device-units per logical unit along x and y (absolute values).
    double scaleX() const;
    double scaleY() const;

private:
    struct Object {
        ObjectKind kind = ObjectKind::None;
        LOGPEN pen;
        LOGBRUSH brush;
        LOGFONT font;
        Region region;
        bool pendingDelete = false;  // deleted while a saved level holds it
    };
    HGDIOBJ addObject(Object object);
    const Object* find(HGDIOBJ h) const;
    bool heldBySavedLevel(HGDIOBJ h) const;
    void releasePending();
    void setState(StateItem item);

    DeviceCaps m_caps;
    DcState m_state;
    std::vector<DcState> m_saved;
    std::map<std::uint32_t, Object> m_objects;
    std::uint32_t m_nextHandle = 1;
    bool m_pathOpen = false;
    bool m_pathClosed = false;
};

// UTF-8 <-> UTF-16 for the text calls (invalid UTF-8 bytes become U+FFFD).
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

} // namespace gdi
