#include "platform/os/temp_file.h"
#include "platform/tests/child_process.h"
#include "platform/tests/scratch_folder.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {
// Points TMPDIR at a fresh folder for one test and restores it afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("TMPDIR", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadOld)
            ::setenv("TMPDIR", m_old.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    test::ScratchFolder m_scratch;
    const fs::path& m_dir = m_scratch.path();
    std::string m_old;
    bool m_hadOld = false;
};
} // namespace

TEST_F(TempDirTest, CreatesAnEmptyFileWithPrefixAndExtensionInTmpdir)
{
    EXPECT_EQ(tempFolder(), m_dir.string());
    std::string a = createTempFile("~P_", ".tmp");
    std::string b = createTempFile("~P_", "emf");
    std::string c = createTempFile("~P_");
    for (const std::string& p : {a, b, c}) {
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(fs::path(p).parent_path(), m_dir);
        EXPECT_EQ(fs::path(p).filename().string().rfind("~P_", 0), 0u) << p;
        EXPECT_TRUE(fs::is_regular_file(p));
        EXPECT_EQ(fs::file_size(p), 0u);
    }
    EXPECT_EQ(fs::path(a).extension(), ".tmp");
    EXPECT_EQ(fs::path(b).extension(), ".emf");
    EXPECT_NE(a, b);
}

TEST_F(TempDirTest, ThousandParallelRequestsGetThousandDifferentFiles)
{
    constexpr int kThreads = 20, kEach = 50;
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                std::string p = createTempFile("~P_", ".tmp");
                std::lock_guard lock(mutex);
                names.push_back(p);
            }
        });
    for (auto& t : threads)
        t.join();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.count(""), 0u);
    EXPECT_EQ(unique.size(), std::size_t(kThreads * kEach));
    std::size_t files = std::distance(fs::directory_iterator(m_dir), fs::directory_iterator());
    EXPECT_EQ(files, std::size_t(kThreads * kEach));
}

TEST_F(TempDirTest, MissingTmpdirFallsBackToTmp)
{
    ::setenv("TMPDIR", (m_dir / "missing").c_str(), 1);
    EXPECT_EQ(tempFolder(), "/tmp");
}

TEST_F(TempDirTest, FailureReturnsNothingAndSaysWhy)
{
    std::string error;
    EXPECT_EQ(createTempFile("missing/~P_", ".tmp", &error), "");
    EXPECT_NE(error.find("Cannot create a temporary file in " + m_dir.string()), std::string::npos) << error;
}

TEST_F(TempDirTest, TempFileDeletesItsFileUnlessReleased)
{
    std::string kept;
    std::string gone;
    {
        TempFile a(createTempFile("~P_"));
        TempFile b(createTempFile("~P_"));
        gone = a.path();
        kept = b.release();
        EXPECT_TRUE(b.path().empty());
    }
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(kept));
}

// A save gives the file the mode an ordinary save gives it: a new file 0666
// less the umask, a replaced file its old mode.
TEST_F(TempDirTest, AtomicWriteGivesOrdinaryFileModes)
{
    struct Case {
        mode_t umask;
        std::optional<mode_t> existing; // mode of the file before the save
        mode_t expected;
    };
    const Case cases[] = {
        {022, std::nullopt, 0644}, {027, std::nullopt, 0640}, {002, std::nullopt, 0664},
        {022, 0600, 0600},         {077, 0664, 0664},         {022, 0755, 0755},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string file = (m_dir / ("saved" + std::to_string(k++) + ".ovx")).string();
        if (c.existing) {
            ASSERT_TRUE(writeFileAtomically(file, "old"));
            ASSERT_EQ(::chmod(file.c_str(), *c.existing), 0);
        }
        const mode_t old = ::umask(c.umask);
        std::string error;
        const bool written = writeFileAtomically(file, "new", &error);
        ::umask(old);
        ASSERT_TRUE(written) << error;
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << "umask " << std::oct << c.umask;
    }
}

// Contents in parts land one after the other; a failed write keeps the old file
// and leaves nothing beside it.
TEST_F(TempDirTest, AtomicWriteInPartsJoinsThemOrKeepsTheOldFile)
{
    const std::string file = (m_dir / "page.emf").string();
    ASSERT_TRUE(writeFileAtomically(file, {"head", "", "er|body"}, true));
    EXPECT_EQ(test::readWholeFile(file), "header|body");

    std::string error;
    EXPECT_FALSE(writeFileAtomically((m_dir / "missing" / "page.emf").string(), {"a", "b"}, false, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::readWholeFile(file), "header|body");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1);
}

// The rename would replace a read-only file silently: it is refused, and the
// file stays as it was.
TEST_F(TempDirTest, AtomicWriteRefusesAReadOnlyFile)
{
    const std::string file = (m_dir / "locked.ovx").string();
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(file, "new", &error));
    EXPECT_EQ(error, "the file is read-only");
    EXPECT_EQ(test::readWholeFile(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1);
}

// What a killed save left beside the file goes with the next save of that
// file, however young: no running save holds it. Other files' stay.
TEST_F(TempDirTest, AtomicWriteRemovesStaleTemporariesOfItsFile)
{
    const std::string file = (m_dir / "data.ovx").string();
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"data.ovx.tmp-AbC123", "data.ovx.tmp-young1", "other.ovx.tmp-AbC123", "data.ovx.tmp-x"}) {
        test::writeWholeFile((m_dir / name).string(), "left over");
        if (std::string(name) != "data.ovx.tmp-young1")
            fs::last_write_time(m_dir / name, old);
    }
    ASSERT_TRUE(writeFileAtomically(file, "saved"));
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"data.ovx", "other.ovx.tmp-AbC123", "data.ovx.tmp-x"}));
}

// The temporaries of killed saves are looked for once per folder and run: a
// file saved later into that folder finds its own among those already found,
// and what appears after the listing waits for the next run.
TEST_F(TempDirTest, StaleTemporariesAreLookedForOncePerFolder)
{
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto leave = [&](const std::string& name) {
        test::writeWholeFile((m_dir / name).string(), "left over");
        fs::last_write_time(m_dir / name, old);
    };
    leave("b.ovx.tmp-Found1");
    ASSERT_TRUE(writeFileAtomically((m_dir / "a.ovx").string(), "a"));
    EXPECT_TRUE(fs::exists(m_dir / "b.ovx.tmp-Found1")) << "another file's temporary waits for its file";
    leave("b.ovx.tmp-Later1");
    ASSERT_TRUE(writeFileAtomically((m_dir / "b.ovx").string(), "b"));
    EXPECT_FALSE(fs::exists(m_dir / "b.ovx.tmp-Found1"));
    EXPECT_TRUE(fs::exists(m_dir / "b.ovx.tmp-Later1")) << "the folder was listed once in this run";
}

// At start-up the program clears the folders it knows of its own files'
// temporaries that killed saves left, young ones too; other programs' files
// and names that are not a temporary's stay.
TEST_F(TempDirTest, StartUpRemovesTheProgramsStaleTemporariesInItsFolders)
{
    const fs::path other = m_dir / "other";
    fs::create_directories(other);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Left {
        fs::path path;
        bool old;
        bool goes;
    };
    const Left left[] = {
        {m_dir / "m.ovx.tmp-AbC123", true, true},    {m_dir / "Global.GDA.tmp-x1Y2z3", true, true},
        {other / "n.ovx.tmp-QwErTy", true, true},    {m_dir / "young.ovx.tmp-AbC123", false, true},
        {m_dir / "notes.txt.tmp-AbC123", true, false}, {m_dir / "m.ovx.tmp-x", true, false},
        {m_dir / "m.ovx", true, false},
    };
    for (const Left& l : left) {
        test::writeWholeFile(l.path.string(), "left over");
        if (l.old)
            fs::last_write_time(l.path, old);
    }
    removeStaleTemporariesIn({m_dir.string(), other.string() + "/", (m_dir / "missing").string()}, {".ovx", "gda"});
    for (const Left& l : left)
        EXPECT_EQ(fs::exists(l.path), !l.goes) << l.path;
}

namespace {
// The temporaries beside a file: "<file>.tmp-" and six more characters.
std::vector<fs::path> temporariesOf(const fs::path& file)
{
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".tmp-";
    for (const auto& e : fs::directory_iterator(file.parent_path())) {
        const std::string name = e.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0)
            found.push_back(e.path());
    }
    return found;
}

// A save of the file in a child process killed where it writes: a file size
// limit kills it at its first write beyond 4 KiB, before the rename. True
// when it died so.
bool saveKilledInChild(const std::string& file)
{
    std::fflush(nullptr);
    const pid_t saver = ::fork();
    if (saver == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveRefusal refusal = SaveRefusal::None;
        writeFileWhole(file, std::string(100000, 'p'), refusal);
        ::_exit(0);
    }
    int status = 0;
    return saver > 0 && ::waitpid(saver, &status, 0) == saver && WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// A save of the file running in a child process: it has made its temporary
// and written into it, and waits; kill() ends it as a killed save ends.
class SaveRunningInChild {
public:
    explicit SaveRunningInChild(const std::string& file)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        std::fflush(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            FileReplacement save;
            const char started = save.open(file) && save.write("half of a save") ? 1 : 0;
            if (::write(ready[1], &started, 1) == 1 && started)
                for (;;)
                    ::pause();
            ::_exit(1);
        }
        ::close(ready[1]);
        char started = 0;
        m_running = m_pid > 0 && ::read(ready[0], &started, 1) == 1 && started == 1;
        ::close(ready[0]);
    }
    ~SaveRunningInChild() { kill(); }
    SaveRunningInChild(const SaveRunningInChild&) = delete;
    SaveRunningInChild& operator=(const SaveRunningInChild&) = delete;

    bool running() const { return m_running; }
    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        m_running = false;
    }

private:
    pid_t m_pid = -1;
    bool m_running = false;
};
} // namespace

// A save killed before its rename leaves its temporary, the file as it was
// saved before. The next save of that file removes it at once, however soon
// it comes and though the folder was looked at earlier in this run; so does
// the program's start-up for a file of its kinds.
TEST_F(TempDirTest, AKilledSavesTemporaryGoesWithTheNextSaveAndAtStartUp)
{
    const fs::path file = m_dir / "m.ovx";
    SaveRefusal refusal = SaveRefusal::None;
    ASSERT_TRUE(writeFileWhole(file.string(), "saved before", refusal));
    ASSERT_TRUE(saveKilledInChild(file.string())) << "the child died of its file size limit";
    ASSERT_EQ(temporariesOf(file).size(), 1u) << "the killed save's leftover";
    EXPECT_EQ(fs::file_size(temporariesOf(file)[0]), 4096u);
    EXPECT_EQ(test::readWholeFile(file.string()), "saved before");
    ASSERT_TRUE(writeFileWhole(file.string(), "saved again", refusal));
    EXPECT_TRUE(temporariesOf(file).empty());
    EXPECT_EQ(test::readWholeFile(file.string()), "saved again");

    // At start-up, in a folder no save of this run has looked at.
    const fs::path later = m_dir / "later";
    fs::create_directories(later);
    const fs::path global = later / "Kopf.gda";
    ASSERT_TRUE(saveKilledInChild((later / "n.ovx").string()));
    ASSERT_TRUE(saveKilledInChild(global.string()));
    ASSERT_EQ(temporariesOf(later / "n.ovx").size(), 1u);
    ASSERT_EQ(temporariesOf(global).size(), 1u);
    removeStaleTemporariesIn({later.string()}, {".ovx", ".gda"});
    EXPECT_TRUE(temporariesOf(later / "n.ovx").empty());
    EXPECT_TRUE(temporariesOf(global).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(later), {}), 0);
}

// A temporary that a running save holds stays, whoever looks: another save
// of the same file (which still saves) and the start-up sweep, in this
// process or another. Once the save is killed, the next save removes it.
TEST_F(TempDirTest, ATemporaryARunningSaveHoldsStays)
{
    const fs::path file = m_dir / "m.ovx";
    SaveRefusal refusal = SaveRefusal::None;
    SaveRunningInChild other(file.string());
    ASSERT_TRUE(other.running());
    const std::vector<fs::path> held = temporariesOf(file);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(writeFileWhole(file.string(), "saved meanwhile", refusal));
    removeStaleTemporariesIn({m_dir.string()}, {".ovx"});
    EXPECT_EQ(temporariesOf(file), held) << "the other process's save goes on";
    EXPECT_EQ(test::readWholeFile(held[0].string()), "half of a save");

    // A save running in this process.
    const fs::path mine = m_dir / "g.gda";
    FileReplacement running;
    ASSERT_TRUE(running.open(mine.string()));
    ASSERT_TRUE(running.write("first"));
    ASSERT_TRUE(writeFileWhole(mine.string(), "second", refusal));
    removeStaleTemporariesIn({m_dir.string()}, {".gda"});
    ASSERT_TRUE(running.commit(false)) << "its temporary was left to it";
    EXPECT_EQ(test::readWholeFile(mine.string()), "first");
    EXPECT_TRUE(temporariesOf(mine).empty());

    other.kill();
    EXPECT_EQ(temporariesOf(file), held);
    ASSERT_TRUE(writeFileWhole(file.string(), "saved after", refusal));
    EXPECT_TRUE(temporariesOf(file).empty());
}

// Only the temporaries of the program's own names go: a look-alike stays,
// whatever it is (another suffix length or character, another extension or
// file, a folder, a link, a FIFO, another user's file).
TEST_F(TempDirTest, LookAlikesOfATemporaryStay)
{
    const fs::path elsewhere = m_dir / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path linkTarget = elsewhere / "m.ovx.tmp-Target";
    test::writeWholeFile(linkTarget.string(), "not ours to remove");
    enum class Kind { File, Folder, Link, Fifo, OthersFile };
    struct Case {
        const char* name;
        Kind kind;
        bool byTheSave;    // removed by the next save of m.ovx
        bool byTheSweep;   // removed at start-up (.ovx and .gda)
    };
    const Case cases[] = {
        {"m.ovx.tmp-AbC123", Kind::File, true, true},
        {"m.ovx.tmp-AbC12", Kind::File, false, false},     // five
        {"m.ovx.tmp-AbC1234", Kind::File, false, false},   // seven
        {"m.ovx.tmp-AbC12!", Kind::File, false, false},    // not a letter or digit
        {"m.ovx.tmp-AbC 12", Kind::File, false, false},
        {"m.ovx.TMP-AbC123", Kind::File, false, false},
        {"m.ovx.tmp.AbC123", Kind::File, false, false},
        {"n.ovx.tmp-AbC123", Kind::File, false, true},     // another file's
        {"m.txt.tmp-AbC123", Kind::File, false, false},    // another kind of file
        {".tmp-AbC123", Kind::File, false, false},
        {"m.ovx.tmp-Folder", Kind::Folder, false, false},
        {"m.ovx.tmp-Link12", Kind::Link, false, false},
        {"m.ovx.tmp-Fifo12", Kind::Fifo, false, false},
        {"m.ovx.tmp-Others", Kind::OthersFile, false, false},
    };
    const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const auto make = [&](const fs::path& path, Kind kind) {
        switch (kind) {
        case Kind::File: test::writeWholeFile(path.string(), "x"); return true;
        case Kind::Folder: return fs::create_directory(path);
        case Kind::Link: fs::create_symlink(linkTarget, path); return true;
        case Kind::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
        case Kind::OthersFile:
            test::writeWholeFile(path.string(), "x");
            return nobody && ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
        }
        return false;
    };
    // One folder for the save, one for the sweep.
    const fs::path bySave = m_dir / "save", bySweep = m_dir / "sweep";
    fs::create_directories(bySave);
    fs::create_directories(bySweep);
    std::vector<const Case*> made;
    for (const Case& c : cases) {
        if (!make(bySave / c.name, c.kind) || !make(bySweep / c.name, c.kind)) {
            ASSERT_EQ(c.kind, Kind::OthersFile) << c.name;
            fs::remove(bySave / c.name);
            fs::remove(bySweep / c.name);
            continue; // only root can give a file away
        }
        made.push_back(&c);
    }
    SaveRefusal refusal = SaveRefusal::None;
    ASSERT_TRUE(writeFileWhole((bySave / "m.ovx").string(), "saved", refusal));
    removeStaleTemporariesIn({bySweep.string()}, {".ovx", ".gda"});
    for (const Case* c : made) {
        SCOPED_TRACE(c->name);
        EXPECT_EQ(fs::exists(fs::symlink_status(bySave / c->name)), !c->byTheSave);
        EXPECT_EQ(fs::exists(fs::symlink_status(bySweep / c->name)), !c->byTheSweep);
    }
    EXPECT_EQ(test::readWholeFile(linkTarget.string()), "not ours to remove");
}

// A FIFO or device in the file's place would block the save or swallow it:
// it is refused at once and stays what it was.
TEST_F(TempDirTest, AtomicWriteRefusesAFileThatIsNotRegular)
{
    const std::string fifo = (m_dir / "pipe.ovx").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(fifo, "new", &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1);
    FileReplacement device;
    EXPECT_FALSE(device.open("/dev/null", &error));
    EXPECT_FALSE(device.isOpen());
}

// The replacement's descriptor does not leak into programs started meanwhile.
TEST_F(TempDirTest, ReplacementDescriptorIsClosedOnExec)
{
    FileReplacement file;
    ASSERT_TRUE(file.open((m_dir / "x.pdf").string()));
    EXPECT_FALSE(file.inPlace());
    EXPECT_NE(::fcntl(file.fd(), F_GETFD) & FD_CLOEXEC, 0);
    ASSERT_TRUE(file.write("whole"));
    ASSERT_TRUE(file.commit(false));
    EXPECT_EQ(test::readWholeFile((m_dir / "x.pdf").string()), "whole");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1);
}

namespace {
// Saves into a folder its user may not write (0555): a file the user may
// write is rewritten in place, a new one is refused as not created. Runs as
// the calling user unless that is root, who may write anything: then as
// nobody in a child process. 0 when all went as it should.
int saveIntoAReadOnlyFolder(const fs::path& folder)
{
    const std::string kept = (folder / "t.slz").string();
    const std::string created = (folder / "new.slz").string();
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "read-only folder: %s\n", what);
            ++failures;
        }
    };
    std::string error;
    check(writeFileAtomically(kept, "new contents", &error), "the writable file is saved in place");
    check(test::readWholeFile(kept) == "new contents", "the file holds what was saved");
    error.clear();
    check(!writeFileAtomically(created, "x", &error), "a new file cannot be made");
    check(error.find("cannot be created") != std::string::npos, "the reason says the file cannot be created");
    check(std::distance(fs::directory_iterator(folder), {}) == 1, "nothing is left beside the file");
    return failures == 0 ? 0 : 1;
}
} // namespace

TEST_F(TempDirTest, ReadOnlyFolderWritesAWritableFileInPlace)
{
    const fs::path folder = m_dir / "locked";
    fs::create_directories(folder);
    test::writeWholeFile((folder / "t.slz").string(), "old contents that are longer");
    ::chmod(m_dir.c_str(), 0755);
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(saveIntoAReadOnlyFolder(folder), 0);
        ::chmod(folder.c_str(), 0755);
        return;
    }
    // The file belongs to nobody, the folder to root: nobody may write the file only.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "running as root and there is no user nobody to drop to";
    ASSERT_EQ(::chown((folder / "t.slz").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    KELVA_EXPECT_CHILD_PASSES(test::runInChild([&] {
        return test::becomeNobody() ? saveIntoAReadOnlyFolder(folder) : test::kChildCannotSetUp;
    }));
    ::chmod(folder.c_str(), 0755);
}

namespace {
// A whole-file save into a folder its user may not write (0555): the file
// the user may write is not rewritten in place but refused, and keeps its
// contents; a new file is one that cannot be created. 0 when all went so.
int saveWholeIntoAReadOnlyFolder(const fs::path& folder)
{
    const std::string kept = (folder / "t.ovx").string();
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "read-only folder, whole file: %s\n", what);
            ++failures;
        }
    };
    SaveRefusal refusal = SaveRefusal::None;
    std::string error;
    check(!writeFileWhole(kept, "new contents", refusal, &error), "the save is refused");
    check(refusal == SaveRefusal::FolderTakesNoNewFile, "as a folder that takes no new file");
    check(test::readWholeFile(kept) == "old contents that are longer", "the file keeps its contents");
    check(!writeFileWhole((folder / "new.ovx").string(), "x", refusal, &error), "a new file cannot be made");
    check(refusal == SaveRefusal::CannotCreate, "as one that cannot be created");
    check(std::distance(fs::directory_iterator(folder), {}) == 1, "nothing is left beside the file");
    return failures == 0 ? 0 : 1;
}
} // namespace

TEST_F(TempDirTest, WholeFileSaveNeverWritesInPlace)
{
    const fs::path folder = m_dir / "locked";
    fs::create_directories(folder);
    test::writeWholeFile((folder / "t.ovx").string(), "old contents that are longer");
    ::chmod(m_dir.c_str(), 0755);
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_EQ(saveWholeIntoAReadOnlyFolder(folder), 0);
        ::chmod(folder.c_str(), 0755);
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "running as root and there is no user nobody to drop to";
    ASSERT_EQ(::chown((folder / "t.ovx").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    KELVA_EXPECT_CHILD_PASSES(test::runInChild([&] {
        return test::becomeNobody() ? saveWholeIntoAReadOnlyFolder(folder) : test::kChildCannotSetUp;
    }));
    ::chmod(folder.c_str(), 0755);
}

// Elsewhere it saves as the atomic write does, and names a write-protected file.
TEST_F(TempDirTest, WholeFileSaveReplacesAndNamesAWriteProtectedFile)
{
    const std::string file = (m_dir / "m.ovx").string();
    SaveRefusal refusal = SaveRefusal::Other;
    ASSERT_TRUE(writeFileWhole(file, "first", refusal));
    EXPECT_EQ(refusal, SaveRefusal::None);
    ASSERT_TRUE(writeFileWhole(file, "second", refusal));
    EXPECT_EQ(test::readWholeFile(file), "second");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(writeFileWhole(file, "third", refusal));
    EXPECT_EQ(refusal, SaveRefusal::ReadOnlyFile);
    EXPECT_EQ(test::readWholeFile(file), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1);
}
