#pragma once
// The state shared by the parts of the circle graphic: the view values that
// relate plane millimetres to the metafile and the metafile to the graphic
// window, the draw switches, and the drawing of the user's graphic texts.
// The texts themselves belong to the measurement (they are stored in its
// file); measurement::ClearGraphicTexts empties them.
#include "measurement/GraphicText.h"
#include "report/graphic_settings.h"
#include "report/graphic_surface.h"

#include <cstdint>
#include <optional>
#include <string>

class clsEnhMetaFile;

namespace measurement {
struct CircleResults;
}

namespace report {

// Which elements of the circle graphic are drawn. All off at start; not kept
// between runs.
struct DrawFlags {
    bool PointNr = false;
    bool ConnectionLine = false;
    bool ConnectionLineFirstLast = false; // set: the polygon stays open
    bool Star = false;
    bool MiddleAxis = false;
    bool CoordAxis = false;
    bool ActDiam = false;
    bool MaxDiam = false;
    bool MinDiam = false;
    bool NomDiam = false;
    bool UT = false;
    bool OT = false;
    bool EnvelopingDiam = false;
    bool FittingInDiam = false;
    bool MiddleAxisEnveloping = false;
    bool MiddleAxisFittingIn = false;
    bool Legend = false;
    bool Text = false; // nothing reads it: the graphic texts are always drawn
    bool PrintArea = false;
};

struct GraphicState {
    // Plane offset (mm) added to every position before it is mapped.
    float ViewCentreX = 0;
    float ViewCentreY = 0;
    // Half the side of the square graphic (mm); only the automatic system sets it.
    float ViewHalfSide = 0;
    // The view rectangle of the read-outs (mm); the height is negative.
    float ViewScaleLeft = 0;
    float ViewScaleTop = 0;
    float ViewScaleWidth = 0;
    float ViewScaleHeight = 0;
    // Page position (0.1 mm) of the plane origin: the centre of the square.
    float GraphicOriginX = 0;
    float GraphicOriginY = 0;
    // Side (mm) of the window square the picture was painted into last, and
    // metafile mm per window mm; written by the graphic window.
    float ViewSide = 0;
    float ViewFactor = 0;
    DrawFlags Flags;
    // Index of the graphic text last hit by the mouse; kept when the texts are emptied.
    int16_t PickedText = 0;
    // The graphic is drawn as a report shows it (no print-area frame); set
    // only by PrintModeScope.
    bool PrintGraphicMode = false;
};

// The graphic state of the program's graphic window. Tests reset it with
// `Graphic() = GraphicState{}`.
GraphicState& Graphic();

// The print mode of `graphic` for one drawing of the graphic for a report.
// Its end restores the mode it found, on every path, so scopes nest.
class PrintModeScope {
public:
    explicit PrintModeScope(GraphicState& graphic);
    ~PrintModeScope();
    PrintModeScope(const PrintModeScope&) = delete;
    PrintModeScope& operator=(const PrintModeScope&) = delete;

private:
    GraphicState& m_graphic;
    bool m_previous;
};

// The canvas the graphic is drawn into: made on first use, dropped again by
// ReleaseGraphicCanvas once the page is closed.
clsEnhMetaFile& GraphicCanvas();
void ReleaseGraphicCanvas();

// Whether the results an element shows were computed for the measurement
// (the evaluation leaves them "not computed" after a reset or with too few
// points). Elements drawn from the settings alone are always computed.
bool IsElementComputed(const measurement::CircleResults& results, GraphicElement element);

// A font size text in points, "12,5" or "12.5", as a whole number (halves to
// even); nothing when it is not a number or does not fit.
std::optional<int32_t> GraphicTextFontSize(const std::string& text);

// Draws texts 1 to UBound at their positions, moved by the view offset of
// `graphic` times `scale` (the stored drawing scale). A text that fails (a
// font size that is not a number, a failing surface call) is left out; the
// others are drawn.
void DrawGraphicTexts(GraphicSurface& surface, const GraphicState& graphic, const measurement::GraphicTextList& texts,
                      float scale);

} // namespace report
