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
//
// Failures (a value that overflows on conversion, an empty gradient step, a
// picture that cannot be loaded) end the call: it returns false and
// LastError() names the reason. Whatever the call selected into the page is
// released on every path, so the next call finds the page as OpenMeta left it.
#include "canvas/drawing_report.h"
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
    void PrintMeta() {}

    // ---- text measuring (clsEnhMetaFile_text.cpp) ---------------------------
    // fontHeight in reference pixels (negative: character height), results in
    // reference pixels. False when no page is open.
    bool TextSizeDC(const std::string& text, int32_t fontHeight, const std::string& fontName, float& textWidth,
                    float& textHeight, int32_t weight);

    // ---- for callers and tests ----------------------------------------------
    const std::string& LastError() const { return m_lastError; }
    gdi::DeviceContext* dc() const;
    int resolutionX() const { return m_dpiX; }
    int resolutionY() const { return m_dpiY; }
    // The printer's current font, used for text of size 0 or without a name.
    static constexpr const char* kPrinterFontName = "Arial";
    static constexpr int32_t kPrinterFontSize = 10;

private:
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
    gdi::LONG ToDevice(double value, int dpi) const;
    gdi::LONG DevX(int32_t value) const { return ToDevice(value, m_dpiX); }
    gdi::LONG DevY(int32_t value) const { return ToDevice(value, m_dpiY); }
    static gdi::LONG Add(gdi::LONG a, gdi::LONG b);
    static gdi::LONG Sub(gdi::LONG a, gdi::LONG b);

    // ---- pens and brushes (a stack, so nested members restore each other) --
    gdi::HPEN CreateLinePen(int32_t width, int32_t style, int32_t colour);
    gdi::HPEN DeleteLinePen();
    gdi::HBRUSH CreateFillBrush(int32_t colour);
    gdi::HBRUSH DeleteFillBrush();
    // Selects the object chosen before the last one made and deletes that one.
    template <typename Handle>
    Handle ReleaseLast(std::vector<std::pair<Handle, Handle>>& made);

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
    // A font made for one text call, selected while it lives.
    class FontScope {
    public:
        FontScope(gdi::DeviceContext& dc, gdi::HFONT font) : m_dc(dc), m_font(font), m_previous(dc.SelectObject(font)) {}
        ~FontScope()
        {
            m_dc.SelectObject(m_previous);
            m_dc.DeleteObject(m_font);
        }
        FontScope(const FontScope&) = delete;
        FontScope& operator=(const FontScope&) = delete;

    private:
        gdi::DeviceContext& m_dc;
        gdi::HFONT m_font;
        gdi::HFONT m_previous;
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
    // The font of the text members: height from the size in points.
    gdi::HFONT CreateTextFont(int32_t angle, int32_t size, std::string& fontName, int32_t italic, int32_t weight,
                              int32_t underline);
    // A picture of any kind the loader reads at (x, y): its natural size
    // divided by factor, or without a factor stretched into width × height (0.1 mm).
    void PutPicture(const std::string& fileName, int32_t x, int32_t y, std::optional<float> factor, int32_t width,
                    int32_t height);
    void CloseRecorder();

    std::unique_ptr<gdi::EmfRecorder> m_page;
    int m_dpiX = 600;
    int m_dpiY = 600;
    int32_t m_frame[4] = {};
    int32_t m_handleSerial = 0;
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

    // (selected before, created) per pen and brush made by the members.
    std::vector<std::pair<gdi::HPEN, gdi::HPEN>> m_pens;
    std::vector<std::pair<gdi::HBRUSH, gdi::HBRUSH>> m_brushes;
    // The box in 0.1 mm that an outline-only shape hands to the gradient filler.
    std::array<int32_t, 4> GradientBox{};
    // Device points shared by the polyline, polygon and Bezier members and the gradient filler.
    std::array<gdi::POINT, 43> PointBuffer{};

    canvas::DrawingReport m_report;
};
