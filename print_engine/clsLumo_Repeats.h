#pragma once
// Repeated page furniture: objects the renderer draws on every page, before
// the page's own objects, at the same place (x from the left margin, y from
// the top of the printable area). Not queued, not paginated. Each Add takes
// every field that matters, with the defaults and substitutions a one-call
// description needs.
#include "print_engine/job_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace print_engine {

// One repeated object; the kind is the alternative held.
using RepeatedObject =
    std::variant<std::shared_ptr<clsLumo_PointAttributes>, std::shared_ptr<clsLumo_LineAttributes>,
                 std::shared_ptr<clsLumo_LabelAttributes>, std::shared_ptr<clsLumo_LabelExAttributes>,
                 std::shared_ptr<clsLumo_ImageAttributes>, std::shared_ptr<clsLumo_RectangleAttributes>>;

class clsLumo_Repeats {
public:
    // Every Add refuses the 32 768th object with error 6 and stores nothing,
    // and a length or font size outside value_range.h with error 380.

    // Size 0 becomes 1.
    Result<> AddPoint(const PointArray& PointArray, int16_t Size = 1, int32_t Color = 0);
    // Size 0 becomes 1.
    Result<> AddLine(float X1 = 0, float Y1 = 0, float X2 = 0, float Y2 = 0, int16_t Size = 1, int32_t Color = 0);
    // An empty FontName becomes "Arial", a FontSize of 0 or less 8.25 (NaN and
    // infinities are refused).
    Result<> AddLabel(std::string Caption, float Left = 0, float Top = 0, float Right = 0, float Bottom = 0,
                      bool WordWrap = false, int32_t Align = 0, int32_t ForeColor = 0, std::string FontName = {},
                      float FontSize = 0, bool FontBold = false, bool FontItalic = false,
                      bool FontUnderline = false, bool FontStrikethru = false, int16_t BorderWidth = 0,
                      float CellSpacing = 0, int32_t BorderColor = 0, int32_t FillColor = 0,
                      int32_t FillStyle = 1);
    // An empty FontName becomes "Arial"; the character sizes are whole points
    // and stay as given (0 lets the font mapping choose).
    Result<> AddLabelEx(std::string Caption, float Left = 0, float Top = 0, float Right = 0, float Bottom = 0,
                        bool WordWrap = false, int32_t Align = 0, int32_t ForeColor = 0, int32_t Angle = 0,
                        std::string FontName = {}, int32_t CharHeight = 0, int32_t CharWidth = 0,
                        int32_t CharWeight = 0, bool FontItalic = false, bool FontUnderline = false,
                        bool FontStrikeOut = false, int16_t BorderWidth = 0, float CellSpacing = 0,
                        int32_t BorderColor = 0, int32_t FillColor = 0, int32_t FillStyle = 1);
    // An omitted Width or Height stays missing: the picture's own size.
    Result<> AddImage(std::shared_ptr<const platform::emf::Picture> Image, float Left = 0, float Top = 0,
                      std::optional<float> Width = std::nullopt, std::optional<float> Height = std::nullopt);
    // BorderWidth 0 becomes 1.
    Result<> AddRectangle(int32_t BorderColor = 0, int16_t BorderWidth = 1, float Left = 0, float Top = 0,
                          float Right = 0, float Bottom = 0, int32_t FillColor = 0, int32_t FillStyle = 1);

    int16_t Count() const { return int16_t(m_items.size()); }
    // Index from 1; error 9 outside 1 to Count.
    Result<RepeatedObject> Item(int16_t Index) const;

private:
    Result<> append(RepeatedObject object);

    std::vector<RepeatedObject> m_items;
};

} // namespace print_engine
