#pragma once
// The attribute records of a print job: one plain record per kind of object,
// its public fields in the order and with the initial values the job's
// clients know (the table's formatting, which its parts repeat, is a record
// of its own and comes first). Positions and sizes in millimetres, pen
// widths in 0.1 mm (device pixels in pagination's page copies), font sizes
// in points, colours red + 256 × green + 65536 × blue. Records are shared (std::shared_ptr)
// between a collection and the client that added them, so a field the client
// sets after Add is what pagination reads.
#include "print_engine/engine_error.h"
#include "print_engine/lumo_array.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::emf {
struct Picture;
}

namespace print_engine {

struct clsLumo_LabelAttributes {
    std::string Caption;
    int32_t ForeColor = 0;
    std::string FontName = "Arial";
    float FontSize = 8.25f;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    bool PositionIsAbsolute = false;
    float Left = 0;
    float Top = 0;
    float Bottom = 0;
    float Right = 0;
    float CellSpacing = 0;
    bool WordWrap = false;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int32_t BorderColor = 0;
    int16_t BorderWidth = 0;
    int32_t Align = 0;
    std::string Tag;
};

// The rotated label: its font is made from explicit character sizes, weight
// and angle. Field order and some names differ from the label record.
struct clsLumo_LabelExAttributes {
    std::string Caption;
    int32_t ForeColor = 0;
    std::string FontName = "Arial";
    float CharHeight = 8.25f;
    float CharWidth = 0;
    int32_t Angle = 0;      // tenths of a degree, counter-clockwise
    int32_t CharWeight = 0; // 0 to 1000; 0 the font's default
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    bool PositionIsAbsolute = false;
    float Left = 0;
    float Top = 0;
    float Bottom = 0;
    float Right = 0;
    float CellSpacing = 0;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int16_t BorderWidth = 0;
    int32_t BorderColor = 0;
    bool WordWrap = false;
    int32_t Align = 0;
    std::string Tag;
};

struct clsLumo_LineAttributes {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    int16_t Size = 1;
    int32_t Color = 0;
    bool PositionIsAbsolute = false;
    std::string Tag;
};

struct clsLumo_PointAttributes {
    print_engine::PointArray PointArray;
    int16_t Size = 1;
    int32_t Color = 0;
    bool PositionIsAbsolute = false;
    std::string Tag;
};

struct clsLumo_RectangleAttributes {
    bool PositionIsAbsolute = false;
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    int32_t FillStyle = 1;
    int32_t FillColor = 0;
    int32_t BorderColor = 0;
    int16_t BorderWidth = 1;
    std::string Tag;
};

// Width or height of a picture: a value in millimetres; missing, which an Add
// stores for an omitted size and which means the picture's own size (kept
// through pagination to the renderer); or empty, a record no Add has filled,
// which counts as 0.
class ImageSize {
public:
    ImageSize() = default; // empty
    ImageSize(float millimetres) : m_state(State::Value), m_value(millimetres) {}
    // Missing when `millimetres` holds no value.
    static ImageSize FromOptional(std::optional<float> millimetres)
    {
        return millimetres ? ImageSize(*millimetres) : Missing();
    }
    static ImageSize Missing()
    {
        ImageSize size;
        size.m_state = State::Missing;
        return size;
    }

    bool IsMissing() const { return m_state == State::Missing; }
    bool IsEmpty() const { return m_state == State::Empty; }
    bool HasValue() const { return m_state == State::Value; }
    // The millimetres; 0 when empty or missing.
    float Value() const { return m_value; }

    bool operator==(const ImageSize&) const = default;

private:
    enum class State { Empty, Missing, Value };
    State m_state = State::Empty;
    float m_value = 0;
};

struct clsLumo_ImageAttributes {
    // Natural size in Picture::widthHimetric/heightHimetric (0.01 mm). A null
    // pointer or an empty picture is a record without a picture.
    std::shared_ptr<const platform::emf::Picture> Image;
    bool PositionIsAbsolute = false;
    float Left = 0;
    float Top = 0;
    ImageSize Width;
    ImageSize Height;
    std::string Tag;
};

struct clsLumo_ColumnAttributes {
    float ColumnWidth = 0;
    int32_t TitleAlign = 0;
    int32_t BodyAlign = 0;
    std::string Tag;
};

// The columns of one table: entries 1 to n describe the text columns, entry
// n + 1 stands for the row-format element and closes the list. Not queued.
class clsLumo_Columns {
public:
    // Error 6 once the list holds 32 767 entries.
    Result<std::shared_ptr<clsLumo_ColumnAttributes>> Add(float ColumnWidth = 0, int32_t TitleAlign = 0,
                                                          int32_t BodyAlign = 0);
    int16_t Count() const { return int16_t(m_items.size()); }
    // Index from 1; error 9 outside 1 to Count.
    Result<std::shared_ptr<clsLumo_ColumnAttributes>> Item(int16_t Index) const;
    void Clear() { m_items.clear(); }

private:
    std::vector<std::shared_ptr<clsLumo_ColumnAttributes>> m_items;
};

// A table's formatting: what every part of a table split over pages repeats
// as the table has it.
struct TableFormat {
    bool FirstRowIsTitle = true;
    float TitleHeight = 7.0f;
    int32_t TitleForeColor = 0;
    std::string TitleFontName = "Arial";
    float TitleFontSize = 8.25f;
    bool TitleFontBold = true;
    bool TitleFontItalic = false;
    bool TitleFontUnderline = false;
    bool TitleFontStrikethru = false;
    bool TitleWordWrap = false;
    float BodyHeight = 5.5f;
    int32_t BodyForeColor = 0;
    std::string BodyFontName = "Arial";
    float BodyFontSize = 8.25f;
    bool BodyFontBold = false;
    bool BodyFontItalic = false;
    bool BodyFontUnderline = false;
    bool BodyFontStrikethru = false;
    bool BodyWordWrap = false;
    float ColumnSpacing = 0;
    float CellSpacing = 0;
    int32_t BorderColor = 0;
};

// The table record: its formatting, then its cells, place, blocks, border
// width and columns.
struct clsLumo_TableAttributes : TableFormat {
    print_engine::TextArray TextArray; // (column, row); column n + 1 holds the row's cell formats
    float Left = 0;
    float Top = 0;
    bool PositionIsAbsolute = false;
    int16_t TotalColumns = 1; // side-by-side blocks of rows, each repeating the columns
    int16_t BorderWidth = 0;
    clsLumo_Columns Columns;
    std::string Tag;
};

// Collections and counts are 16-bit: the last position a record can take.
inline constexpr int32_t MaxRecords = 32767;

} // namespace print_engine
