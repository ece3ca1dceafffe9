/*
 * Moves the properties of the selected element or band between the template document and the state
 * of its property dialog, and checks what was typed before writing it back. Each element kind has
 * a Get function that fills the dialog state and a Set function that first runs CheckPositions and
 * then writes everything back, or returns false and leaves the element as it was. EditProperties
 * picks the kind from the control's name, finds the element in its band and runs get, ShowDialog
 * and set through the host, which marks the document modified or records the procedure that
 * failed. Fields show twips as whole millimetres, and typed millimetres convert back to twips.
 * Table column widths are kept inside the table's width by FitCols and DragColWidth.
 */
#include "designer/property_transfers.h"

#include "common/number_text.h"
#include "common/runtime_errors.h"
#include "designer/basLanguage.h"
#include "platform/units.h"
#include "templates/clsRect.h"
#include "templates/element_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace designer {

namespace {

using platform::units::kTwipsPerMm;
// The factor as the conversion has always used it: 56.7 in single precision.
constexpr double kTwipsPerMmSingle = static_cast<float>(kTwipsPerMm);

// This is a substring test, so any name that contains the part matches, for example "txtText3".
bool Contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The zero-based index is shown one-based: column 0 is headed "Col 1".
std::string ColHeader(int col) { return "Col " + std::to_string(col + 1); }

void GetText(const templates::TextStyle& e, const std::string& text, TextDialogState& d)
{
    d.BackColor = e.BackColor;
    // Only the FontStyle part of the element is copied into the dialog.
    d.font = static_cast<const templates::FontStyle&>(e);
    d.Text = text;
    // Only BorderStyle 1 shows as a border; any other stored value shows none.
    d.Border = e.BorderStyle == 1;
    switch (e.Alignment) {
    case 0: d.Alignment = 0; break;
    case 1: d.Alignment = 1; break;
    case 2: d.Alignment = 2; break;
    default: break; // no option matches: the selection stays
    }
    // Each field keeps the exact twips and shows them as rounded millimetres.
    d.pos.Get(e.Left, e.Top, e.Width, e.Height);
}

void PutPlacement(const Placement& p, std::int32_t& left, std::int32_t& top, std::int32_t& width,
                  std::int32_t& height)
{
    left = p.Left;
    top = p.Top;
    width = p.Width;
    height = p.Height;
}

bool SetText(const TextDialogState& d, templates::TextStyle& e, std::string& text)
{
    // A refusal returns before any member is written, so the element is either fully updated or
    // left untouched.
    const auto place = CheckPositions(d.pos);
    if (!place)
        return false;
    e.BackColor = d.BackColor;
    static_cast<templates::FontStyle&>(e) = d.font;
    text = d.Text;
    e.BorderStyle = d.Border ? 1 : 0;
    // An alignment outside 0..2 in the dialog leaves the element's stored alignment as it is.
    if (d.Alignment >= 0 && d.Alignment <= 2)
        e.Alignment = static_cast<std::int16_t>(d.Alignment);
    PutPlacement(*place, e.Left, e.Top, e.Width, e.Height);
    return true;
}

} // namespace

// Element prefixes are tested first and by substring; the three band names must match exactly. An
// unknown name gives no kind, and EditProperties then edits nothing.
std::optional<PropertyKind> PropertyKindOf(const std::string& name)
{
    if (Contains(name, "txtText"))
        return PropertyKind::Text;
    if (Contains(name, "lblLabel"))
        return PropertyKind::Label;
    if (Contains(name, "imgPicture"))
        return PropertyKind::Graphic;
    if (Contains(name, "picLine"))
        return PropertyKind::Line;
    if (Contains(name, "vsfTable"))
        return PropertyKind::Table;
    if (name == "picHead")
        return PropertyKind::Head;
    if (name == "picFoot")
        return PropertyKind::Foot;
    if (name == "picDetail")
        return PropertyKind::Detail;
    return std::nullopt;
}

std::string TwipsText(std::int32_t twips)
{
    // The exact factor is used and CLng rounds, so 567 twips show as "10". When CLng gives no
    // value the text is "0".
    const auto mm = numtext::CLng(static_cast<double>(twips) / kTwipsPerMm);
    return std::to_string(mm.value_or(0));
}

std::optional<float> TextMillimetres(const std::string& text)
{
    // Text that the template's numeric check refuses gives no value at all rather than a partial
    // number.
    if (!templates::IsNumericText(text))
        return std::nullopt;
    return numtext::ToSingle(text);
}

std::optional<std::int16_t> TextTwips(const std::string& text)
{
    const auto mm = TextMillimetres(text);
    if (!mm)
        return std::nullopt;
    // The single-precision factor is used here, as the conversion always has, so 10 mm gives 567
    // twips through CInt.
    return numtext::CInt(static_cast<double>(*mm) * kTwipsPerMmSingle);
}

void NumberField::Get(std::int32_t value)
{
    // The exact twips are kept beside the rounded text, so an untouched field can hand them back
    // unchanged.
    twips = value;
    text = shown = TwipsText(value);
}

std::optional<std::int32_t> NumberField::Twips() const
{
    // While the field is not Typed, the stored twips come back as they are, so a position that no
    // whole millimetre expresses survives OK. A typed text is converted instead, and one that is
    // not a number gives no value.
    if (!Typed())
        return twips;
    if (const auto t = TextTwips(text))
        return *t;
    return std::nullopt;
}

void PositionFields::Get(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    Left.Get(left);
    Top.Get(top);
    Width.Get(width);
    Height.Get(height);
}

// The refusal texts name the bound in whole units, as the dialogs show it.
std::string LargestValueText(std::int32_t value) { return "Größter Wert ist " + std::to_string(value); }
std::string SmallestValueText(std::int32_t value) { return "Kleinster Wert ist " + std::to_string(value); }

namespace {

// Whole millimetres as the fields convert them.
std::int32_t MillimetreTwips(std::int32_t mm) { return numtext::CLng(mm * kTwipsPerMmSingle).value_or(0); }

// The number check of the element dialogs.
std::optional<Placement> Numbers(const PositionFields& f)
{
    // All four texts must pass the numeric check. Negative Left or Top passes here, and
    // OutsideBand judges those when they were typed; only negative Width or Height is refused.
    if (!templates::AreNumeric(f.Left.text, f.Top.text, f.Width.text, f.Height.text))
        return std::nullopt;
    const auto l = f.Left.Twips(), t = f.Top.Twips(), w = f.Width.Twips(), h = f.Height.Twips();
    if (!l || !t || !w || !h || *w < 0 || *h < 0)
        return std::nullopt;
    return Placement{*l, *t, *w, *h};
}

// A Left or Top typed anew lies from 0 up to the largest whole millimetres
// short of the band's far edge, where some of the element still shows; 0
// passes in a band of no extent too: it is the band's corner, where the
// editor puts elements. The typed millimetres are compared, not their
// twips, so that no fraction beyond a value named passes ("55,9" after
// "Größter Wert ist 55", "-0,001" after "Kleinster Wert ist 0").
std::string OutsideBand(const NumberField& field, double extent)
{
    // A stored position that was not retyped is never checked against the band, even if it lies
    // beyond the band.
    if (!field.Typed())
        return {};
    const auto mm = TextMillimetres(field.text);
    if (!mm)
        return {}; // the number check has refused it already
    if (*mm < 0)
        return SmallestValueText(0);
    if (const std::int32_t largest = LargestPosition(extent); *mm > largest)
        return LargestValueText(largest);
    return {};
}

} // namespace

// Example: with an extent of 1000 twips, 1000 / 56.7 truncates to 17. MillimetreTwips(17) is 964,
// below 1000, and MillimetreTwips(18) is 1021, not below, so the result is 17. An extent that is
// zero, negative or NaN gives 0.
std::int32_t LargestPosition(double extent)
{
    // Beyond 16 bits of twips no position converts anyway.
    extent = std::min(extent, double(std::numeric_limits<std::int16_t>::max()) + 1);
    if (!(extent > 0))
        return 0;
    auto mm = static_cast<std::int32_t>(extent / kTwipsPerMm);
    // The truncated start can overshoot once the single-precision factor and CLng's rounding
    // apply, so step down while its twips reach the edge.
    while (mm > 0 && MillimetreTwips(mm) >= extent)
        --mm;
    // Then step up while the next millimetre still lies short of the edge, so the result is the
    // largest value that does.
    while (MillimetreTwips(mm + 1) < extent)
        ++mm;
    return mm;
}

PositionRefusal RefusePositions(const PositionFields& f)
{
    // The number check comes first and names no field; after that Left is checked against the band
    // width and Top against its height, and the first refusal found wins.
    const auto place = Numbers(f);
    if (!place)
        return {GetTextValueMessage(1), nullptr};
    // Without a band extent only the number check applies.
    if (f.Band) {
        if (auto refusal = OutsideBand(f.Left, f.Band->Width); !refusal.empty())
            return {refusal, &f.Left};
        if (auto refusal = OutsideBand(f.Top, f.Band->Height); !refusal.empty())
            return {refusal, &f.Top};
    }
    return {};
}

std::optional<Placement> CheckPositions(const PositionFields& f)
{
    // Every Set function goes through this, so a refusal shown by RefusePositions also blocks
    // writing.
    if (!RefusePositions(f).message.empty())
        return std::nullopt;
    return Numbers(f);
}

// A field that was not retyped yields its stored twips here, because Twips returns them.
std::optional<std::int32_t> CheckHeight(const NumberField& field)
{
    if (!templates::IsNumericText(field.text))
        return std::nullopt;
    const auto h = field.Twips();
    if (!h || *h < 0)
        return std::nullopt;
    return h;
}

// ---- text box and label --------------------------------------------------------------

void GetChangeText(const templates::TextBoxElement& e, TextDialogState& d) { GetText(e, e.Text, d); }
// These wrappers hand the shared text functions the element's own text member: Text for a text
// box, Caption for a label.
void GetChangeLabel(const templates::LabelElement& e, TextDialogState& d) { GetText(e, e.Caption, d); }
bool SetChangeText(const TextDialogState& d, templates::TextBoxElement& e) { return SetText(d, e, e.Text); }
bool SetChangeLabel(const TextDialogState& d, templates::LabelElement& e) { return SetText(d, e, e.Caption); }

// ---- line -------------------------------------------------------------------------------

void GetChangeLine(const templates::LineElement& e, LineDialogState& d)
{
    d.BackColor = e.BackColor;
    d.Border = e.BorderStyle == 1;
    d.pos.Get(e.Left, e.Top, e.Width, e.Height);
}

bool SetChangeLine(const LineDialogState& d, templates::LineElement& e)
{
    // This follows SetText: nothing is written when the positions are refused.
    const auto place = CheckPositions(d.pos);
    if (!place)
        return false;
    e.BackColor = d.BackColor;
    e.BorderStyle = d.Border ? 1 : 0;
    PutPlacement(*place, e.Left, e.Top, e.Width, e.Height);
    return true;
}

// ---- table ------------------------------------------------------------------------------

TableDialogState::TableDialogState()
{
    // A new dialog starts with three columns of the default width headed Col 1 to Col 3, and
    // ColsText agrees with that count.
    SetCols(3);
    for (int col = 0; col < Cols(); ++col)
        Headers[static_cast<std::size_t>(col)] = ColHeader(col);
    ColsText = "3";
}

void TableDialogState::SetCols(int cols)
{
    // A negative count becomes 0. Growing appends columns of kDefaultColWidth with empty headers;
    // shrinking drops the last columns.
    cols = std::max(cols, 0);
    ColWidth.resize(static_cast<std::size_t>(cols), templates::kDefaultColWidth);
    Headers.resize(static_cast<std::size_t>(cols));
}

void SetVarCols(TableDialogState& d, bool checked)
{
    // Variable columns force a single column and lock the count field. Unchecking only unlocks the
    // field and keeps the one column.
    d.VarCols = checked;
    if (checked) {
        d.PreviewTag = "VAR";
        d.SetCols(1);
        d.ColsText = "1";
        d.ColsEnabled = false;
    } else {
        d.PreviewTag = "FIX";
        d.ColsEnabled = true;
    }
}

namespace {

// Columns of a new count lie inside the table: the kept ones keep their
// widths and the added ones get the default width while they all fit;
// otherwise the table's width is shared out evenly, the odd twips going to
// the last columns. A table of no width has nothing to fit into.
void FitCols(std::vector<std::int32_t>& widths, std::int32_t tableWidth)
{
    // Example: widths {1000, 1000, 1000} in a table of 1000: each is 333 and 1000 % 3 is 1, so
    // firstWider is 2 and the widths become {333, 333, 334}, which sum to 1000. The sum is 64-bit
    // so that many wide columns cannot overflow it.
    const auto cols = static_cast<std::int64_t>(widths.size());
    if (cols == 0 || tableWidth <= 0)
        return;
    std::int64_t sum = 0;
    for (const std::int32_t width : widths)
        sum += width;
    if (sum <= tableWidth)
        return;
    const std::int64_t each = tableWidth / cols;
    const std::int64_t firstWider = cols - tableWidth % cols;
    for (std::int64_t col = 0; col < cols; ++col)
        widths[static_cast<std::size_t>(col)] = static_cast<std::int32_t>(each + (col >= firstWider ? 1 : 0));
}

// The table's width as OK will write it: as typed, or as stored when the
// field holds no number.
std::int32_t TableWidth(const TableDialogState& d) { return d.pos.Width.Twips().value_or(d.pos.Width.twips); }

std::optional<std::int16_t> TypedCols(const TableDialogState& d)
{
    // Text that is not a number, or one that CInt cannot hold, gives no count.
    const auto number = numtext::ToNumber(d.ColsText);
    return number ? numtext::CInt(*number) : std::nullopt;
}

} // namespace

std::int32_t GreatestCols(const TableDialogState& d)
{
    // A table of no width sets no bound, so the 16-bit maximum is returned. Otherwise each column
    // must get at least kNarrowestColWidth, but kLeastCols is always allowed.
    const std::int32_t table = TableWidth(d);
    if (table <= 0)
        return std::numeric_limits<std::int16_t>::max();
    return std::max(kLeastCols, table / kNarrowestColWidth);
}

std::string ColsRefusal(const TableDialogState& d)
{
    const auto cols = TypedCols(d);
    if (!cols || *cols < kLeastCols)
        return SmallestValueText(kLeastCols);
    // Keeping the current count passes even when it exceeds the bound, so a stored table is never
    // refused for its own count.
    if (const std::int32_t greatest = GreatestCols(d); *cols != d.Cols() && *cols > greatest)
        return LargestValueText(greatest);
    return {};
}

bool EnterCols(TableDialogState& d)
{
    if (!ColsRefusal(d).empty())
        return false;
    // ColsRefusal was empty, so cols holds a value here.
    const auto cols = TypedCols(d);
    if (*cols != d.Cols()) {
        d.SetCols(*cols);
        FitCols(d.ColWidth, TableWidth(d));
    }
    // Every header is renamed Col n, whether or not the count changed.
    for (int col = 0; col < d.Cols(); ++col)
        d.Headers[static_cast<std::size_t>(col)] = ColHeader(col);
    return true;
}

// Example: widths {1000, 1000, 1000}, table 3000, narrowest 200, column 0 dragged to 2800. The
// excess is 1800; column 1 gives 800 and column 2 gives 800, both ending at 200; the remaining 200
// comes off column 0, which ends at 2600, and the sum is 3000 again.
void DragColWidth(TableDialogState& d, int col, std::int32_t width, std::int32_t narrowest)
{
    if (col < 0 || col >= d.Cols())
        return;
    auto& widths = d.ColWidth;
    const auto at = static_cast<std::size_t>(col);
    // The dragged column never goes below narrowest, even before any fitting.
    widths[at] = std::max(width, narrowest);
    const std::int32_t table = TableWidth(d);
    if (table <= 0)
        return;
    // The excess is the sum of the widths less the table width; the loops below run only while it
    // is positive.
    std::int64_t excess = -static_cast<std::int64_t>(table);
    for (const std::int32_t w : widths)
        excess += w;
    // The border moves into the columns on its right, the nearest first;
    // where they are all at their narrowest it stops.
    for (std::size_t right = at + 1; right < widths.size() && excess > 0; ++right) {
        const std::int64_t take = std::min<std::int64_t>(excess, std::max(widths[right] - narrowest, 0));
        widths[right] -= static_cast<std::int32_t>(take);
        excess -= take;
    }
    if (excess > 0) {
        const std::int64_t take = std::min<std::int64_t>(excess, std::max(widths[at] - narrowest, 0));
        widths[at] -= static_cast<std::int32_t>(take);
        excess -= take;
    }
    // Only columns left of it, stored too wide, still reach past the edge.
    if (excess > 0)
        FitCols(widths, table);
}

void FitColsToTypedWidth(TableDialogState& d)
{
    const std::int32_t table = TableWidth(d);
    // The widths are refitted only when the width field's value differs from the stored twips; an
    // untouched width keeps the stored columns.
    if (table != d.pos.Width.twips)
        FitCols(d.ColWidth, table);
}

bool TakeTypedCols(TableDialogState& d)
{
    // A locked count field, as with variable columns, and an unchanged count are accepted without
    // checking.
    if (!d.ColsEnabled)
        return true;
    const auto cols = TypedCols(d);
    if (cols && *cols == d.Cols())
        return true;
    return EnterCols(d);
}

void GetChangeTable(const templates::TableElement& e, TableDialogState& d)
{
    d.font = static_cast<const templates::FontStyle&>(e);
    d.ForeColorFixed = e.ForeColorFixed;
    d.Border = e.BorderStyle == 1;
    d.FixRow = e.FixedRows == 1;
    d.GridLines = e.GridLines == 1;
    // Only the Tag "VAR" means variable columns; any other tag is treated as fixed.
    const bool var = e.Tag == "VAR";
    if (var != d.VarCols)
        SetVarCols(d, var);
    d.ColsEnabled = !var;
    d.SetCols(e.Cols());
    d.ColsText = std::to_string(e.Cols());
    // A "VAR" table shows its stored widths as well: OK writes the preview's
    // widths, and an untouched dialog must give back what is stored.
    for (int col = 0; col < d.Cols(); ++col) {
        d.ColWidth[static_cast<std::size_t>(col)] = e.ColWidth[static_cast<std::size_t>(col)];
        // Headers of a variable table keep their current text; only fixed tables get Col n.
        if (!var)
            d.Headers[static_cast<std::size_t>(col)] = ColHeader(col);
    }
    // The first header of a variable table always reads "VAR".
    if (var && d.Cols() > 0)
        d.Headers[0] = "VAR";
    d.pos.Get(e.Left, e.Top, e.Width, e.Height);
}

bool SetChangeTable(const TableDialogState& d, templates::TableElement& e)
{
    const auto place = CheckPositions(d.pos);
    if (!place)
        return false;
    static_cast<templates::FontStyle&>(e) = d.font;
    e.ForeColorFixed = d.ForeColorFixed;
    e.BorderStyle = d.Border ? 1 : 0;
    e.FixedRows = d.FixRow ? 1 : 0;
    e.GridLines = d.GridLinesBody();
    e.GridLinesFixed = d.GridLinesHeader();
    e.Tag = d.VarCols ? "VAR" : "FIX";
    e.ColWidth = d.ColWidth;
    e.HeaderCells = d.Headers;
    // Every column's alignment is reset to kColRightCentre, whatever was stored before.
    e.ColAlignment.assign(d.ColWidth.size(), kColRightCentre);
    PutPlacement(*place, e.Left, e.Top, e.Width, e.Height);
    return true;
}

// ---- graphic ----------------------------------------------------------------------------

void SetAppGraphic(GraphicDialogState& d, bool checked)
{
    // An application graphic shows the sample preview and disables opening a file.
    d.AppGraphic = checked;
    d.preview = checked ? GraphicDialogState::Preview::Sample : GraphicDialogState::Preview::Empty;
    d.OpenEnabled = !checked;
}

void SelectSquare(GraphicDialogState& d)
{
    d.shape = GraphicDialogState::Shape::Square;
    // Both preview sides are 1250, the height of the rectangle's preview.
    d.PreviewWidth = d.PreviewHeight = 1250;
    d.preview = GraphicDialogState::Preview::Sample;
    // The leading numbers, "." as the point: "12,5" reads as 12.
    if (numtext::Val(d.pos.Width.text) <= numtext::Val(d.pos.Height.text))
        d.pos.Height = d.pos.Width;
    else
        d.pos.Width = d.pos.Height;
}

void SelectRectangle(GraphicDialogState& d)
{
    d.shape = GraphicDialogState::Shape::Rectangle;
    d.PreviewWidth = 2500;
    d.PreviewHeight = 1250;
    d.preview = GraphicDialogState::Preview::Sample;
}

bool ChooseGraphicFile(GraphicDialogState& d, const std::string& path, const templates::PictureLoader& load,
                       std::string& error)
{
    // FileName is set before the file is checked, so the state records the path even when loading
    // fails.
    d.FileName = path;
    templates::Picture picture{templates::Picture::Source::File, path, nullptr};
    if (!templates::FileExists(path)) {
        error = common::RuntimeErrorText(common::errFileNotFound, path);
        return false;
    }
    // With no loader, false is returned and the error text is left as it was.
    if (!load || !load(path, picture, error))
        return false;
    d.previewPicture = picture;
    d.preview = GraphicDialogState::Preview::File;
    return true;
}

bool OpenGraphicFile(GraphicDialogState& d, const std::string& path, const templates::PictureLoader& load,
                     std::string& error)
{
    // The work is done on a copy, so the dialog changes only when the picture loads.
    GraphicDialogState chosen = d;
    error.clear();
    // A loader that leaves a text behind did not load the picture either.
    if (ChooseGraphicFile(chosen, path, load, error) && error.empty()) {
        d = std::move(chosen);
        return true;
    }
    if (error.empty())
        error = "the picture cannot be loaded";
    // The path is put in front of the error unless the error already contains it.
    if (error.find(path) == std::string::npos)
        error = path + ": " + error;
    return false;
}

bool GetChangeGraphic(const templates::GraphicElement& e, GraphicDialogState& d, const templates::PictureLoader& load,
                      std::string& error)
{
    d.Border = e.BorderStyle == 1;
    d.pos.Get(e.Left, e.Top, e.Width, e.Height);
    // For an application graphic the tag selects the shape and turns AppGraphic on; any other tag
    // is a file path.
    if (e.Tag == kAppGraphicSquare || e.Tag == kAppGraphicRectangle) {
        // Another element's file never reaches this one through OK.
        d.FileName.clear();
        if (e.Tag == kAppGraphicSquare)
            SelectSquare(d);
        else
            SelectRectangle(d);
        if (!d.AppGraphic)
            SetAppGraphic(d, true);
        return true;
    }
    if (d.AppGraphic)
        SetAppGraphic(d, false);
    d.shape = GraphicDialogState::Shape::None;
    d.FileName = e.Tag;
    // An empty tag means no picture, which counts as a success.
    if (e.Tag.empty()) {
        d.preview = GraphicDialogState::Preview::Empty;
        d.previewPicture = {};
        return true;
    }
    return ChooseGraphicFile(d, e.Tag, load, error);
}

bool SetChangeGraphic(const GraphicDialogState& d, templates::GraphicElement& e, const templates::PictureLoader& load)
{
    const auto place = CheckPositions(d.pos);
    if (!place)
        return false;
    // AppGraphic without a chosen shape counts as neither an application graphic nor a file, so
    // picture and tag stay as stored.
    const bool app = d.AppGraphic && d.shape != GraphicDialogState::Shape::None;
    templates::Picture picture;
    std::string tag;
    if (app) {
        picture = {templates::Picture::Source::Sample, {}, nullptr};
        tag = d.shape == GraphicDialogState::Shape::Square ? kAppGraphicSquare : kAppGraphicRectangle;
    } else if (!d.AppGraphic && !d.FileName.empty()) {
        tag = d.FileName;
        picture = {templates::Picture::Source::File, d.FileName, nullptr};
        std::string error;
        // As the template reader does with a missing file: the path stays, no picture.
        if (!templates::FileExists(d.FileName) || !load || !load(d.FileName, picture, error))
            picture.image = nullptr;
    }
    e.BorderStyle = d.Border ? 1 : 0;
    if (app || !d.AppGraphic) {
        e.picture = picture;
        e.Tag = tag;
    }
    PutPlacement(*place, e.Left, e.Top, e.Width, e.Height);
    return true;
}

bool GraphicShapeMissing(const GraphicDialogState& d)
{
    // This is the case in which SetChangeGraphic leaves the element's picture untouched.
    return d.AppGraphic && d.shape == GraphicDialogState::Shape::None;
}

// ---- bands ------------------------------------------------------------------------------

void GetChangeBand(const std::string& gridTag, float height, BandDialogState& d)
{
    // Only the tag "1" shows the grid.
    d.ShowGrid = gridTag == "1";
    d.Height.Get(templates::Whole(height));
}

// Example: 1000 twips / 56.7 is about 17.6, which rounds to 18 mm, and 18 mm converts to 1021
// twips, beyond the room. That is why CheckBandHeight caps the height at the room.
std::int32_t LargestMillimetres(std::int32_t maxTwips)
{
    // The band filling its room shows this many millimetres in the field.
    return std::max<std::int32_t>(0, numtext::CLng(static_cast<double>(maxTwips) / kTwipsPerMm).value_or(0));
}

namespace {

struct BandHeightCheck {
    std::optional<std::int32_t> height; // twips, when the field's height is taken
    std::string refusal;
};

BandHeightCheck CheckBandHeight(const BandDialogState& d)
{
    // An untyped field passes its stored twips through CheckHeight.
    const auto height = CheckHeight(d.Height);
    if (!height)
        return {std::nullopt, GetTextValueMessage(1)};
    if (!d.MaxHeight)
        return {height, {}};
    // The millimetres in the field are compared with the value named, so that
    // no fraction beyond it passes. The largest value is taken although its
    // twips may round a little beyond the room: the band then fills it exactly.
    const std::int32_t largest = LargestMillimetres(*d.MaxHeight);
    // A negative room is treated as none, so the band can be set no higher than 0.
    const std::int32_t room = std::max<std::int32_t>(0, *d.MaxHeight);
    if (const auto mm = TextMillimetres(d.Height.text); !mm || *mm > largest)
        return {std::nullopt, LargestValueText(largest)};
    // Example: with a room of 1000, a typed "18" gives 1021 twips and is cut to 1000, so the band
    // fills its room exactly.
    return {std::min(*height, room), {}};
}

} // namespace

std::string BandHeightRefusal(const BandDialogState& d) { return CheckBandHeight(d).refusal; }

std::optional<BandChange> SetChangeBand(const BandDialogState& d, bool withHeight)
{
    // The grid tag is always "1" or "0". Without withHeight the height stays empty, so the band
    // keeps its height.
    BandChange change{d.ShowGrid ? "1" : "0", std::nullopt};
    if (withHeight) {
        change.height = CheckBandHeight(d).height;
        if (!change.height)
            return std::nullopt;
    }
    return change;
}

// ---- the command ---------------------------------------------------------------------------

namespace {

template <class State, class Element, class Get, class Set>
void EditElement(PropertyHost& host, PropertyKind kind, Element* e, const std::optional<BandExtent>& band, Get get,
                 Set set, const char* procedure)
{
    // A missing element, such as a table outside the detail band, opens no dialog.
    if (!e)
        return;
    State& state = std::get<State>(host.Dialog(kind));
    get(*e, state);
    // The band extent is set after get, so OutsideBand checks positions against the element's
    // band.
    state.pos.Band = band;
    if (!host.ShowDialog(kind))
        return;
    // The state is fetched again after the dialog closes, in order to read what it left behind.
    if (set(std::get<State>(host.Dialog(kind)), *e)) {
        host.ElementsChanged();
        host.SetModified();
    } else {
        host.SetFailed(procedure);
    }
}

void EditBand(PropertyHost& host, PropertyKind kind, templates::BandId id, const char* procedure)
{
    templates::Band& band = host.Document().BandOf(id);
    auto& state = std::get<BandDialogState>(host.Dialog(kind));
    GetChangeBand(host.BandTag(id), band.Height, state);
    // The detail band gets no maximum, because its height follows from the other two bands.
    state.MaxHeight = id == templates::BandId::Detail ? std::nullopt : host.MaxBandHeight(id);
    if (!host.ShowDialog(kind))
        return;
    const bool withHeight = kind != PropertyKind::Detail;
    const auto change = SetChangeBand(std::get<BandDialogState>(host.Dialog(kind)), withHeight);
    if (!change) {
        host.SetFailed(procedure);
        return;
    }
    // The grid is applied after every OK, but only a changed height marks the document modified.
    host.SetBandGrid(id, change->gridTag == "1");
    if (change->height && static_cast<float>(*change->height) != band.Height) {
        band.Height = static_cast<float>(*change->height);
        host.SetModified();
    }
    // The page is laid out again after each OK, even when nothing changed.
    host.FormResize();
}

} // namespace

void EditProperties(PropertyHost& host)
{
    templates::IEditorControl* selected = host.SelectedControl();
    // With nothing selected, the function returns at once and the handles stay shown.
    if (!selected)
        return;
    if (!host.DesignMode()) {
        host.HideHandles();
        return;
    }
    auto kind = PropertyKindOf(selected->Name());
    auto* element = dynamic_cast<templates::ElementControl*>(selected);
    templates::TemplateDocument& doc = host.Document();
    const templates::ElementRef ref = element ? element->Ref() : templates::ElementRef{};
    templates::Band& band = doc.BandOf(ref.band);
    const auto isElement = kind && *kind != PropertyKind::Head && *kind != PropertyKind::Foot &&
                           *kind != PropertyKind::Detail;
    // An element kind whose control is not an ElementControl has no reference to edit, so the kind
    // is dropped.
    if (isElement && !element)
        kind.reset();
    // Only elements get a band extent; bands are edited by height.
    const std::optional<BandExtent> extent = kind && isElement ? host.BandSize(ref.band) : std::nullopt;

    if (kind) {
        switch (*kind) {
        case PropertyKind::Text:
            EditElement<TextDialogState>(host, *kind, band.Text.Find(ref.index), extent, GetChangeText,
                                         SetChangeText, "SetChangeText");
            break;
        case PropertyKind::Label:
            EditElement<TextDialogState>(host, *kind, band.Label.Find(ref.index), extent, GetChangeLabel,
                                         SetChangeLabel, "SetChangeLabel");
            break;
        case PropertyKind::Line:
            EditElement<LineDialogState>(host, *kind, band.Line.Find(ref.index), extent, GetChangeLine,
                                         SetChangeLine, "SetChangeLine");
            break;
        case PropertyKind::Table:
            EditElement<TableDialogState>(host, *kind,
                                          ref.band == templates::BandId::Detail ? doc.vsfTableDetail.Find(ref.index)
                                                                                 : nullptr,
                                          extent, GetChangeTable, SetChangeTable, "SetChangeTable");
            break;
        case PropertyKind::Graphic: {
            templates::GraphicElement* g = band.Graphic.Find(ref.index);
            if (!g)
                break;
            const templates::PictureLoader load = host.PictureLoader();
            std::string error;
            auto& dialog = std::get<GraphicDialogState>(host.Dialog(*kind));
            const bool loaded = GetChangeGraphic(*g, dialog, load, error);
            dialog.pos.Band = extent;
            // A picture that fails to load is reported, but the dialog still opens.
            if (!loaded)
                host.GraphicLoadFailed(error);
            if (!host.ShowDialog(*kind))
                break;
            const auto& state = std::get<GraphicDialogState>(host.Dialog(*kind));
            // An application graphic is refused outside the detail band, with a message, and the
            // element is left unchanged.
            if (ref.band != templates::BandId::Detail && state.AppGraphic &&
                state.shape != GraphicDialogState::Shape::None) {
                host.Message("Die Programmgrafik ist im Kopf- und Fußbereich nicht zulässig.");
                break;
            }
            if (SetChangeGraphic(state, *g, load)) {
                host.ElementsChanged();
                host.SetModified();
            } else {
                host.SetFailed("SetChangeGraphic");
            }
            break;
        }
        case PropertyKind::Head: EditBand(host, *kind, templates::BandId::Head, "SetChangeHead"); break;
        case PropertyKind::Foot: EditBand(host, *kind, templates::BandId::Foot, "SetChangeFoot"); break;
        case PropertyKind::Detail: EditBand(host, *kind, templates::BandId::Detail, "SetChangeDetail"); break;
        }
    }
    // The handles are hidden after every path that gets past the first check.
    host.HideHandles();
}

} // namespace designer
