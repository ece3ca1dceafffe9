/*
 * Implements the stopwatch. TickCount reads the monotonic clock as milliseconds cut to 32 bits,
 * and Start stores that value. Elapsed subtracts in unsigned arithmetic, so one wrap between the
 * two readings still gives the right difference. TimeIt shows Elapsed, written with the program's
 * decimal separator.
 */
#include "print_engine/clsLumo_TimeIt.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "platform/modal/modal.h"
#include "platform/os/version_info.h"

#include <ctime>

namespace print_engine {

uint32_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Wraps like a 32-bit millisecond tick count; the difference stays right.
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u
                                 + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

void clsLumo_TimeIt::Start() { m_start = TickCount(); }

// Unsigned subtraction absorbs a wrap. For example, a start of 4294967000 and a now of 704 give
// 1000 ms, or 1.0 s.
double clsLumo_TimeIt::Elapsed() const { return static_cast<uint32_t>(TickCount() - m_start) / 1000.0; }

void clsLumo_TimeIt::TimeIt() const
{
    // Only the first character of the separator is used; an empty one falls back to '.'.
    const std::string& separator = AppContext().DecimalSeparator;
    platform::messageBox(numtext::GeneralText(Elapsed(), separator.empty() ? '.' : separator.front()),
                         platform::vbOKOnly, platform::programVersion().name);
}

} // namespace print_engine
