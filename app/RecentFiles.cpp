/*
 * Keeps the recent-file menu as eight captions and eight visibility flags. Each entry's file name
 * is stored only inside its caption, so FileName parses it back out, and Add moves entries by
 * reading and rewriting captions. Every public change ends by calling Changed.
 */
#include "app/RecentFiles.h"

#include "platform/os/text_encoding.h"

#include <algorithm>
#include <filesystem>

namespace app {

namespace {
bool inRange(int n) { return n >= 1 && n <= RecentFiles::Count; }
// A static empty string lets Caption return a reference for numbers outside 1..Count.
const std::string kNone;
} // namespace

RecentFiles::RecentFiles()
{
    for (int n = 1; n <= Count; ++n)
        m_captions[n - 1] = "&" + std::to_string(n);
}

const std::string& RecentFiles::Caption(int n) const { return inRange(n) ? m_captions[n - 1] : kNone; }

bool RecentFiles::Visible(int n) const { return inRange(n) && m_visible[n - 1]; }

std::string RecentFiles::FileName(int n) const
{
    const std::string& caption = Caption(n);
    // Filled captions start with "&n " (three characters, since n is a single digit). The design
    // caption "&1" has only two, so it gives "".
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

std::vector<std::string> RecentFiles::Folders() const
{
    std::vector<std::string> folders;
    for (int n = 1; n <= Count; ++n) {
        if (!Visible(n))
            continue;
        const std::string folder = std::filesystem::path(FileName(n)).parent_path().string();
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

void RecentFiles::setFile(int n, const std::string& fileName)
{
    m_captions[n - 1] = "&" + std::to_string(n) + " " + fileName;
    // An entry without a name would be an empty, clickable menu item.
    m_visible[n - 1] = !fileName.empty();
}

void RecentFiles::SetItem(int n, const std::string& fileName)
{
    if (!inRange(n) || fileName.empty())
        return;
    setFile(n, fileName);
    m_barVisible = true;
    changed();
}

void RecentFiles::Add(const std::string& fileName)
{
    if (fileName.empty())
        return;
    int top = Count; // the slot whose entry is replaced; the last one when the file is new
    for (int n = 1; n <= Count; ++n) {
        if (platform::equalsNoCase(FileName(n), fileName)) {
            top = n;
            break;
        }
    }
    // Shifts from the replaced slot upward, copying each name one place down before slot 1 is
    // overwritten. For example, a match in slot 3 moves entries 1 and 2 to slots 2 and 3 and
    // leaves slots 4 to 8 untouched.
    for (int n = top; n >= 2; --n)
        setFile(n, FileName(n - 1));
    setFile(1, fileName);
    m_barVisible = true;
    changed();
}

void RecentFiles::changed()
{
    if (Changed)
        Changed();
}

} // namespace app
