/*
 * Implements clsRegistry on one process-wide registry store that every instance and every Batch
 * share. No key handle is held: each call names the root in m_key and the path in m_path, and
 * isOpen asks the store whether that key exists before the work is done. Value and subkey names
 * are matched without regard to case through equalNoCase. Only some failures write text into
 * m_error, so an earlier message can remain after a later failure.
 */
#include "common/clsRegistry.h"

#include "platform/os/registry_store.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

platform::RegistryStore& store()
{
    // Built on first use and shared by all instances, so a Batch begun through any one of them
    // covers the writes of every clsRegistry.
    static platform::RegistryStore instance;
    return instance;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    // Lengths must agree first, then bytes are compared after std::tolower, so only single-byte
    // letters match across case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isText(uint32_t type) { return type == platform::REG_SZ || type == platform::REG_EXPAND_SZ; }

// A text value ends at its first zero (values of other programs carry one).
std::string textOf(const std::string& data) { return data.substr(0, data.find('\0')); }

} // namespace

void clsRegistry::SetProblemHandler(std::function<void(const std::string&)> handler)
{
    store().setProblemHandler(std::move(handler));
}

clsRegistry::Batch::Batch() { store().beginBatch(); }

clsRegistry::Batch::~Batch() { End(); }

// std::exchange closes the batch once: a second End, or the destructor after an explicit End,
// returns true without ending the store's batch again.
bool clsRegistry::Batch::End() { return !std::exchange(m_open, false) || store().endBatch().ok(); }

namespace {

const char* const kInvalidCall = "Invalid procedure call or argument";
const char* const kDuplicateKey = "This key is already associated with an element of this collection";

std::string join(const std::string& path, const std::string& name)
{
    if (path.empty())
        return name;
    return path.back() == '\\' ? path + name : path + "\\" + name;
}

} // namespace

void clsRegistry::Path(const std::string& path)
{
    m_path = path;
    // Example: "Software\App\" becomes "Software\App"; only one backslash goes, so a path ending
    // in two keeps one.
    if (!m_path.empty() && m_path.back() == '\\')
        m_path.pop_back();
}

std::string clsRegistry::subPath(const std::string& name) const { return join(m_path, name); }

bool clsRegistry::isOpen() const { return store().keyExists(m_key, m_path); }

bool clsRegistry::GetValue(const std::string& name, std::string& value, uint32_t* type)
{
    // Cleared first so that every failure hands back an empty value.
    value.clear();
    if (!isOpen())
        return false;
    platform::RegistryValue found;
    const auto result = store().queryValue(m_key, m_path, name, found);
    // Only a missing value sets the message; other failures return false and leave m_error as it
    // was.
    if (result.status == platform::RegistryStatus::NotFound) {
        m_error = kInvalidCall; // the value's information is missing
        return false;
    }
    if (!result)
        return false;
    if (type)
        *type = found.type;
    // Example: stored text "abc" followed by a zero and "xyz" comes back as "abc"; other types
    // keep every byte.
    value = isText(found.type) ? textOf(found.data) : found.data;
    return true;
}

bool clsRegistry::SetValue(const std::string& name, const std::string& value, bool onlyIfMissing,
                           uint32_t type)
{
    if (onlyIfMissing) {
        std::vector<std::string> names;
        // If the names cannot be listed, the check is skipped and the write is tried; the isOpen
        // test below then decides.
        if (ListItems(names) &&
            std::any_of(names.begin(), names.end(), [&](const std::string& n) { return equalNoCase(n, name); }))
            return false;
    }
    if (!isOpen())
        return false;
    return store().setValue(m_key, m_path, name, type, value).ok();
}

bool clsRegistry::CreateKey(const std::string& name, bool onlyIfMissing)
{
    if (onlyIfMissing) {
        std::vector<std::string> keys;
        // A failed listing leaves keys empty, so the duplicate check passes and the empty-name and
        // isOpen tests decide.
        ListKeys(keys);
        if (std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return equalNoCase(k, name); }))
            return false;
    }
    if (name.empty() || !isOpen())
        return false;
    return store().createKey(m_key, subPath(name)).ok();
}

bool clsRegistry::Delete(const std::string& name, int32_t what)
{
    if (!isOpen())
        return false;
    switch (what) {
    case 0:
        return !name.empty() && store().deleteKey(m_key, subPath(name)).ok();
    case 1:
        return store().deleteValue(m_key, m_path, name).ok();
    // Values are deleted one by one in listing order; the first failure returns false and leaves
    // the earlier deletions done.
    case 3: {
        std::vector<platform::RegistryValue> values;
        if (!store().values(m_key, m_path, values))
            return false;
        for (const auto& v : values)
            if (!store().deleteValue(m_key, m_path, v.name))
                return false;
        return true;
    }
    case 4:
        return !name.empty() && store().deleteKeyTree(m_key, subPath(name)).ok();
    default:
        return false;
    }
}

bool clsRegistry::ListItems(std::vector<std::string>& items)
{
    // Unlike ListKeys, which appends, the list is cleared, so it is empty on failure.
    items.clear();
    std::vector<platform::RegistryValue> values;
    if (!isOpen() || !store().values(m_key, m_path, values))
        return false;
    for (const auto& v : values)
        items.push_back(v.name);
    return true;
}

bool clsRegistry::ListKeys(std::vector<std::string>& keys)
{
    std::vector<std::string> names;
    if (!isOpen() || !store().subKeys(m_key, m_path, names))
        return false;
    keys.insert(keys.end(), names.begin(), names.end());
    return true;
}

bool clsRegistry::addInfo(Info& info, const std::string& key, int64_t value)
{
    if (!info.emplace(key, value).second) {
        m_error = kDuplicateKey;
        return false;
    }
    return true;
}

bool clsRegistry::GetKeyInfo(Info& info)
{
    std::vector<std::string> keys;
    std::vector<platform::RegistryValue> values;
    if (!isOpen() || !store().subKeys(m_key, m_path, keys) || !store().values(m_key, m_path, values))
        return false;
    // Lengths are byte counts of names and of raw data; ItemDataLen takes the data without cutting
    // text at its zero.
    size_t keyMax = 0, itemMaxLen = 0, itemDataLen = 0;
    for (const auto& k : keys)
        keyMax = std::max(keyMax, k.size());
    for (const auto& v : values) {
        itemMaxLen = std::max(itemMaxLen, v.name.size());
        itemDataLen = std::max(itemDataLen, v.data.size());
    }
    // All five keys are checked before any is added, so the collection gets all five or none.
    // Example: subkeys "ab" and "xyz" give KeyCount 2 and KeyMax 3.
    for (const char* k : {"KeyCount", "KeyMax", "ItemCount", "ItemMaxLen", "ItemDataLen"})
        if (info.count(k)) {
            m_error = kDuplicateKey;
            return false;
        }
    return addInfo(info, "KeyCount", static_cast<int64_t>(keys.size())) &&
           addInfo(info, "KeyMax", static_cast<int64_t>(keyMax)) &&
           addInfo(info, "ItemCount", static_cast<int64_t>(values.size())) &&
           addInfo(info, "ItemMaxLen", static_cast<int64_t>(itemMaxLen)) &&
           addInfo(info, "ItemDataLen", static_cast<int64_t>(itemDataLen));
}

bool clsRegistry::EnumKeys() { return walk(m_path, 1); }

bool clsRegistry::walk(const std::string& path, int16_t depth)
{
    std::vector<std::string> names;
    const auto result = store().subKeys(m_key, path, names);
    // A missing key counts as one without subkeys and ends its branch with success; any other
    // failure aborts the walk.
    if (!result)
        return result.status == platform::RegistryStatus::NotFound;
    for (const std::string& name : names) {
        const std::string full = join(path, name);
        // Example: with Path "Software\App", the key "Software\App\A\B" is reported with relative
        // path "A\B"; an empty Path keeps the full path.
        const size_t prefix = m_path.empty() ? 0 : m_path.size() + (m_path.back() == '\\' ? 0 : 1);
        const std::string relative = full.substr(prefix);
        if (KeyFound)
            KeyFound(depth, name, relative);
        // Depth-first: a key's whole subtree is walked before its next sibling is reported, and
        // the first failure ends the entire walk.
        if (!walk(full, static_cast<int16_t>(depth + 1)))
            return false;
    }
    return true;
}

bool clsRegistry::RenameKey(const std::string&, const std::string&) { return false; }

bool clsRegistry::RenameItem(const std::string& name, const std::string& newName)
{
    // Names that differ only in case are refused, so a change of case alone is not possible.
    if (equalNoCase(name, newName))
        return false;
    std::string value;
    uint32_t type = platform::REG_SZ;
    // Copy, then delete: if the delete fails, both names hold the value; an existing value named
    // newName is overwritten.
    if (!GetValue(name, value, &type) || !SetValue(newName, value, false, type))
        return false;
    return Delete(name, 1);
}

bool clsRegistry::GetItemInfo(const std::string& name, Info& info)
{
    std::vector<platform::RegistryValue> values;
    if (!isOpen())
        return false;
    // A listing failure is treated like a missing value: true, with nothing added.
    if (!store().values(m_key, m_path, values))
        return true;
    for (const auto& v : values) {
        if (!equalNoCase(v.name, name))
            continue;
        // For text, Length counts the bytes before the first zero; the first case-insensitive
        // match decides.
        const int64_t length = static_cast<int64_t>(isText(v.type) ? textOf(v.data).size() : v.data.size());
        return addInfo(info, "Length", length) && addInfo(info, "Type", v.type);
    }
    return true;
}
