#pragma once
// The registry of the programs: a tree of keys with values under four roots,
// kept as one text file per root in the registry folder. It is the only code
// that knows about those files; clsRegistry works through it.
//
// Key paths are names joined by backslashes ("Software\Kelva\Ovalix"); the
// empty path is the root itself. Names compare without regard to case and
// keep the case they were created with. Sub-keys list in name order, values
// in the order they were first written.
//
// Every change takes a lock file, re-reads the root's file, applies the
// change and replaces the file atomically (temporary file + rename), so two
// programs writing at once lose nothing. A file that cannot be read as a
// registry file is renamed aside (…​.damaged-<time>), reported through the
// problem handler, and the root starts empty. So is anything that is not a
// regular file, or a file beyond the limits below.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr std::uint32_t HKEY_USERS = 0x80000003u;

// Value types, as the registry numbers them.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// Limits of a registry file; a file beyond them is damaged. Windows itself
// stops keys at 512 levels; no setting of ours comes near the others.
inline constexpr std::size_t kMaxRegistryFileBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kMaxRegistryDepth = 512;
inline constexpr std::size_t kMaxRegistryValuesPerKey = 65536;

// "HKEY_CURRENT_USER" for HKEY_CURRENT_USER; nullptr for an unknown handle.
const char* registryRootName(std::uint32_t root);

struct RegistryValue {
    std::string name;
    std::uint32_t type = REG_SZ;
    std::string data; // the value's bytes; text as written, without a terminating zero
};

enum class RegistryStatus {
    Ok,
    NotFound,        // the key or value does not exist
    HasSubKeys,      // deleteKey on a key that still has sub-keys
    InvalidArgument, // unknown root, empty key name, the root itself where a key is needed
    IoError,         // the registry folder or file cannot be read or written
};

struct RegistryResult {
    RegistryStatus status = RegistryStatus::Ok;
    std::string message; // empty when Ok
    bool ok() const { return status == RegistryStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

class RegistryStore {
public:
    // The folder of the files: $KELVA_REGISTRY_DIR, else
    // $XDG_CONFIG_HOME/kelva/registry, else ~/.config/kelva/registry.
    static std::string defaultFolder();

    // An empty folder follows defaultFolder() at every call.
    explicit RegistryStore(std::string folder = {});

    // Receives the message about a damaged file; by default it goes to stderr.
    void setProblemHandler(std::function<void(const std::string&)> handler);

    std::string folder() const;
    std::string filePath(std::uint32_t root) const;

    bool keyExists(std::uint32_t root, const std::string& path);
    // Creates the key and every missing key above it; Ok when it exists already.
    RegistryResult createKey(std::uint32_t root, const std::string& path);
    // Deletes a key that has no sub-keys (its values go with it).
    RegistryResult deleteKey(std::uint32_t root, const std::string& path);
    // Deletes a key with everything below it.
    RegistryResult deleteKeyTree(std::uint32_t root, const std::string& path);

    RegistryResult subKeys(std::uint32_t root, const std::string& path, std::vector<std::string>& names);
    RegistryResult values(std::uint32_t root, const std::string& path, std::vector<RegistryValue>& values);
    RegistryResult queryValue(std::uint32_t root, const std::string& path, const std::string& name,
                              RegistryValue& value);
    // The key must exist. A new value is added after the others; an existing
    // one keeps its place and the case of its name.
    RegistryResult setValue(std::uint32_t root, const std::string& path, const std::string& name,
                            std::uint32_t type, const std::string& data);
    RegistryResult deleteValue(std::uint32_t root, const std::string& path, const std::string& name);

    // Between beginBatch and endBatch a root takes its lock at its first
    // change and keeps it; changes go to the tree in memory, reads see them,
    // and each changed file is written once when the outermost batch ends.
    // Storing a whole set of settings so costs one file write instead of one
    // per value. endBatch gives the first failed write; a batch may nest.
    void beginBatch();
    RegistryResult endBatch();

    // The in-memory tree of one root (public for the file reader and writer).
    struct Key {
        std::string name;
        std::vector<RegistryValue> values;
        std::map<std::string, Key> subKeys; // by folded name
    };

private:
    struct Loaded {
        std::string bytes; // the file as last read; the tree is reused while it is unchanged
        Key tree;
    };

    RegistryResult load(std::uint32_t root, const std::string& file, bool locked, const Key*& tree);
    RegistryResult read(std::uint32_t root, const std::function<RegistryResult(const Key&)>& reader);
    RegistryResult change(std::uint32_t root, const std::function<RegistryResult(Key&)>& changer);
    RegistryResult store(const std::string& file, Key tree);
    void report(const std::string& message);

    std::string m_folder;
    std::function<void(const std::string&)> m_problemHandler;
    struct Held; // a root locked by the open batch, with its changed tree

    std::mutex m_mutex;
    std::map<std::string, Loaded> m_cache; // by file path
    int m_batchDepth = 0;
    std::map<std::string, std::shared_ptr<Held>> m_held; // by file path, while a batch is open
};

// Text form of a root's tree and back. parseRegistryFile returns nullopt and
// sets error ("line 3: …") when the text is not a registry file.
std::string formatRegistryFile(const RegistryStore::Key& root);
std::optional<RegistryStore::Key> parseRegistryFile(const std::string& text, std::string& error);

} // namespace platform
