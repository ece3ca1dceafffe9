#include "platform/temp_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
