#include "platform/os/temp_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string tempFolder()
{
    const char* env = std::getenv("TMPDIR");
    std::error_code ec;
    if (env && *env && std::filesystem::is_directory(env, ec)) {
        std::string folder = env;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return "/tmp";
}

std::string createTempFile(std::string_view prefix, std::string_view extension, std::string* error)
{
    std::string suffix(extension);
    if (!suffix.empty() && suffix.front() != '.')
        suffix.insert(suffix.begin(), '.');
    std::string name = tempFolder() + "/" + std::string(prefix) + "XXXXXX" + suffix;
    // mkostemps opens with O_CREAT | O_EXCL, retrying other names on a clash;
    // a program started meanwhile must not inherit the descriptor.
    int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = "Cannot create a temporary file in " + tempFolder() + ": " + std::strerror(errno);
        return {};
    }
    ::close(fd);
    return name;
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandom = 6; // the XXXXXX of mkostemp

// The file a temporary "<file>.tmp-XXXXXX" belongs to; empty for other names.
// mkostemp fills the six places with letters and digits only.
std::string temporaryOwner(const std::string& name)
{
    if (name.size() <= kTempMark.size() + kTempRandom)
        return {};
    const std::size_t mark = name.size() - kTempRandom - kTempMark.size();
    if (name.compare(mark, kTempMark.size(), kTempMark) != 0)
        return {};
    for (std::size_t i = name.size() - kTempRandom; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return {};
    return name.substr(0, mark);
}

// A regular file of this user, not a link: the only kind a save leaves.
bool isOurFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid(); }

enum class Leftover { Removed, Kept };

// Removes the temporary when no running save holds it: every save keeps an
// flock on its temporary until it is renamed or removed, and a killed save's
// lock went with its process. Whatever is not a regular file of this user
// stays, as does a temporary whose lock cannot be taken for any reason.
Leftover removeIfAbandoned(const fs::path& temp)
{
    struct stat before {};
    if (::lstat(temp.c_str(), &before) != 0)
        return errno == ENOENT ? Leftover::Removed : Leftover::Kept;
    if (!isOurFile(before))
        return Leftover::Kept;
    // O_NONBLOCK: a FIFO put in its place meanwhile must not block the open.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(temp.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES)
        fd = ::open(temp.c_str(), O_WRONLY | kFlags); // a save of a write-only file
    if (fd < 0)
        return errno == ENOENT ? Leftover::Removed : Leftover::Kept;
    struct stat opened {};
    bool abandoned = ::fstat(fd, &opened) == 0 && isOurFile(opened) && opened.st_dev == before.st_dev &&
                     opened.st_ino == before.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Still the file that was locked under that name.
    struct stat now {};
    abandoned = abandoned && ::lstat(temp.c_str(), &now) == 0 && now.st_dev == opened.st_dev &&
                now.st_ino == opened.st_ino && ::unlink(temp.c_str()) == 0;
    ::close(fd);
    return abandoned ? Leftover::Removed : Leftover::Kept;
}

// Killed saves' temporaries, found when a folder is first listed in this run
// and removed with their file's next save: listing the folder at every save
// would make writing n files into one folder quadratic. A temporary that a
// running save held at the listing stays a candidate for a later save. A
// document save lists its folder afresh, so that it also finds what a save
// killed in another process left after the first listing.
class StaleTemporaries {
public:
    void removeFor(const fs::path& file, bool listAfresh)
    {
        const std::string name = file.filename().string();
        removeIn(file.parent_path(), [&](const std::string& owner) { return owner == name; }, listAfresh);
    }

    // The temporaries in the folder whose owning file's name passes `mine`.
    template <class Mine>
    void removeIn(const fs::path& where, Mine mine, bool listAfresh = false)
    {
        std::error_code ec;
        fs::path folder = fs::absolute(where.empty() ? fs::path(".") : where, ec).lexically_normal();
        if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
            folder = folder.parent_path(); // "/a/b/" and "/a/b" are one folder
        std::vector<fs::path> candidates;
        {
            std::lock_guard lock(m_mutex);
            auto listed = m_folders.find(folder.string());
            if (listed == m_folders.end())
                listed = m_folders.emplace(folder.string(), list(folder)).first;
            else if (listAfresh)
                listed->second = list(folder);
            for (auto& [owner, temps] : listed->second)
                if (mine(owner))
                    candidates.insert(candidates.end(), temps.begin(), temps.end());
        }
        std::vector<fs::path> removed;
        for (const fs::path& temp : candidates)
            if (removeIfAbandoned(temp) == Leftover::Removed)
                removed.push_back(temp);
        std::lock_guard lock(m_mutex);
        ByOwner& owners = m_folders[folder.string()];
        for (const fs::path& temp : removed) {
            auto owner = owners.find(temporaryOwner(temp.filename().string()));
            if (owner == owners.end())
                continue;
            std::erase(owner->second, temp);
            if (owner->second.empty())
                owners.erase(owner);
        }
    }

private:
    using ByOwner = std::map<std::string, std::vector<fs::path>>;
    static ByOwner list(const fs::path& folder)
    {
        ByOwner found;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string owner = temporaryOwner(it->path().filename().string());
            struct stat st {};
            if (!owner.empty() && ::lstat(it->path().c_str(), &st) == 0 && isOurFile(st))
                found[owner].push_back(it->path());
        }
        return found;
    }

    std::mutex m_mutex;
    std::map<std::string, ByOwner> m_folders;
};

StaleTemporaries& staleTemporaries()
{
    static StaleTemporaries cache;
    return cache;
}

// Creates the temporary "<target>.tmp-XXXXXX" and takes its lock. A cleaner
// that locked the new file before this save did removes it: the save then
// takes another name. -1 with errno set when no file can be made.
int createLockedTemporary(const std::string& target, std::string& temp)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + std::string(kTempMark) + std::string(kTempRandom, 'X');
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // A file system without locks: no cleaner can take one there either.
            if (errno != EWOULDBLOCK)
                return fd;
        } else if (struct stat st {}; ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void syncFolderOf(const std::string& target)
{
    const fs::path folder = fs::path(target).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The process's umask, read without changing it (umask() can only set it,
// and setting it for a moment races with files other threads create).
std::optional<mode_t> currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8) & 0777);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

bool setReason(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

} // namespace

void removeStaleTemporariesIn(const std::vector<std::string>& folders, const std::vector<std::string>& extensions)
{
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::vector<std::string> wanted;
    for (const std::string& extension : extensions)
        wanted.push_back(lower(extension.empty() || extension.front() == '.' ? extension : "." + extension));
    const auto mine = [&](const std::string& owner) {
        const std::string name = lower(owner);
        for (const std::string& extension : wanted)
            if (!extension.empty() && name.size() > extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
                return true;
        return false;
    };
    for (const std::string& folder : folders)
        if (!folder.empty())
            staleTemporaries().removeIn(folder, mine);
}

bool FileReplacement::open(const std::string& path, std::string* error, bool allowInPlace)
{
    discard();
    const auto refuse = [&](SaveRefusal why, std::string reason) {
        m_refusal = why;
        return setReason(error, std::move(reason));
    };
    m_refusal = SaveRefusal::None;
    std::error_code ec;
    std::string target = path;
    if (fs::is_symlink(path, ec)) {
        const fs::path real = fs::canonical(path, ec);
        if (!ec)
            target = real.string();
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return refuse(SaveRefusal::NotRegularFile, "not a regular file");
    // The rename needs only the folder's permission; a file its owner made
    // read-only is refused, as an editor refuses it.
    if (exists && ((old.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES)))
        return refuse(SaveRefusal::ReadOnlyFile, "the file is read-only");
    // A save that is never made in place is a document's: its folder is looked at afresh.
    staleTemporaries().removeFor(target, !allowInPlace);

    std::string temp;
    int fd = createLockedTemporary(target, temp);
    if (fd < 0) {
        const int refused = errno;
        if (!exists)
            return refuse(SaveRefusal::CannotCreate, std::string("the file cannot be created: ") + std::strerror(refused));
        if (refused != EACCES && refused != EPERM)
            return refuse(SaveRefusal::Other, std::strerror(refused));
        if (!allowInPlace)
            return refuse(SaveRefusal::FolderTakesNoNewFile, "the folder takes no new file");
        // The folder takes no new file, but the file takes new contents: write
        // it in place. O_NONBLOCK keeps a FIFO put there meanwhile from blocking.
        fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        struct stat now {};
        if (fd >= 0 && (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode))) {
            ::close(fd);
            return refuse(SaveRefusal::NotRegularFile, "not a regular file");
        }
        if (fd < 0)
            return refuse(SaveRefusal::Other, std::strerror(errno));
        m_fd = fd;
        m_inPlace = true;
        m_target = target;
        return true;
    }
    m_fd = fd;
    m_target = target;
    m_temp = temp;
    // mkostemp creates 0600: the saved file gets the mode an ordinary save
    // gives it, its old mode (and group, where the user may set it) when it
    // is replaced, else 0666 less the umask.
    bool ok = true;
    if (exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        if (ok && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
            ok = ::fchmod(fd, old.st_mode & 07777) == 0; // chown may clear set-id bits
    } else if (const std::optional<mode_t> mask = currentUmask()) {
        ok = ::fchmod(fd, 0666 & ~*mask) == 0;
    }
    if (!ok) {
        const std::string reason = std::strerror(errno);
        discard();
        m_refusal = SaveRefusal::Other;
        return setReason(error, reason);
    }
    return true;
}

bool FileReplacement::write(std::string_view bytes, std::string* error)
{
    if (m_fd < 0)
        return setReason(error, "no file is open");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (!(n < 0 && errno == EINTR))
            return setReason(error, n == 0 ? std::string("nothing was written") : std::string(std::strerror(errno)));
    }
    return true;
}

bool FileReplacement::commit(bool flushToDisk, std::string* error)
{
    if (m_fd < 0)
        return setReason(error, "no file is open");
    std::string reason;
    auto failed = [&] {
        if (reason.empty())
            reason = std::strerror(errno);
        return false;
    };
    // In place there is no old file to fall back on: it always reaches the disk.
    bool ok = !(flushToDisk || m_inPlace) || ::fsync(m_fd) == 0 || failed();
    // A second descriptor keeps the temporary's lock past the close, so no
    // cleaner takes the file before the rename gives it its name.
    const int lock = m_inPlace ? -1 : ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    ok = (::close(m_fd) == 0 || failed()) && ok;
    m_fd = -1;
    if (ok && !m_inPlace) {
        ok = ::rename(m_temp.c_str(), m_target.c_str()) == 0 || failed();
        // The rename itself reaches the disk only with the folder.
        if (ok && flushToDisk)
            syncFolderOf(m_target);
    }
    if (!ok)
        discard();
    if (lock >= 0)
        ::close(lock);
    if (!ok)
        return setReason(error, reason);
    m_temp.clear();
    m_target.clear();
    m_inPlace = false;
    return true;
}

void FileReplacement::discard(bool removeInPlace)
{
    // Removed before the close lets its lock go.
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    else if (m_inPlace && removeInPlace && !m_target.empty())
        ::unlink(m_target.c_str());
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    m_target.clear();
    m_inPlace = false;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    return writeFileAtomically(path, {bytes}, true, error);
}

bool writeFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts, bool flushToDisk,
                         std::string* error)
{
    FileReplacement file;
    if (!file.open(path, error))
        return false;
    for (std::string_view bytes : parts)
        if (!file.write(bytes, error))
            return false; // the replacement goes with `file`
    return file.commit(flushToDisk, error);
}

bool writeFileWhole(const std::string& path, std::string_view bytes, SaveRefusal& refusal, std::string* error)
{
    FileReplacement file;
    refusal = SaveRefusal::None;
    if (!file.open(path, error, false)) {
        refusal = file.refusal();
        return false;
    }
    if (!file.write(bytes, error) || !file.commit(true, error)) {
        refusal = SaveRefusal::Other;
        return false;
    }
    return true;
}

TempFile::~TempFile()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

std::string TempFile::release()
{
    std::string path = std::move(m_path);
    m_path.clear();
    return path;
}

} // namespace platform
