// The replaced operator new and delete, in a file of their own so that no
// caller inlines them and pairs them with the library's.
#include "heap_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

void* Counted(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::int64_t now = heap_counter::liveBytes += std::int64_t(malloc_usable_size(p));
    for (std::int64_t peak = heap_counter::peakBytes; now > peak && !heap_counter::peakBytes.compare_exchange_weak(peak, now);) {
    }
    return p;
}

} // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept
{
    if (p)
        heap_counter::liveBytes -= std::int64_t(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
