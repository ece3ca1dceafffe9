#pragma once
// The arithmetic and checks of the engine's windows, without Qt: numbers
// typed into the print dialog and the go-to box, the preview's zoom, page
// box, scroll bars, panning, information text and keys. Lengths are
// millimetres unless a name says otherwise.
#include <cstdint>
#include <string>

namespace print_engine {

// The number a text begins with (blanks skipped; 0 when there is none),
// rounded to a whole number, halves to the even neighbour. A number beyond
// the 16-bit range counts as 0, so the checks refuse it.
int16_t LeadingNumber(const std::string& text);

// ---- print dialog ---------------------------------------------------------

enum class PrintChoiceCheck { Ok, InvalidRange, InvalidCopies };
// What Print finds wrong first: the range (only with the pages option: To <
// From, or either below 1), then the copies (1 to 999).
PrintChoiceCheck CheckPrintChoice(bool pagesOption, int from, int to, int copies);
// The picture key of a printer: "pn" for a network name (two backslashes
// at the start of a name longer than one character), else "pl".
std::string PrinterPictureKey(const std::string& deviceName, const std::string& portName = {});

// ---- preview window -------------------------------------------------------

// The zoom entries of the preview: text and tag (percent; -1 page width,
// 0 all page), entry 1 to 7.
struct ZoomEntry {
    const char* text;
    int16_t tag;
};
inline constexpr ZoomEntry kZoomEntries[7] = {{"150%", 150}, {"100%", 100}, {"75%", 75},         {"50%", 50},
                                              {"25%", 25},   {"page width", -1}, {"all page", 0}};
inline constexpr int kAllPageEntry = 7;

// The zoom factor of a tag for a container of cw × ch and the paper: a
// percentage as it stands; page width fits the paper's width 3 mm in from
// each side; all page the smaller fit of width and height (the height on a tie).
float PreviewZoom(int16_t tag, float cw, float ch, float paperWidth, float paperHeight);

// Where the page box starts along one axis for a scroll value: value 0
// puts its start at the container's middle, half the maximum centres it,
// the maximum puts its end at the middle.
float PageBoxStart(int value, int maximum, float box, float container);
// A bar scrolls when the box does not fit the container 3 mm short.
bool BarEnabled(float box, float container);

// Panning along one axis: the box start the mouse asks for, kept between
// the positions the bar reaches, and the bar value that shows it.
struct PanStep {
    float start = 0;
    int value = 0;
};
PanStep Pan(float wantedStart, float box, float container, int maximum);

// The navigation buttons on a page: first/previous, next/last.
struct NavState {
    bool back = false;
    bool forward = false;
    bool operator==(const NavState&) const = default;
};
NavState NavigationState(int page, int pageCount);

// The go-to command with the box's text.
struct GotoStep {
    enum Action { Go, Warn, Nothing } action = Nothing;
    int page = 0;
    bool operator==(const GotoStep&) const = default;
};
GotoStep GotoPage(const std::string& text, int pageCount);
// "Enter number between 1 and 5."
std::string GotoWarning(int pageCount);

// The five lines of the information box, joined by CR LF. zoomPercent is
// the drawn width over the paper's width (before rounding to hundredths).
std::string InformationText(int32_t orientation, int32_t pageSize, float width, float height,
                            float printableWidth, float printableHeight, float drawnWidth, char decimal);

// The window's rectangles after a resize: inner size W × H and the toolbar's
// height, millimetres.
struct MmRect {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const MmRect&) const = default;
};
struct PreviewLayout {
    MmRect vertical, horizontal, container;
};
PreviewLayout LayoutPreview(float innerWidth, float innerHeight, float toolbarHeight);
// The smallest window, twips.
inline constexpr int kPreviewMinWidthTwips = 5100;
inline constexpr int kPreviewMinHeightTwips = 4000;

// The keys of the preview window.
enum class PreviewKey { AltF4, Up, Down, Left, Right, Home, End, PageDown, PageUp, P, I, Keypad, Other };
struct KeyState {
    bool ctrlOnly = false; // the shift state is exactly Ctrl
    bool altOnly = false;
    bool hsEnabled = false, vsEnabled = false;
    bool firstEnabled = false, previousEnabled = false, nextEnabled = false, lastEnabled = false;
    int keypadDigit = 0; // for Keypad: 0 to 9
};
struct KeyAction {
    enum Kind { Pass, Discard, ScrollV, ScrollH, VHome, VEnd, Command, Zoom } kind = Pass;
    int amount = 0; // ScrollV/ScrollH: step; Command: button; Zoom: entry
    bool operator==(const KeyAction&) const = default;
};
KeyAction PreviewKeyAction(PreviewKey key, const KeyState& state);

} // namespace print_engine
