/*
 * Checks lengths and font sizes against symmetric inclusive limits and builds the error-380
 * message that names the field, its value and the valid range. CheckLength and CheckFontSize
 * differ only in the limit and unit they pass to one shared range test; CheckLengths,
 * CheckPointArray and each CheckRecord overload run their checks in a fixed order and return the
 * first failure, so a record with several bad fields reports only the first. The overloads cover
 * each record kind field by field, including every point of an array and every table column width.
 */
#include "print_engine/value_range.h"

#include <cmath>
#include <cstdio>

namespace print_engine {

namespace {

// %g keeps six significant digits: 1e8 prints "1e+08", -2e5 "-200000", and NaN and infinity print
// "nan" and "inf"; 32 bytes hold any such text.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

Result<> checkRange(float value, float limit, const std::string& name, const char* unit)
{
    // Written so that NaN fails too.
    if (std::isfinite(value) && std::fabs(value) <= limit)
        return {};
    // For example "Left 1e+08 (valid range is from -100000 to 100000 mm)"; the limit prints the
    // same way as the value.
    return InvalidPropertyValue(name + " " + number(value) + " (valid range is from -" + number(limit) + " to " +
                                number(limit) + " " + unit + ")");
}

} // namespace

Result<> CheckLength(float value, const std::string& name) { return checkRange(value, MaxLength, name, "mm"); }

Result<> CheckLengths(std::initializer_list<std::pair<float, const char*>> values)
{
    // Stops at the first refused pair, so later values are not examined.
    for (const auto& [value, name] : values)
        if (Result<> checked = CheckLength(value, name); !checked)
            return checked;
    return {};
}

Result<> CheckFontSize(float value, const std::string& name)
{
    return checkRange(value, MaxFontSize, name, "points");
}

Result<> CheckPointArray(const PointArray& points)
{
    // An array without dimensions has nothing to check and passes.
    if (!points.HasDimensions())
        return {};
    // Walks the first index in the outer loop and the second in the inner one, naming the element
    // by both, as in "PointArray(1, 2)", so the first refused element in that order is reported.
    for (int64_t i = points.LBound(1); i <= points.UBound(1); ++i)
        for (int64_t k = points.LBound(2); k <= points.UBound(2); ++k)
            if (Result<> checked = CheckLength(*points.At(i, k), "PointArray(" + std::to_string(i) + ", " +
                                                                     std::to_string(k) + ")");
                !checked)
                return checked;
    return {};
}

Result<> CheckRecord(const clsLumo_LabelAttributes& label)
{
    // The box and spacing come before the font size, so a label with a bad Left and a bad FontSize
    // reports Left.
    if (Result<> box = CheckLengths({{label.Left, "Left"},
                                     {label.Top, "Top"},
                                     {label.Right, "Right"},
                                     {label.Bottom, "Bottom"},
                                     {label.CellSpacing, "CellSpacing"}});
        !box)
        return box;
    return CheckFontSize(label.FontSize, "FontSize");
}

Result<> CheckRecord(const clsLumo_LabelExAttributes& label)
{
    if (Result<> box = CheckLengths({{label.Left, "Left"},
                                     {label.Top, "Top"},
                                     {label.Right, "Right"},
                                     {label.Bottom, "Bottom"},
                                     {label.CellSpacing, "CellSpacing"}});
        !box)
        return box;
    // Zero character sizes, as AddLabelEx leaves them, pass because 0 lies within the limit.
    if (Result<> height = CheckFontSize(label.CharHeight, "CharHeight"); !height)
        return height;
    return CheckFontSize(label.CharWidth, "CharWidth");
}

Result<> CheckRecord(const clsLumo_LineAttributes& line)
{
    return CheckLengths({{line.X1, "X1"}, {line.Y1, "Y1"}, {line.X2, "X2"}, {line.Y2, "Y2"}});
}

Result<> CheckRecord(const clsLumo_PointAttributes& points) { return CheckPointArray(points.PointArray); }

Result<> CheckRecord(const clsLumo_RectangleAttributes& rectangle)
{
    return CheckLengths({{rectangle.Left, "Left"},
                         {rectangle.Top, "Top"},
                         {rectangle.Right, "Right"},
                         {rectangle.Bottom, "Bottom"}});
}

Result<> CheckRecord(const clsLumo_ImageAttributes& image)
{
    if (Result<> corner = CheckLengths({{image.Left, "Left"}, {image.Top, "Top"}}); !corner)
        return corner;
    if (Result<> width = CheckLength(image.Width.Value(), "Width"); !width)
        return width;
    return CheckLength(image.Height.Value(), "Height");
}

Result<> CheckRecord(const clsLumo_TableAttributes& table)
{
    if (Result<> lengths = CheckLengths({{table.Left, "Left"},
                                         {table.Top, "Top"},
                                         {table.TitleHeight, "TitleHeight"},
                                         {table.BodyHeight, "BodyHeight"},
                                         {table.ColumnSpacing, "ColumnSpacing"},
                                         {table.CellSpacing, "CellSpacing"}});
        !lengths)
        return lengths;
    if (Result<> title = CheckFontSize(table.TitleFontSize, "TitleFontSize"); !title)
        return title;
    if (Result<> body = CheckFontSize(table.BodyFontSize, "BodyFontSize"); !body)
        return body;
    // Columns are numbered from 1, and each width is named by its column, as in
    // "Columns(2).ColumnWidth".
    for (int16_t c = 1; c <= table.Columns.Count(); ++c)
        if (Result<> width = CheckLength((*table.Columns.Item(c))->ColumnWidth,
                                         "Columns(" + std::to_string(c) + ").ColumnWidth");
            !width)
            return width;
    return {};
}

} // namespace print_engine
