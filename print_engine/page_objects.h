#pragma once
// What pagination lays on a page: copies of the queued records in page
// coordinates and device pixels.
#include "print_engine/job_records.h"

#include <memory>
#include <variant>
#include <vector>

namespace print_engine {

// One object on a page: pagination's copy of a queued record. The kind is
// the alternative held.
using PageObject =
    std::variant<std::shared_ptr<clsLumo_PointAttributes>, std::shared_ptr<clsLumo_LineAttributes>,
                 std::shared_ptr<clsLumo_RectangleAttributes>, std::shared_ptr<clsLumo_ImageAttributes>,
                 std::shared_ptr<clsLumo_LabelAttributes>, std::shared_ptr<clsLumo_LabelExAttributes>,
                 std::shared_ptr<clsLumo_TableAttributes>>;
// The objects of one page in the order they were placed.
using PageCollection = std::vector<PageObject>;

} // namespace print_engine
