#include "print_engine/modLumo_Print.h"

namespace print_engine {

std::unique_ptr<clsLumo_Print> PrintJob;
std::vector<PageCollection> JobPages;
float PixelsPerPoint = 0;
float PixelsPerMM = 0;

void NewJob()
{
    // The old job ends first: its destruction erases JobPages.
    PrintJob.reset();
    PrintJob = std::make_unique<clsLumo_Print>();
}

} // namespace print_engine
