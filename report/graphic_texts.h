#pragma once
// The user's texts on the circle graphic as the graphic window edits them:
// adding, deleting, picking with the mouse and dragging, and the font-size
// list of the font-size dialog. Positions of texts are metafile mm; mouse
// positions and the drag frame are mm of the window's picture.
#include "measurement/GraphicText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace report {

// A text's extent in the picture's pixels, as the window measures it.
struct TextExtent {
    float width = 0;
    float height = 0;
};
using MeasureGraphicText = std::function<TextExtent(const measurement::GraphicText&)>;

// The picture's pixels counted per millimetre when a text's box is laid out.
constexpr float kTextPixelsPerMm = 3.5f;

// How far a text is drawn from its stored position (metafile mm, y down):
// the view offset times the stored drawing scale. The drawing, the pick and
// the drop all take it from here, so a text is picked where it is drawn.
struct TextShift {
    float x = 0;
    float y = 0;
};
TextShift GraphicTextShift(float viewCentreX, float viewCentreY, float scale);

// Appends "Ihre Eingabe <n>", black Arial, font size 8 × viewFactor (whole
// points), stored where the view `shift` draws it at the picture's top left,
// so that it appears in sight whatever the view; returns its index n. Deleted
// texts keep their index, so n counts every text added since the texts were
// last emptied or read.
int32_t AddGraphicText(measurement::GraphicTextList& texts, float viewFactor, TextShift shift);

// Whether `index` names a text that exists and is not deleted: a picked index
// can outlive the texts it was picked from (emptying keeps it).
bool IsLiveGraphicText(const measurement::GraphicTextList& texts, int32_t index);

// Empties the text's wording and counts it out; false (nothing changed) for
// an index that names no live text.
bool DeleteGraphicText(measurement::GraphicTextList& texts, int32_t index);

// A rectangle in mm.
struct MmRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The box of a text in metafile mm, where it is drawn.
MmRect GraphicTextBox(const measurement::GraphicText& text, TextExtent extent, TextShift shift);

// The first text (lowest index) whose box holds the metafile point (xs, ys)
// strictly inside; 0 when none. A deleted text measures 0 wide and is never hit.
int32_t HitGraphicText(const measurement::GraphicTextList& texts, float xs, float ys, TextShift shift,
                       const MeasureGraphicText& measure);

// Dragging a text with its frame, in the picture's mm. The frame follows the
// mouse and, when the view changes, the text's drawn place; the drop moves
// the dragged text by the dragged distance times viewFactor, where the frame
// shows it. A drag that ends where it started leaves the text's position as
// it was.
class GraphicTextDrag {
public:
    // Starts at mouse (x, y) on text `index`; returns the frame.
    MmRect Start(int32_t index, const measurement::GraphicText& text, TextExtent extent, float x, float y,
                 float viewFactor, TextShift shift);
    // The frame at mouse (x, y); its size stays.
    MmRect Move(float x, float y);
    // The frame in a view redrawn during the drag.
    MmRect Reframe(float viewFactor, TextShift shift);
    // Moves `text`, the dragged one, by the dragged distance and ends the drag.
    void End(measurement::GraphicText& text);
    // Ends the drag; no text moves.
    void Cancel() { m_active = false; }
    bool Active() const { return m_active; }
    // The dragged text.
    int32_t Index() const { return m_index; }
    const MmRect& Frame() const { return m_frame; }

private:
    MmRect Place();

    bool m_active = false;
    int32_t m_index = 0;
    // The dragged text's position and size when the drag started, metafile mm.
    MmRect m_box;
    float m_factor = 1;
    TextShift m_shift;
    // The mouse where the drag started and where it was last.
    float m_startX = 0;
    float m_startY = 0;
    float m_lastX = 0;
    float m_lastY = 0;
    MmRect m_frame;
};

// The font sizes of the font-size dialog: 20.0 down to 2.0 in steps of 0.5,
// written with one decimal and `decimal` as the separator.
std::vector<std::string> FontSizeItems(char decimal);
// The item equal to a font size text read in the system's number format; item
// 0 when it names no item (or is no number).
int FontSizeItemIndex(const std::string& fontSize, char decimal);

} // namespace report
