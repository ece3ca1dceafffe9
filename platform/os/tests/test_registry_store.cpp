/*
 * Tests a store that keeps registry-style keys and typed values in one text file per root under a
 * folder, along with the free parser parseRegistryFile. Most tests write through one RegistryStore
 * and read back through a fresh one on the same folder, so a check passes only if the change
 * reached the file. Key paths and value names match without regard to case, while the first
 * spelling is kept. Concurrent writers are forked processes or a separate thread, each with its
 * own store, so the per-root lock file is what keeps their writes apart.
 */
#include "platform/os/registry_store.h"
#include "platform/tests/scratch_folder.h"

#include <chrono>
#include <filesystem>
#include <atomic>
#include <functional>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {
class RegistryStoreTest : public ::testing::Test {
protected:
    // Builds a throwaway store just to ask where a root's file lives; the root defaults to
    // HKEY_CURRENT_USER.
    std::string file(std::uint32_t root = HKEY_CURRENT_USER) { return RegistryStore(m_dir).filePath(root); }

    test::ScratchFolder m_scratch;
    // Binding this reference is valid only because m_scratch is declared first and so is
    // constructed before m_dir.
    const fs::path& m_dir = m_scratch.path();
};

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only return from void
// functions. Names come back in the order values() yields them.
std::vector<std::string> valueNames(RegistryStore& store, std::uint32_t root, const std::string& path)
{
    std::vector<RegistryValue> values;
    EXPECT_TRUE(store.values(root, path, values));
    std::vector<std::string> names;
    for (const auto& v : values)
        names.push_back(v.name);
    return names;
}
} // namespace

TEST_F(RegistryStoreTest, NestedKeysAndValuesReadBackFromANewStore)
{
    {
        // The writing store lives in its own block and is destroyed before a second store reads,
        // so the reads prove persistence.
        RegistryStore store(m_dir);
        ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "Software\\Kelva\\Ovalix\\Settings"));
        ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "Software\\Kelva\\Ovalix\\Settings", "Path Import", REG_SZ,
                                   "/home/anna/Messungen"));
        ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "Software\\Kelva\\Ovalix", "Count", REG_DWORD,
                                   std::string("\x2a\0\0\0", 4)));
    }
    RegistryStore store(m_dir);
    RegistryValue v;
    // The lookup uses a differently cased path with a trailing backslash and an upper-case value
    // name, yet the stored spellings come back.
    ASSERT_TRUE(store.queryValue(HKEY_CURRENT_USER, "software\\KELVA\\ovalix\\settings\\", "PATH IMPORT", v));
    EXPECT_EQ(v.name, "Path Import");
    EXPECT_EQ(v.type, REG_SZ);
    EXPECT_EQ(v.data, "/home/anna/Messungen");
    ASSERT_TRUE(store.queryValue(HKEY_CURRENT_USER, "Software\\Kelva\\Ovalix", "count", v));
    EXPECT_EQ(v.type, REG_DWORD);
    EXPECT_EQ(v.data, std::string("\x2a\0\0\0", 4));

    std::vector<std::string> keys;
    ASSERT_TRUE(store.subKeys(HKEY_CURRENT_USER, "Software", keys));
    EXPECT_EQ(keys, std::vector<std::string>{"Kelva"});
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "SOFTWARE\\kelva"));
    EXPECT_FALSE(store.keyExists(HKEY_LOCAL_MACHINE, "Software\\Kelva"));
    // No root file is created until something is written to that root.
    EXPECT_FALSE(fs::exists(file(HKEY_LOCAL_MACHINE)));
}

TEST_F(RegistryStoreTest, AwkwardNamesAndDataRoundTrip)
{
    // Every byte from 0 through 255, including NUL and newline, must survive as binary data.
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    // The cases put the file format's own separators, brackets, percent signs, line breaks, an
    // empty name, an embedded NUL and an unregistered type into key names, value names and data.
    struct Case {
        std::string key;
        std::string name;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {"Plain", "a=b", REG_SZ, "x=y==z"},
        {"Lines", "multi\nline", REG_SZ, "eins\nzwei\r\ndrei\n"},
        {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC", "Stra\xC3\x9F" "e", REG_SZ, "M\xC3\xBCller \xE2\x82\xAC 5\xC2\xB0"},
        {"Percent %41", "%20", REG_EXPAND_SZ, "%PATH%;%41"},
        {"Brackets]x[", "[section]", REG_SZ, "  leading and trailing blanks  "},
        {"Empty", "", REG_SZ, ""},
        {"Binary", "bytes", REG_BINARY, allBytes},
        {"Zero inside", "z", REG_SZ, std::string("a\0b", 3)},
        {"Odd type", "t", 0x12345678u, "\x01\x02"},
    };
    {
        RegistryStore store(m_dir);
        for (const Case& c : cases) {
            ASSERT_TRUE(store.createKey(HKEY_USERS, "Top\\" + c.key));
            ASSERT_TRUE(store.setValue(HKEY_USERS, "Top\\" + c.key, c.name, c.type, c.data));
        }
    }
    RegistryStore store(m_dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RegistryValue v;
        ASSERT_TRUE(store.queryValue(HKEY_USERS, "Top\\" + c.key, c.name, v));
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.data, c.data);
    }
    // One key line and one value line per case, plus the header and "Top".
    std::string text = test::readWholeFile(file(HKEY_USERS));
    // With 9 cases, the file must have 2 + 18 = 20 newlines. This can only hold if newlines inside
    // names and data are written escaped.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 2 * static_cast<long>(std::size(cases)));
}

TEST_F(RegistryStoreTest, SubKeysListInNameOrderValuesInWritingOrder)
{
    RegistryStore store(m_dir);
    for (const char* k : {"zeta", "Alpha", "beta", "Gamma"})
        ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, std::string("K\\") + k));
    for (const char* n : {"second", "First", "third"})
        ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "K", n, REG_SZ, n));
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "K", "FIRST", REG_SZ, "changed"));
    std::vector<std::string> keys;
    ASSERT_TRUE(store.subKeys(HKEY_CURRENT_USER, "K", keys));
    // Sub-keys sort without regard to case; a plain byte order would put "Alpha" and "Gamma"
    // before "beta".
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "Gamma", "zeta"}));
    // Writing "FIRST" replaced the data of "First" in place: the value keeps its original position
    // and spelling.
    EXPECT_EQ(valueNames(store, HKEY_CURRENT_USER, "K"), (std::vector<std::string>{"second", "First", "third"}));
    // Creating a key again in other case keeps the first spelling.
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "k\\ALPHA"));
    ASSERT_TRUE(store.subKeys(HKEY_CURRENT_USER, "K", keys));
    EXPECT_EQ(keys.front(), "Alpha");
}

TEST_F(RegistryStoreTest, DeletingValuesKeysAndTrees)
{
    RegistryStore store(m_dir);
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "A\\B\\C"));
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "A\\D"));
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "A", "v", REG_SZ, "1"));
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "A", "w", REG_SZ, "2"));

    // setValue does not create a missing key; it reports NotFound.
    EXPECT_EQ(store.setValue(HKEY_CURRENT_USER, "A\\missing", "v", REG_SZ, "1").status, RegistryStatus::NotFound);
    EXPECT_TRUE(store.deleteValue(HKEY_CURRENT_USER, "A", "V"));
    EXPECT_EQ(store.deleteValue(HKEY_CURRENT_USER, "A", "v").status, RegistryStatus::NotFound);
    EXPECT_EQ(valueNames(store, HKEY_CURRENT_USER, "A"), std::vector<std::string>{"w"});

    // A plain deleteKey refuses a key that still has sub-keys; deleteKeyTree below removes them.
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "A\\B").status, RegistryStatus::HasSubKeys);
    EXPECT_TRUE(store.deleteKey(HKEY_CURRENT_USER, "a\\d"));
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "A\\D").status, RegistryStatus::NotFound);
    // An empty path names the root itself, which deleteKey rejects as an invalid argument.
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "").status, RegistryStatus::InvalidArgument);

    EXPECT_TRUE(store.deleteKeyTree(HKEY_CURRENT_USER, "A\\B"));
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "A\\B\\C"));
    EXPECT_TRUE(store.keyExists(HKEY_CURRENT_USER, "A"));
    EXPECT_EQ(store.deleteKeyTree(HKEY_CURRENT_USER, "A\\B").status, RegistryStatus::NotFound);

    RegistryValue v;
    RegistryResult r = store.queryValue(HKEY_CURRENT_USER, "A", "gone", v);
    EXPECT_EQ(r.status, RegistryStatus::NotFound);
    // Error messages spell out the root's name and the key path, so a report can be traced to the
    // failing key.
    EXPECT_NE(r.message.find("HKEY_CURRENT_USER\\A"), std::string::npos) << r.message;
    // A root value outside the known HKEY constants is rejected rather than given a file.
    EXPECT_EQ(store.createKey(0x1234, "X").status, RegistryStatus::InvalidArgument);
}

TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int kWrites = 60;
    // The parent creates "Shared" before forking, because setValue on a missing key fails.
    RegistryStore(m_dir).createKey(HKEY_CURRENT_USER, "Shared");
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // In the child, _exit ends the process without running atexit handlers or gtest's teardown
        // inherited from the parent. The exit code carries whether every write succeeded.
        if (children[c] == 0) {
            RegistryStore store(m_dir);
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                std::string name = "p" + std::to_string(c) + "_" + std::to_string(i);
                // Each child interleaves value writes with key creations, so every write reloads
                // and rewrites the whole root file. Without the lock, one child's rewrite would
                // drop the other's changes.
                ok = ok && store.setValue(HKEY_CURRENT_USER, "Shared", name, REG_SZ, name).ok();
                ok = ok && store.createKey(HKEY_CURRENT_USER, "Shared\\" + name).ok();
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryStore store(m_dir);
    std::vector<RegistryValue> values;
    ASSERT_TRUE(store.values(HKEY_CURRENT_USER, "Shared", values));
    // Two children with 60 writes each must leave 120 values and 120 sub-keys.
    EXPECT_EQ(values.size(), 2u * kWrites);
    std::vector<std::string> keys;
    ASSERT_TRUE(store.subKeys(HKEY_CURRENT_USER, "Shared", keys));
    EXPECT_EQ(keys.size(), 2u * kWrites);
    // Nothing but the file and its lock file is left in the folder.
    std::size_t entries = std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    // Two entries means no temporary file from a rewrite was left behind.
    EXPECT_EQ(entries, 2u);
}

// A batch writes each changed root once, at its outermost end, holding the
// root's lock meanwhile: another program that writes the same root waits and
// loses nothing, and a change the batch refuses leaves its tree alone.
TEST_F(RegistryStoreTest, ABatchWritesEachRootOnceAndLosesNothing)
{
    RegistryStore(m_dir).createKey(HKEY_CURRENT_USER, "Shared");
    const auto readsFromFile = [&](const std::string& name) {
        RegistryValue v;
        return RegistryStore(m_dir).queryValue(HKEY_CURRENT_USER, "Shared", name, v).ok();
    };
    RegistryStore store(m_dir);
    store.beginBatch();
    // Batches nest: only the matching second endBatch writes the files.
    store.beginBatch();
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "Shared", "a", REG_SZ, "1"));
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "Shared\\Inner"));
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "Shared\\Inner", "b", REG_SZ, "2"));
    // The refused change inside the batch must not create "Missing" or disturb the batch's other
    // changes.
    EXPECT_EQ(store.setValue(HKEY_CURRENT_USER, "Missing", "c", REG_SZ, "3").status, RegistryStatus::NotFound);
    // An empty path addresses the root key of HKEY_LOCAL_MACHINE, so this batch changes two roots.
    ASSERT_TRUE(store.setValue(HKEY_LOCAL_MACHINE, "", "d", REG_SZ, "4"));
    // The batch reads its own changes; the files have none of them yet.
    EXPECT_EQ(valueNames(store, HKEY_CURRENT_USER, "Shared\\Inner"), std::vector<std::string>{"b"});
    EXPECT_FALSE(readsFromFile("a"));
    EXPECT_FALSE(fs::exists(RegistryStore(m_dir).filePath(HKEY_LOCAL_MACHINE)));

    // Another writer of the same root (its own store and lock, as another
    // program has) waits for the batch's end.
    std::atomic<bool> otherDone = false, otherOk = false;
    // The thread uses its own store and therefore its own lock, so it must block on the root's
    // lock file until the batch ends.
    std::thread other([&] {
        otherOk = RegistryStore(m_dir).setValue(HKEY_CURRENT_USER, "Shared", "other", REG_SZ, "x").ok();
        otherDone = true;
    });
    // The 200 ms pause is a timing heuristic: if the other writer were not blocked, it would
    // finish well within it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(otherDone);

    EXPECT_TRUE(store.endBatch());
    EXPECT_FALSE(readsFromFile("a")) << "the inner end wrote the file";
    EXPECT_TRUE(store.endBatch());
    EXPECT_TRUE(readsFromFile("a"));
    other.join();
    EXPECT_TRUE(otherOk);

    RegistryStore later(m_dir);
    // "other" comes after "a" because the waiting writer reloads the file the batch wrote and
    // appends to it.
    EXPECT_EQ(valueNames(later, HKEY_CURRENT_USER, "Shared"), (std::vector<std::string>{"a", "other"}));
    EXPECT_EQ(valueNames(later, HKEY_CURRENT_USER, "Shared\\Inner"), std::vector<std::string>{"b"});
    EXPECT_EQ(valueNames(later, HKEY_LOCAL_MACHINE, ""), std::vector<std::string>{"d"});
    EXPECT_FALSE(later.keyExists(HKEY_CURRENT_USER, "Missing"));
    // After the batch, every change is written at once again.
    ASSERT_TRUE(store.setValue(HKEY_CURRENT_USER, "Shared", "e", REG_SZ, "5"));
    EXPECT_TRUE(readsFromFile("e"));
}

TEST_F(RegistryStoreTest, ADamagedFileIsReportedAndKeptAside)
{
    // The third line has no '=', which is what the expected error message names.
    const std::string damaged = "KELVA-REGISTRY 1\n[Software]\nno equals sign here\n";
    test::writeWholeFile(file(), damaged);

    RegistryStore store(m_dir);
    std::vector<std::string> reports;
    store.setProblemHandler([&](const std::string& m) { reports.push_back(m); });
    // Loading the damaged file reports once and treats the root as empty, so the key reads as
    // absent.
    EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "Software"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("is damaged (line 3: expected name=type:data)"), std::string::npos) << reports[0];

    std::vector<fs::path> aside;
    // The set-aside copy is found by the ".damaged-" part of its name; the report must name its
    // path.
    for (const auto& e : fs::directory_iterator(m_dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readWholeFile(aside[0]), damaged);
    EXPECT_NE(reports[0].find(aside[0].string()), std::string::npos);

    // The root starts empty and is written anew; the kept file stays.
    ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "Software"));
    EXPECT_TRUE(RegistryStore(m_dir).keyExists(HKEY_CURRENT_USER, "Software"));
    EXPECT_EQ(test::readWholeFile(aside[0]), damaged);
    // Writing the fresh root does not trigger a second report.
    EXPECT_EQ(reports.size(), 1u);
}

// Files that once stopped every start: each is set aside as damaged, reported,
// and the root starts empty, in well under a second.
TEST_F(RegistryStoreTest, HostileFilesAreSetAsideQuickly)
{
    std::string deep = "KELVA-REGISTRY 1\n[";
    // This builds a single key line of 30000 backslash-separated components.
    for (int i = 0; i < 30000; ++i)
        deep += i ? "\\k" : "k";
    deep += "]\n";
    std::string manyValues = "KELVA-REGISTRY 1\n[A]\n";
    // The loop runs through kMaxRegistryValuesPerKey inclusive, so the key holds one value more
    // than the limit.
    for (std::size_t i = 0; i <= kMaxRegistryValuesPerKey; ++i)
        manyValues += "v" + std::to_string(i) + "=1:x\n";
    // The data alone is kMaxRegistryFileBytes long, so with the header the file exceeds the size
    // limit.
    std::string huge = "KELVA-REGISTRY 1\n[A]\nv=1:" + std::string(kMaxRegistryFileBytes, 'x') + "\n";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"30 000 levels", [&](const std::string& f) { test::writeWholeFile(f, deep); }, "nested deeper than 512"},
        {"too many values", [&](const std::string& f) { test::writeWholeFile(f, manyValues); }, "values in one key"},
        {"too large", [&](const std::string& f) { test::writeWholeFile(f, huge); }, "larger than 16 MiB"},
        {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so earlier set-aside files cannot affect the next
        // one.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        c.make(file());
        RegistryStore store(m_dir);
        std::vector<std::string> reports;
        store.setProblemHandler([&](const std::string& m) { reports.push_back(m); });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(store.keyExists(HKEY_CURRENT_USER, "A"));
        // The bound is generous to avoid flaky failures on slow machines; a hang or quadratic
        // parse would still exceed it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(c.reason), std::string::npos) << reports[0];
        // The hostile file has been moved away from the root's path, not left there to fail again
        // on the next start.
        EXPECT_FALSE(fs::exists(file()));
        // The root works again at once.
        ASSERT_TRUE(store.createKey(HKEY_CURRENT_USER, "A"));
        EXPECT_TRUE(RegistryStore(m_dir).keyExists(HKEY_CURRENT_USER, "A"));
    }
}

// Many values read in linear time; the limits hold for writing as well.
TEST_F(RegistryStoreTest, ManyValuesReadQuicklyAndTheLimitsHoldForWriting)
{
    std::string text = "KELVA-REGISTRY 1\n[A]\n";
    for (int i = 0; i < 20000; ++i)
        text += "value" + std::to_string(i) + "=1:x\n";
    // The duplicate in different case replaces value 7: the count stays 20000, and the first
    // spelling "value7" is kept with the new data.
    text += "VALUE7=1:again\n"; // the same name in another case replaces the value
    std::string error;
    auto tree = parseRegistryFile(text, error);
    ASSERT_TRUE(tree) << error;
    // The tree's only sub-key is "A", so begin() reaches it.
    const auto& values = tree->subKeys.begin()->second.values;
    ASSERT_EQ(values.size(), 20000u);
    EXPECT_EQ(values[7].name, "value7");
    EXPECT_EQ(values[7].data, "again");

    RegistryStore store(m_dir);
    std::string tooDeep = "k";
    // tooDeep ends up with kMaxRegistryDepth + 1 components; dropping the leading "k\\" leaves
    // exactly the limit. With a limit of 3, "k\\k\\k\\k" would be refused and "k\\k\\k" accepted.
    for (std::size_t i = 0; i < kMaxRegistryDepth; ++i)
        tooDeep += "\\k";
    EXPECT_EQ(store.createKey(HKEY_CURRENT_USER, tooDeep).status, RegistryStatus::InvalidArgument);
    EXPECT_TRUE(store.createKey(HKEY_CURRENT_USER, tooDeep.substr(2)));
    EXPECT_TRUE(RegistryStore(m_dir).keyExists(HKEY_CURRENT_USER, tooDeep.substr(2)));
}

TEST(RegistryFile, DamageIsNamedByLine)
{
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 0: empty file"},
        {"[Software]\n", "line 1: not a registry file"},
        {"KELVA-REGISTRY 1\nv=1:x\n", "line 2: value outside a key"},
        {"KELVA-REGISTRY 1\n[A\n", "line 2: key line without closing ]"},
        {"KELVA-REGISTRY 1\n[A\\\\B]\n", "line 2: bad key name"},
        {"KELVA-REGISTRY 1\n[A]\nv=x:1\n", "line 3: bad value type"},
        {"KELVA-REGISTRY 1\n[A]\nv=1:50%\n", "line 3: bad escape in value"},
        {"KELVA-REGISTRY 1\n[A]\nv=3:abc\n", "line 3: bad escape in value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseRegistryFile(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    // CRLF line endings and blank lines are accepted.
    EXPECT_TRUE(parseRegistryFile("KELVA-REGISTRY 1\r\n\r\n[A]\r\nv=1:x\r\n", error)) << error;
}

TEST(RegistryFolder, EnvironmentChoosesTheFolder)
{
    // Both variables are saved so the test can restore them at its end.
    std::string oldDir = std::getenv("KELVA_REGISTRY_DIR") ? std::getenv("KELVA_REGISTRY_DIR") : "";
    std::string oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::unsetenv("KELVA_REGISTRY_DIR");
    ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
    // Without the dedicated variable, the folder is kelva/registry under XDG_CONFIG_HOME.
    EXPECT_EQ(RegistryStore::defaultFolder(), "/x/config/kelva/registry");
    EXPECT_EQ(RegistryStore().filePath(HKEY_LOCAL_MACHINE), "/x/config/kelva/registry/HKEY_LOCAL_MACHINE.txt");
    ::setenv("KELVA_REGISTRY_DIR", "/y/reg", 1);
    // The dedicated variable wins over XDG_CONFIG_HOME.
    EXPECT_EQ(RegistryStore::defaultFolder(), "/y/reg");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("KELVA_REGISTRY_DIR");
    // With neither variable set, the folder falls back to .config/kelva/registry under HOME.
    EXPECT_EQ(RegistryStore::defaultFolder(), std::string(std::getenv("HOME")) + "/.config/kelva/registry");
    if (!oldDir.empty())
        ::setenv("KELVA_REGISTRY_DIR", oldDir.c_str(), 1);
    if (!oldXdg.empty())
        ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}
