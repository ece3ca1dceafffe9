#pragma once
// Lowering an address-space or data-segment limit of the process to a little
// above what it uses now, as the tests and emf-render-under-limit do. A
// sanitized process maps terabytes of shadow memory, so a limit is only
// ever set relative to what the process has.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace memory_limits_test {

// What the process uses now against RLIMIT_AS (all it maps) or RLIMIT_DATA
// (its data and stack), in bytes, as /proc/self/statm counts it; -1 unread.
inline long long usedAgainst(int resource)
{
    long long pages[6] = {};
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const bool read = std::fscanf(statm, "%lld %lld %lld %lld %lld %lld", &pages[0], &pages[1], &pages[2],
                                  &pages[3], &pages[4], &pages[5]) == 6;
    std::fclose(statm);
    if (!read)
        return -1;
    return pages[resource == RLIMIT_AS ? 0 : 5] * sysconf(_SC_PAGESIZE);
}

// Sets the soft limit of `resource` to what the process uses against it now
// plus `headroom` bytes, and gives the limit set; `before` gets the limits
// it had. Nothing where it cannot.
inline std::optional<long long> limitToUsePlus(int resource, long long headroom, rlimit& before)
{
    const long long used = usedAgainst(resource);
    if (used < 0 || getrlimit(resource, &before) != 0)
        return std::nullopt;
    rlimit lowered = before;
    lowered.rlim_cur = rlim_t(used + headroom);
    if (setrlimit(resource, &lowered) != 0)
        return std::nullopt;
    return used + headroom;
}

} // namespace memory_limits_test
