#pragma once
// The engine's module state: the current job, the pages of its last
// pagination and the metrics of the device they were made for.
#include "print_engine/clsLumo_Print.h"
#include "print_engine/job_records.h"

#include <memory>
#include <variant>
#include <vector>

namespace print_engine {

// One object on a page: pagination's copy of a queued record, in page
// coordinates and device pixels. The kind is the alternative held.
using PageObject =
    std::variant<std::shared_ptr<clsLumo_PointAttributes>, std::shared_ptr<clsLumo_LineAttributes>,
                 std::shared_ptr<clsLumo_RectangleAttributes>, std::shared_ptr<clsLumo_ImageAttributes>,
                 std::shared_ptr<clsLumo_LabelAttributes>, std::shared_ptr<clsLumo_LabelExAttributes>,
                 std::shared_ptr<clsLumo_TableAttributes>>;
// The objects of one page in the order they were placed.
using PageCollection = std::vector<PageObject>;

// The current job; empty before the first NewJob.
extern std::unique_ptr<clsLumo_Print> PrintJob;
// Page n of the last pagination is JobPages[n - 1]. Also known as PageItems.
extern std::vector<PageCollection> JobPages;
// Of the device last measured (clsLumo_Print::SetDeviceMetrics): vertical
// dots per inch ÷ 72 and horizontal dots per inch ÷ 25.4.
extern float PixelsPerPoint;
extern float PixelsPerMM;

// Ends the current job (its collections, queue and pages), then makes a new
// one on the program's current printer.
void NewJob();

} // namespace print_engine
