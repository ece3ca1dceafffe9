#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The temporary folder: $TMPDIR when it names a folder, else /tmp; no
// trailing separator.
std::string tempFolder();

// Creates a new empty file "<prefix><random><extension>" in the temporary
// folder and returns its full path; the caller owns and deletes it. The name
// is reserved by creating the file exclusively, so no two callers, threads or
// processes get the same one. An extension without a leading dot gets one.
// Returns the empty string on failure, with the reason in error (when given).
std::string createTempFile(std::string_view prefix, std::string_view extension = {},
                           std::string* error = nullptr);

// Replaces the file's contents in one step: writes a temporary file beside
// it, flushes it to disk and renames it over the file, so a failure leaves
// the old file as it was. An existing file keeps its permissions; a symbolic
// link is followed. Returns false with the reason in error (when given).
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The same for a file of several parts written one after the other. Without
// flushToDisk the rename does not wait for the disk: for files of passing
// use (pages handed to the preview), which a crash may lose but never half.
bool writeFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts, bool flushToDisk,
                         std::string* error = nullptr);

// Owner of a temporary file: deletes it when it goes out of scope, unless
// release() handed it on.
class TempFile {
public:
    explicit TempFile(std::string path) : m_path(std::move(path)) {}
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return m_path; }
    std::string release();

private:
    std::string m_path;
};

} // namespace platform
