#pragma once
// Edit > Properties without its windows: which dialog a selection opens, the
// state each property dialog holds, the transfers between an element (or
// band) and that state, the dialogs' handlers that change more than one
// control, and the OK checks. The dialog windows (qt/frmOption*.h) show a
// state and run these handlers on clicks.
//
// Positions and sizes are shown in whole millimetres and kept in twips
// (1 mm = 56.7 twips). Set writes nothing unless every value converts.
#include "templates/TemplateDocument.h"
#include "templates/slz_reader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace templates {
class IEditorControl;
}

namespace designer {

enum class PropertyKind { Text, Label, Graphic, Line, Table, Head, Foot, Detail };

// The dialog for a selected control's name: the substrings "txtText",
// "lblLabel", "imgPicture", "picLine", "vsfTable", then the band names; in
// this order.
std::optional<PropertyKind> PropertyKindOf(const std::string& controlName);

// Twips as whole millimetres ("10" for 567, "15" for 850).
std::string TwipsText(std::int32_t twips);
// Millimetre text (the user's decimal separator) as twips; nullopt when it
// is no number or the twips leave 16 bits.
std::optional<std::int16_t> TextTwips(const std::string& text);
// The millimetres of such a text as typed; nullopt when it is no number.
std::optional<float> TextMillimetres(const std::string& text);

// One millimetre field and what the Get transfer put into it: a text still
// as shown keeps the exact twips (a millimetre round trip would move it).
struct NumberField {
    std::string text;
    std::string shown;
    std::int32_t twips = 0;

    void Get(std::int32_t value);
    // The user changed the text the Get transfer put there.
    bool Typed() const { return text != shown; }
    std::optional<std::int32_t> Twips() const;
};

// The width and height of an element's band (twips).
struct BandExtent {
    double Width = 0, Height = 0;
};

struct PositionFields {
    NumberField Left, Top, Width, Height;
    // The element's band: a Left or Top typed anew keeps the element's
    // top-left corner inside it. Nothing: no band known.
    std::optional<BandExtent> Band;
    void Get(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
};

struct Placement {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// The messages of the dialogs' range checks.
std::string LargestValueText(std::int32_t value);  // "Größter Wert ist <value>"
std::string SmallestValueText(std::int32_t value); // "Kleinster Wert ist <value>"

// The OK check of the element dialogs with its message: all four fields
// numbers, every value within 16 bits of twips, width and height not
// negative ("Bitte Zahlenwert eingeben..." otherwise); a Left or Top typed
// anew from 0 up to short of the band's right or bottom edge, so that the
// element stays where it can be seen and clicked ("Kleinster Wert ist 0", or
// "Größter Wert ist <mm>" with the largest whole millimetres that pass; no
// fraction beyond the value named passes).
// A field left as the Get transfer showed it passes: a stored element
// outside its band keeps its place. An empty message: the fields pass.
struct PositionRefusal {
    std::string message;
    const NumberField* field = nullptr; // the Left or Top refused, if one is
};
PositionRefusal RefusePositions(const PositionFields& fields);
// The placement when the OK check passes.
std::optional<Placement> CheckPositions(const PositionFields& fields);
// The largest whole millimetres a Left or Top takes in a band `extent`
// twips wide or high: their twips stay short of its far edge (0 at least).
std::int32_t LargestPosition(double extent);
// The OK check of the head and foot dialogs' height.
std::optional<std::int32_t> CheckHeight(const NumberField& field);

// ---- text box and label --------------------------------------------------------

struct TextDialogState {
    templates::FontStyle font; // the preview's font and text colour
    std::int32_t BackColor = 0xFFFFFF;
    std::string Text;
    bool Border = false;
    int Alignment = -1; // the selected option: 0 left, 1 right, 2 centre; -1 none
    PositionFields pos;
};

void GetChangeText(const templates::TextBoxElement& element, TextDialogState& dialog);
void GetChangeLabel(const templates::LabelElement& element, TextDialogState& dialog);
// False when a position fails its conversion: the element is left as it was.
bool SetChangeText(const TextDialogState& dialog, templates::TextBoxElement& element);
bool SetChangeLabel(const TextDialogState& dialog, templates::LabelElement& element);

// ---- line -------------------------------------------------------------------------

struct LineDialogState {
    std::int32_t BackColor = 0;
    bool Border = false;
    PositionFields pos;
};

void GetChangeLine(const templates::LineElement& element, LineDialogState& dialog);
bool SetChangeLine(const LineDialogState& dialog, templates::LineElement& element);

// ---- table ------------------------------------------------------------------------

inline constexpr std::int16_t kColRightCentre = 7;

struct TableDialogState {
    TableDialogState(); // as loaded: three columns "Col 1" to "Col 3"

    templates::FontStyle font; // the preview's font and body text colour
    std::int32_t ForeColorFixed = 0;
    bool Border = false;
    bool FixRow = false;
    bool GridLines = false; // body 1 and header 2, or both 0
    bool VarCols = false;
    std::string PreviewTag; // the preview's own Tag; nothing reads it
    std::vector<std::int32_t> ColWidth; // the preview's columns
    std::vector<std::string> Headers;
    std::string ColsText;
    bool ColsEnabled = true;
    PositionFields pos;

    int Cols() const { return static_cast<int>(ColWidth.size()); }
    void SetCols(int cols);
    std::int16_t GridLinesBody() const { return GridLines ? 1 : 0; }
    std::int16_t GridLinesHeader() const { return GridLines ? 2 : 0; }
};

// The column box: one column decided by the program, or the designed ones.
void SetVarCols(TableDialogState& dialog, bool checked);
inline constexpr std::int32_t kLeastCols = 3;
// Twips: a measured value fits into a column this wide.
inline constexpr std::int32_t kNarrowestColWidth = 567;
// The greatest count whose columns all get kNarrowestColWidth inside the
// table's width (the position field's, else the stored), kLeastCols at
// least; a table of no width sets no limit.
std::int32_t GreatestCols(const TableDialogState& dialog);
// The message Enter in the count field gives for its text, empty when the
// count passes: "Kleinster Wert ist 3" below 3 or for no 16-bit number,
// "Größter Wert ist <GreatestCols>" above that (the count the preview
// shows passes, whatever its widths).
std::string ColsRefusal(const TableDialogState& dialog);
// Enter in the count field: false (ColsRefusal's message is due, nothing
// changed) when ColsRefusal refuses. A new count keeps every column inside
// the table's width.
bool EnterCols(TableDialogState& dialog);

// A column border dragged in the preview: column `col` becomes `width`
// twips wide (`narrowest` at least) and takes what it gains from the
// columns on its right, the nearest first, down to `narrowest` each; it
// widens no further than they give, so the last border stops at the
// table's edge (the width OK will write). Columns left of it that are
// themselves too wide for the table are fitted as for a new count.
void DragColWidth(TableDialogState& dialog, int col, std::int32_t width, std::int32_t narrowest);
// OK of the table dialog with a width typed anew: the columns are fitted to
// it as for a new count. A width as the Get transfer showed it changes no column.
void FitColsToTypedWidth(TableDialogState& dialog);

// OK of the table dialog: a count typed without Enter is taken as Enter
// takes it; false (ColsRefusal's message is due, nothing changed) when Enter
// would refuse it. A disabled field or the count the preview shows passes.
bool TakeTypedCols(TableDialogState& dialog);

void GetChangeTable(const templates::TableElement& element, TableDialogState& dialog);
bool SetChangeTable(const TableDialogState& dialog, templates::TableElement& element);

// ---- graphic ----------------------------------------------------------------------

inline constexpr const char* kAppGraphicSquare = "ApplicationGraphicQuadrat";
inline constexpr const char* kAppGraphicRectangle = "ApplicationGraphicRechteck";

struct GraphicDialogState {
    enum class Shape { None, Square, Rectangle };
    enum class Preview { Empty, Sample, File };

    bool Border = false;
    bool AppGraphic = false;
    Shape shape = Shape::None;
    std::string FileName; // the file dialog's name, kept while the window is
    Preview preview = Preview::Empty;
    templates::Picture previewPicture; // Preview::File
    int PreviewWidth = 1250, PreviewHeight = 1250; // twips
    bool OpenEnabled = true;
    PositionFields pos;
};

void SetAppGraphic(GraphicDialogState& dialog, bool checked);
// The square option: a square preview, and both size fields take the
// smaller of the two leading numbers.
void SelectSquare(GraphicDialogState& dialog);
void SelectRectangle(GraphicDialogState& dialog);
// A picture file chosen: the name kept; false with `error` when it cannot
// be shown (the preview stays).
bool ChooseGraphicFile(GraphicDialogState& dialog, const std::string& path, const templates::PictureLoader& load,
                       std::string& error);

// The file dialog's choice: taken only when its picture can be shown. A file
// that cannot be loaded, or one past the bound of decoded pictures, is
// refused: false, the dialog keeps its earlier file and preview, and `error`
// names the chosen file.
bool OpenGraphicFile(GraphicDialogState& dialog, const std::string& path, const templates::PictureLoader& load,
                     std::string& error);

// False with `error` when the element's picture file cannot be shown; the
// fields filled before it keep their values.
bool GetChangeGraphic(const templates::GraphicElement& element, GraphicDialogState& dialog,
                      const templates::PictureLoader& load, std::string& error);
// A file that cannot be loaded keeps its path as Tag, with no picture.
bool SetChangeGraphic(const GraphicDialogState& dialog, templates::GraphicElement& element,
                      const templates::PictureLoader& load);
// True when the OK of the graphic dialog asks for square or rectangle first.
bool GraphicShapeMissing(const GraphicDialogState& dialog);

// ---- bands ------------------------------------------------------------------------

struct BandDialogState {
    bool ShowGrid = false;
    NumberField Height; // head and foot only
    // Head and foot: the tallest height in twips that leaves the detail band
    // its room on the page; nothing: no limit known.
    std::optional<std::int32_t> MaxHeight;
};

// The OK check of the head and foot dialogs: empty when the height passes,
// else the message to show ("Bitte Zahlenwert eingeben..." for a text that
// is no height, "Größter Wert ist <mm>" for one that leaves no room).
std::string BandHeightRefusal(const BandDialogState& dialog);
// The largest whole millimetres the head and foot dialogs take for a room of
// `maxTwips`: what the field shows for a band that fills the room (0 at
// least). That many millimetres give the band the whole room, any more is
// refused.
std::int32_t LargestMillimetres(std::int32_t maxTwips);

// `gridTag` is the band's grid flag: "1" on, "0" or empty off.
void GetChangeBand(const std::string& gridTag, float height, BandDialogState& dialog);

struct BandChange {
    std::string gridTag;
    std::optional<std::int32_t> height; // head and foot
};
// nullopt when the height fails its conversion or is refused; a height
// taken is at most the room.
std::optional<BandChange> SetChangeBand(const BandDialogState& dialog, bool withHeight);

// ---- the command ---------------------------------------------------------------------

using DialogState = std::variant<TextDialogState, LineDialogState, TableDialogState, GraphicDialogState,
                                 BandDialogState>;

// What Edit > Properties needs of the main window.
class PropertyHost {
public:
    virtual ~PropertyHost() = default;
    virtual templates::TemplateDocument& Document() = 0;
    virtual bool DesignMode() const = 0;
    virtual templates::IEditorControl* SelectedControl() = 0;
    // The state of the kind's dialog, loaded on first use and kept after OK.
    virtual DialogState& Dialog(PropertyKind kind) = 0;
    // Shows the dialog modally with its state after the Get transfer; true
    // when it was closed with OK. Cancel or close discards the dialog.
    virtual bool ShowDialog(PropertyKind kind) = 0;
    // The resize handles of the detail, head and foot band hidden.
    virtual void HideHandles() = 0;
    virtual void Message(const std::string& text) = 0; // exclamation, program title
    virtual void GraphicLoadFailed(const std::string& description) = 0;
    virtual templates::PictureLoader PictureLoader() = 0;
    virtual std::string BandTag(templates::BandId band) = 0;
    virtual void SetBandGrid(templates::BandId band, bool on) = 0;
    // The tallest head or foot band the page has room for (twips).
    virtual std::optional<std::int32_t> MaxBandHeight(templates::BandId band) = 0;
    // The band's width and height as the page shows it; nothing: not known.
    virtual std::optional<BandExtent> BandSize(templates::BandId band) = 0;
    virtual void FormResize() = 0;
    virtual void ElementsChanged() = 0; // the page shows the elements anew
    virtual void SetModified() = 0;
    // A Set transfer that could not write: "SetChangeText", "SetChangeHead" ...
    virtual void SetFailed(const std::string& procedure) = 0;
};

// mnuEditItem_Click(0).
void EditProperties(PropertyHost& host);

} // namespace designer
