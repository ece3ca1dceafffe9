#include "platform/emf/player/painter_dc.h"

#include "platform/gdi/font_engine.h"
#include "platform/gdi/qt_font.h"
#include "platform/qt/color_ref.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QRawFont>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace platform::emf {

using namespace gdi;

namespace {

QTransform toQTransform(const Matrix& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

Qt::BrushStyle hatchStyle(LONG hatch)
{
    static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return hatch >= 0 && hatch < 6 ? styles[hatch] : Qt::SolidPattern;
}

QBrush makeBrush(const LOGBRUSH& b)
{
    if (b.style == BS_NULL)
        return Qt::NoBrush;
    if (b.style == BS_HATCHED)
        return QBrush(qtColor(b.color), hatchStyle(b.hatch));
    return QBrush(qtColor(b.color));
}

// Mix modes that a raster paint engine carries out itself.
QPainter::CompositionMode rasterOp(int rop2)
{
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Dash patterns of one-pixel pens, in device pixels as GDI draws them.
QList<qreal> cosmeticDashes(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

} // namespace

PainterDC::PainterDC(QPainter& painter, const DeviceCaps& caps, const QTransform& deviceToPainter)
    : DeviceContext(caps), m_painter(painter), m_deviceToPainter(deviceToPainter)
{
    m_painter.save();
    m_raster = m_painter.paintEngine() && m_painter.paintEngine()->type() == QPaintEngine::Raster;
    m_base = m_painter.worldTransform();
    if (m_painter.hasClipping())
        m_painterClip = m_painter.clipRegion();
    m_painter.setWorldTransform(m_deviceToPainter * m_base);
}

PainterDC::~PainterDC()
{
    endRunsPainter();
    m_painter.restore();
}

// ---- geometry -------------------------------------------------------------

QTransform PainterDC::logicalToDevice() const { return toQTransform(deviceMatrix()); }

bool PainterDC::axisAligned() const
{
    const Matrix m = deviceMatrix();
    return m.m12 == 0 && m.m21 == 0;
}

// Axis-aligned mappings give whole device pixels, as GDI rounds them.
QPointF PainterDC::toDevice(LONG x, LONG y) const
{
    double dx, dy;
    deviceMatrix().map(x, y, dx, dy);
    if (axisAligned())
        return QPointF(std::round(dx), std::round(dy));
    return QPointF(dx, dy);
}

QRectF PainterDC::deviceRect(LONG x, LONG y, LONG width, LONG height) const
{
    return logicalToDevice().mapRect(QRectF(x, y, width, height).normalized());
}

QRectF PainterDC::deviceBox(LONG left, LONG top, LONG right, LONG bottom) const
{
    const QPointF a = toDevice(left, top), b = toDevice(right, bottom);
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

double PainterDC::penDeviceWidth(const LOGPEN& pen) const
{
    return pen.width <= 0 ? 1.0 : std::max(1.0, pen.width * (scaleX() + scaleY()) / 2);
}

QPen PainterDC::makePen(const LOGPEN& pen) const
{
    const int style = int(pen.style) & PS_STYLE_MASK;
    if (style == PS_NULL)
        return Qt::NoPen;
    QPen p(qtColor(pen.color));
    const double width = penDeviceWidth(pen);
    p.setWidthF(width);
    const bool geometric = (pen.style & PS_GEOMETRIC) != 0;
    if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
        if (geometric) {
            static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                  Qt::DashDotDotLine};
            p.setStyle(styles[style]);
        } else if (pen.width <= 1) {
            // GDI decides by the pen's own width (pixels of the device it was
            // made for): up to one pixel it is styled, wider it is solid. The
            // target's resolution must not decide, or a page is dashed in the
            // preview and solid in a finer PDF. The pattern grows with the
            // drawn width, so a dash keeps its length on the page.
            p.setDashPattern(cosmeticDashes(style));
        }
    }
    const int cap = int(pen.style) & PS_ENDCAP_MASK;
    p.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
    const int join = int(pen.style) & PS_JOIN_MASK;
    p.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
    p.setMiterLimit(m_miterLimit);
    if (width <= 1.0 && !geometric)
        p.setCapStyle(Qt::FlatCap);  // one-pixel lines end at their last pixel
    return p;
}

bool PainterDC::penVisible() const
{
    const auto pen = penOf(state().pen);
    return pen && (int(pen->style) & PS_STYLE_MASK) != PS_NULL;
}

// The centre line of a box's outline in device units: GDI draws the outline
// on the pixels from left to right - 1, and PS_INSIDEFRAME keeps a wide pen
// inside the box. Without a pen the fill covers left to right - 1, and
// one pixel at least.
QRectF PainterDC::shapeBox(LONG left, LONG top, LONG right, LONG bottom) const
{
    QRectF box = deviceBox(left, top, right, bottom);
    if (!axisAligned())
        return box;
    if (!penVisible()) {
        QRectF fill = box.adjusted(0, 0, -1, -1);
        // A box of some size covers one pixel at least, however small it is
        // drawn (a thin line element seen at screen resolution), as in GDI.
        if (fill.width() < 1 && left != right)
            fill.setWidth(1);
        if (fill.height() < 1 && top != bottom)
            fill.setHeight(1);
        return fill;
    }
    const auto pen = penOf(state().pen);
    double inset = 0.5;
    if ((int(pen->style) & PS_STYLE_MASK) == PS_INSIDEFRAME)
        inset = penDeviceWidth(*pen) / 2;
    return box.adjusted(inset, inset, -inset, -inset);
}

QPainterPath PainterDC::arcPath(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd,
                                LONG yEnd, int kind) const
{
    // Built in device space when the mapping is axis-aligned, else in logical
    // space and mapped; angles follow the radials through the two points.
    const bool device = axisAligned();
    const QRectF box = device ? shapeBox(left, top, right, bottom)
                              : QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    const QPointF s = device ? toDevice(xStart, yStart) : QPointF(xStart, yStart);
    const QPointF e = device ? toDevice(xEnd, yEnd) : QPointF(xEnd, yEnd);
    const QPointF c = box.center();
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    const auto angle = [&](const QPointF& p) {
        return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
    };
    const double a0 = angle(s);
    // Start and end on one radial make a whole ellipse, as in GDI.
    double sweep = std::fmod(angle(e) - a0 + 720, 360);
    if (!(sweep > 0))
        sweep = 360;
    QPainterPath path;
    if (kind == 2)
        path.moveTo(c);
    else
        path.arcMoveTo(box, a0);
    path.arcTo(box, a0, sweep);
    if (kind != 0)
        path.closeSubpath();
    return device ? path : logicalToDevice().map(path);
}

// ---- drawing machinery ----------------------------------------------------

namespace {

// Qt's raster engine reserves rows x rectangles spans for a region clip, in an
// int: a clip of thousands of holes at a printer's resolution asks for
// gigabytes, or wraps and overruns. Handed as a path instead, the clip is
// rasterised with the cells of a row in an ordered list, which costs the
// square of the rectangles side by side in every row; and even a clip Qt
// takes costs every drawing, and every row of every glyph, a walk through
// the spans of the rows it crosses. Qt touches only the spans a clip has,
// so a larger clip of a few runs a row (a disc, a turned band) is still
// handed whole while its reserve stays far within the int. On an image any
// other larger clip takes the mask route, built once a clip in buffers held
// while the DC lives: Qt clips to a cover of a few x-ranges a band of rows,
// and the pixels of a drawing's box in the cover but outside the clip are
// kept and put back (see inClip). A drawing then costs about its own box,
// whatever the clip and whatever came before. A clip whose runs are spread
// too far for such a cover is handed whole where Qt's reserve allows (see
// maskClip). On widgets and pixmaps, whose pixels cannot be read back, the
// clip is cut into bands of whole rows, each under the cap, and a drawing is
// made once in each band it reaches. Other targets take the clip as a path,
// which they keep as it is.
qint64 regionClipSpans(const QRegion& region, double rowScale)
{
    return qint64(std::ceil(region.boundingRect().height() * rowScale)) * region.rectCount();
}

// At most this many rectangles side by side in any row: Qt's walk through a
// row's spans, which every drawing and every glyph row makes, stays short,
// and of its reserve of rows x rectangles it touches only a few a row.
bool fewRunsARow(const QRegion& region)
{
    constexpr qsizetype kFewRuns = 8;
    for (auto it = region.begin(); it != region.end();) {
        auto next = it;
        while (next != region.end() && next->top() == it->top())
            ++next;
        if (next - it > kFewRuns)
            return false;
        it = next;
    }
    return true;
}

// While the background is opaque Qt draws through an emulating engine, which
// takes a region clip as a path of its rectangles, the slow route above; so
// the clip is handed over with the background transparent.
void setClipRegion(QPainter& painter, const QRegion& region)
{
    const Qt::BGMode background = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setClipRegion(region);
    painter.setBackgroundMode(background);
}

void setClip(QPainter& painter, const QRegion& region)
{
    if (regionClipSpans(region, 1) <= PainterDC::kMostClipSpans) {
        setClipRegion(painter, region);
        return;
    }
    QPainterPath path;
    path.addRegion(region);
    painter.setClipPath(path);
}

// Under a clip of one rectangle Qt blits a scaled bitmap instead of filling it
// as a texture, which lands on other pixels; a rectangle handed in two halves
// keeps a drawing on the code a clip of many rectangles takes.
QRegion inHalves(const QRect& r)
{
    QRect halves[2];
    if (r.height() > 1) {
        halves[0] = QRect(r.left(), r.top(), r.width(), r.height() / 2);
        halves[1] = QRect(r.left(), r.top() + r.height() / 2, r.width(), r.height() - r.height() / 2);
    } else if (r.width() > 1) {
        halves[0] = QRect(r.left(), r.top(), r.width() / 2, 1);
        halves[1] = QRect(r.left() + r.width() / 2, r.top(), r.width() - r.width() / 2, 1);
    } else {
        return QRegion(r);
    }
    QRegion region;
    region.setRects(halves, 2);
    return region;
}

// The region's rectangles in bands of whole rows, each under `mostSpans` for
// rows `rowScale` pixels high; a y-band of the region too large for one band
// is cut by rows.
std::vector<QRegion> clipBands(const QRegion& region, double rowScale, qint64 mostSpans)
{
    const auto rowsFor = [&](qint64 rects) {
        return std::max<qint64>(0, qint64(double(mostSpans / rects) / rowScale));
    };
    std::vector<QRegion> bands;
    std::vector<QRect> band;
    int top = 0;
    const auto close = [&] {
        if (band.empty())
            return;
        bands.push_back(band.size() == 1 ? inHalves(band[0]) : [&] {
            QRegion r;
            r.setRects(band.data(), int(band.size()));
            return r;
        }());
        band.clear();
    };
    for (auto it = region.begin(); it != region.end();) {
        auto next = it;
        while (next != region.end() && next->top() == it->top())
            ++next;
        const qint64 rects = next - it;
        for (int from = it->top(), to = it->bottom() + 1; from < to;) {
            qint64 rows = band.empty() ? std::max<qint64>(1, rowsFor(rects))
                                       : rowsFor(qint64(band.size()) + rects) - (from - top);
            if (rows <= 0) {
                close();
                continue;
            }
            if (band.empty())
                top = from;
            rows = std::min<qint64>(rows, to - from);
            for (auto r = it; r != next; ++r)
                band.push_back(QRect(r->left(), from, r->width(), int(rows)));
            from += int(rows);
            if (from < to)
                close();
        }
        it = next;
    }
    close();
    return bands;
}

} // namespace

QRegion PainterDC::toQRegion(const Region& region) const
{
    // Far outside any page the coordinates are cut, so Qt's int rectangles cannot overflow.
    static constexpr LONG kFar = 1 << 28;
    const auto cut = [](LONG v) { return std::clamp(v, -kFar, kFar); };
    QRegion r;
    for (const RECT& rc : region.rects()) {
        const LONG l = cut(rc.left), t = cut(rc.top), rr = cut(rc.right), b = cut(rc.bottom);
        if (rr > l && b > t)
            r += QRect(l, t, rr - l, b - t);
    }
    return r;
}

void PainterDC::applyClip()
{
    const std::optional<Region>& clip = clipRegion();
    if (m_clipApplied && clip == m_appliedClip)
        return;
    // The buffers of the mask route are held for the next clip; the spans
    // Qt holds for this one go.
    m_masked = false;
    m_whole = false;
    m_coverHanded = false;
    m_roomSpans.reset();
    endRunsPainter();
    m_bands.clear();
    m_bandsInPixels = false;
    m_bandInPainter = -1;
    m_painter.setWorldTransform(m_base);
    if (clip) {
        QRegion r = m_deviceToPainter.map(toQRegion(*clip));
        if (m_painterClip)
            r &= *m_painterClip;
        const QTransform toPixels = m_painter.combinedTransform();
        const double rowScale = std::fabs(toPixels.m22());
        if (m_clipsAsOneRegion) {
            setClipRegion(m_painter, r);
        } else if (m_raster && toPixels.type() <= QTransform::TxScale && toPixels.m11() > 0 && toPixels.m22() > 0 &&
                   regionClipSpans(r, rowScale) > m_mostClipSpans) {
            const qint64 spans = regionClipSpans(r, rowScale);
            if (fewRunsARow(r) && spans <= mostRunSpans()) {
                // A disc or a turned band: Qt walks a few spans a row and
                // touches only those of its reserve.
                setClipRegion(m_painter, r);
                m_mostSpansHanded = std::max(m_mostSpansHanded, spans);
            } else if (!maskClip(r)) {
                m_bands = clipBands(r, rowScale, m_mostClipSpans);
                m_bandsBox = r.boundingRect();
            }
        } else {
            setClip(m_painter, r);
        }
    } else if (m_painterClip) {
        setClipRegion(m_painter, *m_painterClip);
    } else {
        m_painter.setClipping(false);
    }
    m_painter.setWorldTransform(m_deviceToPainter * m_base);
    m_appliedClip = clip;
    m_clipApplied = true;
}

namespace {

// Two opposite corner pixels of the box: top left and bottom right (pair 0),
// or top right and bottom left (pair 1).
std::pair<QRect, QRect> boxCorners(const QRect& box, int pair)
{
    return pair == 0 ? std::pair(QRect(box.topLeft(), QSize(1, 1)), QRect(box.bottomRight(), QSize(1, 1)))
                     : std::pair(QRect(box.topRight(), QSize(1, 1)), QRect(box.bottomLeft(), QSize(1, 1)));
}

// The pair of the box's corners that a drawing over `drawn` cannot reach, or -1.
int cornersBeside(const QRect& box, const QRectF& drawn)
{
    for (int pair = 0; pair < 2; ++pair) {
        const auto [a, b] = boxCorners(box, pair);
        if (!drawn.intersects(QRectF(a)) && !drawn.intersects(QRectF(b)))
            return pair;
    }
    return -1;
}

// The image the painter draws on, or none on other targets.
QImage* paintedImage(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

} // namespace

// The clip's runs in the image's pixels, where the painter's coordinates
// only scale and move onto them; false elsewhere (the band route takes the
// clip then). Qt takes every clip of this route in the image's pixels. Where
// the cover does not serve the clip, Qt takes it whole while its reserve
// fits (its walk through a row's few runs costs less than a page of pixels
// kept, and it builds the spans once). The band route's peer cuts it into
// bands of those pixels within the image, whose box is then the one Qt gives
// the whole clip.
bool PainterDC::maskClip(const QRegion& clip)
{
    const QImage* image = paintedImage(m_painter);
    const QTransform toPixels = m_painter.deviceTransform();
    if (!image || image->depth() < 8 || image->devicePixelRatio() != 1 || toPixels.type() > QTransform::TxScale ||
        toPixels.m11() <= 0 || toPixels.m22() <= 0)
        return false;
    m_painter.setWorldTransform(QTransform());
    const bool inPixels = m_painter.deviceTransform().isIdentity();
    m_painter.setWorldTransform(m_base);
    if (!inPixels)
        return false;
    const auto whole = [&](std::vector<WholeClip>::iterator judged, qint64 spans) {
        constexpr size_t kKept = 4;
        if (judged != m_wholeClips.end())
            m_wholeClips.erase(judged);
        else if (m_wholeClips.size() == kKept)
            m_wholeClips.pop_back();
        m_wholeClips.insert(m_wholeClips.begin(), WholeClip{clip, toPixels, image->rect(), spans});
        m_whole = true;
        setClipRegion(m_painter, clip);
        m_mostSpansHanded = std::max(m_mostSpansHanded, spans);
        return true;
    };
    // A clip given back (RESTOREDC) after one narrowed from it is judged as
    // before, while its reserve still fits the room.
    const auto judged = std::find_if(m_wholeClips.begin(), m_wholeClips.end(), [&](const WholeClip& c) {
        return c.toPixels == toPixels && c.image == image->rect() && c.clip == clip;
    });
    if (judged != m_wholeClips.end() && !m_clipsInBands) {
        if (judged->spans <= mostRegionSpans())
            return whole(judged, judged->spans);
        m_wholeClips.erase(judged);
    }
    m_toPixels = toPixels;
    // As Qt maps a region clip onto the pixels.
    m_pixelClip = toPixels.map(clip);
    // Qt cuts the clip to the image: its box is the box of what is left,
    // which the cover's corners then give turned edges.
    m_maskBox = QRect();
    for (const QRect& r : m_pixelClip)
        m_maskBox |= r & image->rect();
    const auto bandsInPixels = [&] {
        m_bands = clipBands(m_pixelClip & image->rect(), 1, m_mostClipSpans);
        m_bandsBox = m_maskBox;
        m_bandsInPixels = true;
        return true;
    };
    if (m_clipsInBands && !m_maskBox.isEmpty())
        return bandsInPixels();
    const size_t rows = size_t(std::max(0, m_maskBox.height()));
    hold(m_rowRuns, rows);
    m_rowRuns.assign(rows, std::pair(0, 0));
    hold(m_runs, size_t(m_pixelClip.rectCount()));
    m_runs.clear();
    // The region's rectangles come band by band, the rectangles of a band on the same rows.
    for (auto it = m_pixelClip.begin(); it != m_pixelClip.end();) {
        const int top = it->top(), bottom = it->bottom(), first = int(m_runs.size());
        for (; it != m_pixelClip.end() && it->top() == top; ++it) {
            const int left = std::max(it->left(), m_maskBox.left());
            const int right = std::min(it->right(), m_maskBox.right()) + 1;
            if (left < right)
                m_runs.emplace_back(left, right);
        }
        const int count = int(m_runs.size()) - first;
        for (int y = std::max(top, m_maskBox.top()), last = std::min(bottom, m_maskBox.bottom()); y <= last; ++y)
            m_rowRuns[size_t(y - m_maskBox.top())] = {first, count};
    }
    buildCover();
    // Past Qt's reserve the clip keeps the mask: the bands cost a clip of
    // many runs a row more than keeping a drawing's pixels does.
    const qint64 spans = regionClipSpans(m_pixelClip, 1);
    if (!coverServes() && spans <= mostRegionSpans())
        return whole(m_wholeClips.end(), spans);
    m_masked = true;
    ++m_masksBuilt;
    handCover();
    return true;
}

// The cover serves a clip whose runs Qt holds on a painter of their own (the
// large drawings take them), or one whose pixels in the cover outside the
// clip are not many more than its runs. Where runs are spread across the
// page (combs, a turned grid) and pass the cap, a few ranges cannot part
// them, and every large drawing would keep and put back most of the page,
// however few runs a row holds: Qt's own clip then costs a walk through the
// runs of the rows a drawing reaches, about the runs, not the page.
bool PainterDC::coverServes() const
{
    // A run Qt walks costs about as much as a few pixels kept and put back;
    // the margin keeps every clip that the cover parts on the mask.
    constexpr qint64 kPixelsARun = 16;
    const size_t rows = size_t(std::max(0, m_maskBox.height()));
    return rows == 0 || regionClipSpans(m_pixelClip, 1) <= m_mostRunSpans ||
           m_outsideBefore[rows] <= kPixelsARun * m_runsBefore[rows];
}

qint64 PainterDC::mostRegionSpans() { return std::min(m_mostRegionSpans, roomSpans()); }

qint64 PainterDC::mostRunSpans() { return std::min(m_mostRunSpans, roomSpans()); }

// Limits change while the program runs, so the room is read anew for each
// clip that needs it (only clips past the cap).
qint64 PainterDC::roomSpans()
{
    if (!m_roomSpans)
        m_roomSpans = reserveRoom(m_readRoom());
    return *m_roomSpans;
}

// Qt reserves a region clip's spans, 16 bytes each, in one block; a block the
// process cannot have is refused, which ends the program. A clip takes at
// most half of what each bound leaves, so the drawing keeps room of its own.
qint64 PainterDC::reserveRoom(const MemoryRoom& room)
{
    constexpr qint64 kSpanBytes = 16;
    const std::pair<std::optional<qint64>, qint64> bounds[] = {
        {room.physical, 0},
        {room.addressLimit, room.mapped},
        {room.dataLimit, room.data},
        {room.commitLeft, 0},
    };
    qint64 bytes = std::numeric_limits<qint64>::max();
    for (const auto& [limit, used] : bounds)
        if (limit)
            bytes = std::min(bytes, std::max<qint64>(0, *limit - used) / 2);
    return bytes / kSpanBytes;
}

namespace {

// The first number after `key` in a file of /proc, or -1.
qint64 procNumber(const char* path, const char* key)
{
    std::FILE* file = std::fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    long long value = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, key, length) == 0 && std::sscanf(line + length, "%lld", &value) == 1)
            break;
    std::fclose(file);
    return value;
}

std::optional<qint64> resourceLimit(int resource)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return qint64(std::min<rlim_t>(limit.rlim_cur, rlim_t(std::numeric_limits<qint64>::max())));
}

} // namespace

PainterDC::MemoryRoom PainterDC::systemMemoryRoom()
{
    MemoryRoom room;
    const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    if (pages > 0 && page > 0)
        room.physical = qint64(pages) * page;
    room.addressLimit = resourceLimit(RLIMIT_AS);
    room.dataLimit = resourceLimit(RLIMIT_DATA);
    if (page > 0 && (room.addressLimit || room.dataLimit)) {
        // In pages: size, resident, shared, text, library, data and stack.
        long long size = 0, resident = 0, shared = 0, text = 0, library = 0, data = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld %lld %lld %lld %lld %lld", &size, &resident, &shared, &text, &library,
                            &data) != 6)
                size = data = 0;
            std::fclose(statm);
        }
        room.mapped = qint64(size) * page;
        room.data = qint64(data) * page;
    }
    // Where overcommit is strict, a block past the commit left is refused.
    if (procNumber("/proc/sys/vm/overcommit_memory", "") == 2) {
        const qint64 limit = procNumber("/proc/meminfo", "CommitLimit:"),
                     committed = procNumber("/proc/meminfo", "Committed_AS:");
        if (limit >= 0 && committed >= 0)
            room.commitLeft = (limit - committed) * 1024;
    }
    return room;
}

// Makes room for `size` elements in a buffer held while the DC lives; it is
// never given back, so a later clip or drawing of the same size takes no
// fresh memory.
template <class T>
void PainterDC::hold(std::vector<T>& buffer, size_t size)
{
    if (size > buffer.capacity()) {
        buffer.reserve(std::max(size, buffer.capacity() + buffer.capacity() / 2));
        ++m_buffersAllocated;
    }
}

qint64 PainterDC::heldBytes() const
{
    const auto bytes = [](const auto& buffer) { return qint64(buffer.capacity() * sizeof(buffer[0])); };
    return bytes(m_runs) + bytes(m_rowRuns) + bytes(m_cover) + bytes(m_coverBands) + bytes(m_scratch) + bytes(m_gaps) +
           bytes(m_coverRects) + bytes(m_outsideBefore) + bytes(m_runsBefore) + qint64(m_keptSize);
}

// The cover Qt clips to: the clip's box in bands of rows, each band holding
// a few x-ranges that take in every run of its rows. Qt then walks a few
// spans a row, not the clip's many, and only the pixels between the runs
// inside the ranges are kept and put back. The bands are as thin as Qt's
// cap of rows x rectangles lets them be with some ranges each, and a few
// dozen rows at least. A pixel at two opposite corners of the box keeps the
// cover's box the clip's, so Qt fits turned edges as under the whole clip.
void PainterDC::buildCover()
{
    const int rows = m_maskBox.height();
    ++m_coversBuilt;
    m_cover.clear();
    m_coverBands.clear();
    m_coverRects.clear();
    m_coverHanded = false;
    if (rows <= 0) {
        m_coverRegion = QRegion();
        return;
    }
    constexpr qint64 kLeastRows = 32, kRanges = 4, kMostRanges = 8;
    // Qt touches a few spans a row of the cover's reserve, so it may reach
    // past the cap of a whole clip's.
    const qint64 most = std::max<qint64>(2, 4 * m_mostClipSpans / rows);  // rectangles in all
    m_coverRows = int(std::min<qint64>(rows, std::max(kLeastRows, (rows * kRanges + most - 1) / most)));
    const int bands = (rows + m_coverRows - 1) / m_coverRows;
    const size_t ranges = size_t(std::clamp<qint64>(most / bands, 1, kMostRanges));
    hold(m_coverBands, size_t(bands));
    hold(m_cover, size_t(bands) * ranges);
    hold(m_coverRects, size_t(bands) * ranges);
    const int top0 = m_maskBox.top();
    for (int band = 0; band < bands; ++band) {
        const int top = top0 + band * m_coverRows, end = std::min(top + m_coverRows, m_maskBox.bottom() + 1);
        m_scratch.clear();
        for (int y = top; y < end;) {
            const auto [first, count] = m_rowRuns[size_t(y - top0)];
            hold(m_scratch, m_scratch.size() + size_t(count) + 2);
            m_scratch.insert(m_scratch.end(), m_runs.begin() + first, m_runs.begin() + first + count);
            // The rows of one band of the region have the same runs.
            while (++y < end && m_rowRuns[size_t(y - top0)] == std::pair(first, count)) {
            }
        }
        if (band == 0)
            m_scratch.emplace_back(m_maskBox.left(), m_maskBox.left() + 1);
        if (band == bands - 1)
            m_scratch.emplace_back(m_maskBox.right(), m_maskBox.right() + 1);
        std::sort(m_scratch.begin(), m_scratch.end());
        const int first = int(m_cover.size());
        if (m_scratch.empty()) {
            // No row of the band holds a run: it adds nothing to the cover.
            m_coverBands.emplace_back(first, 0);
            continue;
        }
        // Runs that overlap or touch make one range.
        size_t merged = 0;
        for (const auto& run : m_scratch) {
            if (merged > 0 && run.first <= m_scratch[merged - 1].second)
                m_scratch[merged - 1].second = std::max(m_scratch[merged - 1].second, run.second);
            else
                m_scratch[merged++] = run;
        }
        // Past the ranges a band may hold, only the widest gaps part them:
        // those wider than `least`, and `equal` of those as wide.
        int least = -1;
        size_t equal = 0;
        if (merged > ranges) {
            hold(m_gaps, merged - 1);
            m_gaps.resize(merged - 1);
            for (size_t i = 0; i + 1 < merged; ++i)
                m_gaps[i] = m_scratch[i + 1].first - m_scratch[i].second;
            const size_t parts = ranges - 1;
            least = INT_MAX;
            if (parts > 0) {
                const auto nth = m_gaps.begin() + std::ptrdiff_t(parts - 1);
                std::nth_element(m_gaps.begin(), nth, m_gaps.end(), std::greater<>());
                least = *nth;
                equal = parts - size_t(std::count_if(m_gaps.begin(), nth + 1, [&](int gap) { return gap > least; }));
            }
        }
        int from = m_scratch[0].first;
        for (size_t i = 0; i + 1 < merged; ++i) {
            const int gap = m_scratch[i + 1].first - m_scratch[i].second;
            if (gap < least || (gap == least && equal == 0))
                continue;
            if (gap == least)
                --equal;
            m_cover.emplace_back(from, m_scratch[i].second);
            from = m_scratch[i + 1].first;
        }
        m_cover.emplace_back(from, m_scratch[merged - 1].second);
        const int count = int(m_cover.size()) - first;
        m_coverBands.emplace_back(first, count);
        // A band of the same ranges as the one above makes its rectangles taller.
        if (band > 0) {
            const auto [aboveFirst, aboveCount] = m_coverBands[size_t(band - 1)];
            if (aboveCount == count && std::equal(m_cover.begin() + aboveFirst, m_cover.begin() + aboveFirst + count,
                                                  m_cover.begin() + first)) {
                for (auto r = m_coverRects.end() - count; r != m_coverRects.end(); ++r)
                    r->setBottom(end - 1);
                continue;
            }
        }
        for (int i = first; i < first + count; ++i)
            m_coverRects.emplace_back(QPoint(m_cover[size_t(i)].first, top),
                                      QPoint(m_cover[size_t(i)].second - 1, end - 1));
    }
    // The pixels of the rows in the cover but outside the clip, and the
    // runs of the rows, summed from the top: room for a drawing's kept
    // pixels is made, and its route chosen, without a walk.
    hold(m_outsideBefore, size_t(rows) + 1);
    m_outsideBefore.resize(size_t(rows) + 1);
    m_outsideBefore[0] = 0;
    hold(m_runsBefore, size_t(rows) + 1);
    m_runsBefore.resize(size_t(rows) + 1);
    m_runsBefore[0] = 0;
    std::pair<int, int> runsAbove(-1, -1);
    qint64 inside = 0;
    for (int y = 0; y < rows; ++y) {
        const std::pair<int, int> runs = m_rowRuns[size_t(y)];
        if (runs != runsAbove) {
            inside = 0;
            for (int i = runs.first; i < runs.first + runs.second; ++i)
                inside += m_runs[size_t(i)].second - m_runs[size_t(i)].first;
            runsAbove = runs;
        }
        const auto [first, count] = m_coverBands[size_t(y / m_coverRows)];
        qint64 covered = 0;
        for (int i = first; i < first + count; ++i)
            covered += m_cover[size_t(i)].second - m_cover[size_t(i)].first;
        m_outsideBefore[size_t(y) + 1] = m_outsideBefore[size_t(y)] + covered - inside;
        m_runsBefore[size_t(y) + 1] = m_runsBefore[size_t(y)] + runs.second;
    }
    if (m_coverRects.size() == 1) {
        m_coverRegion = inHalves(m_coverRects[0]);
    } else {
        m_coverRegion = QRegion();
        m_coverRegion.setRects(m_coverRects.data(), int(m_coverRects.size()));
    }
}

// Hands Qt the cover, where it clips to something else now.
void PainterDC::handCover()
{
    if (m_coverHanded)
        return;
    m_coverHanded = true;
    handInPixels(m_painter, m_coverRegion);
}

void PainterDC::handInPixels(QPainter& painter, const QRegion& region)
{
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform());
    setClipRegion(painter, region);
    painter.setWorldTransform(world);
    m_mostSpansHanded = std::max(m_mostSpansHanded, regionClipSpans(region, 1));
}

namespace {

void copyPainterState(const QPainter& from, QPainter& to)
{
    to.setWorldTransform(from.worldTransform());
    to.setRenderHints(to.renderHints() & ~from.renderHints(), false);
    to.setRenderHints(from.renderHints(), true);
    to.setCompositionMode(from.compositionMode());
    to.setOpacity(from.opacity());
    to.setBackgroundMode(from.backgroundMode());
    to.setBackground(from.background());
    to.setBrushOrigin(from.brushOrigin());
    to.setPen(from.pen());
    to.setBrush(from.brush());
    to.setFont(from.font());
    to.setLayoutDirection(from.layoutDirection());
}

} // namespace

// A second painter on the image's own pixels (no copy) that clips to the
// clip's own runs, or to those of one band, handed once a clip: Qt builds
// their spans once, however many drawings follow.
struct PainterDC::RunsPainter {
    explicit RunsPainter(const QImage& target)
        : image(const_cast<uchar*>(target.constBits()), target.width(), target.height(), target.bytesPerLine(),
                target.format())
    {
        image.setDotsPerMeterX(target.dotsPerMeterX());
        image.setDotsPerMeterY(target.dotsPerMeterY());
        painter.begin(&image);
    }
    QImage image;
    QPainter painter;
};

// A painter of its own on the image's pixels, handed `region` once; none
// where Qt cannot begin one.
std::unique_ptr<PainterDC::RunsPainter> PainterDC::painterOfRuns(const QImage& image, const QRegion& region)
{
    auto held = std::make_unique<RunsPainter>(image);
    if (!held->painter.isActive())
        return nullptr;
    handInPixels(held->painter, region);
    ++m_runsHanded;
    return held;
}

// The painter of the clip's runs with the DC painter's state, or none where
// the runs pass Qt's reserve.
QPainter* PainterDC::runsPainter(const QImage& image)
{
    if (m_runsPainter && m_runsPainter->image.constBits() != image.constBits())
        endRunsPainter();  // the image has other pixels now
    if (!m_runsPainter) {
        if (regionClipSpans(m_pixelClip, 1) > mostRunSpans())
            return nullptr;
        m_runsPainter = painterOfRuns(image, m_pixelClip.rectCount() == 1 ? inHalves(m_pixelClip.boundingRect())
                                                                          : m_pixelClip);
        if (!m_runsPainter)
            return nullptr;
        // Large drawings take this painter from now on: a page's worth of kept
        // pixels is not held beside the runs' spans.
        if (m_keptSize > size_t(m_mostKeptBytes)) {
            m_kept.reset();
            m_keptSize = 0;
        }
    }
    copyPainterState(m_painter, m_runsPainter->painter);
    return &m_runsPainter->painter;
}

// The painter of band `band` of a clip cut in the image's pixels, handed its
// band once a clip: a drawing over many bands then costs Qt no spans built
// anew. None where the spans Qt builds for the bands would pass the runs'
// cap: Qt touches only those of a band's reserve, so every band of a clip
// within it keeps its painter.
QPainter* PainterDC::bandPainter(int band)
{
    const QImage* image = paintedImage(m_painter);
    if (!image)
        return nullptr;
    if (m_bandPaintersOn != image->constBits()) {
        endRunsPainter();  // the image has other pixels now
        m_bandPaintersOn = image->constBits();
    }
    m_bandPainters.resize(m_bands.size());
    std::unique_ptr<RunsPainter>& held = m_bandPainters[size_t(band)];
    if (!held) {
        const QRegion& region = m_bands[size_t(band)];
        qint64 spans = 0;
        for (const QRect& r : region)
            spans += r.height();
        if (m_bandSpans + spans > m_mostRunSpans)
            return nullptr;
        held = painterOfRuns(*image, region);
        if (!held)
            return nullptr;
        m_bandSpans += spans;
    }
    copyPainterState(m_painter, held->painter);
    return &held->painter;
}

void PainterDC::endRunsPainter()
{
    m_runsPainter.reset();
    m_bandPainters.clear();
    m_bandPaintersOn = nullptr;
    m_bandSpans = 0;
}

// The clip's runs of row y (image pixels), sorted by x.
std::pair<const std::pair<int, int>*, const std::pair<int, int>*> PainterDC::rowRuns(int y) const
{
    const auto [first, count] = m_rowRuns[size_t(y - m_maskBox.top())];
    return {m_runs.data() + first, m_runs.data() + first + count};
}

// Hands Qt the clip's own runs in the rows of `box` (image pixels) from `top`
// on, as many rows as keep Qt's reserve of rows x rectangles within the
// runs' cap and the room (mostRunSpans); with the clip box's two opposite
// corners `pair` when not -1, which make the reserve the whole clip's rows.
// Returns the rows handed, none where not one row fits.
QRect PainterDC::handRuns(const QRect& box, int top, int pair)
{
    const qint64 most = mostRunSpans();
    // Rows of the same runs as the row above make one band of rectangles.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, above;
    size_t band = 0;
    int y = top;
    for (; y <= box.bottom(); ++y) {
        runs.clear();
        const int left = box.left(), end = box.right() + 1;
        auto [run, last] = rowRuns(y);
        run = std::lower_bound(run, last, left, [](const std::pair<int, int>& r, int x) { return r.second <= x; });
        for (; run != last && run->first < end; ++run)
            runs.emplace_back(std::max(run->first, left), std::min(run->second, end));
        const bool sameBand = y > top && runs == above;
        const qint64 rows = pair >= 0 ? m_maskBox.height() : y - top + 1;
        const qint64 count = qint64(rects.size()) + (sameBand ? 0 : qint64(runs.size())) + (pair >= 0 ? 2 : 0);
        if (rows * count > most)
            break;
        if (sameBand) {
            for (size_t i = band; i < rects.size(); ++i)
                rects[i].setBottom(y);
            continue;
        }
        band = rects.size();
        for (const auto& [from, to] : runs)
            rects.push_back(QRect(from, y, to - from, 1));
        above.swap(runs);
    }
    if (y == top)
        return QRect();
    QRegion region = rects.size() == 1 ? inHalves(rects[0]) : QRegion();
    if (rects.size() != 1)
        region.setRects(rects.data(), int(rects.size()));
    if (pair >= 0) {
        const auto [a, b] = boxCorners(m_maskBox, pair);
        region += a;
        region += b;
    }
    m_coverHanded = false;
    handInPixels(m_painter, region);
    ++m_runsHanded;
    return QRect(box.left(), top, box.width(), y - top);
}

// The pixels a drawing can change: its box in device units on the image, a
// pixel more on every side for rounding and smooth edges, within the clip's
// box; the whole clip's box for bounds that are not finite.
QRect PainterDC::maskedBox(const QRectF& deviceBounds) const
{
    const QRectF bounds = (m_deviceToPainter * m_toPixels).mapRect(deviceBounds).adjusted(-2, -2, 2, 2);
    if (!std::isfinite(bounds.left()) || !std::isfinite(bounds.top()) || !std::isfinite(bounds.right()) ||
        !std::isfinite(bounds.bottom()))
        return m_maskBox;
    return (bounds & QRectF(m_maskBox)).toAlignedRect() & m_maskBox;
}

// Calls piece(row, from, to) for every piece [from, to) of a row of the
// areas that lies outside the clip, within the cover where `inCover`; row
// is the image's row. Runs and ranges are looked up, not walked pixel by pixel.
template <class Piece>
void PainterDC::forOutsideClip(const std::vector<QRect>& areas, bool inCover, Piece&& piece) const
{
    using Run = std::pair<int, int>;
    const int top0 = m_maskBox.top();
    for (const QRect& area : areas) {
        const int left = area.left(), end = area.right() + 1;
        const Run whole(left, end);
        for (int y = area.top(); y <= area.bottom();) {
            // The rows of one band of the cover share its ranges.
            const Run* ranges = &whole;
            const Run* rangesEnd = ranges + 1;
            int last = area.bottom();
            if (inCover) {
                const int band = (y - top0) / m_coverRows;
                const auto [first, count] = m_coverBands[size_t(band)];
                ranges = m_cover.data() + first;
                rangesEnd = ranges + count;
                last = std::min(last, top0 + (band + 1) * m_coverRows - 1);
            }
            for (; y <= last; ++y) {
                auto [runs, runsEnd] = rowRuns(y);
                for (const Run* range = ranges; range != rangesEnd; ++range) {
                    const int from = std::max(range->first, left), to = std::min(range->second, end);
                    if (from >= to)
                        continue;
                    const Run* run = runs;
                    if (runsEnd - runs > 8)
                        run = std::lower_bound(runs, runsEnd, from, [](const Run& r, int x) { return r.second <= x; });
                    else
                        while (run != runsEnd && run->second <= from)
                            ++run;
                    int x = from;
                    for (; run != runsEnd && run->first < to; ++run) {
                        if (run->first > x)
                            piece(y, x, run->first);
                        x = std::max(x, run->second);
                    }
                    if (x < to)
                        piece(y, x, to);
                    runs = run;
                }
            }
        }
    }
}

// Only the pixels outside the clip are kept, so a drawing over a clip of
// few holes holds few.
void PainterDC::keepPixels(const QImage& image, const std::vector<QRect>& areas, bool inCover)
{
    // Room for them, bounded without a walk: by the area's pixels and, in
    // the cover, by its rows' pixels in the cover outside the clip.
    size_t outside = 0;
    for (const QRect& area : areas) {
        qint64 most = qint64(area.width()) * area.height();
        if (inCover)
            most = std::min(most, m_outsideBefore[size_t(area.bottom() + 1 - m_maskBox.top())] -
                                      m_outsideBefore[size_t(area.top() - m_maskBox.top())]);
        outside += size_t(most);
    }
    const size_t bytes = outside * size_t(image.depth() / 8);
    if (bytes > m_keptSize) {
        // Uninitialised: every byte of it is written before it is read.
        m_kept.reset(new uchar[bytes]);
        m_keptSize = bytes;
        ++m_buffersAllocated;
    }
    copyOutsideClip(image, areas, inCover, true);
}

void PainterDC::restoreOutsideClip(const QImage& image, const std::vector<QRect>& areas, bool inCover)
{
    copyOutsideClip(image, areas, inCover, false);
}

namespace {

// Most pieces between one-pixel strips are a pixel or a few: copied in
// place, not through a call.
inline void copyPixels(quint32* to, const quint32* from, int n)
{
    switch (n) {
    case 8: to[7] = from[7]; [[fallthrough]];
    case 7: to[6] = from[6]; [[fallthrough]];
    case 6: to[5] = from[5]; [[fallthrough]];
    case 5: to[4] = from[4]; [[fallthrough]];
    case 4: to[3] = from[3]; [[fallthrough]];
    case 3: to[2] = from[2]; [[fallthrough]];
    case 2: to[1] = from[1]; [[fallthrough]];
    case 1: to[0] = from[0]; break;
    default: std::memcpy(to, from, size_t(n) * 4); break;
    }
}

} // namespace

// Between the image's pixels outside the clip in the areas and m_kept, piece
// by piece: into m_kept when `keep`, else back onto the image.
void PainterDC::copyOutsideClip(const QImage& image, const std::vector<QRect>& areas, bool inCover, bool keep)
{
    // The painter's own pixels, written in place: a detaching call would
    // leave the painter drawing on a copy.
    uchar* bits = const_cast<uchar*>(image.constBits());
    const size_t pixel = size_t(image.depth() / 8), line = size_t(image.bytesPerLine());
    if (pixel == 4) {
        auto* kept = reinterpret_cast<quint32*>(m_kept.get());
        forOutsideClip(areas, inCover, [&](int y, int from, int to) {
            quint32* at = reinterpret_cast<quint32*>(bits + size_t(y) * line) + from;
            copyPixels(keep ? kept : at, keep ? at : kept, to - from);
            kept += to - from;
        });
        return;
    }
    uchar* kept = m_kept.get();
    forOutsideClip(areas, inCover, [&](int y, int from, int to) {
        uchar* at = bits + size_t(y) * line + size_t(from) * pixel;
        const size_t bytes = size_t(to - from) * pixel;
        std::memcpy(keep ? kept : at, keep ? at : kept, bytes);
        kept += bytes;
    });
}

// The pixels a stroke can change, in bands of rows: in each band the
// x-ranges its segments cross there, `reach` device units more on every
// side. A thin line across the page costs its own pixels, not its box's.
std::vector<QRect> PainterDC::strokeAreas(const QPainterPath& path, double reach, const QRect& box) const
{
    constexpr int kRows = 32;
    const QTransform toPixels = m_deviceToPainter * m_toPixels;
    const double r = reach * std::max(std::fabs(toPixels.m11()), std::fabs(toPixels.m22())) + 2;
    const int bands = (box.height() + kRows - 1) / kRows;
    std::vector<std::vector<std::pair<double, double>>> crossed(static_cast<size_t>(bands));
    const auto cross = [&](QPointF a, QPointF b) {
        const int first = std::max(0, int(std::floor((std::min(a.y(), b.y()) - r - box.top()) / kRows)));
        const int last = std::min(bands - 1, int(std::floor((std::max(a.y(), b.y()) + r - box.top()) / kRows)));
        for (int k = first; k <= last; ++k) {
            const double y0 = box.top() + k * kRows - r, y1 = box.top() + (k + 1) * kRows + r;
            double t0 = 0, t1 = 1;
            if (a.y() != b.y()) {
                const double u = (y0 - a.y()) / (b.y() - a.y()), v = (y1 - a.y()) / (b.y() - a.y());
                t0 = std::clamp(std::min(u, v), 0.0, 1.0);
                t1 = std::clamp(std::max(u, v), 0.0, 1.0);
            }
            const double x0 = a.x() + t0 * (b.x() - a.x()), x1 = a.x() + t1 * (b.x() - a.x());
            crossed[size_t(k)].emplace_back(std::min(x0, x1) - r, std::max(x0, x1) + r);
        }
    };
    for (const QPolygonF& polygon : path.toSubpathPolygons(toPixels)) {
        for (const QPointF& p : polygon)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e9 || std::fabs(p.y()) > 1e9)
                return {box};
        for (qsizetype i = 0; i < polygon.size(); ++i)
            cross(polygon[i], polygon[i + 1 < polygon.size() ? i + 1 : i]);
    }
    std::vector<QRect> areas;
    qint64 area = 0;
    for (int k = 0; k < bands; ++k) {
        auto& xs = crossed[size_t(k)];
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i < xs.size();) {
            double from = xs[i].first, to = xs[i].second;
            for (++i; i < xs.size() && xs[i].first <= to + 1; ++i)
                to = std::max(to, xs[i].second);
            const QRect a = QRect(QPoint(int(std::floor(from)), box.top() + k * kRows),
                                  QPoint(int(std::ceil(to)), box.top() + (k + 1) * kRows - 1)) &
                            box;
            if (!a.isEmpty()) {
                areas.push_back(a);
                area += qint64(a.width()) * a.height();
            }
        }
    }
    return area < qint64(box.width()) * box.height() ? areas : std::vector<QRect>{box};
}

// Qt samples gradients and bitmaps by steps from the start of each span: the
// clip's own runs make every span start where it would under the whole clip,
// so each pixel gets the same colour. A large one goes through the painter
// of the clip's runs, handed once a clip. A small one, or where the clip's
// runs pass Qt's reserve, takes the runs in its box, in bands of rows: Qt's
// spans of a small box cost about the box. A turned drawing then takes two
// corners of the clip's box beside them, and where it cannot reach them no
// pixel needs putting back. Rows of which not one fits in Qt's reserve are
// drawn over the clip's box and put back outside it.
template <class Draw>
void PainterDC::drawSampled(const QImage& image, const QRect& box, bool turned, Draw&& draw)
{
    // Qt's spans are 16 bytes; the box's pixels bound the ones of its runs.
    constexpr qint64 kSpanBytes = 16;
    if (m_runsPainter || qint64(box.width()) * box.height() * kSpanBytes > m_mostKeptBytes) {
        if (QPainter* runs = runsPainter(image)) {
            draw(*runs);
            return;
        }
    }
    const int pair = turned ? cornersBeside(m_maskBox, QRectF(box)) : -1;
    const bool keepAll = turned && pair < 0;
    int next = box.top();
    for (QRect rows; next <= box.bottom();) {
        rows = handRuns(box, next, turned ? std::max(pair, 0) : -1);
        if (rows.isEmpty())
            break;
        if (keepAll && next == box.top())
            keepPixels(image, {box}, false);
        draw(m_painter);
        next = rows.bottom() + 1;
    }
    if (next > box.bottom()) {
        if (keepAll)
            restoreOutsideClip(image, {box}, false);
        return;
    }
    // From row `next` on, so that rows drawn already are not drawn again.
    m_coverHanded = false;
    handInPixels(m_painter, inHalves(m_maskBox.adjusted(0, next - m_maskBox.top(), 0, 0)));
    const QRect kept = keepAll ? box : QRect(box.left(), next, box.width(), box.bottom() + 1 - next);
    if (!keepAll || next == box.top())
        keepPixels(image, {kept}, false);
    draw(m_painter);
    restoreOutsideClip(image, {kept}, false);
}

template <class Bounds, class Draw>
void PainterDC::inClip(Bounds&& deviceBounds, Draw&& draw, bool turned, bool sampled, const QPainterPath* stroke,
                       double reach)
{
    if (m_masked) {
        const QImage* image = paintedImage(m_painter);
        const QRect box = maskedBox(QRectF(deviceBounds()));
        if (!image || box.isEmpty())
            return;
        if (sampled) {
            drawSampled(*image, box, turned, draw);
            return;
        }
        // A large drawing takes the clip's runs where they are handed
        // already, or where its pixels to keep outnumber the runs it crosses
        // (a clip of strips far apart): Qt's walk through the runs then
        // costs less than keeping and putting back, and keeps nothing.
        const qint64 top = m_maskBox.top(), pixels = qint64(box.width()) * box.height();
        const qint64 outside = std::min(pixels, m_outsideBefore[size_t(box.bottom() + 1 - top)] -
                                                    m_outsideBefore[size_t(box.top() - top)]);
        const qint64 runsCrossed = m_runsBefore[size_t(box.bottom() + 1 - top)] - m_runsBefore[size_t(box.top() - top)];
        constexpr qint64 kPixelsARun = 4;  // Qt's cost of a run in kept and put back pixels, about
        if (pixels * (image->depth() / 8) > m_mostKeptBytes && (m_runsPainter || runsCrossed * kPixelsARun < outside)) {
            if (QPainter* runs = runsPainter(*image)) {
                draw(*runs);
                return;
            }
        }
        handCover();
        const std::vector<QRect> areas = stroke ? strokeAreas(*stroke, reach, box) : std::vector<QRect>{box};
        keepPixels(*image, areas, true);
        draw(m_painter);
        restoreOutsideClip(*image, areas, true);
        return;
    }
    if (m_bands.empty()) {
        draw(m_painter);
        return;
    }
    // A pixel more on every side for rounding and smooth edges; bounds that
    // are not finite reach every band.
    const QTransform toBands = m_bandsInPixels ? m_deviceToPainter * m_toPixels : m_deviceToPainter;
    const QRectF bounds = toBands.mapRect(QRectF(deviceBounds())).adjusted(-2, -2, 2, 2);
    const bool everywhere = !std::isfinite(bounds.left()) || !std::isfinite(bounds.top()) ||
                            !std::isfinite(bounds.right()) || !std::isfinite(bounds.bottom());
    // Qt fits the edges of turned rectangles (a turned text's underline and
    // background, a turned bitmap) to the box of the clip, which puts them a
    // shade apart when the box is a band's. So for a turned drawing a band is
    // handed with two opposite corners of the whole clip's box where the
    // drawing cannot reach: the box is the whole clip's, and the drawing
    // still lands only in the band.
    int pair = turned && !everywhere ? cornersBeside(m_bandsBox, bounds) : -1;
    // On the image's pixels a turned drawing that may reach both pairs takes
    // the first all the same: the corner pixels outside the band are kept and
    // put back after each band's drawing.
    QImage* image = m_bandsInPixels && turned && pair < 0 ? paintedImage(m_painter) : nullptr;
    if (image)
        pair = 0;
    // The band drawn in last comes first: the painter clips to it already.
    const int bands = int(m_bands.size()), first = std::clamp(m_bandInPainter / 3, 0, bands - 1);
    for (int n = 0; n < bands; ++n) {
        const int i = n == 0 ? first : n <= first ? n - 1 : n;
        if (!everywhere && !bounds.intersects(QRectF(m_bands[size_t(i)].boundingRect())))
            continue;
        if (m_bandsInPixels && pair < 0) {
            if (QPainter* painter = bandPainter(i)) {
                draw(*painter);
                continue;
            }
        }
        handBand(i, pair);
        if (!image) {
            draw(m_painter);
            continue;
        }
        const auto [a, b] = boxCorners(m_bandsBox, pair);
        const QPoint corners[] = {a.topLeft(), b.topLeft()};
        const size_t bytes = size_t(image->depth() / 8);
        uchar kept[2][8];
        // The painter's own pixels, read and written in place: a detaching
        // call would leave the painter drawing on a copy.
        uchar* bits = const_cast<uchar*>(image->constBits());
        const auto at = [&](QPoint p) {
            return bits + size_t(p.y()) * size_t(image->bytesPerLine()) + size_t(p.x()) * bytes;
        };
        for (int k = 0; k < 2; ++k)
            std::memcpy(kept[k], at(corners[k]), bytes);
        draw(m_painter);
        for (int k = 0; k < 2; ++k)
            if (!m_bands[size_t(i)].contains(corners[k]))
                std::memcpy(at(corners[k]), kept[k], bytes);
    }
}

void PainterDC::handBand(int band, int pair)
{
    const int clip = 3 * band + pair + 1;
    if (m_bandInPainter == clip)
        return;
    m_bandInPainter = clip;
    QRegion region = m_bands[size_t(band)];
    if (pair >= 0) {
        const auto [a, b] = boxCorners(m_bandsBox, pair);
        region = region.united(a).united(b);
    }
    const QTransform world = m_painter.worldTransform();
    m_painter.setWorldTransform(m_bandsInPixels ? QTransform() : m_base);
    setClipRegion(m_painter, region);
    m_painter.setWorldTransform(world);
}

void PainterDC::prepare()
{
    applyClip();
    m_painter.setRenderHint(QPainter::Antialiasing, m_antialias);
    m_painter.setBackgroundMode(state().bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(qtColor(state().bkColor));
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setBrushOrigin(m_brushOrigin.x, m_brushOrigin.y);
}

// Sets the mix mode; false when nothing is to be drawn.
bool PainterDC::beginRop(bool forFill)
{
    const int rop = state().rop2;
    if (rop == R2_NOP)
        return false;
    if (m_raster) {
        const QPainter::CompositionMode mode = rasterOp(rop);
        m_painter.setCompositionMode(mode);
        if (mode != QPainter::CompositionMode_SourceOver)
            m_painter.setRenderHint(QPainter::Antialiasing, false);
        return true;
    }
    // On paper the masking pen's white leaves the page as it is.
    if (rop == R2_MASKPEN && forFill) {
        const auto brush = brushOf(state().brush);
        if (brush && brush->style == BS_SOLID && (brush->color & 0xffffff) == 0xffffff)
            return false;
    }
    return true;
}

namespace {

// Antialiased filling costs far more than linear time in the edges of a
// path (a 20 000-vertex polygon took minutes); GDI never antialiases, so a
// path this large is drawn aliased and plays in bounded time.
constexpr int kAliasedFromElements = 2000;

class AliasedIfLarge {
public:
    AliasedIfLarge(QPainter& painter, const QPainterPath& path)
        : m_painter(painter), m_restore(path.elementCount() >= kAliasedFromElements &&
                                        painter.testRenderHint(QPainter::Antialiasing))
    {
        if (m_restore)
            m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
    ~AliasedIfLarge()
    {
        if (m_restore)
            m_painter.setRenderHint(QPainter::Antialiasing, true);
    }
    AliasedIfLarge(const AliasedIfLarge&) = delete;
    AliasedIfLarge& operator=(const AliasedIfLarge&) = delete;

private:
    QPainter& m_painter;
    bool m_restore;
};

} // namespace

void PainterDC::fillPath(const QPainterPath& path, const LOGBRUSH& logBrush)
{
    if (logBrush.style == BS_NULL || !beginRop(true))
        return;
    QBrush brush = makeBrush(logBrush);
    if (state().rop2 == R2_BLACK || state().rop2 == R2_WHITE)
        brush.setColor(state().rop2 == R2_BLACK ? Qt::black : Qt::white);
    QPainterPath p = path;
    p.setFillRule(state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    const AliasedIfLarge bounded(m_painter, p);
    inClip([&] { return p.controlPointRect(); }, [&](QPainter& painter) { painter.fillPath(p, brush); });
}

void PainterDC::strokePath(const QPainterPath& path)
{
    const auto pen = penOf(state().pen);
    if (!pen || !beginRop(false))
        return;
    QPen p = makePen(*pen);
    if (p.style() == Qt::NoPen)
        return;
    if (state().rop2 == R2_BLACK || state().rop2 == R2_WHITE)
        p.setColor(state().rop2 == R2_BLACK ? Qt::black : Qt::white);
    const AliasedIfLarge bounded(m_painter, path);
    // Caps and miter joins reach out at most the miter limit times the width.
    const double reach = p.widthF() * std::max(p.miterLimit(), 1.0) + 1;
    // Qt starts a dashed line's pattern where the clip's box cuts it: on the
    // band route it takes the whole clip's box, as a turned drawing does.
    const bool dashed = p.style() != Qt::SolidLine;
    inClip([&] { return path.controlPointRect().adjusted(-reach, -reach, reach, reach); },
           [&](QPainter& painter) { painter.strokePath(path, p); }, dashed, false, &path, reach);
}

bool PainterDC::draw(const QPainterPath& path, Paint paint, bool closed)
{
    if (inPath()) {
        m_path.addPath(path);
        if (closed)
            m_path.closeSubpath();
        return true;
    }
    prepare();
    if (paint & FillOnly) {
        if (const auto brush = brushOf(state().brush))
            fillPath(path, *brush);
    }
    if (paint & StrokeOnly)
        strokePath(path);
    return true;
}

// ---- drawing calls --------------------------------------------------------

bool PainterDC::LineTo(LONG x, LONG y)
{
    const POINT from = GetCurrentPositionEx();
    const QPointF a = toDevice(from.x, from.y), b = toDevice(x, y);
    MoveToEx(x, y);
    if (inPath()) {
        if (m_path.elementCount() == 0 || m_path.currentPosition() != a)
            m_path.moveTo(a);
        m_path.lineTo(b);
        return true;
    }
    // Lines run through pixel centres; one-pixel lines set the first pixel and
    // leave out the last. The raster sets the pixels after the lower end up to the
    // higher one, so a line whose main direction goes right or down is drawn
    // one step back along itself.
    QPointF shift(0.5, 0.5);
    const QPointF d = b - a;
    const double major = std::max(std::fabs(d.x()), std::fabs(d.y()));
    const auto pen = penOf(state().pen);
    const bool onePixel = pen && penDeviceWidth(*pen) <= 1.0;
    if (onePixel && major > 0 && (std::fabs(d.x()) >= std::fabs(d.y()) ? d.x() > 0 : d.y() > 0))
        shift -= d / major;
    QPainterPath path(a + shift);
    path.lineTo(b + shift);
    return draw(path, StrokeOnly, false);
}

bool PainterDC::Polyline(const POINT* points, int count)
{
    if (count < 2)
        return count >= 0;
    const QPointF half = axisAligned() ? QPointF(0.5, 0.5) : QPointF();
    QPainterPath path(toDevice(points[0].x, points[0].y) + half);
    for (int i = 1; i < count; ++i)
        path.lineTo(toDevice(points[i].x, points[i].y) + half);
    return draw(path, StrokeOnly, false);
}

bool PainterDC::Polygon(const POINT* points, int count)
{
    if (count < 2)
        return count >= 0;
    return PolyPolygon(points, &count, 1);
}

bool PainterDC::PolyPolygon(const POINT* points, const int* counts, int polygons)
{
    const QPointF half = axisAligned() && penVisible() ? QPointF(0.5, 0.5) : QPointF();
    QPainterPath path;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] <= 0)
            continue;
        path.moveTo(toDevice(p[0].x, p[0].y) + half);
        for (int k = 1; k < counts[i]; ++k)
            path.lineTo(toDevice(p[k].x, p[k].y) + half);
        path.closeSubpath();
        p += counts[i];
    }
    return draw(path, StrokeAndFill, true);
}

bool PainterDC::PolyBezier(const POINT* points, int count)
{
    if (count < 4 || (count - 1) % 3 != 0)
        return count == 0;
    const QPointF half = axisAligned() ? QPointF(0.5, 0.5) : QPointF();
    const auto at = [&](int i) { return toDevice(points[i].x, points[i].y) + half; };
    QPainterPath path(at(0));
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(at(i), at(i + 1), at(i + 2));
    return draw(path, StrokeOnly, false);
}

// Rectangles, rounded rectangles and ellipses: built on the device's pixel grid
// when the mapping is axis-aligned, else in logical units and mapped.
QPainterPath PainterDC::boxPath(BoxKind kind, LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth,
                                LONG cornerHeight) const
{
    const bool device = axisAligned();
    const QRectF box = device ? shapeBox(left, top, right, bottom)
                              : QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    QPainterPath path;
    switch (kind) {
    case BoxKind::Rect: path.addRect(box); break;
    case BoxKind::Ellipse: path.addEllipse(box); break;
    case BoxKind::Rounded: {
        const double cw = device ? std::fabs(cornerWidth * scaleX()) : cornerWidth;
        const double ch = device ? std::fabs(cornerHeight * scaleY()) : cornerHeight;
        path.addRoundedRect(box, cw / 2, ch / 2);
        break;
    }
    }
    return device ? path : logicalToDevice().map(path);
}

bool PainterDC::Rectangle(LONG left, LONG top, LONG right, LONG bottom)
{
    return draw(boxPath(BoxKind::Rect, left, top, right, bottom), StrokeAndFill, true);
}

bool PainterDC::RoundRect(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight)
{
    return draw(boxPath(BoxKind::Rounded, left, top, right, bottom, cornerWidth, cornerHeight), StrokeAndFill, true);
}

bool PainterDC::Ellipse(LONG left, LONG top, LONG right, LONG bottom)
{
    return draw(boxPath(BoxKind::Ellipse, left, top, right, bottom), StrokeAndFill, true);
}

bool PainterDC::Arc(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd)
{
    return draw(arcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 0), StrokeOnly, false);
}

bool PainterDC::Chord(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd)
{
    return draw(arcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 1), StrokeAndFill, true);
}

bool PainterDC::Pie(LONG left, LONG top, LONG right, LONG bottom, LONG xStart, LONG yStart, LONG xEnd, LONG yEnd)
{
    return draw(arcPath(left, top, right, bottom, xStart, yStart, xEnd, yEnd, 2), StrokeAndFill, true);
}

COLORREF PainterDC::SetPixel(LONG x, LONG y, COLORREF color)
{
    prepare();
    const QPointF p = toDevice(x, y);
    const QRectF pixel(std::floor(p.x()), std::floor(p.y()), 1, 1);
    inClip([&] { return pixel; }, [&](QPainter& painter) { painter.fillRect(pixel, qtColor(color)); });
    return color & 0xffffff;
}

bool PainterDC::GradientFill(const TRIVERTEX* vertices, int vertexCount, const GRADIENT_RECT* rects, int rectCount,
                             DWORD mode)
{
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)
        return false;
    prepare();
    const auto colour = [](const TRIVERTEX& v) { return QColor(v.red >> 8, v.green >> 8, v.blue >> 8); };
    for (int i = 0; i < rectCount; ++i) {
        if (rects[i].upperLeft >= UINT(vertexCount) || rects[i].lowerRight >= UINT(vertexCount))
            continue;
        const TRIVERTEX& a = vertices[rects[i].upperLeft];
        const TRIVERTEX& b = vertices[rects[i].lowerRight];
        const QPointF pa = toDevice(a.x, a.y), pb = toDevice(b.x, b.y);
        const QRectF box = QRectF(pa, pb).normalized();
        // Colours run from the first vertex's side to the second's.
        QLinearGradient g(pa, mode == GRADIENT_FILL_RECT_H ? QPointF(pb.x(), pa.y()) : QPointF(pa.x(), pb.y()));
        g.setColorAt(0, colour(a));
        g.setColorAt(1, colour(b));
        inClip([&] { return box; }, [&](QPainter& painter) { painter.fillRect(box, g); }, false, true);
    }
    return true;
}

namespace {

// The part of an image whose pixels can show on the painter's device and in
// its clip, with two device pixels around for smoothed edges; empty when none
// can, none when the mapping cannot be followed back.
std::optional<QRectF> shownPart(const QPainter& painter, const QTransform& imageToDevice, const QRectF& whole)
{
    bool invertible = false;
    const QTransform toImage = imageToDevice.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    QRectF shown(0, 0, painter.device()->width(), painter.device()->height());
    if (painter.hasClipping())
        shown &= painter.combinedTransform().mapRect(painter.clipBoundingRect());
    if (shown.isEmpty())
        return QRectF();
    const QRectF reached = toImage.mapRect(shown.adjusted(-2, -2, 2, 2));
    if (!std::isfinite(reached.left()) || !std::isfinite(reached.top()) || !std::isfinite(reached.right()) ||
        !std::isfinite(reached.bottom()))
        return std::nullopt;
    return reached & whole;
}

// Antialiased, Qt fills a turned image along its whole outline wherever the
// page is: a bitmap stretched along a strip far longer than the page costs
// seconds. Where less than a quarter of the image can show, only that part
// goes to Qt, placed where it lies in the whole, so the same bitmap pixels
// land on the same device pixels. Plain drawing keeps the whole image: it
// costs little, and a cut would reach Qt's fixed-point blit, which misplaces
// the pixels of a bitmap stretched that far. An image that mostly shows is
// drawn whole too: cutting it saves little and moves its smoothed edges by a
// rounding.
void drawTurnedImage(QPainter& painter, const QRectF& target, const QImage& image, bool raster)
{
    const QRectF whole(QPointF(0, 0), QSizeF(image.size()));
    QTransform imageToTarget = QTransform::fromTranslate(target.x(), target.y());
    imageToTarget.scale(target.width() / whole.width(), target.height() / whole.height());
    if (raster && painter.testRenderHint(QPainter::Antialiasing)) {
        const auto part = shownPart(painter, imageToTarget * painter.combinedTransform(), whole);
        if (part && 4 * part->width() * part->height() < whole.width() * whole.height()) {
            if (!part->isEmpty())
                painter.drawImage(imageToTarget.mapRect(*part), image, *part);
            return;
        }
    }
    painter.drawImage(target, image);
}

} // namespace

// The part of the source rectangle that lies on the bitmap, drawn where it
// lands in the destination; opposite signs of the sizes mirror, as in GDI.
//
// Qt's scaled blit of the raster engine reads rows outside the image when it
// is handed a mirrored scale (a y-up mapping mode) and a target under about
// one pixel high or wide. So the painter never gets a mirroring transform
// here: where the mapping only scales and moves, the target is placed in the
// painter's own pixels, the image is mirrored beforehand, and a target thinner
// than one pixel covers the one pixel that holds its middle, as a thin filled
// box does.
void PainterDC::drawBitmap(QPainter& painter, double xDest, double yDest, double wDest, double hDest, double xSrc,
                           double ySrc, double wSrc, double hSrc, const DIB& bits, QImage::Format format)
{
    if (wSrc == 0 || hSrc == 0 || wDest == 0 || hDest == 0)
        return;
    const int x0 = int(std::max(0.0, std::floor(std::min(xSrc, xSrc + wSrc))));
    const int x1 = int(std::min(double(bits.width), std::ceil(std::max(xSrc, xSrc + wSrc))));
    const int y0 = int(std::max(0.0, std::floor(std::min(ySrc, ySrc + hSrc))));
    const int y1 = int(std::min(double(bits.height), std::ceil(std::max(ySrc, ySrc + hSrc))));
    if (x0 >= x1 || y0 >= y1)
        return;
    const auto destX = [&](double s) { return xDest + (s - xSrc) / wSrc * wDest; };
    const auto destY = [&](double s) { return yDest + (s - ySrc) / hSrc * hDest; };
    const QRectF target(QPointF(destX(x0), destY(y0)), QPointF(destX(x1), destY(y1)));
    const QImage whole(reinterpret_cast<const uchar*>(bits.pixels.data()), bits.width, bits.height, bits.width * 4,
                       format);
    const QImage img = whole.copy(QRect(x0, y0, x1 - x0, y1 - y0));

    const QTransform toPixels = logicalToDevice() * painter.combinedTransform();
    if (toPixels.type() > QTransform::TxScale) {
        // Turned or sheared: Qt fills the image as a texture then, not through that blit.
        painter.save();
        painter.setTransform(logicalToDevice(), true);
        drawTurnedImage(painter, target.normalized(), img.mirrored(target.width() < 0, target.height() < 0),
                        m_raster);
        painter.restore();
        return;
    }
    const QPointF a = toPixels.map(target.topLeft()), b = toPixels.map(target.bottomRight());
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return;
    QRectF box = QRectF(a, b).normalized();
    if (!(box.width() > 0) || !(box.height() > 0))
        return;
    if (box.width() < 1)
        box = QRectF(std::floor(box.center().x()), box.top(), 1, box.height());
    if (box.height() < 1)
        box = QRectF(box.left(), std::floor(box.center().y()), box.width(), 1);
    painter.save();
    painter.setViewTransformEnabled(false);
    painter.setWorldTransform(QTransform());
    painter.drawImage(box, img.mirrored(b.x() < a.x(), b.y() < a.y()));
    painter.restore();
}

bool PainterDC::StretchDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                              LONG hSrc, const DIB& bits, DWORD rop)
{
    if (bits.isEmpty() || bits.pixels.size() < size_t(bits.width) * size_t(bits.height))
        return false;
    prepare();
    if (m_raster) {
        switch (rop) {
        case SRCAND: m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case SRCPAINT: m_painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        case SRCINVERT: m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        default: break;
        }
    }
    inClip([&] { return deviceRect(xDest, yDest, wDest, hDest); },
            [&](QPainter& painter) {
                drawBitmap(painter, xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, bits, QImage::Format_RGB32);
            },
            !axisAligned(), true);
    return true;
}

bool PainterDC::TransparentDIBits(LONG xDest, LONG yDest, LONG wDest, LONG hDest, LONG xSrc, LONG ySrc, LONG wSrc,
                                  LONG hSrc, const DIB& bits, COLORREF transparent)
{
    if (bits.isEmpty() || bits.pixels.size() < size_t(bits.width) * size_t(bits.height))
        return false;
    DIB masked = bits;
    const uint32_t key = uint32_t(GetRValue(transparent)) << 16 | uint32_t(GetGValue(transparent)) << 8 |
                         uint32_t(GetBValue(transparent));
    for (uint32_t& px : masked.pixels)
        px = (px & 0xffffff) == key ? 0 : (px | 0xff000000u);
    prepare();
    inClip([&] { return deviceRect(xDest, yDest, wDest, hDest); },
            [&](QPainter& painter) {
                drawBitmap(painter, xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, masked,
                           QImage::Format_ARGB32);
            },
            !axisAligned(), true);
    return true;
}

bool PainterDC::FillRgn(HRGN region, HBRUSH brush)
{
    const Region* r = regionOf(region);
    const auto b = brushOf(brush);
    if (!r || !b)
        return false;
    prepare();
    QPainterPath path;
    path.addRegion(toQRegion(*r));
    fillPath(path, *b);
    return true;
}

namespace {

// The box of ETO_OPAQUE (filled with the background colour) and ETO_CLIPPED
// (clips the text), mapped to the device. True when it clipped: the painter
// was saved and the caller restores it after the text.
bool applyTextBox(QPainter& painter, const QTransform& toDev, UINT options, const RECT* rect, COLORREF background)
{
    if (!rect || !(options & (ETO_OPAQUE | ETO_CLIPPED)))
        return false;
    const QPolygonF box = toDev.map(QPolygonF(QRectF(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom))));
    if (options & ETO_OPAQUE) {
        QPainterPath p;
        p.addPolygon(box);
        painter.fillPath(p, qtColor(background));
    }
    if (!(options & ETO_CLIPPED))
        return false;
    painter.save();
    QPainterPath p;
    p.addPolygon(box);
    painter.setClipPath(p, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return true;
}

// The caller's spacing, in logical units, as device pixels along the baseline.
std::vector<double> spacedAdvances(const int* dx, size_t count, double unit)
{
    std::vector<double> advances(count);
    for (size_t i = 0; i < count; ++i)
        advances[i] = dx[i] * unit;
    return advances;
}

// The font's own advances; a unit the font gave none for advances by 0.
std::vector<double> fontAdvances(const std::vector<int>& device, size_t count)
{
    std::vector<double> advances(count);
    for (size_t i = 0; i < count && i < device.size(); ++i)
        advances[i] = device[i];
    return advances;
}

// Where the baseline starts relative to the reference point, unrotated, for
// the horizontal and vertical parts of the text alignment.
QPointF alignedStart(UINT align, double width, const TEXTMETRIC& tm)
{
    double ox = 0, oy = 0;
    switch (align & TA_HMASK) {
    case TA_CENTER: ox = -width / 2; break;
    case TA_RIGHT: ox = -width; break;
    default: break;
    }
    switch (align & TA_VMASK) {
    case TA_BASELINE: break;
    case TA_BOTTOM: oy = -tm.descent; break;
    default: oy = tm.ascent; break;
    }
    return {ox, oy};
}

// The glyphs of the text on the baseline from `start`, one per code point (a
// surrogate pair takes both advances), then underline and strike-out as
// rectangles so that printers and PDF get them too.
void drawGlyphs(QPainter& painter, const LOGFONT& logical, const LOGFONT& deviceFont, std::u16string_view text,
                const std::vector<double>& advances, QPointF start, double width, COLORREF colour)
{
    const QFont font = toQFont(deviceFont);
    const QRawFont raw = QRawFont::fromFont(font);
    const QString qtext = QString::fromUtf16(text.data(), qsizetype(text.size()));
    QList<quint32> glyphs = raw.glyphIndexesForString(qtext);
    QList<QPointF> positions;
    double pen = start.x();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size();
        positions.append(QPointF(pen, start.y()));
        pen += advances[i] + (pair ? advances[i + 1] : 0);
        if (pair)
            ++i;
    }
    glyphs.resize(std::min(glyphs.size(), positions.size()));
    positions.resize(glyphs.size());
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(qtColor(colour));
    // The background is filled by the caller; Qt's own opaque mode misplaces glyph runs.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawGlyphRun(QPointF(0, 0), run);
    if (logical.underline || logical.strikeOut) {
        const QFontMetricsF fm(font);
        const double thickness = std::max(1.0, fm.lineWidth());
        if (logical.underline)
            painter.fillRect(QRectF(start.x(), start.y() + fm.underlinePos(), width, thickness), qtColor(colour));
        if (logical.strikeOut)
            painter.fillRect(QRectF(start.x(), start.y() - fm.strikeOutPos(), width, thickness), qtColor(colour));
    }
}

// The current position's x after a TA_UPDATECP text of `width` device pixels.
LONG advancedX(POINT ref, UINT align, double width, double unit)
{
    const int64_t advance = int64_t(std::clamp(unit > 0 ? width / unit : 0.0, -1e9, 1e9));
    const int64_t x = int64_t(ref.x) + ((align & TA_HMASK) == TA_RIGHT ? -advance : (align & TA_HMASK) == TA_CENTER ? 0 : advance);
    return LONG(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
}

} // namespace

bool PainterDC::ExtTextOut(LONG x, LONG y, UINT options, const RECT* rect, std::u16string_view text, const int* dx)
{
    prepare();
    const QTransform toDev = logicalToDevice();
    const auto box = [&] {
        return rect ? toDev.mapRect(QRectF(QPointF(rect->left, rect->top), QPointF(rect->right, rect->bottom)))
                    : QRectF();
    };
    if (text.empty()) {
        if (rect && (options & ETO_OPAQUE))
            inClip(box, [&](QPainter& painter) {
                if (applyTextBox(painter, toDev, options, rect, state().bkColor))
                    painter.restore();
            });
        return true;
    }

    const LOGFONT logical = currentFont();
    const LOGFONT deviceFont = deviceFontOf(logical);
    const TEXTMETRIC tm = fontTextMetrics(deviceFont);
    // Length of one logical x unit in device pixels along the baseline, and
    // the baseline's direction (escapement counter-clockwise on the page).
    const QPointF ux = toDev.map(QPointF(1, 0)) - toDev.map(QPointF(0, 0));
    const double unit = std::hypot(ux.x(), ux.y());
    const double angle = logical.escapement / 10.0 + std::atan2(-ux.y(), ux.x()) * 180 / std::numbers::pi;

    const std::vector<double> advances = dx ? spacedAdvances(dx, text.size(), unit)
                                            : fontAdvances(deviceCharAdvances(deviceFont, text), text.size());
    double width = 0;
    for (double a : advances)
        width += a;

    const UINT align = state().textAlign;
    POINT ref{x, y};
    if (align & TA_UPDATECP)
        ref = GetCurrentPositionEx();
    const QPointF start = alignedStart(align, width, tm);
    const QPointF origin = toDev.map(QPointF(ref.x, ref.y));

    // Every glyph lies between the first and last pen position along the
    // baseline, give or take the font's widest glyph and twice its height.
    const auto reached = [&] {
        double pen = 0, least = 0, most = 0;
        for (double a : advances) {
            pen += a;
            least = std::min(least, pen);
            most = std::max(most, pen);
        }
        const double h = std::fabs(double(tm.height)), m = h + std::fabs(double(tm.maxCharWidth));
        QTransform line;
        line.translate(origin.x(), origin.y());
        line.rotate(-angle);
        const QRectF r = line.mapRect(QRectF(start.x() + least - m, start.y() - 2 * h, most - least + 2 * m, 4 * h));
        return rect && (options & ETO_OPAQUE) ? r.united(box()) : r;
    };
    inClip(reached, [&](QPainter& painter) {
        const bool clipped = applyTextBox(painter, toDev, options, rect, state().bkColor);
        painter.save();
        painter.translate(origin);
        painter.rotate(-angle);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        if (state().bkMode == OPAQUE)
            painter.fillRect(QRectF(start.x(), start.y() - tm.ascent, width, tm.height), qtColor(state().bkColor));
        drawGlyphs(painter, logical, deviceFont, text, advances, start, width, state().textColor);
        painter.restore();
        if (clipped)
            painter.restore();
    }, std::fmod(angle, 360.0) != 0);

    if (align & TA_UPDATECP)
        MoveToEx(advancedX(ref, align, width, unit), ref.y);
    return true;
}

bool PainterDC::GdiComment(const std::vector<BYTE>&) { return true; }

// ---- paths ------------------------------------------------------------------

bool PainterDC::BeginPath()
{
    m_path = QPainterPath();
    setPathState(true, false);
    return true;
}

bool PainterDC::EndPath()
{
    if (!inPath())
        return false;
    setPathState(false, true);
    return true;
}

bool PainterDC::AbortPath()
{
    m_path = QPainterPath();
    setPathState(false, false);
    return true;
}

bool PainterDC::CloseFigure()
{
    if (!inPath())
        return false;
    m_path.closeSubpath();
    return true;
}

bool PainterDC::drawClosedPath(Paint paint)
{
    if (!hasPath())
        return false;
    const QPainterPath p = m_path;
    AbortPath();
    return draw(p, paint, paint != StrokeOnly);
}

bool PainterDC::FillPath() { return drawClosedPath(FillOnly); }

bool PainterDC::StrokePath() { return drawClosedPath(StrokeOnly); }

bool PainterDC::StrokeAndFillPath() { return drawClosedPath(StrokeAndFill); }

std::optional<Region> PainterDC::onSelectClipPath(int)
{
    if (!hasPath())
        return std::nullopt;
    QPainterPath p = m_path;
    p.setFillRule(state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    AbortPath();
    // Rasterised as a fill would be, so the clip has the shape's own edge.
    // Only the page matters: the clip is cut to it anyway.
    const QRectF page(-2, -2, caps().pageWidthPx + 4, caps().pageHeightPx + 4);
    const QRect box = (p.boundingRect() & page).toAlignedRect();
    std::vector<RECT> rects;
    if (box.isEmpty() || qint64(box.width()) * box.height() > (qint64(1) << 28))
        return Region{};
    QImage mask(box.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter mp(&mask);
        mp.translate(-box.topLeft());
        mp.fillPath(p, Qt::white);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width();) {
            if (row[x] < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && row[x] >= 128)
                ++x;
            rects.push_back({box.left() + start, box.top() + y, box.left() + x, box.top() + y + 1});
        }
    }
    return Region::fromRects(rects);
}

} // namespace platform::emf
