/*
 * Reads a whole file from a path into a caller's string, but only if it is a regular file within a
 * byte cap. It opens without blocking, checks type and size on the opened descriptor, and then
 * reads in a loop that can grow past the stat size up to the cap. Each failure clears the bytes
 * and is classified with the system's reason.
 */
#include "platform/os/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the descriptor on every path.
struct Descriptor {
    // -1 marks a failed open, so nothing is closed for it.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileReadResult readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes)
{
    bytes.clear();
    FileReadResult result;
    // Clears bytes so a caller never sees partial data, and returns a copy of result with the
    // failure recorded.
    const auto fail = [&](ReadFailure failure, std::string reason = {}) {
        bytes.clear();
        result.failure = failure;
        result.reason = std::move(reason);
        return result;
    };
    // Not blocking: opening a FIFO must not wait for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    // ENOTDIR means a path component is not a directory, so it counts as Missing like ENOENT; any
    // other errno is Unreadable.
    if (file.fd < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable,
                    std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        return fail(ReadFailure::Unreadable, std::strerror(errno));
    // Directories, FIFOs and devices are refused here, before any read, with an empty reason.
    if (!S_ISREG(info.st_mode))
        return fail(ReadFailure::NotAFile);
    result.size = static_cast<std::uint64_t>(info.st_size);
    if (result.size > maxBytes)
        return fail(ReadFailure::TooLarge);
    bytes.resize(static_cast<std::size_t>(result.size));
    std::size_t done = 0;
    for (;;) {
        // Traced with cap 1000 and a stat size of 100: after 100 bytes the buffer grows to
        // min(1000, 100+65536) = 1000 and reading goes on until read returns 0. If the buffer
        // already holds the cap, a one-byte probe tells a file that grew past it from one that
        // ends exactly there.
        if (done == bytes.size()) {
            // One byte more than expected: the file grew; read on up to the cap.
            if (bytes.size() >= maxBytes) {
                char extra;
                const ssize_t n = ::read(file.fd, &extra, 1);
                if (n > 0) {
                    result.size = bytes.size() + 1;
                    return fail(ReadFailure::TooLarge);
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return fail(ReadFailure::Unreadable, std::strerror(errno));
                break;
            }
            bytes.resize(std::min<std::uint64_t>(maxBytes, bytes.size() + 65536));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(ReadFailure::Unreadable, std::strerror(errno));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // The size returned is the count actually read, which can differ from the stat size if the
    // file changed while being read.
    bytes.resize(done);
    result.size = done;
    return result;
}

// The shift divides by 2^20 and truncates: 16<<20 gives "16 MiB", and a cap under 1 MiB prints as
// "0 MiB".
std::string capText(std::uint64_t maxBytes) { return std::to_string(maxBytes >> 20) + " MiB"; }

} // namespace platform
