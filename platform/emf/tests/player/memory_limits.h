#pragma once
// Lowering an address-space or data-segment limit of the process to a little
// above what it uses now, as the tests and emf-render-under-limit do. A
// sanitized process maps terabytes of shadow memory, so a limit is only
// ever set relative to what the process has. An outer limit (ulimit -v or
// -d) may leave less than that; the soft limit is then never raised past
// the hard one, and the caller is told what it could not set, so that a
// test skips instead of failing.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace memory_limits_test {

// emf-render-under-limit ends with this where the limits leave it too little
// room to set up the render it was asked for (the automake code of a skip).
constexpr int kCannotSetUp = 77;

inline const char* limitName(int resource)
{
    return resource == RLIMIT_AS ? "the address-space limit (RLIMIT_AS)" : "the data-segment limit (RLIMIT_DATA)";
}

inline std::string mib(long long bytes) { return std::to_string(bytes >> 20) + " MiB"; }

inline std::string limitText(rlim_t bytes) { return bytes == RLIM_INFINITY ? "unlimited" : mib((long long)bytes); }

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
// it had. Where the hard limit is below that, or the limit cannot be set,
// nothing is set and `why` says what could not be done.
inline std::optional<long long> limitToUsePlus(int resource, long long headroom, rlimit& before, std::string& why)
{
    const long long used = usedAgainst(resource);
    if (used < 0) {
        why = "cannot read what the process uses from /proc/self/statm";
        return std::nullopt;
    }
    if (getrlimit(resource, &before) != 0) {
        why = std::string("cannot read ") + limitName(resource) + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const long long wanted = used + headroom;
    const std::string setting = std::string("cannot set ") + limitName(resource) + " to " + mib(wanted) + ", " +
                                mib(headroom) + " above the " + mib(used) + " the process uses";
    if (before.rlim_max != RLIM_INFINITY && rlim_t(wanted) > before.rlim_max) {
        why = setting + ": its hard limit is " + limitText(before.rlim_max);
        return std::nullopt;
    }
    rlimit lowered = before;
    lowered.rlim_cur = rlim_t(wanted);
    if (setrlimit(resource, &lowered) != 0) {
        why = setting + " (hard limit " + limitText(before.rlim_max) + "): " + std::strerror(errno);
        return std::nullopt;
    }
    return wanted;
}

// Empty where the soft limit of `resource` leaves at least `headroom` bytes
// above what the process uses against it now; else what it leaves.
inline std::string shortOfRoom(int resource, long long headroom)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return std::string("cannot read ") + limitName(resource) + ": " + std::strerror(errno);
    if (limit.rlim_cur == RLIM_INFINITY)
        return {};
    const long long used = usedAgainst(resource);
    if (used < 0)
        return "cannot read what the process uses from /proc/self/statm";
    if (limit.rlim_cur >= rlim_t(used + headroom))
        return {};
    return std::string(limitName(resource)) + " of " + limitText(limit.rlim_cur) + " (hard " +
           limitText(limit.rlim_max) + ") leaves less than " + mib(headroom) + " above the " + mib(used) +
           " the process uses";
}

} // namespace memory_limits_test
