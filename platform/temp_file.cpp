/*
 * Creates uniquely named temporary files and replaces files through a temporary written beside
 * them and then renamed over them, so readers see either the old or the whole new contents.
 * Failures are reported through an optional error string built from errno. TempFile owns one path
 * and unlinks it on destruction unless release hands it on.
 */
#include "platform/temp_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string tempFolder()
{
    const char* env = std::getenv("TMPDIR");
    std::error_code ec;
    if (env && *env && std::filesystem::is_directory(env, ec)) {
        std::string folder = env;
        // Trailing slashes are trimmed so joining with "/" gives no doubled separator, e.g.
        // "/var/tmp//" becomes "/var/tmp"; a lone "/" is kept.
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
    // mkstemps is given the suffix length, so it replaces only the six X before the extension,
    // e.g. prefix "p" and extension "emf" give "p" plus six characters plus ".emf".
    std::string name = tempFolder() + "/" + std::string(prefix) + "XXXXXX" + suffix;
    // mkstemps opens with O_CREAT | O_EXCL, retrying other names on a clash.
    int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        if (error)
            *error = "Cannot create a temporary file in " + tempFolder() + ": " + std::strerror(errno);
        return {};
    }
    ::close(fd);
    return name;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    return writeFileAtomically(path, {bytes}, true, error);
}

bool writeFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts, bool flushToDisk,
                         std::string* error)
{
    std::error_code ec;
    std::string target = path;
    // The link is resolved so the rename replaces the file it points to rather than the link
    // itself; if resolution fails, the link path is used.
    if (std::filesystem::is_symlink(path, ec)) {
        auto real = std::filesystem::canonical(path, ec);
        if (!ec)
            target = real.string();
    }
    std::string reason;
    // Keeps only the first reason, so a later errno from cleanup cannot hide the cause; it returns
    // false so it can end an ok chain.
    auto failed = [&] {
        if (reason.empty())
            reason = std::strerror(errno);
        return false;
    };
    // The temporary sits beside the target so the rename stays within one file system and replaces
    // the file in one step.
    std::string tmp = target + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        failed();
    } else {
        // mkstemp creates 0600: the saved file gets the mode an ordinary save
        // gives it, its old mode (and group, where the user may set it) when
        // it is replaced, else 0666 less the umask.
        struct stat old;
        bool ok = true;
        if (::stat(target.c_str(), &old) == 0) {
            ok = ::fchmod(fd, old.st_mode & 07777) == 0 || failed();
            if (ok && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
                ok = ::fchmod(fd, old.st_mode & 07777) == 0 || failed(); // chown may clear set-id bits
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ok = ::fchmod(fd, 0666 & ~mask) == 0 || failed();
        }
        for (std::string_view bytes : parts) {
            for (std::size_t done = 0; ok && done < bytes.size();) {
                ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (n > 0)
                    done += static_cast<std::size_t>(n);
                else if (!(n < 0 && errno == EINTR))
                    ok = failed();
            }
        }
        ok = ok && (!flushToDisk || ::fsync(fd) == 0 || failed());
        // close is evaluated before ok, so the descriptor is closed even after an earlier failure.
        ok = (::close(fd) == 0 || failed()) && ok;
        ok = ok && (::rename(tmp.c_str(), target.c_str()) == 0 || failed());
        if (ok)
            return true;
        ::unlink(tmp.c_str());
    }
    if (error)
        *error = reason;
    return false;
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
