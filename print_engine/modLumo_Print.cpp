#include "print_engine/modLumo_Print.h"

namespace print_engine {

// The pages first: a job still held at exit erases them when it ends, so
// they must outlive it (statics end in the reverse order of definition).
std::vector<PageCollection> JobPages;
std::unique_ptr<clsLumo_Print> PrintJob;
float PixelsPerPoint = 0;
float PixelsPerMM = 0;

void NewJob()
{
    // The old job ends first: its destruction erases JobPages.
    PrintJob.reset();
    PrintJob = std::make_unique<clsLumo_Print>();
}

} // namespace print_engine
