#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One registry key at a time: the root `Key` and the `Path` below it. Every
// method reports success as a Boolean; a caught failure leaves its text in
// ErrorDescription. Names compare without regard to case and keep their case.
class clsRegistry {
public:
    // Number collections of GetItemInfo and GetKeyInfo, by their fixed keys.
    using Info = std::map<std::string, int64_t>;

    // Reads a value; a text value comes back exactly as written (up to a
    // terminating zero written by another program). Other types: raw bytes.
    bool GetValue(const std::string& name, std::string& value, uint32_t* type = nullptr);
    // Writes a value (text by default); with onlyIfMissing an existing value
    // of that name (any case) is left alone and the result is false.
    bool SetValue(const std::string& name, const std::string& value, bool onlyIfMissing = false,
                  uint32_t type = 1);
    bool CreateKey(const std::string& name, bool onlyIfMissing = false);
    // what: 0 subkey without subkeys, 1 value, 3 all values, 4 subkey with
    // everything below it; anything else deletes nothing.
    bool Delete(const std::string& name, int32_t what);
    // Hands back every value name; false (and nothing) when the key cannot be opened.
    bool ListItems(std::vector<std::string>& items);
    // Adds every subkey name; false when the key cannot be opened.
    bool ListKeys(std::vector<std::string>& keys);
    // Adds "KeyCount", "KeyMax", "ItemCount", "ItemMaxLen", "ItemDataLen";
    // false when the key cannot be opened or the collection has them already.
    bool GetKeyInfo(Info& info);
    // Walks every key below Key\Path, parents before children, calling KeyFound.
    bool EnumKeys();
    // Not supported: renames nothing.
    bool RenameKey(const std::string& name, const std::string& newName);
    bool RenameItem(const std::string& name, const std::string& newName);
    // Adds "Length" (for text: characters) and "Type" of the value; true with
    // nothing added when there is no such value.
    bool GetItemInfo(const std::string& name, Info& info);

    uint32_t Key() const { return m_key; }
    void Key(uint32_t root) { m_key = root; }
    const std::string& Path() const { return m_path; }
    // One trailing backslash is removed.
    void Path(const std::string& path);
    const std::string& ErrorDescription() const { return m_error; }

    // Receives the report of a registry file that was damaged and set aside
    // (for all instances; by default it goes to standard error).
    static void SetProblemHandler(std::function<void(const std::string&)> handler);

    // Changes made by any clsRegistry while a Batch lives reach the registry
    // files once, when it ends: End() (or the destructor) writes them, and
    // End() is false when a file could not be written.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool End();

    private:
        bool m_open = true;
    };

    // Event of EnumKeys: depth (1 for the subkeys of Path), key name, key path
    // relative to Path.
    std::function<void(int16_t depth, const std::string& name, const std::string& relativePath)> KeyFound;

private:
    std::string subPath(const std::string& name) const;
    bool isOpen() const;
    bool addInfo(Info& info, const std::string& key, int64_t value);
    bool walk(const std::string& path, int16_t depth);

    uint32_t m_key = 0;
    std::string m_path;
    std::string m_error;
};
