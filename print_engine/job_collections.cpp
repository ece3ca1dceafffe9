/*
 * Implements the lookup and adding shared by the job's queued collections, and each collection's
 * typed Add. Every Add first checks its length arguments, then builds the record, sets
 * PositionIsAbsolute and hands the record to Append. Append stores the record and queues its
 * 1-based position under the collection's kind in the shared clsLumo_Queue. Page breaks keep only
 * a count but queue each break the same way. A refused argument or a full list returns an error
 * before anything is stored or queued.
 */
#include "print_engine/job_collections.h"

#include "print_engine/item_access.h"
#include "print_engine/record_factory.h"
#include "print_engine/value_range.h"

namespace print_engine {

template <class Record, QueueKind Kind>
Result<std::shared_ptr<Record>> QueuedCollection<Record, Kind>::Item(int16_t Index) const
{
    // ItemAt widens the 16-bit Index, so 0 or a negative value fails as error 9 naming this
    // collection; a hit returns the record shared with the list.
    return ItemAt(m_items, Index, m_name);
}

template <class Record, QueueKind Kind>
Result<std::shared_ptr<Record>> QueuedCollection<Record, Kind>::Append(std::shared_ptr<Record> record)
{
    // This check comes before storing, so the 32 768th Append leaves both the list and the queue
    // untouched; the cap also keeps Count's 16-bit cast exact.
    if (m_items.size() >= size_t(MaxRecords))
        return Overflow();
    m_items.push_back(record);
    // The new size is the record's 1-based position, so the third label added is queued as
    // QueueLabels with position 3.
    m_queue.Add(Kind, int32_t(m_items.size()));
    return record;
}

// The member templates are defined only in this file, so Item and Append are instantiated here for
// each collection.
template class QueuedCollection<clsLumo_LabelAttributes, QueueLabels>;
template class QueuedCollection<clsLumo_LabelExAttributes, QueueLabelsEx>;
template class QueuedCollection<clsLumo_LineAttributes, QueueLines>;
template class QueuedCollection<clsLumo_RectangleAttributes, QueueRectangles>;
template class QueuedCollection<clsLumo_PointAttributes, QueuePoints>;
template class QueuedCollection<clsLumo_ImageAttributes, QueueImages>;
template class QueuedCollection<clsLumo_TableAttributes, QueueTables>;

Result<std::shared_ptr<clsLumo_LabelAttributes>> clsLumo_Labels::Add(std::string Caption, float Left, float Top,
                                                                     float Right, float Bottom,
                                                                     bool PositionIsAbsolute)
{
    // All four lengths are checked before the record is made, so a refused one adds nothing to the
    // list or the queue.
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"}}); !checked)
        return checked.error();
    auto label = newLabel<clsLumo_LabelAttributes>(std::move(Caption), Left, Top, Right, Bottom);
    label->PositionIsAbsolute = PositionIsAbsolute;
    return Append(label);
}

Result<std::shared_ptr<clsLumo_LabelExAttributes>> clsLumo_LabelsEx::Add(std::string Caption, float Left,
                                                                         float Top, float Right, float Bottom,
                                                                         bool PositionIsAbsolute)
{
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"}}); !checked)
        return checked.error();
    auto label = newLabel<clsLumo_LabelExAttributes>(std::move(Caption), Left, Top, Right, Bottom);
    label->PositionIsAbsolute = PositionIsAbsolute;
    return Append(label);
}

Result<std::shared_ptr<clsLumo_LineAttributes>> clsLumo_Lines::Add(float X1, float Y1, float X2, float Y2,
                                                                   bool PositionIsAbsolute)
{
    if (Result<> checked = CheckLengths({{X1, "X1"}, {Y1, "Y1"}, {X2, "X2"}, {Y2, "Y2"}}); !checked)
        return checked.error();
    auto line = newLine(X1, Y1, X2, Y2);
    line->PositionIsAbsolute = PositionIsAbsolute;
    return Append(line);
}

Result<std::shared_ptr<clsLumo_RectangleAttributes>> clsLumo_Rectangles::Add(float Left, float Top, float Right,
                                                                             float Bottom, bool PositionIsAbsolute)
{
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Right, "Right"}, {Bottom, "Bottom"}}); !checked)
        return checked.error();
    auto box = newBox<clsLumo_RectangleAttributes>(Left, Top, Right, Bottom);
    box->PositionIsAbsolute = PositionIsAbsolute;
    return Append(box);
}

Result<std::shared_ptr<clsLumo_PointAttributes>> clsLumo_Points::Add(const PointArray& PointArray,
                                                                     bool PositionIsAbsolute)
{
    if (Result<> checked = CheckPointArray(PointArray); !checked)
        return checked.error();
    auto points = newPoints(PointArray);
    points->PositionIsAbsolute = PositionIsAbsolute;
    return Append(points);
}

Result<std::shared_ptr<clsLumo_ImageAttributes>> clsLumo_Images::Add(
    std::shared_ptr<const platform::emf::Picture> Image, float Left, float Top, std::optional<float> Width,
    std::optional<float> Height, bool PositionIsAbsolute)
{
    // An omitted size is checked as 0, so only a Width or Height that was given can be refused;
    // the optionals themselves go on to newImage, which keeps the omission.
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {Width.value_or(0), "Width"},
                                         {Height.value_or(0), "Height"}});
        !checked)
        return checked.error();
    auto image = newImage(std::move(Image), Left, Top, Width, Height);
    image->PositionIsAbsolute = PositionIsAbsolute;
    return Append(image);
}

Result<std::shared_ptr<clsLumo_TableAttributes>> clsLumo_Tables::Add(const TextArray& TextArray, float Left,
                                                                     float Top, int16_t BorderWidth,
                                                                     float CellSpacing, bool PositionIsAbsolute)
{
    // BorderWidth is a 16-bit count rather than a length, and the cell array is not checked here.
    if (Result<> checked = CheckLengths({{Left, "Left"}, {Top, "Top"}, {CellSpacing, "CellSpacing"}}); !checked)
        return checked.error();
    // The record is built in place: its formatting keeps TableFormat's initial values,
    // TotalColumns stays 1, and Columns starts empty for the client to fill.
    auto table = std::make_shared<clsLumo_TableAttributes>();
    table->TextArray = TextArray;
    table->Left = Left;
    table->Top = Top;
    table->BorderWidth = BorderWidth;
    table->CellSpacing = CellSpacing;
    table->PositionIsAbsolute = PositionIsAbsolute;
    return Append(table);
}

Result<> clsLumo_PageBreaks::Add()
{
    // The check comes before the increment, so the 16-bit counter stops at 32 767 instead of
    // overflowing.
    if (m_count >= MaxRecords)
        return Overflow();
    ++m_count;
    // The queue gets the break's number, 1 for the first break.
    m_queue.Add(QueuePageBreak, m_count);
    return {};
}

} // namespace print_engine
