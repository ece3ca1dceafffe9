#pragma once
// Counts the heap that operator new hands out in this program, so a test or
// a benchmark can bound the largest heap a reader holds. A program that
// links heap_counter.cpp has its global operator new replaced.
#include <atomic>
#include <cstdint>

namespace heap_counter {

inline std::atomic<std::int64_t> liveBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};

// The largest heap held while `work` ran, above what was held before it.
template <class Work>
std::int64_t PeakGrowth(Work&& work)
{
    const std::int64_t before = liveBytes;
    peakBytes = before;
    work();
    return peakBytes - before;
}

} // namespace heap_counter

