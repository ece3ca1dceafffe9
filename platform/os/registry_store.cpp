/*
 * Keeps each registry root as a text file made of a header line, "[path]" key lines and
 * "name=type:data" value lines, and works on it as an in-memory Key tree. Both read and change go
 * through load, which reads the file again, parses it only when its bytes differ from the cached
 * copy, and moves a damaged file aside. change copies the tree, runs the caller's changer on the
 * copy and writes the result with store while holding an exclusive lock file. Inside a batch, Held
 * keeps the lock and the changed tree for each file until endBatch writes them. One mutex
 * serialises every public call on a store.
 */
#include "platform/os/registry_store.h"

#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {

namespace fs = std::filesystem;

namespace {
// The exact first line of every file; parseRegistryFile refuses a file whose first line, after a
// trailing CR is dropped, differs from it.
constexpr const char* kHeader = "KELVA-REGISTRY 1";

std::vector<std::string> splitPath(const std::string& path)
{
    // Empty parts are dropped, so doubled, leading or trailing backslashes give the same parts as
    // a plain path, and the empty path gives no parts, meaning the root. The loop runs while start
    // <= size so that the part after the last backslash is taken.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string keyText(std::uint32_t root, const std::string& path)
{
    // Builds the key's text for messages: the root name, or "?" for an unknown root, then each
    // part after a single backslash.
    const char* name = registryRootName(root);
    std::string s = name ? name : "?";
    for (const std::string& part : splitPath(path))
        s += "\\" + part;
    return s;
}

RegistryResult failure(RegistryStatus status, std::string message) { return {status, std::move(message)}; }

RegistryResult notFound(std::uint32_t root, const std::string& path)
{
    return failure(RegistryStatus::NotFound, "The registry key " + keyText(root, path) + " does not exist.");
}

RegistryResult valueNotFound(std::uint32_t root, const std::string& path, const std::string& name)
{
    return failure(RegistryStatus::NotFound,
                   "The registry value \"" + name + "\" of " + keyText(root, path) + " does not exist.");
}

template <typename K>
K* findKey(K& root, const std::vector<std::string>& parts)
{
    // With no parts this returns the root itself. As a template, the same body serves both const
    // and mutable trees.
    K* key = &root;
    for (const std::string& part : parts) {
        auto it = key->subKeys.find(foldCase(part));
        if (it == key->subKeys.end())
            return nullptr;
        key = &it->second;
    }
    return key;
}

RegistryStore::Key& createPath(RegistryStore::Key& root, const std::vector<std::string>& parts)
{
    RegistryStore::Key* key = &root;
    for (const std::string& part : parts) {
        // try_emplace adds only the keys that are missing, and the name is set only on insertion,
        // so an existing key keeps the case it was first created with.
        auto [it, inserted] = key->subKeys.try_emplace(foldCase(part));
        if (inserted)
            it->second.name = part;
        key = &it->second;
    }
    return *key;
}

template <typename Values>
auto findValue(Values& values, const std::string& name) -> decltype(&values.front())
{
    // A linear scan that returns the first value whose name matches without regard to case. The
    // return type follows the constness of the container.
    for (auto& v : values)
        if (equalsNoCase(v.name, name))
            return &v;
    return nullptr;
}

// Percent-encoding of names and texts: '%', control characters and the
// characters in `special` become %HH, everything else (UTF-8 included) stays.
std::string encode(std::string_view s, std::string_view special)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
        // The cast to unsigned char lets UTF-8 bytes (0x80 and above) pass through unchanged. For
        // example, encode("a=b", "=[") gives "a%3Db", and a tab becomes "%09".
        if (b < 0x20 || b == 0x7F || ch == '%' || special.find(ch) != std::string_view::npos) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 marks a character that is not a hex digit; both decoders treat it as a bad escape.
    return -1;
}

std::optional<std::string> decode(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both s[i + 1] and s[i + 2] must exist, so a '%' that is cut off at the end, such as
        // "ab%4", makes the whole decode fail.
        if (i + 2 >= s.size())
            return std::nullopt;
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::optional<std::string> decodeHex(std::string_view s)
{
    // An odd length cannot be byte pairs. An empty string decodes to empty data.
    if (s.size() % 2)
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Only these two types are stored percent-encoded. Every other type, REG_MULTI_SZ included, is
// stored as hex pairs.
bool isTextType(std::uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

void formatKey(const RegistryStore::Key& key, const std::string& path, bool isRoot, std::string& out)
{
    // The root writes its "[]" line only when it has values, so an empty tree formats to the
    // header alone. Every other key writes its line even without values, so empty keys survive a
    // round trip.
    if (!isRoot || !key.values.empty())
        out += "[" + path + "]\n";
    for (const RegistryValue& v : key.values) {
        // '=' is escaped because the first '=' ends the name. '[' is escaped because a line
        // starting with it would read as a key line.
        out += encode(v.name, "=[") + "=" + std::to_string(v.type) + ":";
        if (isTextType(v.type)) {
            out += encode(v.data, "");
        } else {
            static const char hex[] = "0123456789abcdef";
            // Binary data is written as lowercase hex; decodeHex also accepts uppercase.
            for (unsigned char b : v.data) {
                out += hex[b >> 4];
                out += hex[b & 0xF];
            }
        }
        out += "\n";
    }
    // Sub-keys come out in the map's folded-name order. Names escape '\' and ']' so that they
    // cannot end a part or the line early. Top-level keys get no leading backslash.
    for (const auto& [folded, sub] : key.subKeys)
        formatKey(sub, (isRoot ? "" : path + "\\") + encode(sub.name, "\\]"), false, out);
}

// Exclusive lock on "<file>.lock" for one change; released on every path.
class FileLock {
public:
    explicit FileLock(const std::string& path)
    {
        // The lock file is created if it is missing. flock blocks until other holders release the
        // lock, and closing the descriptor releases it.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // flock is retried after EINTR. Any other error closes the descriptor and sets it to -1,
        // which ends the loop.
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
        if (m_fd < 0)
            m_error = std::strerror(errno);
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Not copyable, so the descriptor is closed exactly once.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool ok() const { return m_fd >= 0; }
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

std::string asideName(const std::string& file)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    // The local time as YYYYMMDD-HHMMSS is appended to the file name.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = file + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    // If that name is taken, "-2", "-3" and so on are tried. An error while checking counts as
    // "not there".
    for (int i = 2; fs::exists(name, ec); ++i)
        name = base + "-" + std::to_string(i);
    return name;
}
} // namespace

const char* registryRootName(std::uint32_t root)
{
    // Only these four roots have names. A nullptr here gives filePath an empty path, which read
    // and change refuse as InvalidArgument.
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    default: return nullptr;
    }
}

std::string formatRegistryFile(const RegistryStore::Key& root)
{
    // The exact header comes first, then every key in depth-first order; parseRegistryFile reads
    // this output back into an equal tree.
    std::string out = std::string(kHeader) + "\n";
    formatKey(root, "", true, out);
    return out;
}

std::optional<RegistryStore::Key> parseRegistryFile(const std::string& text, std::string& error)
{
    RegistryStore::Key root;
    // Stays null until the first key line, so any value line before it fails. A key line that
    // repeats an earlier path reaches the same Key through createPath, so repeated sections merge.
    RegistryStore::Key* key = nullptr;
    // Value positions by folded name for the keys read so far, so a key with
    // many values reads in linear time.
    std::unordered_map<const RegistryStore::Key*, std::unordered_map<std::string, std::size_t>> valueIndex;
    std::size_t lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // The loop stops at the end of the text, so a final newline adds no empty line. Empty text
    // never enters the loop, and lineNo 0 then reports "empty file".
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNo;
        // Dropping a trailing CR lets files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNo == 1) {
            if (line != kHeader)
                return fail("not a registry file (the first line is not \"" + std::string(kHeader) + "\")");
            continue;
        }
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 2)
                return fail("key line without closing ]");
            std::vector<std::string> parts;
            std::string_view inner = line.substr(1, line.size() - 2);
            // "[]" leaves parts empty and selects the root itself.
            if (!inner.empty()) {
                // Because the loop runs while p <= inner.size(), a trailing or doubled backslash
                // yields an empty part, which fails as a bad key name.
                for (std::size_t p = 0; p <= inner.size();) {
                    std::size_t q = inner.find('\\', p);
                    if (q == std::string_view::npos)
                        q = inner.size();
                    auto part = decode(inner.substr(p, q - p));
                    if (!part || part->empty())
                        return fail("bad key name");
                    parts.push_back(*part);
                    if (parts.size() > kMaxRegistryDepth)
                        return fail("keys nested deeper than " + std::to_string(kMaxRegistryDepth) + " levels");
                    p = q + 1;
                }
            }
            key = &createPath(root, parts);
            continue;
        }
        if (!key)
            return fail("value outside a key");
        std::size_t eq = line.find('=');
        // The colon is searched for only after the '=', so the data may hold colons. A colon right
        // after '=' means an empty type and fails.
        std::size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq);
        if (colon == std::string_view::npos || colon == eq + 1)
            return fail("expected name=type:data");
        auto name = decode(line.substr(0, eq));
        std::uint32_t type = 0;
        for (char c : line.substr(eq + 1, colon - eq - 1)) {
            // Checking against 0x0FFFFFFF before multiplying keeps the type within 32 bits:
            // 268435455 × 10 + 9 = 2684354559 still fits.
            if (c < '0' || c > '9' || type > 0x0FFFFFFF)
                return fail("bad value type");
            type = type * 10 + static_cast<std::uint32_t>(c - '0');
        }
        std::string_view raw = line.substr(colon + 1);
        auto data = isTextType(type) ? decode(raw) : decodeHex(raw);
        if (!name || !data)
            return fail("bad escape in value");
        // Each key gets its own index of folded names, filled on first use, so a duplicate is
        // found without scanning all values.
        auto& index = valueIndex[key];
        if (index.empty())
            for (std::size_t i = 0; i < key->values.size(); ++i)
                index.emplace(foldCase(key->values[i].name), i);
        auto [at, added] = index.emplace(foldCase(*name), key->values.size());
        // A repeated name overwrites the earlier value's type and data in place. The value keeps
        // its first position and spelling, and only new names count toward the limit.
        if (!added) {
            key->values[at->second].type = type;
            key->values[at->second].data = std::move(*data);
            continue;
        }
        if (key->values.size() >= kMaxRegistryValuesPerKey)
            return fail("more than " + std::to_string(kMaxRegistryValuesPerKey) + " values in one key");
        key->values.push_back({std::move(*name), type, std::move(*data)});
    }
    if (lineNo == 0)
        return fail("empty file");
    return root;
}

std::string RegistryStore::defaultFolder()
{
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("KELVA_REGISTRY_DIR"); dir && *dir)
        return dir;
    // XDG_CONFIG_HOME is used only when it is an absolute path.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/kelva/registry";
    const char* home = std::getenv("HOME");
    // A missing or empty HOME falls back to /tmp.
    return std::string(home && *home ? home : "/tmp") + "/.config/kelva/registry";
}

RegistryStore::RegistryStore(std::string folder) : m_folder(std::move(folder)) {}

void RegistryStore::setProblemHandler(std::function<void(const std::string&)> handler)
{
    std::lock_guard lock(m_mutex);
    m_problemHandler = std::move(handler);
}

// An empty folder is looked up again at every call, so changes to the environment take effect.
std::string RegistryStore::folder() const { return m_folder.empty() ? defaultFolder() : m_folder; }

std::string RegistryStore::filePath(std::uint32_t root) const
{
    const char* name = registryRootName(root);
    // For example, folder "/x" and HKEY_USERS give "/x/HKEY_USERS.txt". An unknown root gives an
    // empty string.
    return name ? folder() + "/" + name + ".txt" : std::string();
}

void RegistryStore::report(const std::string& message)
{
    // The handler runs while m_mutex is held (load is reached only from read and change), so it
    // must not call back into this store.
    if (m_problemHandler)
        m_problemHandler(message);
    else
        std::cerr << message << std::endl;
}

// Brings the cache of the file up to date and points tree at it. A damaged
// file is renamed aside (under the lock, after reading it once more) and the
// root starts empty; an empty or missing file is an empty root.
RegistryResult RegistryStore::load(std::uint32_t root, const std::string& file, bool locked, const Key*& tree)
{
    std::string bytes;
    const FileReadResult read = readWholeFile(file, kMaxRegistryFileBytes, bytes);
    // A FIFO, a device or an oversized file in place of the registry file is
    // set aside like a damaged one instead of stopping the program.
    std::string refused;
    // Too large and not a regular file are treated as damage. Any other read failure except a
    // missing file stops the call with IoError.
    if (read.failure == ReadFailure::TooLarge)
        refused = "larger than " + capText(kMaxRegistryFileBytes);
    else if (read.failure == ReadFailure::NotAFile)
        refused = "not a regular file";
    else if (!read.ok() && read.failure != ReadFailure::Missing)
        return failure(RegistryStatus::IoError, "The registry file " + file + " cannot be read: " + read.reason);
    // tree points into m_cache. std::map entries do not move, and the next load of the same file
    // refreshes that entry in place.
    Loaded& cached = m_cache[file];
    tree = &cached.tree;
    // A missing or empty file clears the cache, so the root reads as empty.
    if (refused.empty() && bytes.empty()) {
        cached = {};
        return {};
    }
    // Unchanged bytes reuse the parsed tree without parsing again.
    if (refused.empty() && cached.bytes == bytes)
        return {};
    std::string error = refused;
    if (refused.empty()) {
        if (auto parsed = parseRegistryFile(bytes, error)) {
            cached = {std::move(bytes), std::move(*parsed)};
            return {};
        }
    }
    // A first failure is checked once more under the lock, because the file is only renamed aside
    // after a second read, made while no other writer can replace it, fails too.
    if (!locked) {
        FileLock lock(file + ".lock");
        if (!lock.ok())
            return failure(RegistryStatus::IoError, "The registry file " + file + " cannot be locked: " + lock.error());
        return load(root, file, true, tree);
    }
    // After the rename the cache is cleared. The root reads as empty, and the next change writes a
    // new file.
    std::string aside = asideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0)
        return failure(RegistryStatus::IoError, "The registry file " + file + " is damaged (" + error
                                                    + ") and cannot be renamed: " + std::strerror(errno));
    report("The registry file " + file + " is damaged (" + error + "). It was kept as " + aside + "; the keys of "
           + registryRootName(root) + " start empty.");
    cached = {};
    return {};
}

struct RegistryStore::Held {
    // The lock is taken when Held is built and held until Held is destroyed, that is, until
    // endBatch clears m_held.
    explicit Held(const std::string& file) : lock(file + ".lock") {}

    RegistryResult open(RegistryStore& owner, std::uint32_t root)
    {
        const std::string file = owner.filePath(root);
        if (!lock.ok())
            return failure(RegistryStatus::IoError, "The registry file " + file + " cannot be locked: " + lock.error());
        const Key* loaded = nullptr;
        if (RegistryResult r = owner.load(root, file, true, loaded); !r)
            return r;
        // The loaded tree is copied, so batch changes leave the cache alone until store writes
        // them.
        tree = *loaded;
        return {};
    }

    FileLock lock;
    Key tree;
};

RegistryResult RegistryStore::read(std::uint32_t root, const std::function<RegistryResult(const Key&)>& reader)
{
    std::lock_guard guard(m_mutex);
    std::string file = filePath(root);
    if (file.empty())
        return failure(RegistryStatus::InvalidArgument, "Unknown registry root " + std::to_string(root) + ".");
    // Inside a batch, a root that has been changed is read from its held tree, not the file, so
    // reads see changes not yet written.
    if (auto held = m_held.find(file); held != m_held.end())
        return reader(held->second->tree);
    const Key* tree = nullptr;
    // A plain read takes no lock; it relies on the file being replaced atomically.
    if (RegistryResult r = load(root, file, false, tree); !r)
        return r;
    return reader(*tree);
}

RegistryResult RegistryStore::change(std::uint32_t root, const std::function<RegistryResult(Key&)>& changer)
{
    std::lock_guard guard(m_mutex);
    std::string file = filePath(root);
    if (file.empty())
        return failure(RegistryStatus::InvalidArgument, "Unknown registry root " + std::to_string(root) + ".");
    std::error_code ec;
    // Errors here are ignored; a missing folder shows up later as a lock or write failure.
    fs::create_directories(folder(), ec);
    if (m_batchDepth > 0) {
        // operator[] creates an empty slot. The slot is erased again if opening fails, so a later
        // change tries again.
        std::shared_ptr<Held>& held = m_held[file];
        if (!held) {
            auto fresh = std::make_shared<Held>(file);
            if (RegistryResult r = fresh->open(*this, root); !r) {
                m_held.erase(file);
                return r;
            }
            held = std::move(fresh);
        }
        // The change works on a copy, so a refused one leaves the tree as it was.
        Key tree = held->tree;
        RegistryResult result = changer(tree);
        if (result)
            held->tree = std::move(tree);
        return result;
    }
    // The lock is taken before load so that nothing is written between reading the file and
    // replacing it.
    FileLock lock(file + ".lock");
    if (!lock.ok())
        return failure(RegistryStatus::IoError, "The registry file " + file + " cannot be locked: " + lock.error());
    const Key* loaded = nullptr;
    if (RegistryResult r = load(root, file, true, loaded); !r)
        return r;
    // The changer gets a copy, so the cached tree keeps matching the file when the changer refuses
    // or the write fails. A refusal writes nothing.
    Key tree = *loaded;
    RegistryResult result = changer(tree);
    if (!result)
        return result;
    if (RegistryResult r = store(file, std::move(tree)); !r)
        return r;
    return result;
}

// Writes the tree to the root's file (the caller holds its lock) unless the
// file holds it already.
RegistryResult RegistryStore::store(const std::string& file, Key tree)
{
    std::string bytes = formatRegistryFile(tree);
    Loaded& cached = m_cache[file];
    // A change that yields the same text, such as setting a value to its current data, does not
    // touch the file.
    if (bytes == cached.bytes)
        return {};
    std::string error;
    if (!writeFileAtomically(file, bytes, &error))
        return failure(RegistryStatus::IoError, "The registry file " + file + " cannot be written: " + error);
    // The cache is updated only after a successful write.
    cached = {std::move(bytes), std::move(tree)};
    return {};
}

void RegistryStore::beginBatch()
{
    std::lock_guard guard(m_mutex);
    ++m_batchDepth;
}

RegistryResult RegistryStore::endBatch()
{
    std::lock_guard guard(m_mutex);
    // Calling it with no open batch does nothing and returns Ok. Only the end of the outermost
    // batch writes.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return {};
    RegistryResult first;
    // Every held file is written even after one fails, and the first failure is the one returned.
    for (auto& [file, held] : m_held) {
        RegistryResult r = store(file, std::move(held->tree));
        if (first.ok() && !r.ok())
            first = std::move(r);
    }
    m_held.clear(); // lets go of the locks
    return first;
}

bool RegistryStore::keyExists(std::uint32_t root, const std::string& path)
{
    auto parts = splitPath(path);
    return read(root, [&](const Key& tree) {
        // Any failure, including IoError, reads as "does not exist".
        return findKey(tree, parts) ? RegistryResult{} : notFound(root, path);
    }).ok();
}

RegistryResult RegistryStore::createKey(std::uint32_t root, const std::string& path)
{
    auto parts = splitPath(path);
    // The depth is checked before locking. The empty path creates nothing, and store then finds
    // the text unchanged and writes nothing.
    if (parts.size() > kMaxRegistryDepth)
        return failure(RegistryStatus::InvalidArgument, "The registry key " + keyText(root, path) + " lies deeper than "
                                                            + std::to_string(kMaxRegistryDepth) + " levels.");
    return change(root, [&](Key& tree) {
        createPath(tree, parts);
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::deleteKey(std::uint32_t root, const std::string& path)
{
    auto parts = splitPath(path);
    if (parts.empty())
        return failure(RegistryStatus::InvalidArgument, "The root of the registry cannot be deleted.");
    return change(root, [&](Key& tree) {
        // The parent is found from all parts but the last; the last part is then looked up among
        // the parent's sub-keys by folded name.
        Key* parent = findKey(tree, std::vector<std::string>(parts.begin(), parts.end() - 1));
        if (!parent)
            return notFound(root, path);
        auto it = parent->subKeys.find(foldCase(parts.back()));
        if (it == parent->subKeys.end())
            return notFound(root, path);
        // A key with values but no sub-keys may be deleted; only sub-keys block the deletion.
        if (!it->second.subKeys.empty())
            return failure(RegistryStatus::HasSubKeys,
                           "The registry key " + keyText(root, path) + " has sub-keys and cannot be deleted.");
        parent->subKeys.erase(it);
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::deleteKeyTree(std::uint32_t root, const std::string& path)
{
    auto parts = splitPath(path);
    if (parts.empty())
        return failure(RegistryStatus::InvalidArgument, "The root of the registry cannot be deleted.");
    return change(root, [&](Key& tree) {
        Key* parent = findKey(tree, std::vector<std::string>(parts.begin(), parts.end() - 1));
        // Erasing the map entry removes the whole subtree below it. Zero erased means the key was
        // missing.
        if (!parent || parent->subKeys.erase(foldCase(parts.back())) == 0)
            return notFound(root, path);
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::subKeys(std::uint32_t root, const std::string& path, std::vector<std::string>& names)
{
    // Cleared first, so on failure the list is empty.
    names.clear();
    auto parts = splitPath(path);
    return read(root, [&](const Key& tree) {
        const Key* key = findKey(tree, parts);
        if (!key)
            return notFound(root, path);
        // The names come in folded-name order but keep their stored spelling.
        for (const auto& [folded, sub] : key->subKeys)
            names.push_back(sub.name);
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::values(std::uint32_t root, const std::string& path, std::vector<RegistryValue>& out)
{
    out.clear();
    auto parts = splitPath(path);
    return read(root, [&](const Key& tree) {
        const Key* key = findKey(tree, parts);
        if (!key)
            return notFound(root, path);
        // The values are copied in the order they were first written.
        out = key->values;
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::queryValue(std::uint32_t root, const std::string& path, const std::string& name,
                                         RegistryValue& value)
{
    // Reset first, so a failure leaves a default value, REG_SZ with empty data.
    value = {};
    auto parts = splitPath(path);
    return read(root, [&](const Key& tree) {
        const Key* key = findKey(tree, parts);
        if (!key)
            return notFound(root, path);
        const RegistryValue* v = findValue(key->values, name);
        if (!v)
            return valueNotFound(root, path, name);
        value = *v;
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::setValue(std::uint32_t root, const std::string& path, const std::string& name,
                                       std::uint32_t type, const std::string& data)
{
    auto parts = splitPath(path);
    return change(root, [&](Key& tree) {
        Key* key = findKey(tree, parts);
        if (!key)
            return notFound(root, path);
        // An existing value keeps its position and the spelling of its name; only a new name is
        // checked against the limit.
        if (RegistryValue* v = findValue(key->values, name)) {
            v->type = type;
            v->data = data;
        } else if (key->values.size() >= kMaxRegistryValuesPerKey) {
            return failure(RegistryStatus::InvalidArgument, "The registry key " + keyText(root, path) + " holds "
                                                                + std::to_string(kMaxRegistryValuesPerKey)
                                                                + " values already.");
        } else {
            key->values.push_back({name, type, data});
        }
        return RegistryResult{};
    });
}

RegistryResult RegistryStore::deleteValue(std::uint32_t root, const std::string& path, const std::string& name)
{
    auto parts = splitPath(path);
    return change(root, [&](Key& tree) {
        Key* key = findKey(tree, parts);
        if (!key)
            return notFound(root, path);
        auto it = std::find_if(key->values.begin(), key->values.end(),
                               [&](const RegistryValue& v) { return equalsNoCase(v.name, name); });
        if (it == key->values.end())
            return valueNotFound(root, path, name);
        // Erasing keeps the remaining values in their order.
        key->values.erase(it);
        return RegistryResult{};
    });
}

} // namespace platform
