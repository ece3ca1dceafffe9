#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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
// link is followed. A folder that refuses the temporary file while the file
// itself is writable gets the file rewritten in place (truncated, written,
// flushed). Returns false with the reason in error (when given); a new file
// that cannot be made says "the file cannot be created: <reason>".
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The same for a file of several parts written one after the other. Without
// flushToDisk the rename does not wait for the disk: for files of passing
// use (pages handed to the preview), which a crash may lose but never half.
bool writeFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts, bool flushToDisk,
                         std::string* error = nullptr);

// What kept a save from being made, for callers that word the reason in
// their own language.
enum class SaveRefusal {
    None,
    NotRegularFile,       // a folder, a FIFO or a device is in the file's place
    ReadOnlyFile,         // the file is write-protected
    FolderTakesNoNewFile, // the folder refuses the temporary file (only when in place is not allowed)
    CannotCreate,         // a new file cannot be made in the folder
    Other,                // anything else: the system's reason
};

// As writeFileAtomically, but never in place: where the folder refuses the
// temporary file, the save is refused (FolderTakesNoNewFile) and the file
// keeps its contents, so no moment of a save, a killed one included, leaves
// it cut short or empty. `refusal` tells why a save failed (None on success).
// What earlier saves of the file left when they were killed goes first.
bool writeFileWhole(const std::string& path, std::string_view bytes, SaveRefusal& refusal,
                    std::string* error = nullptr);

// A file written in the place of another, for writers that need a file
// descriptor of their own (a PDF writer): open() checks the target and makes
// the temporary file "<target>.tmp-XXXXXX" beside it, commit() flushes it and
// renames it over the target, and a replacement neither committed nor
// released is removed, so a failed write leaves an earlier file as it was.
// The replacement holds an flock on its temporary from its creation until it
// is renamed or removed: a temporary whose lock is free was left by a save
// that was killed. open() first removes such temporaries of its target, as
// removeStaleTemporariesIn finds them; without allowInPlace (a document's
// save) it looks at the folder afresh each time.
// The target must be a regular file or missing (a FIFO or device would block
// or swallow the data); a symbolic link is followed. Where the folder refuses
// the temporary file but the target is writable, the target itself is opened
// and truncated (inPlace()): nothing keeps its old contents then.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { discard(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False with the reason in error; nothing is left behind then. Without
    // allowInPlace a folder that refuses the temporary file refuses the save.
    bool open(const std::string& path, std::string* error = nullptr, bool allowInPlace = true);
    // Why the last open failed.
    SaveRefusal refusal() const { return m_refusal; }
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    bool inPlace() const { return m_inPlace; }
    // The file that is replaced (a symbolic link resolved).
    const std::string& target() const { return m_target; }
    // The whole buffer or false with the reason.
    bool write(std::string_view bytes, std::string* error = nullptr);
    // Flushes (always in place; else with flushToDisk), closes and puts the
    // file in its place. False with the reason; the replacement is then
    // discarded.
    bool commit(bool flushToDisk, std::string* error = nullptr);
    // Closes and removes the temporary file; in place, the half-written target
    // stays unless removeInPlace.
    void discard(bool removeInPlace = false);

private:
    int m_fd = -1;
    bool m_inPlace = false;
    SaveRefusal m_refusal = SaveRefusal::None;
    std::string m_target;
    std::string m_temp;
};

// Removes what killed saves left in these folders: "<file>.tmp-XXXXXX" (six
// letters or digits, as mkostemp makes them) of files whose extension is one
// of `extensions` (".ovx"; letter case aside), when it is a regular file of
// this user whose lock no running save holds. Nothing else goes: other
// names, folders, links, other users' files. Each folder is listed once per
// run, here or at the first save into it, which removes the temporaries of
// the file it saves; a temporary held at the listing is tried again at its
// file's next save. The program calls this at start-up for the folders of
// the files it knows.
void removeStaleTemporariesIn(const std::vector<std::string>& folders, const std::vector<std::string>& extensions);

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
