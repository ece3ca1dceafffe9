/*
 * File helpers over std::filesystem and POSIX calls: version numbers read from a binary's fixed
 * version record, modification times formatted in the user's LC_TIME locale, and copy, delete,
 * move and search. Delete and Find test names with LikeMatch, the wildcard matcher written out in
 * likeAt. Execute hands files to an opener stored once by SetDesktopOpener, and append adds CP1252
 * lines ending in CR LF.
 */
#include "common/clsFileQZ.h"

#include "common/app_context.h"
#include "common/locations.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Empty until SetDesktopOpener stores one; shared by every clsFileQZ call.
clsFileQZ::Opener& opener()
{
    static clsFileQZ::Opener value;
    return value;
}

// Reads four bytes as a little-endian unsigned 32-bit value.
uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Lowers letters byte by byte with std::tolower.
std::string toLower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Length of a UTF-8 sequence from its lead byte; any byte below 0xC0, a stray continuation byte
// included, counts as 1.
size_t utf8Len(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Matches the pattern from pi against the text from ti. "*" matches any run and "?" one UTF-8
// character. "#" matches one ASCII digit, and "[...]" one byte from a list with ranges, negated by
// a leading "!". Any other character matches itself, case counted.
bool likeAt(const std::string& t, size_t ti, const std::string& p, size_t pi)
{
    while (pi < p.size()) {
        const char c = p[pi];
        if (c == '*') {
            // A run of stars acts as one, and a trailing one matches the rest.
            while (pi < p.size() && p[pi] == '*')
                ++pi;
            if (pi == p.size())
                return true;
            // Tries every character boundary, the end included, so "*" can also match nothing.
            for (size_t k = ti; k <= t.size(); k += (k < t.size() ? utf8Len(static_cast<unsigned char>(t[k])) : 1))
                if (likeAt(t, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        const size_t len = utf8Len(static_cast<unsigned char>(t[ti]));
        if (c == '?') {
            ti += len;
            ++pi;
        } else if (c == '#') {
            if (!std::isdigit(static_cast<unsigned char>(t[ti])))
                return false;
            ++ti;
            ++pi;
        } else if (c == '[') {
            const size_t close = p.find(']', pi + 1);
            if (close == std::string::npos)
                return false; // an unclosed list matches nothing
            std::string list = p.substr(pi + 1, close - pi - 1);
            const bool negate = !list.empty() && list[0] == '!';
            if (negate)
                list.erase(0, 1);
            const unsigned char ch = static_cast<unsigned char>(t[ti]);
            bool in = false;
            for (size_t k = 0; k < list.size(); ++k) {
                // "a-z" is a range only with a character after the dash; in "[a-]" the dash is
                // literal.
                if (k + 2 < list.size() && list[k + 1] == '-') {
                    in = in || (ch >= static_cast<unsigned char>(list[k]) && ch <= static_cast<unsigned char>(list[k + 2]));
                    k += 2;
                } else {
                    in = in || ch == static_cast<unsigned char>(list[k]);
                }
            }
            if (in == negate)
                return false;
            // A list always consumes exactly one byte.
            ti += 1;
            pi = close + 1;
        } else {
            if (t[ti] != c)
                return false;
            ++ti;
            ++pi;
        }
    }
    // The whole text must be used up: "ab" against the pattern "a" fails.
    return ti == t.size();
}

std::string formatTime(std::time_t when, const char* format)
{
    std::tm tm{};
    localtime_r(&when, &tm);
    // Falls back to the C locale when the user's cannot be created.
    locale_t loc = newlocale(LC_TIME_MASK, UserLocaleName("LC_TIME").c_str(), static_cast<locale_t>(nullptr));
    if (!loc)
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    char buf[128];
    // strftime_l returns 0 when the result would not fit in 128 bytes, which gives an empty
    // string.
    const size_t n = strftime_l(buf, sizeof buf, format, &tm, loc);
    freelocale(loc);
    return std::string(buf, n);
}

} // namespace

bool LikeMatch(const std::string& text, const std::string& pattern) { return likeAt(text, 0, pattern, 0); }

std::string clsFileQZ::Version(const std::string& file, bool product)
{
    // The fixed version record: signature 0xFEEF04BD, structure version,
    // file version (two words), product version (two words), ...; 52 bytes.
    constexpr size_t kMaxScan = 64u << 20;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::string bytes;
    // At most 64 MiB are read; a record beyond that is not found.
    bytes.resize(kMaxScan);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    const std::string signature("\xBD\x04\xEF\xFE", 4);
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
        // A signature too near the end for the 52-byte record ends the search with "".
        if (at + 52 > bytes.size())
            break;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const uint32_t high = le32(p + (product ? 16 : 8));
        const uint32_t low = le32(p + (product ? 20 : 12));
        return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
               std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
    }
    return {};
}

std::string clsFileQZ::GetDateTime(const std::string& file, bool timeOnly)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    // "%X" gives the time and "%x" the date; the result is "" when the file cannot be stat'ed.
    return formatTime(info.st_mtime, timeOnly ? "%X" : "%x");
}

bool clsFileQZ::Copy(const std::string& source, const std::string& target)
{
    std::error_code ec;
    // An existing target is overwritten.
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool clsFileQZ::Delete(const std::string& fileOrPattern)
{
    const fs::path path(fileOrPattern);
    const std::string name = path.filename().string();
    std::error_code ec;
    // Without "*" or "?" in the name, only that path is removed, and only if it is itself a
    // regular file; a symbolic link is not removed.
    if (name.find_first_of("*?") == std::string::npos)
        return fs::is_regular_file(fs::symlink_status(path, ec)) && fs::remove(path, ec) && !ec;
    // Wildcards count only in the name; the folder part is taken literally, and "." is used when
    // there is none.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    bool any = false;
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code e2;
        if (!entry.is_regular_file(e2) || !LikeMatch(entry.path().filename().string(), name))
            continue;
        any = true;
        // ok stays false once any removal has failed, but the remaining matches are still tried.
        ok = fs::remove(entry.path(), e2) && ok && !e2;
    }
    // Succeeds only when something matched, every removal worked and the folder could be read.
    return any && ok && !ec;
}

bool clsFileQZ::Exists(const std::string& file)
{
    // A regular file that can be read; a FIFO or device is none (and opening
    // one to find out would wait on it).
    std::error_code ec;
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), R_OK) == 0;
}

int64_t clsFileQZ::Size(const std::string& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // A missing or unreadable file gives 0, like an empty one.
    return ec ? 0 : static_cast<int64_t>(size);
}

bool clsFileQZ::Move(const std::string& source, const std::string& target)
{
    std::error_code ec;
    // Never replaces anything: an existing target, even a dangling link, or a missing source
    // returns false.
    if (fs::exists(fs::symlink_status(target, ec)) || !fs::exists(fs::symlink_status(source, ec)))
        return false;
    fs::rename(source, target, ec);
    return !ec;
}

bool clsFileQZ::Rename(const std::string& oldName, const std::string& newName) { return Move(oldName, newName); }

void clsFileQZ::Find(const std::string& folder, const std::string& pattern, bool recursive,
                     std::vector<std::string>& found)
{
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        entries.push_back(entry);
    // Sorted by name so the results come in a fixed order.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    std::vector<std::string> subfolders;
    // Folders are kept for the recursion and never reported themselves. Only the file name is
    // lowered before matching, so an upper-case letter outside the wildcards in the pattern never
    // matches.
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code e2;
        // Symbolic links to folders are not followed, so no walk can loop.
        if (fs::is_directory(entry.symlink_status(e2)))
            subfolders.push_back(name);
        else if (LikeMatch(toLower(name), pattern))
            found.push_back(locations::JoinPath(folder, name));
    }
    if (!recursive)
        return;
    // Files of this folder come before those of its subfolders; the trailing "/" is passed on in
    // the folder path.
    for (const std::string& sub : subfolders)
        Find(locations::JoinPath(folder, sub) + "/", pattern, recursive, found);
}

bool clsFileQZ::Execute(intptr_t, const std::string& file, const std::string&)
{
    // Returns false without an opener or with an empty name; otherwise returns the opener's
    // result.
    return opener() && !file.empty() && opener()(file);
}

// Always false.
bool clsFileQZ::ExecuteAndWait(intptr_t, const std::string&, const std::string&) { return false; }

bool clsFileQZ::append(const std::string& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (!out)
        return false;
    // The text is converted to CP1252 and ended with CR LF; the file is created if missing.
    out << platform::utf8ToCp1252(text) << "\r\n";
    out.close();
    // close() flushes the stream, so a failed write shows in fail().
    return !out.fail();
}

// Replaces any earlier opener.
void clsFileQZ::SetDesktopOpener(Opener open) { opener() = std::move(open); }
