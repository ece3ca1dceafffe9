#pragma once
// Reading a whole file that comes from outside: only a regular file, and
// only up to a size cap, so a huge or endless file (a FIFO, /dev/zero) is
// refused before its bytes are taken into memory.
#include <cstdint>
#include <string>

namespace platform {

enum class ReadFailure { None, Missing, NotAFile, TooLarge, Unreadable };

struct FileReadResult {
    ReadFailure failure = ReadFailure::None;
    // The file's size as found (for TooLarge: the size that was refused).
    std::uint64_t size = 0;
    // The system's reason for Missing and Unreadable.
    std::string reason;
    bool ok() const { return failure == ReadFailure::None; }
};

// Reads the file into bytes (replaced); on a failure bytes is empty. The cap
// is checked on the opened file, and a file that grows past it while being
// read is refused too.
FileReadResult readWholeFile(const std::string& path, std::uint64_t maxBytes, std::string& bytes);

// "<n> MiB" for a cap, as the readers' messages name it.
std::string capText(std::uint64_t maxBytes);

} // namespace platform
