/*
 * Implements the repeated-object collection. Each Add first validates lengths and font sizes with
 * the value_range.h checks, so a refused call builds and stores nothing. It then creates the
 * record with a record_factory.h helper and fills the remaining fields, turning zero or empty
 * inputs into their defaults. Finally it hands the record to append, which enforces the record
 * limit. Item reads records back through the shared ItemAt accessor, counting from 1.
 */
#include "print_engine/clsLumo_Repeats.h"

#include "print_engine/item_access.h"
#include "print_engine/record_factory.h"
#include "print_engine/value_range.h"

namespace print_engine {

namespace {

// Only 0 is replaced; a negative width such as −2 is stored unchanged.
int16_t atLeastOne(int16_t width) { return width == 0 ? 1 : width; }

} // namespace

// Refuses before pushing, so the size never exceeds MaxRecords. This also keeps Count's int16_t
// cast from wrapping.
Result<> clsLumo_Repeats::append(RepeatedObject object)
{
    if (m_items.size() >= size_t(MaxRecords))
        return Overflow();
    m_items.push_back(std::move(object));
    return {};
}

Result<> clsLumo_Repeats::AddPoint(const PointArray& PointArray, int16_t Size, int32_t Color)
{
    // The point array is checked before newPoints builds anything from it.
    if (Result<> checked = CheckPointArray(PointArray); !checked)
        return checked;
    auto points = newPoints(PointArray);
    points->Size = atLeastOne(Size);
    points->Color = Color;
    return append(points);
}

Result<> clsLumo_Repeats::AddLine(float X1, float Y1, float X2, float Y2, int16_t Size, int32_t Color)
{
    // Each length is checked together with its argument name, and the first failing one decides
    // the error.
    if (Result<> checked = CheckLengths({{X1, "X1"}, {Y1, "Y1"}, {X2, "X2"}, {Y2, "Y2"}}); !checked)
        return checked;
    auto line = newLine(X1, Y1, X2, Y2);
    line->Size = atLeastOne(Size);
    line->Color = Color;
    return append(line);
}

namespace {

// The fields both label kinds take from their add operation alike.
template <class Label>
std::shared_ptr<Label> repeatedLabel(std::string caption, float left, float top, float right, float bottom,
                                     bool wordWrap, int32_t align, int32_t foreColor, std::string fontName,
                                     int16_t borderWidth, float cellSpacing, int32_t borderColor,
                                     int32_t fillColor, int32_t fillStyle)
{
    // newLabel fills the caption and the four edges; every other shared field is set below.
    auto label = newLabel<Label>(std::move(caption), left, top, right, bottom);
    label->WordWrap = wordWrap;
    label->Align = align;
    label->ForeColor = foreColor;
    // Only an empty name is replaced. A given name such as "Courier New" is stored as it is.
    label->FontName = fontName.empty() ? "Arial" : std::move(fontName);
    // Unlike points, lines and rectangles, a label keeps a BorderWidth of 0.
    label->BorderWidth = borderWidth;
    label->CellSpacing = cellSpacing;
    label->BorderColor = borderColor;
    label->FillColor = fillColor;
    label->FillStyle = fillStyle;
    return label;
}

} // namespace

Result<> clsLumo_Repeats::AddLabel(std::string Caption, float Left, float Top, float Right, float Bottom,
                                   bool WordWrap, int32_t Align, int32_t ForeColor, std::string FontName,
                                   float FontSize, bool FontBold, bool FontItalic, bool FontUnderline,
                                   bool FontStrikethru, int16_t BorderWidth, float CellSpacing,
                                   int32_t BorderColor, int32_t FillColor, int32_t FillStyle)
{
    // CellSpacing is checked like an edge, with the same length limits.
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"},
                                         {CellSpacing, "CellSpacing"}});
        !checked)
        return checked;
    // The check must run before the substitution below. NaN > 0 is false, so without this check a
    // NaN would silently become 8.25.
    if (Result<> checked = CheckFontSize(FontSize, "FontSize"); !checked)
        return checked;
    auto label = repeatedLabel<clsLumo_LabelAttributes>(std::move(Caption), Left, Top, Right, Bottom, WordWrap,
                                                        Align, ForeColor, std::move(FontName), BorderWidth,
                                                        CellSpacing, BorderColor, FillColor, FillStyle);
    // 0 becomes 8.25 and 12 stays 12.
    label->FontSize = FontSize > 0 ? FontSize : 8.25f;
    label->FontBold = FontBold;
    label->FontItalic = FontItalic;
    label->FontUnderline = FontUnderline;
    label->FontStrikethru = FontStrikethru;
    return append(label);
}

Result<> clsLumo_Repeats::AddLabelEx(std::string Caption, float Left, float Top, float Right, float Bottom,
                                     bool WordWrap, int32_t Align, int32_t ForeColor, int32_t Angle,
                                     std::string FontName, int32_t CharHeight, int32_t CharWidth,
                                     int32_t CharWeight, bool FontItalic, bool FontUnderline, bool FontStrikeOut,
                                     int16_t BorderWidth, float CellSpacing, int32_t BorderColor,
                                     int32_t FillColor, int32_t FillStyle)
{
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"},
                                         {CellSpacing, "CellSpacing"}});
        !checked)
        return checked;
    // The integer sizes go through the shared font-size check as floats. Each is checked
    // separately so the error names CharHeight or CharWidth.
    if (Result<> checked = CheckFontSize(float(CharHeight), "CharHeight"); !checked)
        return checked;
    if (Result<> checked = CheckFontSize(float(CharWidth), "CharWidth"); !checked)
        return checked;
    auto label = repeatedLabel<clsLumo_LabelExAttributes>(std::move(Caption), Left, Top, Right, Bottom, WordWrap,
                                                          Align, ForeColor, std::move(FontName), BorderWidth,
                                                          CellSpacing, BorderColor, FillColor, FillStyle);
    label->Angle = Angle;
    // Stored without substitution, so 0 stays 0 here, unlike AddLabel's FontSize.
    label->CharHeight = float(CharHeight);
    label->CharWidth = float(CharWidth);
    label->CharWeight = CharWeight;
    label->FontItalic = FontItalic;
    label->FontUnderline = FontUnderline;
    label->FontStrikeOut = FontStrikeOut;
    return append(label);
}

Result<> clsLumo_Repeats::AddImage(std::shared_ptr<const platform::emf::Picture> Image, float Left, float Top,
                                   std::optional<float> Width, std::optional<float> Height)
{
    // A missing Width or Height is checked as 0, but the optional itself is passed on and stays
    // missing.
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Width.value_or(0), "Width"},
                                         {Height.value_or(0), "Height"}});
        !checked)
        return checked;
    return append(newImage(std::move(Image), Left, Top, Width, Height));
}

Result<> clsLumo_Repeats::AddRectangle(int32_t BorderColor, int16_t BorderWidth, float Left, float Top,
                                       float Right, float Bottom, int32_t FillColor, int32_t FillStyle)
{
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"}}); !checked)
        return checked;
    // newBox fills only the four edges; the border and fill are set below.
    auto box = newBox<clsLumo_RectangleAttributes>(Left, Top, Right, Bottom);
    box->BorderColor = BorderColor;
    // A border of 0 becomes 1, as for points and lines.
    box->BorderWidth = atLeastOne(BorderWidth);
    box->FillColor = FillColor;
    box->FillStyle = FillStyle;
    return append(box);
}

// ItemAt checks the 1-based index against the stored records and names this class in its error.
Result<RepeatedObject> clsLumo_Repeats::Item(int16_t Index) const { return ItemAt(m_items, Index, "clsLumo_Repeats"); }

} // namespace print_engine
