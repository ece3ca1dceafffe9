#pragma once
// The folder a benchmark program writes its inputs and outputs into: made
// below the temporary folder on first use, named after the benchmark and the
// process, and removed with everything in it when the program ends, so runs
// leave nothing behind. Header-only, for benchmarks alone.
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

class WorkFolder {
public:
    explicit WorkFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~WorkFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace bench
