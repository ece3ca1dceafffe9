#include "print_engine/clsLumo_Repeats.h"

#include "print_engine/item_access.h"

namespace print_engine {

namespace {

int16_t atLeastOne(int16_t width) { return width == 0 ? 1 : width; }

std::string faceOrArial(std::string name) { return name.empty() ? "Arial" : std::move(name); }

} // namespace

Result<> clsLumo_Repeats::append(RepeatedObject object)
{
    if (m_items.size() >= size_t(MaxRecords))
        return Overflow();
    m_items.push_back(std::move(object));
    return {};
}

Result<> clsLumo_Repeats::AddPoint(const PointArray& PointArray, int16_t Size, int32_t Color)
{
    auto points = std::make_shared<clsLumo_PointAttributes>();
    points->PointArray = PointArray;
    points->Size = atLeastOne(Size);
    points->Color = Color;
    return append(points);
}

Result<> clsLumo_Repeats::AddLine(float X1, float Y1, float X2, float Y2, int16_t Size, int32_t Color)
{
    auto line = std::make_shared<clsLumo_LineAttributes>();
    line->X1 = X1;
    line->Y1 = Y1;
    line->X2 = X2;
    line->Y2 = Y2;
    line->Size = atLeastOne(Size);
    line->Color = Color;
    return append(line);
}

Result<> clsLumo_Repeats::AddLabel(std::string Caption, float Left, float Top, float Right, float Bottom,
                                   bool WordWrap, int32_t Align, int32_t ForeColor, std::string FontName,
                                   float FontSize, bool FontBold, bool FontItalic, bool FontUnderline,
                                   bool FontStrikethru, int16_t BorderWidth, float CellSpacing,
                                   int32_t BorderColor, int32_t FillColor, int32_t FillStyle)
{
    auto label = std::make_shared<clsLumo_LabelAttributes>();
    label->Caption = std::move(Caption);
    label->Left = Left;
    label->Top = Top;
    label->Right = Right;
    label->Bottom = Bottom;
    label->WordWrap = WordWrap;
    label->Align = Align;
    label->ForeColor = ForeColor;
    label->FontName = faceOrArial(std::move(FontName));
    // Not "<= 0": a NaN size would reach the font as well.
    label->FontSize = FontSize > 0 ? FontSize : 8.25f;
    label->FontBold = FontBold;
    label->FontItalic = FontItalic;
    label->FontUnderline = FontUnderline;
    label->FontStrikethru = FontStrikethru;
    label->BorderWidth = BorderWidth;
    label->CellSpacing = CellSpacing;
    label->BorderColor = BorderColor;
    label->FillColor = FillColor;
    label->FillStyle = FillStyle;
    return append(label);
}

Result<> clsLumo_Repeats::AddLabelEx(std::string Caption, float Left, float Top, float Right, float Bottom,
                                     bool WordWrap, int32_t Align, int32_t ForeColor, int32_t Angle,
                                     std::string FontName, int32_t CharHeight, int32_t CharWidth,
                                     int32_t CharWeight, bool FontItalic, bool FontUnderline, bool FontStrikeOut,
                                     int16_t BorderWidth, float CellSpacing, int32_t BorderColor,
                                     int32_t FillColor, int32_t FillStyle)
{
    auto label = std::make_shared<clsLumo_LabelExAttributes>();
    label->Caption = std::move(Caption);
    label->Left = Left;
    label->Top = Top;
    label->Right = Right;
    label->Bottom = Bottom;
    label->WordWrap = WordWrap;
    label->Align = Align;
    label->ForeColor = ForeColor;
    label->Angle = Angle;
    label->FontName = faceOrArial(std::move(FontName));
    label->CharHeight = float(CharHeight);
    label->CharWidth = float(CharWidth);
    label->CharWeight = CharWeight;
    label->FontItalic = FontItalic;
    label->FontUnderline = FontUnderline;
    label->FontStrikeOut = FontStrikeOut;
    label->BorderWidth = BorderWidth;
    label->CellSpacing = CellSpacing;
    label->BorderColor = BorderColor;
    label->FillColor = FillColor;
    label->FillStyle = FillStyle;
    return append(label);
}

Result<> clsLumo_Repeats::AddImage(std::shared_ptr<const platform::emf::Picture> Image, float Left, float Top,
                                   std::optional<float> Width, std::optional<float> Height)
{
    auto image = std::make_shared<clsLumo_ImageAttributes>();
    image->Image = std::move(Image);
    image->Left = Left;
    image->Top = Top;
    image->Width = ImageSize::FromOptional(Width);
    image->Height = ImageSize::FromOptional(Height);
    return append(image);
}

Result<> clsLumo_Repeats::AddRectangle(int32_t BorderColor, int16_t BorderWidth, float Left, float Top,
                                       float Right, float Bottom, int32_t FillColor, int32_t FillStyle)
{
    auto box = std::make_shared<clsLumo_RectangleAttributes>();
    box->BorderColor = BorderColor;
    box->BorderWidth = atLeastOne(BorderWidth);
    box->Left = Left;
    box->Top = Top;
    box->Right = Right;
    box->Bottom = Bottom;
    box->FillColor = FillColor;
    box->FillStyle = FillStyle;
    return append(box);
}

Result<RepeatedObject> clsLumo_Repeats::Item(int16_t Index) const { return ItemAt(m_items, Index, "clsLumo_Repeats"); }

} // namespace print_engine
