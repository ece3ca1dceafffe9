/*
 * Reads and edits INI-style profile files. The whole file is loaded (size-capped, decoded to
 * UTF-8) into a Document: the text plus each line's byte offsets and parsed kind, name and value.
 * Lookups scan those lines, matching section and key names case-insensitively and using the first
 * match. Writes splice the text at the recorded offsets, then save the whole file atomically in
 * its original encoding, switching to UTF-8 if that encoding would lose characters.
 * getKeptProfileString reuses parsed documents from a mutex-guarded map keyed by path while the
 * file's stat identity is unchanged; save drops that entry before writing.
 */
#include "platform/os/profile.h"

#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include <sys/stat.h>

namespace platform {

namespace {
// Has no '\n', since lines are split before trimming.
constexpr std::string_view kBlanks = " \t\r\v\f";
// Skipped only at the start of the text's first line (see parseLine).
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// An INI file of this size is no settings file; it is not read into memory.
constexpr std::uint64_t kMaxProfileBytes = std::uint64_t(16) << 20;

// An all-blank string gives empty; otherwise both ends are cut, e.g. "  a b \t" gives "a b".
std::string_view trim(std::string_view s)
{
    std::size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

// Offsets index Document::text. end stops before "\r\n" or "\n". next is where the following line
// starts, or text.size() for the last line.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::size_t start = 0; // first byte
    std::size_t end = 0;   // before the line end
    std::size_t next = 0;  // after the line end
    std::string name;      // section or key name, trimmed
    std::string value;     // key value, trimmed
};

// A profile file as text (UTF-8) with its lines.
struct Document {
    bool exists = false;
    TextEncoding encoding = TextEncoding::Utf8;
    std::string text;
    std::vector<Line> lines;
    // Kept as "\r\n" when the file is missing or has no '\n'; otherwise load takes it from the
    // first line end.
    std::string eol = "\r\n";
};

// Lines that are empty, start with ';', or have neither '[' nor '=' stay Other. A section name
// runs to the first ']'; with no ']', find gives npos and the name takes the rest of the line. A
// key splits at the first '=': "Name = x = y" gives name "Name" and value "x = y".
Line parseLine(std::string_view text, std::size_t start, std::size_t end)
{
    Line line;
    line.start = start;
    line.end = end;
    std::string_view s = trim(text.substr(start, end - start));
    if (start == 0 && s.substr(0, kBom.size()) == kBom)
        s = trim(s.substr(kBom.size()));
    if (s.empty() || s.front() == ';')
        return line;
    if (s.front() == '[') {
        line.kind = Line::Section;
        line.name = trim(s.substr(1, s.find(']') - 1));
    } else if (std::size_t eq = s.find('='); eq != std::string_view::npos) {
        line.kind = Line::Key;
        line.name = trim(s.substr(0, eq));
        line.value = trim(s.substr(eq + 1));
    }
    return line;
}

// Writes the reason only when error is given, and always returns false, so callers can write
// "return refuse(...)".
bool refuse(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

// What readWholeFile refused, worded for a write's reason.
std::string readRefusal(const FileReadResult& read)
{
    switch (read.failure) {
    case ReadFailure::NotAFile: return "the file is not a regular file";
    case ReadFailure::TooLarge: return "the file is larger than " + capText(kMaxProfileBytes) + ", the most that is read";
    default: return "the file cannot be read: " + read.reason;
    }
}

// nullopt (with the reason in error, when given) when the file exists but
// cannot be read.
std::optional<Document> load(const std::string& file, std::string* error = nullptr)
{
    Document doc;
    std::string bytes;
    // A missing file is no error: the empty Document, with exists false, makes reads give defaults
    // and makes writes create the file.
    const FileReadResult read = readWholeFile(file, kMaxProfileBytes, bytes);
    if (read.failure == ReadFailure::Missing)
        return doc;
    if (!read.ok()) {
        refuse(error, readRefusal(read));
        return std::nullopt;
    }
    doc.exists = true;
    // decodeText reports the encoding it found, so save can write the file back the same way.
    doc.text = decodeText(bytes, &doc.encoding);
    std::size_t lf = doc.text.find('\n');
    if (lf != std::string::npos)
        doc.eol = lf > 0 && doc.text[lf - 1] == '\r' ? "\r\n" : "\n";
    // A trailing '\n' adds no empty last line, because start then equals the size. Traced for
    // "a\r\nb": line one has start 0, end 1, next 3; line two has start 3, end 4, next 4.
    for (std::size_t start = 0; start < doc.text.size();) {
        std::size_t nl = doc.text.find('\n', start);
        std::size_t next = nl == std::string::npos ? doc.text.size() : nl + 1;
        std::size_t end = nl == std::string::npos ? doc.text.size() : nl;
        if (end > start && doc.text[end - 1] == '\r')
            --end;
        doc.lines.push_back(parseLine(doc.text, start, end));
        doc.lines.back().next = next;
        start = next;
    }
    return doc;
}

void forgetKept(const std::string& file);

bool save(const Document& doc, const std::string& file, std::string* error)
{
    bool lossless = true;
    std::string bytes = encodeText(doc.text, doc.encoding, &lossless);
    // A value that Windows-1252 cannot hold makes the file UTF-8: every
    // text in it stays as it was, where Windows-1252 would store '?'.
    if (!lossless && isValidUtf8(doc.text))
        bytes = encodeText(doc.text, TextEncoding::Utf8);
    // A file past the read limit would read as empty from then on.
    if (bytes.size() > kMaxProfileBytes)
        return refuse(error, "the file would be " + std::to_string(bytes.size()) + " bytes, larger than " +
                                 capText(kMaxProfileBytes) + ", the most that is read");
    // Drops the kept copy before writing, so the next kept read parses the file again rather than
    // trusting the stat check alone.
    forgetKept(file);
    return writeFileAtomically(file, bytes, error);
}

// Index of the first header of the section; lines.size() when missing.
std::size_t findSection(const Document& doc, std::string_view section)
{
    // Only the first matching header is found, so keys under a later header with the same name are
    // never looked up.
    for (std::size_t i = 0; i < doc.lines.size(); ++i)
        if (doc.lines[i].kind == Line::Section && equalsNoCase(doc.lines[i].name, section))
            return i;
    return doc.lines.size();
}

// Index of the next section header after the one at i.
std::size_t sectionEnd(const Document& doc, std::size_t i)
{
    // Gives lines.size() when the section is the file's last.
    for (++i; i < doc.lines.size(); ++i)
        if (doc.lines[i].kind == Line::Section)
            break;
    return i;
}

std::size_t findKey(const Document& doc, std::size_t section, std::string_view key)
{
    // Searches only between the header and the next header. Like findSection, it returns
    // lines.size() when nothing matches.
    std::size_t end = sectionEnd(doc, section);
    for (std::size_t i = section + 1; i < end; ++i)
        if (doc.lines[i].kind == Line::Key && equalsNoCase(doc.lines[i].name, key))
            return i;
    return doc.lines.size();
}

std::vector<std::string> uniqueNames(const Document& doc, std::size_t from, std::size_t to, Line::Kind kind)
{
    std::vector<std::string> names;
    for (std::size_t i = from; i < to; ++i) {
        const Line& line = doc.lines[i];
        if (line.kind != kind)
            continue;
        // Matches names case-insensitively and keeps the first spelling and file order.
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || equalsNoCase(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::string unquote(const std::string& v)
{
    // Strips one pair of quotes only when the same quote opens and closes the value; "'a\"" and a
    // lone quote stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::size_t charCount(std::string_view utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Byte length of the first `chars` characters.
std::size_t charPrefix(std::string_view utf8, std::size_t chars)
{
    std::size_t i = 0;
    for (; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && chars-- == 0)
            break;
    return i;
}

ProfileBuffer copyValue(std::string_view value, std::size_t size)
{
    ProfileBuffer out;
    // size counts characters including the closing NUL and must be at least 1; lookup returns
    // early on 0. E.g. "abcdefg" at size 5 gives "abcd\0" with count 4.
    std::size_t n = std::min(charCount(value), size - 1);
    out.text.assign(value.substr(0, charPrefix(value, n)));
    out.text += '\0';
    out.count = n;
    return out;
}

ProfileBuffer copyList(const std::vector<std::string>& names, std::size_t size)
{
    ProfileBuffer out;
    std::size_t chars = 0;
    for (const std::string& name : names) {
        out.text += name;
        out.text += '\0';
        chars += charCount(name) + 1;
    }
    // Traced for names "ab" and "c": at size 10, chars is 5 and 6 <= 10, so the result is
    // "ab\0c\0\0" with count 5. At size 5 it is cut to "ab\0" plus two NULs, with count 3. size
    // must be at least 2, which lookup ensures.
    if (chars + 1 <= size) {
        out.text += '\0';
        out.count = chars;
    } else {
        // Does not fit: cut to size - 2 characters and end with two NULs.
        out.text.resize(charPrefix(out.text, size - 2));
        out.text += std::string(2, '\0');
        out.count = size - 2;
    }
    return out;
}

bool breaksLines(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }
} // namespace

namespace {
ProfileBuffer lookup(const Document& doc, const char* section, const char* key, const char* defaultValue,
                     std::size_t size)
{
    // A null section lists section names, and a null key lists the keys of that section; a missing
    // section gives just "\0" with count 0. A found value is unquoted. The default is not
    // unquoted; only its trailing spaces are dropped, so an all-space default becomes empty.
    if (size == 0)
        return {};
    if (!section || !key) {
        if (size < 2)
            return {std::string(size, '\0'), 0};
        if (!section)
            return copyList(uniqueNames(doc, 0, doc.lines.size(), Line::Section), size);
        std::size_t s = findSection(doc, trim(section));
        if (s == doc.lines.size())
            return copyList({}, size);
        return copyList(uniqueNames(doc, s + 1, sectionEnd(doc, s), Line::Key), size);
    }
    std::size_t s = findSection(doc, trim(section));
    std::size_t k = s < doc.lines.size() ? findKey(doc, s, trim(key)) : doc.lines.size();
    if (k < doc.lines.size())
        return copyValue(unquote(doc.lines[k].value), size);
    std::string_view def = defaultValue ? defaultValue : "";
    return copyValue(def.substr(0, def.find_last_not_of(' ') + 1), size);
}

// Parsed files kept for getKeptProfileString, by path.
struct KeptFile {
    // The full stat taken when the document was stored. sameFile compares device, inode, size, and
    // mtime and ctime to the nanosecond.
    struct stat identity {};
    std::shared_ptr<const Document> doc;
};

std::mutex& keptMutex()
{
    // Function-local statics are set up on first use, so use from other statics' initialization
    // does not depend on file order.
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, KeptFile>& keptFiles()
{
    static std::map<std::string, KeptFile> files;
    return files;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void forgetKept(const std::string& file)
{
    const std::lock_guard guard(keptMutex());
    keptFiles().erase(file);
}
} // namespace

ProfileBuffer getPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      std::size_t size, const std::string& file)
{
    // Loads the file on every call. An unreadable file is treated like an empty one, so the
    // default comes back.
    if (size == 0)
        return {};
    std::optional<Document> doc = load(file);
    if (!doc)
        doc.emplace();
    return lookup(*doc, section, key, defaultValue, size);
}

std::uint64_t maxProfileBytes() { return kMaxProfileBytes; }

ProfileBuffer getKeptProfileString(const char* section, const char* key, const char* defaultValue,
                                   std::size_t size, const std::string& file)
{
    struct stat now {};
    // Size 0, a failed stat, or a non-regular file go to the uncached path, which handles each of
    // them.
    if (size == 0 || ::stat(file.c_str(), &now) != 0 || !S_ISREG(now.st_mode))
        return getPrivateProfileString(section, key, defaultValue, size, file);
    std::shared_ptr<const Document> doc;
    {
        // The lock covers only the map lookup and the store, not the load. Two threads may load
        // the same file; the later store wins.
        const std::lock_guard guard(keptMutex());
        auto it = keptFiles().find(file);
        if (it != keptFiles().end() && sameFile(it->second.identity, now))
            doc = it->second.doc;
    }
    if (!doc) {
        std::optional<Document> loaded = load(file);
        if (!loaded)
            return getPrivateProfileString(section, key, defaultValue, size, file);
        // shared_ptr to const lets a reader keep using a document after its map entry has been
        // replaced or erased.
        doc = std::make_shared<const Document>(std::move(*loaded));
        const std::lock_guard guard(keptMutex());
        // The identity stored is the stat from before the load. If the file changed in between,
        // the next call sees a mismatch and loads again.
        keptFiles()[file] = {now, doc};
    }
    return lookup(*doc, section, key, defaultValue, size);
}

bool writePrivateProfileString(const char* section, const char* key, const char* value, const std::string& file,
                               std::string* error)
{
    if (!section)
        return refuse(error, "no section is named");
    std::string_view sec = trim(section);
    if (sec.empty() || breaksLines(sec) || sec.find(']') != std::string_view::npos)
        return refuse(error, "the section name would break the file's lines");
    if (key && (breaksLines(key) || trim(key).empty() || std::string_view(key).find('=') != std::string_view::npos))
        return refuse(error, "the key name would break the file's lines");
    if (value && breaksLines(value))
        return refuse(error, "the value would break the file's lines");
    std::optional<Document> loaded = load(file, error);
    if (!loaded)
        return false;
    Document& doc = *loaded;
    std::string& text = doc.text;
    std::size_t s = findSection(doc, sec);
    bool found = s < doc.lines.size();

    // A null key deletes the section from its header to the next header, comments included. A null
    // value deletes every matching key line in the section, duplicates too. If the section is
    // missing, this returns true without writing.
    if (!key || !value) {
        if (!found)
            return true; // nothing to delete
        // Delete from the back so the offsets in front stay valid.
        std::size_t end = sectionEnd(doc, s);
        if (!key) {
            std::size_t to = end < doc.lines.size() ? doc.lines[end].start : text.size();
            text.erase(doc.lines[s].start, to - doc.lines[s].start);
        } else {
            // Walks from the back, because erasing a line moves only the text after it, and the
            // offsets of the earlier lines stay valid.
            for (std::size_t i = end; i-- > s + 1;)
                if (doc.lines[i].kind == Line::Key && equalsNoCase(doc.lines[i].name, trim(key)))
                    text.erase(doc.lines[i].start, doc.lines[i].next - doc.lines[i].start);
        }
        return save(doc, file, error);
    }

    // The key is trimmed, but the value is written exactly as given, neither trimmed nor quoted.
    std::string entry = std::string(trim(key)) + "=" + value;
    if (!found) {
        // Traced for "[a]\r\nx=1\r\n": it already ends with '\n', and the last line "x=1" is not
        // blank, so one more "\r\n" adds a blank line before "[b]\r\nk=v\r\n". An empty file gets
        // neither separator.
        if (!text.empty() && text.back() != '\n')
            text += doc.eol;
        if (!text.empty() && !doc.lines.empty() && !trim(text.substr(doc.lines.back().start)).empty())
            text += doc.eol;
        text += "[" + std::string(sec) + "]" + doc.eol + entry + doc.eol;
        return save(doc, file, error);
    }
    std::size_t k = findKey(doc, s, trim(key));
    if (k < doc.lines.size()) {
        const Line& line = doc.lines[k];
        // Replaces up to end, so the line ending stays. The file's spelling of the key is kept,
        // but its leading blanks are dropped.
        text.replace(line.start, line.end - line.start, line.name + "=" + value);
        return save(doc, file, error);
    }
    // A new key goes after the last key of the section, so blank lines and
    // comments that lead into the next section stay in front of it.
    std::size_t last = s;
    // last starts at the header, so a section with no keys gets the new key right after its
    // header.
    for (std::size_t i = s + 1; i < sectionEnd(doc, s); ++i)
        if (doc.lines[i].kind == Line::Key)
            last = i;
    std::size_t at = doc.lines[last].next;
    std::string insert = entry + doc.eol;
    // next equals end only on a last line with no line end after it; then the line end goes in
    // front of the entry.
    if (at == doc.lines[last].end) // the file ends without a line end
        insert = doc.eol + entry;
    text.insert(at, insert);
    return save(doc, file, error);
}

std::optional<std::string> readProfileValue(const std::string& file, const std::string& section,
                                            const std::string& key)
{
    // An unreadable file, a missing file, a missing section and a missing key all give nullopt.
    std::optional<Document> doc = load(file);
    if (!doc)
        return std::nullopt;
    std::size_t s = findSection(*doc, trim(section));
    if (s == doc->lines.size())
        return std::nullopt;
    std::size_t k = findKey(*doc, s, trim(key));
    if (k == doc->lines.size())
        return std::nullopt;
    return unquote(doc->lines[k].value);
}

std::vector<std::string> profileSectionNames(const std::string& file)
{
    std::optional<Document> doc = load(file);
    // An unreadable file gives an empty list, the same as a file with no sections.
    return doc ? uniqueNames(*doc, 0, doc->lines.size(), Line::Section) : std::vector<std::string>{};
}

std::vector<std::string> profileKeyNames(const std::string& file, const std::string& section)
{
    std::optional<Document> doc = load(file);
    if (!doc)
        return {};
    std::size_t s = findSection(*doc, trim(section));
    if (s == doc->lines.size())
        return {};
    return uniqueNames(*doc, s + 1, sectionEnd(*doc, s), Line::Key);
}

} // namespace platform
