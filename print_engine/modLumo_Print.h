#pragma once
// The engine's module state: the current job. The pages of its last
// pagination and the metrics of the device they were made for belong to
// the job.
#include "print_engine/clsLumo_Print.h"
#include "print_engine/page_objects.h"

#include <memory>
#include <vector>

namespace print_engine {

// The current job; empty before the first NewJob.
extern std::unique_ptr<clsLumo_Print> PrintJob;

// The pages of the current job's last pagination (page n is element n - 1,
// also known as PageItems); none without a job.
const std::vector<PageCollection>& JobPages();

// Ends the current job (its collections, queue and pages), then makes a new
// one on the program's current printer.
void NewJob();

} // namespace print_engine
