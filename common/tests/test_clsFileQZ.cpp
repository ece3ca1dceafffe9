/*
 * Tests clsFileQZ. It covers Like-style pattern matching, recursive file search, and reading
 * version numbers from a fixed version record inside a file. It also covers plain file operations
 * and launching documents only through a replaceable desktop opener. le32 and versionRecord build
 * the binary record byte by byte, so its position and content are known exactly. Each test creates
 * its files in a TempFolder.
 */
#include "common/clsFileQZ.h"

#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
std::string le32(uint32_t v)
{
    std::string s;
    // The least significant byte comes first, so 0x00050002 becomes the bytes 02 00 05 00.
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// A fixed version record: signature, structure version, file and product version.
std::string versionRecord(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS)
{
    // Six 4-byte fields make 24 bytes, followed by 28 zero bytes, for 52 bytes in all.
    return le32(0xFEEF04BD) + le32(0x10000) + le32(fileMS) + le32(fileLS) + le32(productMS) +
           le32(productLS) + std::string(28, '\0');
}
} // namespace

TEST(clsFileQZ, LikeMatch)
{
    struct Case { const char* text; const char* pattern; bool match; };
    // The cases pin down the rules. Matching is case sensitive, ? matches exactly one character,
    // even an umlaut, and # matches one digit. [..] is a set or range and [!..] its negation. *
    // may match nothing, and an unclosed [ never matches.
    const Case cases[] = {
        {"a.txt", "*.txt", true},
        {"a.txt", "*.TXT", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"p7.dat", "p#.dat", true},
        {"px.dat", "p#.dat", false},
        {"b.csv", "[abc].csv", true},
        {"d.csv", "[a-c].csv", false},
        {"d.csv", "[!a-c].csv", true},
        {"a.csv", "[!a-c].csv", false},
        {"abc", "a*c", true},
        {"abc", "a*b", false},
        {"", "*", true},
        {"x", "[x", false},
        {"ä.txt", "?.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " like " + c.pattern);
        EXPECT_EQ(LikeMatch(c.text, c.pattern), c.match);
    }
}

TEST(clsFileQZ, FindMatchesLowerCaseButReturnsRealNames)
{
    TempFolder tmp;
    tmp.write("A.TXT", "x");
    tmp.write("b.csv", "x");
    tmp.write("p1.dat", "x");
    tmp.write("Sub/C.txt", "x");
    tmp.write("Sub/Deep/d.txt", "x");
    tmp.write("Sub2/e.txt", "x");
    const std::string folder = tmp.path() + "/";

    std::vector<std::string> found;
    // Find matches the lowercased file name against the pattern as given, so *.txt finds A.TXT
    // while *.TXT finds nothing; the result still keeps the real case.
    clsFileQZ::Find(folder, "*.txt", false, found);
    EXPECT_EQ(found, std::vector<std::string>{folder + "A.TXT"});

    found.clear();
    clsFileQZ::Find(folder, "*.TXT", false, found);
    EXPECT_TRUE(found.empty());

    found.clear();
    // Recursing adds matches from every subfolder level, and the expected order is alphabetical by
    // full path.
    clsFileQZ::Find(folder, "*.txt", true, found);
    const std::vector<std::string> expected{folder + "A.TXT", folder + "Sub/C.txt",
                                            folder + "Sub/Deep/d.txt", folder + "Sub2/e.txt"};
    EXPECT_EQ(found, expected);
    for (const auto& path : found)
        EXPECT_TRUE(fs::exists(path)) << path;

    found.clear();
    // [ab].* matches A.TXT through its lowercased name, and b.csv directly.
    clsFileQZ::Find(folder, "[ab].*", false, found);
    EXPECT_EQ(found, (std::vector<std::string>{folder + "A.TXT", folder + "b.csv"}));

    found.clear();
    clsFileQZ::Find(folder, "p#.dat", false, found);
    EXPECT_EQ(found, std::vector<std::string>{folder + "p1.dat"});

    found.clear();
    // A missing folder is not an error; it simply yields no results.
    clsFileQZ::Find(folder + "missing/", "*", true, found);
    EXPECT_TRUE(found.empty());
}

TEST(clsFileQZ, VersionOfTheFixedRecord)
{
    TempFolder tmp;
    tmp.write("plain.bin", std::string(300, 'x'));
    tmp.write("versioned.bin", std::string(100, 'x') + versionRecord(0x00050002, 0x0000000C, 0x00060000, 0x00010002));
    tmp.write("high.bin", versionRecord(0xFFFF8000, 0x00010002, 0, 0));
    // The record is cut to 40 bytes, so it is incomplete and no version is reported.
    tmp.write("cut.bin", versionRecord(0x00050002, 0x0000000C, 0, 0).substr(0, 40));

    EXPECT_EQ(clsFileQZ::Version(tmp.file("plain.bin"), false), "");
    EXPECT_EQ(clsFileQZ::Version(tmp.file("versioned.bin"), false), "5.2.0.12");
    EXPECT_EQ(clsFileQZ::Version(tmp.file("versioned.bin"), true), "6.0.1.2");
    // 0xFFFF8000 splits into 65535 and 32768, which shows that each half is read unsigned.
    EXPECT_EQ(clsFileQZ::Version(tmp.file("high.bin"), false), "65535.32768.1.2"); // words are unsigned
    EXPECT_EQ(clsFileQZ::Version(tmp.file("cut.bin"), false), "");
    EXPECT_EQ(clsFileQZ::Version(tmp.file("missing.bin"), false), "");
}

TEST(clsFileQZ, FileOperations)
{
    TempFolder tmp;
    tmp.write("a.txt", "hello");
    EXPECT_TRUE(clsFileQZ::Exists(tmp.file("a.txt")));
    // Exists is true only for files, not for folders, and Size reports 0 for a missing file.
    EXPECT_FALSE(clsFileQZ::Exists(tmp.path()));
    EXPECT_FALSE(clsFileQZ::Exists(tmp.file("missing")));
    EXPECT_EQ(clsFileQZ::Size(tmp.file("a.txt")), 5);
    EXPECT_EQ(clsFileQZ::Size(tmp.file("missing")), 0);
    EXPECT_FALSE(clsFileQZ::GetDateTime(tmp.file("a.txt"), false).empty());
    EXPECT_FALSE(clsFileQZ::GetDateTime(tmp.file("a.txt"), true).empty());
    EXPECT_EQ(clsFileQZ::GetDateTime(tmp.file("missing"), true), "");

    EXPECT_TRUE(clsFileQZ::Copy(tmp.file("a.txt"), tmp.file("b.txt")));
    EXPECT_EQ(tmp.read("b.txt"), "hello");
    EXPECT_FALSE(clsFileQZ::Copy(tmp.file("missing"), tmp.file("c.txt")));

    // Renaming onto an existing file is refused, so nothing is lost.
    EXPECT_FALSE(clsFileQZ::Rename(tmp.file("a.txt"), tmp.file("b.txt")));
    EXPECT_TRUE(clsFileQZ::Rename(tmp.file("a.txt"), tmp.file("c.txt")));
    EXPECT_TRUE(clsFileQZ::Move(tmp.file("c.txt"), tmp.file("d.txt")));
    EXPECT_FALSE(clsFileQZ::Exists(tmp.file("c.txt")));
    EXPECT_FALSE(clsFileQZ::Move(tmp.file("missing"), tmp.file("e.txt")));

    tmp.write("x1.tmp", "");
    tmp.write("x2.tmp", "");
    // Delete accepts a wildcard and returns true only if something was removed, so a repeat call
    // returns false. A folder is not deleted.
    EXPECT_TRUE(clsFileQZ::Delete(tmp.file("x*.tmp")));
    EXPECT_FALSE(clsFileQZ::Exists(tmp.file("x1.tmp")));
    EXPECT_FALSE(clsFileQZ::Delete(tmp.file("x*.tmp")));
    EXPECT_TRUE(clsFileQZ::Delete(tmp.file("d.txt")));
    EXPECT_FALSE(clsFileQZ::Delete(tmp.file("d.txt")));
    EXPECT_FALSE(clsFileQZ::Delete(tmp.path()));

    // append ends each call with CR LF and writes the umlaut as the single byte E4.
    EXPECT_TRUE(clsFileQZ::append(tmp.file("log.txt"), "one"));
    EXPECT_TRUE(clsFileQZ::append(tmp.file("log.txt"), "zwei ä"));
    EXPECT_EQ(tmp.read("log.txt"), "one\r\nzwei \xE4\r\n");
    EXPECT_FALSE(clsFileQZ::append(tmp.file("no/such/folder/log.txt"), "x"));
}

TEST(clsFileQZ, ExecuteGoesThroughTheDesktopOpener)
{
    EXPECT_FALSE(clsFileQZ::ExecuteAndWait(0, "/bin/true", ""));
    clsFileQZ::SetDesktopOpener(nullptr);
    // With no opener set, Execute fails instead of starting anything itself.
    EXPECT_FALSE(clsFileQZ::Execute(0, "/tmp/a b.pdf", ""));
    std::string opened;
    clsFileQZ::SetDesktopOpener([&](const std::string& path) {
        opened = path;
        return true;
    });
    // Only the path reaches the opener; the parameter string, shell text here, is not passed
    // along.
    EXPECT_TRUE(clsFileQZ::Execute(0, "/tmp/a b.pdf", "; rm -rf /"));
    EXPECT_EQ(opened, "/tmp/a b.pdf");
    clsFileQZ::SetDesktopOpener(nullptr);
}
