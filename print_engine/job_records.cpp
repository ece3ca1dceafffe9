/*
 * Keeps a table's column list, which, unlike the queued collections, touches no drawing queue.
 */
#include "print_engine/job_records.h"

#include "print_engine/item_access.h"
#include "print_engine/value_range.h"

namespace print_engine {

Result<std::shared_ptr<clsLumo_ColumnAttributes>> clsLumo_Columns::Add(float ColumnWidth, int32_t TitleAlign,
                                                                       int32_t BodyAlign)
{
    // The width is checked before the count, so a bad width reports error 380 even on a full list;
    // either error adds nothing.
    if (Result<> checked = CheckLength(ColumnWidth, "ColumnWidth"); !checked)
        return checked.error();
    if (m_items.size() >= size_t(MaxRecords))
        return Overflow();
    auto column = std::make_shared<clsLumo_ColumnAttributes>();
    column->ColumnWidth = ColumnWidth;
    column->TitleAlign = TitleAlign;
    column->BodyAlign = BodyAlign;
    m_items.push_back(column);
    return column;
}

Result<std::shared_ptr<clsLumo_ColumnAttributes>> clsLumo_Columns::Item(int16_t Index) const
{
    return ItemAt(m_items, Index, "clsLumo_Columns");
}

} // namespace print_engine
