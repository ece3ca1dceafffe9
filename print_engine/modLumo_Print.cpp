#include "print_engine/modLumo_Print.h"

namespace print_engine {

std::unique_ptr<clsLumo_Print> PrintJob;

const std::vector<PageCollection>& JobPages()
{
    static const std::vector<PageCollection> none;
    return PrintJob ? PrintJob->Pages() : none;
}

void NewJob()
{
    // The old job ends first, with its pages.
    PrintJob.reset();
    PrintJob = std::make_unique<clsLumo_Print>();
}

} // namespace print_engine
