#pragma once
// New records filled from the arguments of an add operation; shared by the
// queued collections and the repeated objects.
#include "print_engine/job_records.h"

#include <memory>
#include <optional>
#include <string>

namespace print_engine {

// Left, Top, Right, Bottom as the add operations take them; the records keep
// Bottom before Right.
template <class Box>
std::shared_ptr<Box> newBox(float left, float top, float right, float bottom)
{
    auto box = std::make_shared<Box>();
    box->Left = left;
    box->Top = top;
    box->Right = right;
    box->Bottom = bottom;
    return box;
}

template <class Label>
std::shared_ptr<Label> newLabel(std::string caption, float left, float top, float right, float bottom)
{
    auto label = newBox<Label>(left, top, right, bottom);
    label->Caption = std::move(caption);
    return label;
}

inline std::shared_ptr<clsLumo_LineAttributes> newLine(float x1, float y1, float x2, float y2)
{
    auto line = std::make_shared<clsLumo_LineAttributes>();
    line->X1 = x1;
    line->Y1 = y1;
    line->X2 = x2;
    line->Y2 = y2;
    return line;
}

inline std::shared_ptr<clsLumo_PointAttributes> newPoints(const PointArray& points)
{
    auto record = std::make_shared<clsLumo_PointAttributes>();
    record->PointArray = points;
    return record;
}

// An omitted width or height stays missing: the picture's own size.
inline std::shared_ptr<clsLumo_ImageAttributes> newImage(std::shared_ptr<const platform::emf::Picture> picture,
                                                         float left, float top, std::optional<float> width,
                                                         std::optional<float> height)
{
    auto image = std::make_shared<clsLumo_ImageAttributes>();
    image->Image = std::move(picture);
    image->Left = left;
    image->Top = top;
    image->Width = ImageSize::FromOptional(width);
    image->Height = ImageSize::FromOptional(height);
    return image;
}

} // namespace print_engine
