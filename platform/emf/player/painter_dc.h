#pragma once
// The device-context interface drawn with QPainter: onto a widget, a QImage,
// a QPrinter or a PDF writer. The DC's device pixels map onto the painter's
// coordinates through `deviceToPainter` (zoom and offset).
#include "platform/gdi/device_context.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::emf {

class PainterDC : public gdi::DeviceContext {
public:
    // The painter must be active for the DC's lifetime; the DC saves its state
    // and gives it back when destroyed.
    PainterDC(QPainter& painter, const gdi::DeviceCaps& caps, const QTransform& deviceToPainter = QTransform());
    ~PainterDC() override;

    // Raster targets (images, widgets) carry out the mix modes exactly; vector
    // targets (printer, PDF) approximate them. Detected from the paint engine.
    bool isRaster() const { return m_raster; }
    // Smooth edges for shapes (text is always smooth). Off by default, as GDI draws.
    void setAntialiasing(bool on) { m_antialias = on; }
    // State the device-context interface does not carry; the player sets it
    // from a file's SETMITERLIMIT and SETBRUSHORGEX records.
    void setMiterLimit(float limit) { m_miterLimit = limit > 0 ? limit : 10; }
    void setBrushOrigin(gdi::POINT deviceOrigin) { m_brushOrigin = deviceOrigin; }
    float miterLimit() const { return m_miterLimit; }
    // A clip region larger than this many rows x rectangles is not handed to
    // Qt as it is, unless it has a few runs a row and fits kMostRunSpans: on
    // an image it takes the mask route, unless its runs pass kMostRunSpans
    // and a cover of few ranges cannot part them (see maskClip); then it is
    // handed whole where it fits kMostRegionSpans. On other raster targets
    // the painter takes it band by band. Lowered by tests and the fuzzer, so
    // that small pictures take those routes.
    static constexpr qint64 kMostClipSpans = qint64(1) << 22;
    void setMostClipSpans(qint64 spans) { m_mostClipSpans = std::max<qint64>(1, spans); }
    // Gradients and bitmaps take the clip's own runs in their box, in bands of
    // rows each of at most this many rows x rectangles of Qt's reserve (and
    // within the room, see reserveRoom); a clip within it is handed whole to
    // a painter of its own, once a clip.
    static constexpr qint64 kMostRunSpans = qint64(1) << 26;
    void setMostRunSpans(qint64 spans) { m_mostRunSpans = std::max<qint64>(1, spans); }
    // A drawing whose box holds more bytes than this goes through that
    // painter of the clip's runs where it is there, or where its runs cost
    // Qt less than its pixels to keep cost; it then keeps no pixels. A
    // gradient or bitmap whose box's spans would take more goes through it.
    static constexpr qint64 kMostKeptBytes = qint64(1) << 24;
    void setMostKeptBytes(qint64 bytes) { m_mostKeptBytes = std::max<qint64>(1, bytes); }
    // A clip on an image that the cover cannot part is handed to Qt whole
    // while its rows x rectangles stay within this, and within the room the
    // process has (see reserveRoom): Qt reserves that many spans in an int,
    // in one block of address space, and touches only the spans it has.
    static constexpr qint64 kMostRegionSpans = qint64(1) << 29;
    void setMostRegionSpans(qint64 spans) { m_mostRegionSpans = std::max<qint64>(1, spans); }
    // What bounds a block the process may still be given, in bytes, as read
    // when a clip past the cap is judged; none where nothing bounds it.
    struct MemoryRoom {
        std::optional<qint64> physical;      // the machine's memory
        std::optional<qint64> addressLimit;  // RLIMIT_AS
        qint64 mapped = 0;                   // the address space the process maps now
        std::optional<qint64> dataLimit;     // RLIMIT_DATA
        qint64 data = 0;                     // its data and stack now
        std::optional<qint64> commitLeft;    // CommitLimit - Committed_AS where overcommit is strict
    };
    static MemoryRoom systemMemoryRoom();
    // The spans of Qt's reserve, 16 bytes each, that a clip handed whole or
    // its runs may take: half of what each bound leaves, 0 past a limit.
    static qint64 reserveRoom(const MemoryRoom& room);
    // Where the room is read from: the system's, unless a test sets its own.
    void setMemoryRoom(std::function<MemoryRoom()> read) { m_readRoom = std::move(read); }
    // Hands every clip to Qt as one region however many spans it has: the peer
    // the mask route is measured against in benchmarks, never for a picture
    // to show (Qt's int of spans overruns on the largest clips).
    void setClipsAsOneRegion(bool on) { m_clipsAsOneRegion = on; }
    // Takes the band route on images too wherever the mask route would be
    // taken: the second peer of the benchmarks.
    void setClipsInBands(bool on) { m_clipsInBands = on; }
    // The routes at work, for tests: whether the clip now is handed to Qt
    // whole past the cap (the cover could not part it), whether it is a
    // mask, the masks and the covers built since the DC was made (a cover
    // is built to judge a clip), the buffers the mask route allocated and
    // the times it handed Qt the clip's own runs (or a band to a painter of
    // its own), the rectangles of the cover handed to Qt now, and the bands
    // of the clip now.
    bool clipWhole() const { return m_whole; }
    bool clipMasked() const { return m_masked; }
    qint64 masksBuilt() const { return m_masksBuilt; }
    qint64 coversBuilt() const { return m_coversBuilt; }
    qint64 buffersAllocated() const { return m_buffersAllocated; }
    qint64 runsHanded() const { return m_runsHanded; }
    int coverRectCount() const { return m_coverRegion.rectCount(); }
    int clipBandCount() const { return int(m_bands.size()); }
    // The largest reserve of rows x rectangles handed to Qt for a clip past
    // the cap (whole, its runs, or a cover) since the DC was made.
    qint64 mostSpansHanded() const { return m_mostSpansHanded; }
    // The cover's box in the image's pixels, the bytes of kept pixels held,
    // and the bytes all the mask route's buffers hold.
    QRect coverBox() const { return m_coverRegion.boundingRect(); }
    qint64 keptBytes() const { return qint64(m_keptSize); }
    qint64 heldBytes() const;
    gdi::POINT brushOrigin() const { return m_brushOrigin; }

    using DeviceContext::ExtTextOut;
    bool LineTo(gdi::LONG x, gdi::LONG y) override;
    bool Polyline(const gdi::POINT* points, int count) override;
    bool Polygon(const gdi::POINT* points, int count) override;
    bool PolyPolygon(const gdi::POINT* points, const int* counts, int polygons) override;
    bool PolyBezier(const gdi::POINT* points, int count) override;
    bool Rectangle(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom) override;
    bool RoundRect(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom, gdi::LONG cornerWidth,
                   gdi::LONG cornerHeight) override;
    bool Ellipse(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom) override;
    bool Arc(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom, gdi::LONG xStart, gdi::LONG yStart,
             gdi::LONG xEnd, gdi::LONG yEnd) override;
    bool Chord(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom, gdi::LONG xStart, gdi::LONG yStart,
               gdi::LONG xEnd, gdi::LONG yEnd) override;
    bool Pie(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom, gdi::LONG xStart, gdi::LONG yStart,
             gdi::LONG xEnd, gdi::LONG yEnd) override;
    gdi::COLORREF SetPixel(gdi::LONG x, gdi::LONG y, gdi::COLORREF color) override;
    bool GradientFill(const gdi::TRIVERTEX* vertices, int vertexCount, const gdi::GRADIENT_RECT* rects, int rectCount,
                      gdi::DWORD mode) override;
    bool StretchDIBits(gdi::LONG xDest, gdi::LONG yDest, gdi::LONG wDest, gdi::LONG hDest, gdi::LONG xSrc,
                       gdi::LONG ySrc, gdi::LONG wSrc, gdi::LONG hSrc, const gdi::DIB& bits, gdi::DWORD rop) override;
    bool TransparentDIBits(gdi::LONG xDest, gdi::LONG yDest, gdi::LONG wDest, gdi::LONG hDest, gdi::LONG xSrc,
                           gdi::LONG ySrc, gdi::LONG wSrc, gdi::LONG hSrc, const gdi::DIB& bits,
                           gdi::COLORREF transparent) override;
    bool FillRgn(gdi::HRGN region, gdi::HBRUSH brush) override;
    bool ExtTextOut(gdi::LONG x, gdi::LONG y, gdi::UINT options, const gdi::RECT* rect, std::u16string_view text,
                    const int* dx) override;
    bool GdiComment(const std::vector<gdi::BYTE>& data) override;
    bool BeginPath() override;
    bool EndPath() override;
    bool AbortPath() override;
    bool CloseFigure() override;
    bool FillPath() override;
    bool StrokePath() override;
    bool StrokeAndFillPath() override;

protected:
    std::optional<gdi::Region> onSelectClipPath(int mode) override;

private:
    enum Paint { StrokeOnly = 1, FillOnly = 2, StrokeAndFill = 3 };

    QTransform logicalToDevice() const;
    QPointF toDevice(gdi::LONG x, gdi::LONG y) const;
    bool axisAligned() const;
    QRectF deviceRect(gdi::LONG x, gdi::LONG y, gdi::LONG width, gdi::LONG height) const;
    QRectF deviceBox(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom) const;
    double penDeviceWidth(const gdi::LOGPEN& pen) const;
    QPen makePen(const gdi::LOGPEN& pen) const;
    bool penVisible() const;
    // Box shapes: the device path of a closed figure from a box, inset for
    // PS_INSIDEFRAME and shrunk by one pixel when drawn without a pen.
    QRectF shapeBox(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom) const;
    enum class BoxKind { Rect, Ellipse, Rounded };
    QPainterPath boxPath(BoxKind kind, gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom,
                         gdi::LONG cornerWidth = 0, gdi::LONG cornerHeight = 0) const;
    QPainterPath arcPath(gdi::LONG left, gdi::LONG top, gdi::LONG right, gdi::LONG bottom, gdi::LONG xStart,
                         gdi::LONG yStart, gdi::LONG xEnd, gdi::LONG yEnd, int kind) const;
    // Draws a device-space path (or adds it to the open path).
    bool draw(const QPainterPath& path, Paint paint, bool closed);
    // FillPath, StrokePath, StrokeAndFillPath: draws and ends the closed path.
    bool drawClosedPath(Paint paint);
    void fillPath(const QPainterPath& path, const gdi::LOGBRUSH& brush);
    void strokePath(const QPainterPath& path);
    void prepare();            // clip and mix mode for the next drawing
    bool beginRop(bool forFill);  // false: nothing is to be drawn
    void applyClip();
    // Runs draw(painter) with the painter to paint with. Under a masked clip
    // Qt clips to a cover of the clip (see maskClip), the pixels of the box
    // deviceBounds() gives (where it paints, in device units) that lie in the
    // cover but outside the clip are kept, and put back after the drawing;
    // on the band route it draws once in every band of the clip that box
    // reaches, with a painter that clips to that band. turned: draw paints
    // rectangles turned on the page, or a dashed line (either fits itself
    // to the clip's box); sampled: draw samples a gradient or a
    // bitmap; stroke: draw strokes this path, reaching `reach` device units
    // from it.
    template <class Bounds, class Draw>
    void inClip(Bounds&& deviceBounds, Draw&& draw, bool turned = false, bool sampled = false,
                const QPainterPath* stroke = nullptr, double reach = 0);
    bool maskClip(const QRegion& clip);
    bool coverServes() const;
    qint64 mostRegionSpans();
    qint64 mostRunSpans();
    qint64 roomSpans();
    void buildCover();
    void handCover();
    template <class Draw>
    void drawSampled(const QImage& image, const QRect& box, bool turned, Draw&& draw);
    QPainter* runsPainter(const QImage& image);
    // A painter of its own on the image's pixels (see m_runsPainter).
    struct RunsPainter;
    std::unique_ptr<RunsPainter> painterOfRuns(const QImage& image, const QRegion& region);
    QPainter* bandPainter(int band);
    void endRunsPainter();
    void handInPixels(QPainter& painter, const QRegion& region);
    QRect handRuns(const QRect& box, int top, int pair);
    QRect maskedBox(const QRectF& deviceBounds) const;
    std::pair<const std::pair<int, int>*, const std::pair<int, int>*> rowRuns(int y) const;
    template <class Piece>
    void forOutsideClip(const std::vector<QRect>& areas, bool inCover, Piece&& piece) const;
    void keepPixels(const QImage& image, const std::vector<QRect>& areas, bool inCover);
    void restoreOutsideClip(const QImage& image, const std::vector<QRect>& areas, bool inCover);
    void copyOutsideClip(const QImage& image, const std::vector<QRect>& areas, bool inCover, bool keep);
    template <class T>
    void hold(std::vector<T>& buffer, size_t size);
    std::vector<QRect> strokeAreas(const QPainterPath& path, double reach, const QRect& box) const;
    // Switches the painter to band `band` (with the whole clip's corners
    // `pair` when not -1).
    void handBand(int band, int pair);
    void drawBitmap(QPainter& painter, double xDest, double yDest, double wDest, double hDest, double xSrc,
                    double ySrc, double wSrc, double hSrc, const gdi::DIB& bits, QImage::Format format);
    QRegion toQRegion(const gdi::Region& region) const;

    QPainter& m_painter;
    QTransform m_deviceToPainter;
    QTransform m_base;                     // the painter's transform when the DC was made
    bool m_raster = true;
    bool m_antialias = false;
    float m_miterLimit = 10;  // GDI's default
    gdi::POINT m_brushOrigin{0, 0};
    std::optional<QRegion> m_painterClip;  // the painter's own clip when the DC was made
    std::optional<gdi::Region> m_appliedClip;
    bool m_clipApplied = false;
    qint64 m_mostClipSpans = kMostClipSpans;
    qint64 m_mostRunSpans = kMostRunSpans;
    qint64 m_mostKeptBytes = kMostKeptBytes;
    qint64 m_mostRegionSpans = kMostRegionSpans;
    std::function<MemoryRoom()> m_readRoom = systemMemoryRoom;
    std::optional<qint64> m_roomSpans;     // read once a clip, where a reserve needs it
    qint64 m_mostSpansHanded = 0;
    bool m_clipsAsOneRegion = false;
    bool m_clipsInBands = false;
    // The mask route. The clip's runs in the image's pixels (cut to the
    // image), as the region holds them: for every row of the clip's box the
    // runs of its band, sorted by x. Built once a clip, in buffers held while
    // the DC lives, so a clip change costs its own runs and no fresh memory.
    bool m_masked = false;
    // Clips past the cap that the cover could not part, handed to Qt whole:
    // the last few, latest first, with the painter's transform and the image
    // each was judged on, so that a clip given back by RESTOREDC after one
    // narrowed from it is handed again unjudged.
    bool m_whole = false;
    struct WholeClip {
        QRegion clip;
        QTransform toPixels;
        QRect image;
        qint64 spans;  // Qt's reserve
    };
    std::vector<WholeClip> m_wholeClips;
    QRect m_maskBox;                          // the clip's box in the image's pixels
    QTransform m_toPixels;                    // the painter's coordinates to the image's pixels
    QRegion m_pixelClip;                      // the clip in the image's pixels, cut to it
    std::vector<std::pair<int, int>> m_runs;  // [left, right) of each rectangle, band after band
    std::vector<std::pair<int, int>> m_rowRuns;  // each row's first run and count
    // The cover Qt clips to: in bands of m_coverRows rows, the few x-ranges
    // that hold all the clip's runs of the band, within Qt's span cap.
    int m_coverRows = 1;
    std::vector<std::pair<int, int>> m_cover;      // x-ranges, band after band
    std::vector<std::pair<int, int>> m_coverBands; // each band's first x-range and count
    std::vector<std::pair<int, int>> m_scratch;
    std::vector<int> m_gaps;
    std::vector<QRect> m_coverRects;
    std::vector<qint64> m_outsideBefore;      // each row's pixels in the cover outside the clip, summed
    std::vector<qint64> m_runsBefore;         // each row's runs, summed
    QRegion m_coverRegion;
    bool m_coverHanded = false;               // Qt clips to the cover now
    // The pixels in the cover outside the clip before a drawing; held, never
    // zero-filled.
    std::unique_ptr<uchar[]> m_kept;
    size_t m_keptSize = 0;
    // Gradients and bitmaps take the clip's own runs, handed whole to a
    // painter of its own over the image's pixels once a clip.
    std::unique_ptr<RunsPainter> m_runsPainter;
    qint64 m_masksBuilt = 0;
    qint64 m_coversBuilt = 0;
    qint64 m_buffersAllocated = 0;
    qint64 m_runsHanded = 0;
    // The band route, on widgets and pixmaps, and on images where the cover
    // does not serve: one painter switches to the band each drawing reaches.
    std::vector<QRegion> m_bands;             // in the painter's coordinates, or the image's pixels
    bool m_bandsInPixels = false;             // cut from m_pixelClip, within the image
    QRect m_bandsBox;                         // the box of the whole clip
    // Bands in the image's pixels keep a painter of their own, handed the
    // band once a clip, while the spans Qt builds for them together fit
    // m_mostRunSpans.
    std::vector<std::unique_ptr<RunsPainter>> m_bandPainters;
    const uchar* m_bandPaintersOn = nullptr;  // the pixels they paint
    qint64 m_bandSpans = 0;
    int m_bandInPainter = -1;                 // the band clip drawn in last (see inClip)
    QPainterPath m_path;                   // device units
};

} // namespace platform::emf
