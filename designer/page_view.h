#pragma once
// The page view of the designer's main window as plain geometry: the page
// frame sized to the paper, the page that slides inside it when scrolled,
// the three bands filling the printable area, the shadow beside them and the
// two scroll bars. All positions and sizes are twips; margins are mm. The
// window only copies these rectangles onto its widgets.
#include "designer/layout_editor.h"
#include "platform/units.h"

#include <cstdint>
#include <optional>

namespace templates {
class TemplateDocument;
}

namespace designer {

inline constexpr double kTwipsPerMM = platform::units::kTwipsPerMm;
inline constexpr double kPageGap = 3 * kTwipsPerMM;     // around and below the page
inline constexpr double kPageFrameOffset = 5 * kTwipsPerMM; // the frame's distance from the window's edges

struct TwipsRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct ScrollBar {
    TwipsRect geometry;
    bool Visible = false;
    int Min = 0;
    int Max = 0;
    int Value = 0;
    int LargeChange = 1;
    bool operator==(const ScrollBar&) const = default;
};

using BandLimits = EditorLimits;

// The window's sizes the layout reads, in twips.
struct WindowMetrics {
    double InnerWidth = 0;  // client area, toolbar included
    double InnerHeight = 0;
    double OuterHeight = 0; // frame, caption and menu included
    double ToolbarHeight = 0;
    double ToolbarLeft = 0;
    double VScrollWidth = 255;  // the vertical bar's own width
    double HScrollHeight = 255; // the horizontal bar's own height
};

struct PageView {
    // In the window's client area (the toolbar at its top).
    TwipsRect picContainer;
    ScrollBar hscPicture, vscPicture;
    // In picContainer.
    TwipsRect picSubContainer;
    // In picSubContainer.
    TwipsRect picHead, picDetail, picFoot, shpFormularShadow;
    BandLimits Limits;

    // Sizes frame and page from the paper; the bands wait for FormResize.
    void SetPageDef(double paperWidth, double paperHeight, double toolbarHeight);
    // Places bands, shadow and scroll bars for the margins and the band
    // heights of `doc`. A step that cannot be done (a negative width or
    // height) is skipped and the next one runs. Returns whether every step
    // was done.
    bool FormResize(const WindowMetrics& window, const templates::TemplateDocument& doc);
    void GetMaxWidthHeight();
    // The band sizes the template file keeps: the widths and the derived
    // detail height (head and foot heights are the document's own).
    void WriteBandSizes(templates::TemplateDocument& doc) const;
    // The paper height less both margins: what the three bands share.
    double PrintableHeight(const templates::TemplateDocument& doc) const;
    // The most the page leaves the head (or foot) band beside the other one,
    // in whole twips, with the detail band at kMinDetailHeight.
    std::int32_t BandRoom(const templates::TemplateDocument& doc, bool head) const;
    // The tallest head (or foot) band, in whole twips, that the band dialog
    // and the band's handle allow: within its room, and leaving the detail
    // band the height its elements need (BandHeightLimit).
    std::optional<std::int32_t> MaxBandHeight(const templates::TemplateDocument& doc, bool head) const;
    void SetScrollBars(const WindowMetrics& window);

    // Both handlers of a bar, change and scroll: the page slides to -value.
    void hscPicture_Change(int value);
    void vscPicture_Change(int value);
};

// A scroll bar's Max for a computed range: whole (halves to even) and kept
// in 0 .. the bar's limit, so that LargeChange (a tenth of it) is at least 1.
int ScrollMax(double range);
int LargeChangeFor(int max);

} // namespace designer
