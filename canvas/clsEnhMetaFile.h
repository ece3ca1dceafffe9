#pragma once
// The metafile canvas: draws one EMF page at a time in whole 0.1 mm (origin
// top left, y down) on the reference printer's pixels, with pens, brushes,
// gradients, texts and pictures, and can log every drawing call in the
// drawing report.
//
// Members are grouped by source file:
//   clsEnhMetaFile.cpp           object, properties, pages, pens and brushes, units
//   clsEnhMetaFile_pictures.cpp  BMP, EMF, WMF and their stretched forms
//   clsEnhMetaFile_text.cpp      TextBox, SetText, TextSizeDC
//   clsEnhMetaFile_circles.cpp   circles, ellipses, arcs, chords, pies
//   clsEnhMetaFile_boxes.cpp     boxes and the gradient filler
//   clsEnhMetaFile_rounded.cpp   rounded, rotated and decorated boxes
//   clsEnhMetaFile_polygons.cpp  regular polygons and stars
//   clsEnhMetaFile_lines.cpp     lines, vectors, grids and the table frame
//   clsEnhMetaFile_texttable.cpp TextTable
//   clsEnhMetaFile_replay.cpp    FromReport, the replay of a drawing report
//
// Failures (a value that overflows on conversion, an empty gradient step, a
// picture that cannot be loaded) end the call: it returns false and
// LastError() names the reason. Whatever the call selected into the page is
// released on every path, so the next call finds the page as OpenMeta left it,
// but for the pen and brush of the page's pool that may stay selected (see
// "pens and brushes" below).
#include "canvas/drawing_report.h"
#include "platform/emf/player/picture_cache.h"
#include "platform/gdi/emf_recorder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsEnhMetaFile {
public:
    clsEnhMetaFile();
    // A page still open is closed (and written) without report line or message.
    ~clsEnhMetaFile();
    clsEnhMetaFile(const clsEnhMetaFile&) = delete;
    clsEnhMetaFile& operator=(const clsEnhMetaFile&) = delete;

    // ---- public variables --------------------------------------------------
    int32_t FrameWidth = 0;   // 0.01 mm, set by OpenMeta
    int32_t FrameHeight = 0;
    std::string MetaFileName;
    std::string ReportFileName;
    int32_t MetaHandle = 0;   // value of the last closed page; refers to nothing live

    // Part 1 red, 2 blue, 3 green of a colour given as decimal text; any other
    // part 0. Nothing when the text is not a number.
    std::optional<int32_t> GetRGBColor(const std::string& colour, int32_t part) const;

    // ---- style properties (setters write their report line) ----------------
    int32_t GradientType() const { return m_gradientType; }
    void GradientType(int32_t value);
    int32_t GradientAngle() const { return m_gradientAngle; }
    void GradientAngle(int32_t value);
    bool GradientFill() const { return m_gradientFill; }
    void GradientFill(bool value);
    int32_t BeginColor() const { return m_beginColor; }
    void BeginColor(int32_t value);
    int32_t EndColor() const { return m_endColor; }
    void EndColor(int32_t value);
    int32_t LineWidth() const { return m_lineWidth; }
    void LineWidth(int32_t value);
    int32_t LineStyle() const { return m_lineStyle; }
    void LineStyle(int32_t value);
    int32_t FillColor() const { return m_fillColor; }
    void FillColor(int32_t value);
    int32_t FillStyle() const { return m_fillStyle; }
    void FillStyle(int32_t value);
    int32_t LineColor() const { return m_lineColor; }
    void LineColor(int32_t value);
    // Write-only: the page's text colour, at once; not stored, not reported.
    void TextColor(int32_t colour);

    // ---- pictures (clsEnhMetaFile_pictures.cpp) -----------------------------
    bool BMP(const std::string& fileName, int32_t x, int32_t y, float factor);
    // The whole bitmap stretched into the box of width × height 0.1 mm at (x, y).
    bool BMP_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height);
    bool EMF(const std::string& fileName, int32_t x, int32_t y, float factor);
    bool EMF_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height);
    bool WMF(const std::string& fileName, int32_t x, int32_t y, float factor);
    bool WMF_Stretch(const std::string& fileName, int32_t x, int32_t y, int32_t width, int32_t height);

    // ---- text (clsEnhMetaFile_text.cpp) -------------------------------------
    // Angle in tenths of a degree, size in points (0: the printer's font
    // size), an empty font name takes the printer's font and is written back.
    bool TextBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t angle,
                 int32_t size, std::string& fontName, int32_t italic, int32_t weight, int32_t underline,
                 int16_t format, int16_t frame);
    bool SetText(const std::string& text, int32_t x, int32_t y, int32_t angle, int32_t size,
                 std::string& fontName, int32_t italic, int32_t weight, int32_t underline);
    // TextBox of a number, unturned: drawn whole on one line, or, when the
    // box is too narrow for it (it would be broken into lines and cut),
    // `instead` is drawn and `replaced` set.
    bool NumberBox(const std::string& text, const std::string& instead, bool& replaced, int32_t x1, int32_t y1,
                   int32_t x2, int32_t y2, int32_t size, std::string& fontName, int32_t italic, int32_t weight,
                   int32_t underline, int16_t format, int16_t frame);

    // ---- circles, ellipses, arcs (clsEnhMetaFile_circles.cpp) --------------
    bool L_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style);
    bool F_Circle(int32_t x, int32_t y, int32_t radius, int32_t fillColour);
    bool LF_Circle(int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour, int32_t style,
                   int32_t fillColour);
    bool L_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t width, int32_t colour,
                   int32_t style);
    bool F_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t fillColour);
    bool LF_Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius, int32_t width,
                    int32_t colour, int32_t style, int32_t fillColour);
    // Angles in degrees from 3 o'clock, clockwise on the page.
    bool L_Arc(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
               int32_t colour, int32_t style);
    bool L_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                 int32_t colour, int32_t style);
    bool LF_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                  int32_t colour, int32_t style, int32_t fillColour);
    bool F_Chord(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t fillColour);
    bool L_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
               int32_t colour, int32_t style);
    bool LF_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t width,
                int32_t colour, int32_t style, int32_t fillColour);
    bool F_Pie(int32_t x, int32_t y, int32_t radius, float startAngle, float endAngle, int32_t fillColour);

    // ---- boxes (clsEnhMetaFile_boxes.cpp) -----------------------------------
    bool LF_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour, int32_t style,
                int32_t fillColour);
    bool F_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fillColour);
    bool L_Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour, int32_t style);

    // ---- rounded, rotated and decorated boxes (clsEnhMetaFile_rounded.cpp) --
    // Corner width and height: the ellipse whose quarters round the corners.
    bool L_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight,
                    int32_t width, int32_t colour, int32_t style);
    bool F_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight,
                    int32_t fillColour);
    bool LF_RoundBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth, int32_t cornerHeight,
                     int32_t width, int32_t colour, int32_t style, int32_t fillColour);
    // Turned by angle (degrees, clockwise on the page) about the box's centre.
    // A box of no size draws nothing.
    bool F_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t fillColour);
    bool LF_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t width, int32_t colour,
                      int32_t style, int32_t fillColour);
    bool L_Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t width, int32_t colour,
                     int32_t style);
    // Mask "1" decorates corner k (top left, top right, bottom right, bottom
    // left); shape "0" to "4" gives its form (any other character counts as
    // "0"). Outline and fill always from the properties. Nothing is drawn
    // when mask or shape has fewer than four characters.
    bool L_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask, const std::string& shape,
                   int32_t cornerX, int32_t cornerY);
    bool LF_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask, const std::string& shape,
                    int32_t cornerX, int32_t cornerY);
    bool F_DecoBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask, const std::string& shape,
                   int32_t cornerX, int32_t cornerY);

    // ---- polygons and stars (clsEnhMetaFile_polygons.cpp) -------------------
    // 3 to 30 corners, 3 to 20 tips; other counts do nothing at all (no
    // report line). With angle 0 a polygon stands on a horizontal edge.
    bool L_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle, int32_t width,
                   int32_t colour, int32_t style);
    bool F_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle, int32_t fillColour);
    bool LF_Polygon(int32_t x, int32_t y, int32_t corners, int32_t radius, float angle, int32_t width,
                    int32_t colour, int32_t style, int32_t fillColour);
    bool L_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius, float angle,
                int32_t width, int32_t colour, int32_t style);
    bool LF_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius, float angle,
                 int32_t width, int32_t colour, int32_t style, int32_t fillColour);
    bool F_Star(int32_t x, int32_t y, int32_t tips, int32_t outerRadius, int32_t innerRadius, float angle,
                int32_t fillColour);

    // ---- lines, vectors, grids, table frame (clsEnhMetaFile_lines.cpp) ------
    bool L_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour, int32_t style);
    // From (x, y) by length (vertical resolution) towards angle: 0 right, 90 down.
    bool Vector(int32_t x, int32_t y, int32_t length, float angle, int32_t width, int32_t colour, int32_t style);
    // Equal cells in the box; the cells are whole pixels, so the grid may end
    // short of the box. Counts below 1 count as 1, above 32766 fail.
    bool L_Grid(int32_t x, int32_t y, int32_t boxWidth, int32_t boxHeight, int32_t columns, int32_t rows,
                int32_t width, int32_t colour, int32_t style);
    // Header mode 1 shades the first row, 2 the first column, 3 both.
    bool Table(int32_t x, int32_t y, int32_t cellWidth, int32_t cellHeight, int32_t columns, int32_t rows,
               int32_t headerMode, int32_t width, int32_t colour, int32_t style);

    // ---- page and report (clsEnhMetaFile.cpp) -------------------------------
    // False with the message "Delete metafile error in function clMeta !"
    // when no page is open or the page cannot be written.
    bool CloseMeta();
    // Starts the drawing report (an existing file is emptied); an empty name
    // does nothing. False when the file cannot be created.
    bool WithReport(const std::string& fileName);
    // Frame in 0.01 mm; right or bottom 0 takes the printer's printable page.
    // Returns the page's device context, nullptr (after the message
    // "Metafile creation failed") when the file cannot be created.
    gdi::DeviceContext* OpenMeta(const std::string& fileName, int32_t left, int32_t top, int32_t right,
                                 int32_t bottom);
    // The same page drawn straight onto a caller's device context (a window's
    // picture) instead of into a file: the frame (0.01 mm, given whole) in
    // the reference printer's pixels, as OpenMeta records it. The context
    // must map those pixels to its surface; CloseMeta ends the page and
    // leaves the context to its owner. Nullptr on a frame that overflows.
    gdi::DeviceContext* OpenOnDC(gdi::DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void PrintMeta() {}
    // Replays a drawing report onto this canvas. Files named in its lines
    // ("OpenMeta", "Bitmap", "Emf", "Wmf") are taken inside `folder`; a line
    // naming a file outside it is skipped. Ends with a message box that gives
    // the outcome (none when the report file cannot be read).
    canvas::ReplayOutcome FromReport(const std::string& fileName, const std::string& folder);

    // ---- text table (clsEnhMetaFile_texttable.cpp) --------------------------
    // Arrays are read from index 1 (Texts[row][column]). The header row takes
    // the place of FirstRow; each text ends "--" before its cell's right edge;
    // cells that do not fit the box are left out. FrameMode 1 and 5 switch
    // GradientFill off. False (with LastError) when an index lies outside an
    // array or a value overflows; the printer's font is restored either way.
    bool TextTable(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const std::vector<int32_t>& ColWidths,
                   const std::vector<int32_t>& RowHeights, int32_t ColCount, int32_t RowCount,
                   const std::vector<std::vector<std::string>>& Texts, int32_t FirstRow, int32_t LastRow,
                   int32_t HeaderMode, int32_t PenWidth, int32_t PenColor, int32_t PenStyle, int32_t TextAngle,
                   int32_t TextSize, std::string& TextFont, int32_t TextItalic, int32_t TextWeight,
                   int32_t TextUnderline, int32_t Reserved, int16_t FrameMode);

    // ---- text measuring (clsEnhMetaFile_text.cpp) ---------------------------
    // fontHeight in reference pixels (negative: character height), results in
    // reference pixels. False when no page is open.
    bool TextSizeDC(const std::string& text, int32_t fontHeight, const std::string& fontName, float& textWidth,
                    float& textHeight, int32_t weight);
    // The width in 0.1 mm of `text` drawn unturned in the font TextBox,
    // SetText and TextTable take for these arguments; nothing when no page is
    // open or the font's size overflows. Measuring writes nothing into the page.
    std::optional<double> TextWidthTenthMm(const std::string& text, int32_t size, const std::string& fontName,
                                           int32_t italic, int32_t weight, int32_t underline);

    // ---- for callers and tests ----------------------------------------------
    const std::string& LastError() const { return m_lastError; }
    // The open page's pictures (decodes and decoded pixels).
    const platform::emf::PictureCache& PagePictures() const { return m_pictures; }
    // The page's device context with its own objects selected (none of the
    // kept pens and brushes), for drawing beside the members.
    gdi::DeviceContext* dc();
    // Pens, brushes and fonts of the page's pool, alive until the page closes.
    std::size_t pooledObjects() const { return m_pens.pool.size() + m_brushes.pool.size() + m_fonts.pool.size(); }
    int resolutionX() const { return m_dpiX; }
    int resolutionY() const { return m_dpiY; }

private:
    // What NumberBox draws for a number its box cannot hold.
    struct Instead {
        const std::string& text;
        bool& replaced;
    };
    bool DrawTextBox(const std::string& given, const Instead* instead, int32_t x1, int32_t y1, int32_t x2,
                     int32_t y2, int32_t angle, int32_t size, std::string& fontName, int32_t italic,
                     int32_t weight, int32_t underline, int16_t format, int16_t frame);
    // A run-time failure inside a member; caught at the member's boundary.
    struct Failure {
        std::string message;
    };
    [[noreturn]] static void Fail(std::string message);
    // A property setter: stores the value and writes its report line.
    template <typename T>
    void Store(T& property, std::string_view keyword, T value);
    // Runs a member's body: false with LastError() when it failed.
    template <typename Body>
    bool Run(Body&& body)
    {
        try {
            body();
            return true;
        } catch (const Failure& f) {
            m_lastError = f.message;
            return false;
        }
    }

    // ---- units: 0.1 mm to device pixels, halves to even -------------------
    // pi as the drawing code has always written it, to 14 decimals.
    static constexpr double kPi = 3.14159265358979;
    gdi::LONG ToDevice(double value, int dpi) const;
    gdi::LONG DevX(int32_t value) const { return ToDevice(value, m_dpiX); }
    gdi::LONG DevY(int32_t value) const { return ToDevice(value, m_dpiY); }
    // The device extents of a radius, horizontal and vertical, each with its
    // own resolution; a magnitude beyond 32 bits fails the call.
    std::array<gdi::LONG, 2> DevRadii(int32_t radius) const;
    static gdi::LONG Add(gdi::LONG a, gdi::LONG b);
    static gdi::LONG Sub(gdi::LONG a, gdi::LONG b);
    // Halves to even; a result beyond 32 bits fails the call.
    static gdi::LONG Round(double value);
    static gdi::LONG Checked(long long value);
    // (x1 - dx, y1 - dy, x2 + dx, y2 + dy) in 0.1 mm; nothing on overflow.
    static std::optional<std::array<int32_t, 4>> Widened(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                         long long dx, long long dy);

    // ---- pens, brushes and fonts (a stack, so nested members restore each other)
    // Pens and brushes are made once per kind, width and colour (fonts once
    // per description) and live in a
    // small pool until the page closes: a member that wants one selects it
    // (one record) instead of making and deleting its own. The last one
    // selected stays selected after the member; members that draw with the
    // page's own objects, and callers of dc(), get those back first.
    gdi::HPEN CreateLinePen(int32_t width, int32_t style, int32_t colour);
    gdi::HPEN DeleteLinePen();
    gdi::HBRUSH CreateFillBrush(int32_t colour);
    gdi::HBRUSH DeleteFillBrush();
    // The page's own brush, or pen, brush and font, selected again.
    void ReleaseKeptBrush();
    void ReleaseKept();
    // What makes two pens or brushes the same: style (hatch style, or -1
    // for solid), width (0 for brushes) and colour. Two fonts are the same
    // when their whole description is.
    struct ObjectKey {
        int32_t style = 0;
        int32_t width = 0;
        int32_t colour = 0;
        friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
    };
    template <typename Handle, typename Key = ObjectKey>
    struct ObjectPool {
        struct Made {
            Handle previous{};  // selected before the member selected its object
            Handle object{};
        };
        struct Entry {
            Key key;
            Handle object{};
            uint64_t lastUse = 0;
        };
        std::vector<Made> made;   // of the members running now, innermost last
        std::vector<Entry> pool;  // at most kPoolSize
        Handle pageObject{};      // selected when the page was opened
        uint64_t uses = 0;
    };
    static constexpr std::size_t kPoolSize = 16;
    // Selects the pool's object of `key` (made by `make` when missing; the
    // longest unused one not in use makes room) for the member now running.
    template <typename Handle, typename Key, typename Make>
    Handle Acquire(ObjectPool<Handle, Key>& pool, const Key& key, Make make);
    // Ends the member's object: the one chosen before is selected again,
    // except after the outermost member, whose object stays selected.
    template <typename Handle, typename Key>
    Handle ReleaseLast(ObjectPool<Handle, Key>& pool);
    template <typename Handle, typename Key>
    void ReleaseKept(ObjectPool<Handle, Key>& pool);
    // The page's own objects back and every pooled object deleted.
    void ClearPools();

    // Scope guards: each releases what it selected, on every exit.
    class PenScope {
    public:
        // Takes the outline triple in the drawing members' order (width, colour, style).
        PenScope(clsEnhMetaFile& c, int32_t width, int32_t colour, int32_t style) : m_c(c)
        {
            m_c.CreateLinePen(width, style, colour);
        }
        ~PenScope() { m_c.DeleteLinePen(); }
        PenScope(const PenScope&) = delete;
        PenScope& operator=(const PenScope&) = delete;

    private:
        clsEnhMetaFile& m_c;
    };
    class BrushScope {
    public:
        BrushScope(clsEnhMetaFile& c, int32_t colour) : m_c(c) { m_c.CreateFillBrush(colour); }
        ~BrushScope() { m_c.DeleteFillBrush(); }
        BrushScope(const BrushScope&) = delete;
        BrushScope& operator=(const BrushScope&) = delete;

    private:
        clsEnhMetaFile& m_c;
    };
    // R2_MASKPEN around the outline-only system shape calls.
    class MaskPenScope {
    public:
        explicit MaskPenScope(gdi::DeviceContext& dc) : m_dc(dc), m_previous(dc.SetROP2(9)) {}
        ~MaskPenScope() { m_dc.SetROP2(m_previous); }
        MaskPenScope(const MaskPenScope&) = delete;
        MaskPenScope& operator=(const MaskPenScope&) = delete;

    private:
        gdi::DeviceContext& m_dc;
        int m_previous;
    };
    // Selects a region as the clip region; removes and deletes it at the end.
    class ClipScope {
    public:
        ClipScope(gdi::DeviceContext& dc, gdi::HRGN region) : m_dc(dc), m_region(region)
        {
            m_dc.SelectClipRgn(m_region);
        }
        ~ClipScope()
        {
            m_dc.SelectClipRgn(gdi::HRGN{});
            m_dc.DeleteObject(m_region);
        }
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

    private:
        gdi::DeviceContext& m_dc;
        gdi::HRGN m_region;
    };
    // The text font of one member, from the page's font pool: selected while
    // the member runs and, like pens and brushes, kept selected after it.
    class FontScope {
    public:
        FontScope(clsEnhMetaFile& c, const gdi::LOGFONT& font) : m_c(c) { m_c.SelectTextFont(font); }
        ~FontScope() { m_c.ReleaseTextFont(); }
        FontScope(const FontScope&) = delete;
        FontScope& operator=(const FontScope&) = delete;

    private:
        clsEnhMetaFile& m_c;
    };

    // Fills the box (0.1 mm) with one-pixel lines from startColour to
    // endColour; kinds 0 to 5, any other kind draws nothing. An empty box
    // draws nothing; a reversed box is normalised first.
    void GradientRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startColour, int32_t endColour,
                      int32_t kind);
    // The gradient under an outline-only shape, clipped to `region`; the
    // region is deleted afterwards.
    void GradientUnder(gdi::HRGN region);
    // mode 1 outline, 2 fill, 3 both.
    void DrawCircle(int16_t mode, int32_t x, int32_t y, int32_t radius, int32_t width, int32_t colour,
                    int32_t style, int32_t fillColour);
    // The three drawing modes around one system shape call: Line selects the
    // outline pen and draws under R2_MASKPEN (after the gradient, clipped to
    // the region `outline` makes, when GradientFill is on); Fill an invisible
    // pen and the fill brush; LineFill the outline pen and the fill brush.
    enum class Paint { Line, Fill, LineFill };
    void DrawShape(Paint paint, int32_t width, int32_t colour, int32_t style, int32_t fillColour,
                   const std::function<gdi::HRGN()>& outline, const std::function<void()>& draw);
    enum class ArcKind { Arc, Chord, Pie };
    void DrawArc(ArcKind kind, Paint paint, int32_t x, int32_t y, int32_t radius, float startAngle,
                 float endAngle, int32_t width, int32_t colour, int32_t style, int32_t fillColour);
    void DrawEllipse(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius,
                     int32_t width, int32_t colour, int32_t style, int32_t fillColour);
    void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t colour,
                       int32_t style, int32_t fillColour);
    // A two-point polyline through PointBuffer[0] and [1].
    void PolylineTwo(gdi::POINT from, gdi::POINT to);
    // Rows + 1 horizontal, then columns + 1 vertical lines of cells cw × ch from (X, Y).
    void CellLines(gdi::LONG X, gdi::LONG Y, int32_t columns, int32_t rows, gdi::LONG cw, gdi::LONG ch);
    // The first `count` points of PointBuffer: Line as a polyline (after the
    // gradient clipped to their polygon when `gradient` and GradientFill),
    // Fill and LineFill as a filled polygon.
    void DrawPoints(Paint paint, int count, bool gradient, int32_t width, int32_t colour, int32_t style,
                    int32_t fillColour);
    void DrawRoundBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                      int32_t cornerHeight, int32_t width, int32_t colour, int32_t style, int32_t fillColour);
    void DrawTurnedBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float angle, int32_t width,
                       int32_t colour, int32_t style, int32_t fillColour);
    void DrawDecoBox(Paint paint, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& mask,
                     const std::string& shape, int32_t cornerX, int32_t cornerY);
    // A polygon of `count` corners on radius, or a star of `count` tips
    // (radius) and notches (innerRadius).
    void DrawRegular(Paint paint, bool star, int32_t x, int32_t y, int32_t count, int32_t radius,
                     int32_t innerRadius, float angle, int32_t width, int32_t colour, int32_t style,
                     int32_t fillColour);
    void DrawTextTable(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const std::vector<int32_t>& ColWidths,
                       const std::vector<int32_t>& RowHeights, int32_t ColCount, int32_t RowCount,
                       const std::vector<std::vector<std::string>>& Texts, int32_t FirstRow, int32_t LastRow,
                       int32_t HeaderMode, int32_t PenWidth, int32_t PenColor, int32_t PenStyle, int32_t TextAngle,
                       int32_t TextSize, std::string& TextFont, int32_t TextItalic, int32_t TextWeight,
                       int32_t TextUnderline, int16_t FrameMode);
    // The font of the text members: height from the size in points.
    gdi::LOGFONT TextFontOf(int32_t angle, int32_t size, std::string& fontName, int32_t italic, int32_t weight,
                            int32_t underline);
    // Selects the pool's font of that description (made when missing), and
    // ends it as DeleteLinePen ends a pen.
    void SelectTextFont(const gdi::LOGFONT& font);
    void ReleaseTextFont();
    // The width of a text in a font, in logical units of the page; the font
    // is not selected, so the page's file gets no record of it.
    gdi::LONG TextWidth(const gdi::LOGFONT& font, const std::string& text) const;
    // A picture of any kind the loader reads at (x, y): its natural size
    // divided by factor, or without a factor stretched into width × height (0.1 mm).
    void PutPicture(const std::string& fileName, int32_t x, int32_t y, std::optional<float> factor, int32_t width,
                    int32_t height);
    void CloseRecorder();
    // The page's frame and the printer orientation it implies; false on an overflow.
    bool SetFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int& orientation);
    void StartPage(gdi::DeviceContext& dc, int orientation);

    std::unique_ptr<gdi::EmfRecorder> m_recorder; // the page's file, when it is recorded
    // The page's pictures: decoded once per file, all of them within a bound.
    platform::emf::PictureCache m_pictures;
    gdi::DeviceContext* m_page = nullptr;         // what the page draws on: the recorder or a caller's context
    int m_dpiX = 600;
    int m_dpiY = 600;
    int32_t m_frame[4] = {};
    int32_t m_handleSerial = 0;
    int m_pagesWritten = 0;                       // page files closed whole, by any path
    std::string m_lastError;

    int32_t m_gradientType = 0;
    int32_t m_gradientAngle = 0;
    bool m_gradientFill = false;
    int32_t m_beginColor = 0;
    int32_t m_endColor = 0xFFFFFF;
    int32_t m_lineWidth = 1;
    int32_t m_lineStyle = 0;
    int32_t m_fillColor = 0xFFFFFF;
    int32_t m_fillStyle = 8;
    int32_t m_lineColor = 0;

    ObjectPool<gdi::HPEN> m_pens;
    ObjectPool<gdi::HBRUSH> m_brushes;
    ObjectPool<gdi::HFONT, gdi::LOGFONT> m_fonts;
    // The box in 0.1 mm that an outline-only shape hands to the gradient filler.
    std::array<int32_t, 4> GradientBox{};
    // Device points shared by the polyline, polygon and Bezier members and the gradient filler.
    std::array<gdi::POINT, 43> PointBuffer{};

    canvas::DrawingReport m_report;
};
