#pragma once
// Counts the heap that operator new hands out in this program, so a test or
// a benchmark can bound the largest heap a reader holds. Include it in one
// source file of a program only: it replaces the global operator new.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace heap_counter {

inline std::atomic<std::int64_t> liveBytes{0};
inline std::atomic<std::int64_t> peakBytes{0};

inline void Counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const std::int64_t now = liveBytes += std::int64_t(malloc_usable_size(p));
    for (std::int64_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
    }
}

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

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    heap_counter::Counted(p);
    return p;
}
void operator delete(void* p) noexcept
{
    if (p)
        heap_counter::liveBytes -= std::int64_t(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
