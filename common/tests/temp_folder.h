/*
 * mkdtemp swaps the XXXXXX for a unique suffix and creates the folder. path(), file(), write() and
 * read() then work on names relative to it. Copying is deleted so that two objects never remove
 * the same tree.
 */
#pragma once
// A fresh folder below the system's temporary folder, removed with its
// content when the test ends.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelva_common_XXXXXX").string();
        // mkdtemp edits the pattern in place, which is why its writable buffer is passed. On
        // failure the path stays empty.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    void write(const std::string& name, const std::string& content) const
    {
        // Parent folders are created first, so nested names such as "Sub/Deep/d.txt" can be
        // written directly.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << content;
    }

    std::string read(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream content;
        // When the file is missing, nothing is copied and read() returns an empty string.
        content << in.rdbuf();
        return content.str();
    }

private:
    std::string m_path;
};
