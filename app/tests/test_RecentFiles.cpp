/*
 * Tests the recent-files menu list of eight numbered items, each with a caption "&n path". Add
 * puts a file at item 1. A reopened path, matched regardless of case, leaves its old place, and
 * the items above it move down one. Hidden gaps move with that shift and stay hidden. The
 * fixture's temporary registry is used to check the round trip through the LastFiles values.
 */
#include "app/RecentFiles.h"
#include "app/modRegistry.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// The shown files from item 1 on, "-" for a hidden item.
std::vector<std::string> shown(const RecentFiles& files)
{
    std::vector<std::string> out;
    for (int n = 1; n <= RecentFiles::Count; ++n)
        out.push_back(files.Visible(n) ? files.FileName(n) : "-");
    return out;
}

// Adds in reverse so that item n holds "/m/fn.ovx": filled(8) adds f8 first and f1 last, and each
// Add pushes the earlier ones down.
RecentFiles filled(int count)
{
    RecentFiles files;
    for (int n = count; n >= 1; --n)
        files.Add("/m/f" + std::to_string(n) + ".ovx");
    return files;
}

using Shown = std::vector<std::string>;

} // namespace

TEST(RecentFiles, DesignStateShowsNothing)
{
    RecentFiles files;
    EXPECT_FALSE(files.BarVisible());
    for (int n = 1; n <= RecentFiles::Count; ++n) {
        // A hidden item's caption is only its accelerator "&n"; indices 0 and 9 lie outside
        // 1..Count and give an empty caption.
        EXPECT_EQ(files.Caption(n), "&" + std::to_string(n));
        EXPECT_FALSE(files.Visible(n));
        EXPECT_EQ(files.FileName(n), "");
    }
    EXPECT_EQ(files.Caption(0), "");
    EXPECT_EQ(files.Caption(9), "");
    EXPECT_FALSE(files.Visible(9));
}

TEST(RecentFiles, AddMovesEntriesAsTheMenuDoes)
{
    RecentFiles first;
    int changes = 0;
    // Changed fires once for each Add.
    first.Changed = [&] { ++changes; };
    first.Add("/m/a b.ovx");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(first.BarVisible());
    EXPECT_EQ(first.Caption(1), "&1 /m/a b.ovx");
    EXPECT_EQ(shown(first), (Shown{"/m/a b.ovx", "-", "-", "-", "-", "-", "-", "-"}));

    struct Case {
        const char* what;
        std::string added;
        Shown expected;
    };
    // The match ignores case: "/M/F5.OVX" removes f5 and takes item 1 in the new spelling, items 6
    // to 8 keep their places, and a ninth file pushes f8 off the end.
    const Case cases[] = {
        {"reopening item 3", "/m/f3.ovx",
         {"/m/f3.ovx", "/m/f1.ovx", "/m/f2.ovx", "/m/f4.ovx", "/m/f5.ovx", "/m/f6.ovx", "/m/f7.ovx", "/m/f8.ovx"}},
        {"case-only difference to item 5", "/M/F5.OVX",
         {"/M/F5.OVX", "/m/f1.ovx", "/m/f2.ovx", "/m/f3.ovx", "/m/f4.ovx", "/m/f6.ovx", "/m/f7.ovx", "/m/f8.ovx"}},
        {"item 1 again in other case", "/m/F1.ovx",
         {"/m/F1.ovx", "/m/f2.ovx", "/m/f3.ovx", "/m/f4.ovx", "/m/f5.ovx", "/m/f6.ovx", "/m/f7.ovx", "/m/f8.ovx"}},
        {"a ninth file", "/m/new.ovx",
         {"/m/new.ovx", "/m/f1.ovx", "/m/f2.ovx", "/m/f3.ovx", "/m/f4.ovx", "/m/f5.ovx", "/m/f6.ovx", "/m/f7.ovx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh full list, so no case depends on the one before.
        RecentFiles files = filled(8);
        files.Add(c.added);
        EXPECT_EQ(shown(files), c.expected);
        for (int n = 1; n <= RecentFiles::Count; ++n)
            EXPECT_EQ(files.Caption(n), "&" + std::to_string(n) + " " + c.expected[n - 1]);
    }
}

TEST(RecentFiles, GapsMoveDownAndStayHidden)
{
    RecentFiles files;
    files.SetItem(1, "/m/a.ovx");
    files.SetItem(3, "/m/c.ovx");
    EXPECT_EQ(shown(files), (Shown{"/m/a.ovx", "-", "/m/c.ovx", "-", "-", "-", "-", "-"}));
    files.Add("/m/new.ovx");
    // The gap at item 2 moves to item 3 and stays hidden; its caption "&3 " keeps a trailing
    // space, unlike the "&n" of an item never set.
    EXPECT_EQ(shown(files), (Shown{"/m/new.ovx", "/m/a.ovx", "-", "/m/c.ovx", "-", "-", "-", "-"}));
    EXPECT_EQ(files.Caption(3), "&3 ");
    // An empty path leaves the list as it was.
    files.Add("");
    EXPECT_EQ(files.FileName(1), "/m/new.ovx");
}

// The folders where saves of the shown files may have left temporaries.
TEST(RecentFiles, FoldersOfTheShownFilesEachOnce)
{
    RecentFiles files;
    EXPECT_TRUE(files.Folders().empty());
    files.SetItem(1, "/m/a.ovx");
    files.SetItem(2, "/n/b.ovx");
    files.SetItem(4, "/m/c.ovx");
    files.SetItem(5, "plain.ovx");
    // The hidden item 3 gives no folder, nor does "plain.ovx" with no folder part; "/m" of items 1
    // and 4 appears once, in item order.
    EXPECT_EQ(files.Folders(), (std::vector<std::string>{"/m", "/n"}));
}

class RecentFilesStore : public SettingsFixture {};

TEST_F(RecentFilesStore, FirstStartThenFirstOpen)
{
    RecentFiles files;
    // The fixture's registry starts empty, so loading shows no item and no bar.
    GetProfileLastFiles(files);
    EXPECT_FALSE(files.BarVisible());
    EXPECT_EQ(shown(files), (Shown(8, "-")));

    AddLastFiles(files, "/home/u/Messung 1.ovx");
    SetProfileLastFiles(files);
    EXPECT_EQ(stored("LastFiles\\", "LastFile1"), "/home/u/Messung 1.ovx");
    for (int n = 2; n <= 8; ++n)
        EXPECT_EQ(stored("LastFiles\\", "LastFile" + std::to_string(n)), "");

    RecentFiles next;
    GetProfileLastFiles(next);
    EXPECT_TRUE(next.BarVisible());
    EXPECT_EQ(next.Caption(1), "&1 /home/u/Messung 1.ovx");
}

TEST_F(RecentFilesStore, StoredGapsStayHiddenAndAreStoredEmpty)
{
    store("LastFiles\\", "LastFile1", "/m/a.ovx");
    store("LastFiles\\", "LastFile2", "/m/b.ovx");
    // An empty value (4) and missing ones (3, 5, 7, 8) both load as hidden items, and item 4's
    // caption then has no trailing space.
    store("LastFiles\\", "LastFile4", "");
    store("LastFiles\\", "LastFile6", "/m/f.ovx");
    RecentFiles files;
    GetProfileLastFiles(files);
    EXPECT_TRUE(files.BarVisible());
    EXPECT_EQ(shown(files), (Shown{"/m/a.ovx", "/m/b.ovx", "-", "-", "-", "/m/f.ovx", "-", "-"}));
    EXPECT_EQ(files.Caption(4), "&4");

    // Saving back writes empty text where values were missing and keeps item 6 at its number.
    SetProfileLastFiles(files);
    EXPECT_EQ(stored("LastFiles\\", "LastFile3"), "");
    EXPECT_EQ(stored("LastFiles\\", "LastFile6"), "/m/f.ovx");
    EXPECT_EQ(stored("LastFiles\\", "LastFile8"), "");
}
