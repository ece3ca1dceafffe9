/*
 * Tests the INI profile functions: lookups with Windows rules, a cached ("kept") form of a file,
 * buffer cutting, writes that change as few lines as possible, refused writes, and the choice
 * between Windows-1252 and UTF-8. Each test gets a fresh ScratchFolder, with m_file as "test.ini"
 * inside it. put() and get() write and read the raw bytes, so the byte layout of the file can be
 * checked exactly. value() goes through getPrivateProfileString and keeps the text up to the first
 * NUL, the same way the kept lookups are read.
 */
#include "platform/os/profile.h"
#include "platform/os/file_read.h"
#include "platform/os/text_encoding.h"
#include "platform/tests/encoding_texts.h"
#include "platform/tests/scratch_folder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace platform;

namespace {
class ProfileTest : public ::testing::Test {
protected:
    void put(const std::string& bytes) { test::writeWholeFile(m_file, bytes); }
    std::string get() const { return test::readWholeFile(m_file); }
    // getPrivateProfileString returns a NUL-terminated buffer of at most `size` characters.
    // Cutting at the first NUL gives the plain value; 256 is more than any sample value needs.
    std::string value(const char* section, const char* key, const char* def = "", std::size_t size = 256)
    {
        ProfileBuffer b = getPrivateProfileString(section, key, def, size, m_file);
        return b.text.substr(0, b.text.find('\0'));
    }

    test::ScratchFolder m_scratch;
    // m_scratch is declared first, so it is constructed before m_dir and m_file, which both read
    // from it.
    const fs::path& m_dir = m_scratch.path();
    std::string m_file = m_scratch.file("test.ini");
};

// Each line tests one rule. Blanks around keys and values are trimmed. Quotes are stripped only
// when they close at both ends. A ';' after the '=' stays part of the value, while ';' at the
// start of a line hides the key. The first '=' splits key from value. A later section whose name
// differs only in case is ignored.
const std::string kSample = "; comment line\n"
                            "[Settings]\n"
                            "  Path Import  =  /home/anna/data  \n"
                            "Quoted=\"  keep blanks  \"\n"
                            "Single='x'\n"
                            "Half=\"open\n"
                            "Inner=a \"b\" c\n"
                            "Inline=5 ; not a comment\n"
                            ";Hidden=1\n"
                            "Equation=a=b\n"
                            "Empty=\n"
                            "\n"
                            "[ Spaced Section ]\n"
                            "k=v\n"
                            "[settings]\n"
                            "Late=ignored\n";
} // namespace

TEST_F(ProfileTest, LookupFollowsTheWindowsRules)
{
    put(kSample);
    struct Case {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"settings", "path import", "/home/anna/data"},
        {"SETTINGS", "  PATH IMPORT ", "/home/anna/data"},
        {"Settings", "Quoted", "  keep blanks  "},
        {"Settings", "Single", "x"},
        {"Settings", "Half", "\"open"},
        {"Settings", "Inner", "a \"b\" c"},
        {"Settings", "Inline", "5 ; not a comment"},
        {"Settings", "Hidden", "DEF"},
        {"Settings", ";Hidden", "DEF"},
        {"Settings", "Equation", "a=b"},
        {"Settings", "Empty", ""},
        {"Spaced Section", "k", "v"},
        {"Settings", "Late", "DEF"}, // only the first section of a name counts
        {"Missing", "k", "DEF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value(c.section, c.key, "DEF"), c.expected) << c.section << "/" << c.key;
        // The kept (cached) lookup must give the same answer as the direct lookup for every case.
        const ProfileBuffer kept = getKeptProfileString(c.section, c.key, "DEF", 256, m_file);
        EXPECT_EQ(kept.text.substr(0, kept.text.find('\0')), c.expected) << "kept: " << c.section << "/" << c.key;
    }
    // readProfileValue tells a key with an empty value ("") apart from a missing or commented-out
    // key (nullopt).
    EXPECT_EQ(readProfileValue(m_file, "settings", "EMPTY"), std::optional<std::string>(""));
    EXPECT_EQ(readProfileValue(m_file, "Settings", "Hidden"), std::nullopt);
    // Names are listed in file order with their spelling in the file. The blanks around "Spaced
    // Section" are trimmed, and the second "[settings]" is not listed again.
    EXPECT_EQ(profileSectionNames(m_file), (std::vector<std::string>{"Settings", "Spaced Section"}));
    EXPECT_EQ(profileKeyNames(m_file, "SETTINGS"),
              (std::vector<std::string>{"Path Import", "Quoted", "Single", "Half", "Inner", "Inline", "Equation",
                                        "Empty"}));
}

// The kept form of a file follows every change: a write of ours, a file
// replaced or rewritten by another program, a file that goes away.
TEST_F(ProfileTest, AKeptFileFollowsItsChanges)
{
    // The default "DEF" comes back whenever the file or the key is missing.
    const auto kept = [&](const char* key) {
        const ProfileBuffer b = getKeptProfileString("S", key, "DEF", 64, m_file);
        return b.text.substr(0, b.text.find('\0'));
    };
    EXPECT_EQ(kept("k"), "DEF");
    put("[S]\nk=first\n");
    EXPECT_EQ(kept("k"), "first");
    ASSERT_TRUE(writePrivateProfileString("S", "k", "other", m_file));
    EXPECT_EQ(kept("k"), "other");
    // After our own write, another writer changes the contents under the same name; the kept value
    // must follow.
    put("[S]\nk=rewritten in place\n");
    EXPECT_EQ(kept("k"), "rewritten in place");
    const std::string replacement = m_scratch.file("new.ini");
    test::writeWholeFile(replacement, "[S]\nk=replaced!!!!!!!!!!!!!!!!\n");
    // The rename puts a different file in m_file's place, and the kept lookup must read that one.
    fs::rename(replacement, m_file);
    EXPECT_EQ(kept("k"), "replaced!!!!!!!!!!!!!!!!");
    // With the file gone, the kept lookup falls back to the default rather than the last value it
    // held.
    fs::remove(m_file);
    EXPECT_EQ(kept("k"), "DEF");
}

TEST_F(ProfileTest, BuffersAreCutAsWindowsCutsThem)
{
    put("[A]\nlong=abcdefghij\numl=\xC3\xA4\xC3\xB6\xC3\xBC\n[B]\n[Cee]\n");
    // A buffer of 5 holds 4 characters and a NUL: "abcdefghij" becomes "abcd", and count is 4.
    ProfileBuffer b = getPrivateProfileString("A", "long", "", 5, m_file);
    EXPECT_EQ(b.count, 4u);
    EXPECT_EQ(b.text, std::string("abcd\0", 5));
    b = getPrivateProfileString("A", "long", "", 11, m_file);
    EXPECT_EQ(b.count, 10u);
    // Size counts characters: two 2-byte umlauts plus the NUL fit in 3, giving 5 bytes of text and
    // a count of 2.
    b = getPrivateProfileString("A", "uml", "", 3, m_file); // characters, not bytes
    EXPECT_EQ(b.count, 2u);
    EXPECT_EQ(b.text, std::string("\xC3\xA4\xC3\xB6\0", 5));
    b = getPrivateProfileString("A", "missing", "NotFound   ", 256, m_file); // default loses trailing blanks
    EXPECT_EQ(b.count, 8u);
    EXPECT_EQ(b.text, std::string("NotFound\0", 9));

    // With no section and no key, the buffer lists the section names, each ending in a NUL, with
    // one more NUL to close the list. Count 8 covers "A\0B\0Cee\0".
    b = getPrivateProfileString(nullptr, nullptr, "", 1024, m_file);
    EXPECT_EQ(b.count, 8u);
    EXPECT_EQ(b.text, std::string("A\0B\0Cee\0\0", 9));
    // When cut, the list keeps size - 2 = 5 characters ("A\0B\0C") followed by two NULs, 7 bytes
    // in all.
    b = getPrivateProfileString(nullptr, nullptr, "", 7, m_file); // cut: size - 2, two NULs
    EXPECT_EQ(b.count, 5u);
    EXPECT_EQ(b.text, std::string("A\0B\0C\0\0", 7));
    // With a section but no key, the buffer lists that section's keys, and the section matches
    // regardless of case. Count 9 is "long\0uml\0".
    b = getPrivateProfileString("a", nullptr, "", 1024, m_file);
    EXPECT_EQ(b.count, 9u);
    EXPECT_EQ(b.text, std::string("long\0uml\0\0", 10));
    b = getPrivateProfileString("B", nullptr, "", 1024, m_file);
    EXPECT_EQ(b.count, 0u);
}

TEST_F(ProfileTest, WritesChangeOnlyTheirOwnLines)
{
    // CRLF lines, an indented key, comments between sections and no final line end: the writes
    // below must keep all of these.
    const std::string start = "; head\r\n[One]\r\na = 1\r\n  B=2\r\n\r\n; about two\r\n[Two]\r\nc=3";
    put(start);
    // Only the changed line is rewritten. It keeps the key's spelling from the file but loses its
    // indentation, while "a = 1" keeps its blanks.
    ASSERT_TRUE(writePrivateProfileString("one", "b", "zwei", m_file));
    EXPECT_EQ(get(), "; head\r\n[One]\r\na = 1\r\nB=zwei\r\n\r\n; about two\r\n[Two]\r\nc=3");
    // A new key goes after the last key of its section, before the blank line and the comment that
    // lead into [Two].
    ASSERT_TRUE(writePrivateProfileString("ONE", "New", "n", m_file));
    EXPECT_EQ(get(), "; head\r\n[One]\r\na = 1\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Two]\r\nc=3");
    // In the last section, which has no final line end, a CRLF is put before "d=4", and none is
    // added after it.
    ASSERT_TRUE(writePrivateProfileString("Two", "d", "4", m_file));
    EXPECT_EQ(get(), "; head\r\n[One]\r\na = 1\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Two]\r\nc=3\r\nd=4");
    // A new section is appended after a blank line, using the file's CRLF, and ends with a line
    // end.
    ASSERT_TRUE(writePrivateProfileString("Three", "e", "5", m_file));
    const std::string three = "; head\r\n[One]\r\na = 1\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Two]\r\nc=3\r\nd=4"
                              "\r\n\r\n[Three]\r\ne=5\r\n";
    EXPECT_EQ(get(), three);

    ASSERT_TRUE(writePrivateProfileString("one", "A", nullptr, m_file)); // delete a key
    EXPECT_EQ(get(), "; head\r\n[One]\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Two]\r\nc=3\r\nd=4"
                     "\r\n\r\n[Three]\r\ne=5\r\n");
    // Deleting a section removes its header, its keys and the blank line after it; the comment
    // above it stays.
    ASSERT_TRUE(writePrivateProfileString("TWO", nullptr, nullptr, m_file)); // delete a section
    EXPECT_EQ(get(), "; head\r\n[One]\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Three]\r\ne=5\r\n");
    // Deleting a key or section that does not exist still succeeds, and the file stays byte for
    // byte the same.
    ASSERT_TRUE(writePrivateProfileString("Nowhere", "x", nullptr, m_file)); // nothing to delete
    ASSERT_TRUE(writePrivateProfileString("One", "Nothing", nullptr, m_file));
    EXPECT_EQ(get(), "; head\r\n[One]\r\nB=zwei\r\nNew=n\r\n\r\n; about two\r\n[Three]\r\ne=5\r\n");
}

TEST_F(ProfileTest, WritesThatWouldBreakTheFileAreRefused)
{
    put("[A]\nk=v\n");
    const std::string missingFolder = (m_dir / "no" / "such.ini").string();
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        const std::string& file;
    };
    // The cases are: a line break in a value, '=' in a key, ']' in a section name, an empty or
    // null section, and a file whose folder is missing.
    const Case cases[] = {
        {"A", "k", "two\nlines", m_file}, {"A", "k=x", "v", m_file},        {"A]", "k", "v", m_file},
        {"", "k", "v", m_file},           {nullptr, "k", "v", m_file},      {"A", "k", "v", missingFolder},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writePrivateProfileString(c.section, c.key, c.value, c.file, &error)) << c.key << c.file;
        EXPECT_FALSE(error.empty()) << "a reason is given";
    }
    // None of the refused writes touched the file.
    EXPECT_EQ(get(), "[A]\nk=v\n");
}

TEST_F(ProfileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    EXPECT_EQ(value("A", "k", "def"), "def");
    EXPECT_EQ(getPrivateProfileString(nullptr, nullptr, "", 100, m_file).count, 0u);
    EXPECT_TRUE(profileSectionNames(m_file).empty());
    // Deleting from a missing file succeeds without creating it.
    ASSERT_TRUE(writePrivateProfileString("A", "k", nullptr, m_file));
    EXPECT_FALSE(fs::exists(m_file));
    ASSERT_TRUE(writePrivateProfileString("A", "k", "v", m_file));
    // A file made by a write uses CRLF and has no byte order mark.
    EXPECT_EQ(get(), "[A]\r\nk=v\r\n");
}

TEST_F(ProfileTest, Windows1252FileRoundTripsWithItsUmlauts)
{
    fs::copy_file(std::string(KELVA_TEST_DATA) + "/profile/umlauts_1252.ini", m_file);
    const std::string original = get();
    // The file holds Windows-1252 bytes while lookups and results are UTF-8. Names match
    // regardless of case, the umlaut included.
    EXPECT_EQ(value("PR\xC3\x9C" "FUNG", "pr\xC3\xBC" "fer"), "M\xC3\xBCller");
    EXPECT_EQ(value("Pr\xC3\xBC" "fung", "Einheit"), "\xC2\xB5m");
    EXPECT_EQ(value("Pr\xC3\xBC" "fung", "Preis"), "5 \xE2\x82\xAC");

    ASSERT_TRUE(writePrivateProfileString("Pr\xC3\xBC" "fung", "Gr\xC3\xB6\xC3\x9F" "e", "\xC3\x84\xC3\xA4 \xE2\x82\xAC",
                                          m_file));
    // The new key goes right after the section's last line, in Windows-1252 bytes; every other
    // byte of the file stays.
    std::string expected = original;
    std::string at = "Preis=5 \x80\r\n";
    expected.insert(expected.find(at) + at.size(), "Gr\xF6\xDF" "e=\xC4\xE4 \x80\r\n");
    EXPECT_EQ(get(), expected);
    EXPECT_EQ(value("Pr\xC3\xBC" "fung", "GR\xC3\x96\xC3\x9F" "E"), "\xC3\x84\xC3\xA4 \xE2\x82\xAC");
}

TEST_F(ProfileTest, Utf8FileStaysUtf8)
{
    // The byte order mark, the LF line ends and the UTF-8 encoding all survive the write.
    put("\xEF\xBB\xBF[Pr\xC3\xBC" "fung]\nPr\xC3\xBC" "fer=M\xC3\xBCller\n");
    EXPECT_EQ(value("Pr\xC3\xBC" "fung", "Pr\xC3\xBC" "fer"), "M\xC3\xBCller");
    ASSERT_TRUE(writePrivateProfileString("Pr\xC3\xBC" "fung", "Ort", "K\xC3\xB6ln \xE2\x88\x85", m_file));
    EXPECT_EQ(get(), "\xEF\xBB\xBF[Pr\xC3\xBC" "fung]\nPr\xC3\xBC" "fer=M\xC3\xBCller\nOrt=K\xC3\xB6ln \xE2\x88\x85\n");
}

// What was written reads back as written: into a Windows-1252 file, which
// keeps its encoding when a write leaves no other character beyond ASCII in
// it, also where the bytes are valid UTF-8 ("Ø±" is D8 B1); into a new file,
// UTF-8, also a lone letter of another script among ASCII (a byte order
// mark keeps the file UTF-8 then).
TEST_F(ProfileTest, WhatWasWrittenReadsBackInEitherEncoding)
{
    // Each text is written beside a Windows-1252 umlaut, which is then deleted. The file must keep
    // the text as Windows-1252 bytes and still read it back unchanged.
    for (const char* text : test::kTypedWindows1252Texts) {
        put("[A]\r\nAlt=M\xFCller\r\n");
        ASSERT_TRUE(writePrivateProfileString("A", "Kunde", text, m_file));
        ASSERT_TRUE(writePrivateProfileString("A", "Alt", nullptr, m_file)) << "the last umlaut goes";
        ASSERT_EQ(get(), "[A]\r\nKunde=" + utf8ToCp1252(text) + "\r\n");
        EXPECT_EQ(value("A", "Kunde"), text);
    }
    // Each run starts with no file, so the first write creates a new file.
    for (const char* text : {"Typ \xD8\xB1", "\xE6\x97\xA5", "Kunde M\xC3\xBCller"}) {
        fs::remove(m_file);
        ASSERT_TRUE(writePrivateProfileString("A", "Kunde", text, m_file));
        ASSERT_TRUE(writePrivateProfileString("A", "Ort", "Bonn", m_file));
        EXPECT_EQ(value("A", "Kunde"), text);
        EXPECT_EQ(value("A", "Ort"), "Bonn");
    }
    // Only the last text is left in the file; an umlaut needs no byte order mark to be read as
    // UTF-8.
    EXPECT_EQ(get(), "[A]\r\nKunde=Kunde M\xC3\xBCller\r\nOrt=Bonn\r\n") << "no mark where none is needed";
}

// A settings file written as UTF-8 without a byte order mark (as new files
// were written) reads back as written and stays UTF-8: a later write stores
// "Łódź", not "?ód?".
TEST_F(ProfileTest, AUtf8FileWithoutAMarkReadsAsWrittenAndStaysUtf8)
{
    for (const char* text : test::kUtf8FileTexts) {
        SCOPED_TRACE(text);
        const std::string start = std::string("[Pruefung]\r\nPruefer=") + text + "\r\nOrt=Bonn\r\n";
        put(start);
        EXPECT_EQ(value("Pruefung", "Pruefer"), text);
        // The write keeps the existing value's UTF-8 bytes and stores the new value as UTF-8.
        ASSERT_TRUE(writePrivateProfileString("Pruefung", "Ort", "Łódź", m_file));
        EXPECT_EQ(get(), std::string("[Pruefung]\r\nPruefer=") + text + "\r\nOrt=Łódź\r\n");
        EXPECT_EQ(value("Pruefung", "Pruefer"), text);
        EXPECT_EQ(value("Pruefung", "Ort"), "Łódź");
    }
}

// A Windows-1252 file given a character it cannot hold becomes UTF-8 rather
// than storing '?' and reporting success; every value reads as before.
TEST_F(ProfileTest, AWriteThatWindows1252CannotHoldMakesTheFileUtf8)
{
    put("[A]\r\nAlt=M\xFCller \x80\r\n");
    // Windows-1252 cannot hold the new value, so the whole file is converted to UTF-8, the
    // existing umlaut and euro sign included.
    ASSERT_TRUE(writePrivateProfileString("A", "Ort", "Łódź", m_file));
    EXPECT_EQ(get(), "[A]\r\nAlt=Müller €\r\nOrt=Łódź\r\n");
    EXPECT_EQ(value("A", "Alt"), "Müller €");
    EXPECT_EQ(value("A", "Ort"), "Łódź");
    put("[A]\r\nAlt=M\xFCller\r\n");
    ASSERT_TRUE(writePrivateProfileString("A", "Kunde", "Typ ر", m_file));
    EXPECT_EQ(value("A", "Kunde"), "Typ ر");
    // After the umlaut is deleted, the lone letter is the only character beyond ASCII. The mark
    // keeps the file from being read as Windows-1252.
    ASSERT_TRUE(writePrivateProfileString("A", "Alt", nullptr, m_file));
    EXPECT_EQ(get(), "\xEF\xBB\xBF[A]\r\nKunde=Typ ر\r\n") << "a mark keeps the lone letter UTF-8";
    EXPECT_EQ(value("A", "Kunde"), "Typ ر");
}

// A write whose file would pass the largest that is read is refused with the
// reason, and the file stays as it was: written, it would read as empty, and
// every later write would fail.
TEST_F(ProfileTest, AWriteWhoseFileWouldPassTheReadLimitIsRefusedAndTheFileStays)
{
    const std::size_t limit = maxProfileBytes();
    const std::string small = "[A]\r\nOrt=Bonn\r\n";
    // Umlauts take a byte each in Windows-1252 and two in UTF-8.
    const std::string umlauts = "K=" + std::string(std::size_t(1) << 20, '\xFC') + "\r\n";
    std::string big1252 = small;
    big1252.reserve(limit);
    while (big1252.size() + umlauts.size() < limit)
        big1252 += umlauts;
    // The file is filled to 100 bytes below the limit. Changing "Bonn" to "Köln" keeps its length
    // in Windows-1252, so the write still fits.
    big1252 += "Ende=" + std::string(limit - big1252.size() - 100, '\xFC') + "\r\n";
    // Room is the longest value whose new "Kunde=...\r\n" line keeps the file exactly at the
    // limit; room + 1 goes one byte past it.
    const std::size_t room = limit - small.size() - std::string("Kunde=\r\n").size();
    struct Case {
        const char* what;
        const std::string& start;
        const char* key;
        std::string value;
        bool written;
    };
    const Case cases[] = {
        {"a value Windows-1252 cannot hold turns the file UTF-8, twice as large", big1252, "Ort", "Łódź", false},
        {"a single value takes the file one byte past the limit", small, "Kunde", std::string(room + 1, 'x'), false},
        {"a value Windows-1252 holds", big1252, "Ort", "Köln", true},
        {"a single value takes the file up to the limit", small, "Kunde", std::string(room, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.start);
        std::string error;
        EXPECT_EQ(writePrivateProfileString("A", c.key, c.value.c_str(), m_file, &error), c.written);
        if (c.written) {
            // A file of exactly the limit is still read back, so later writes keep working.
            EXPECT_LE(fs::file_size(m_file), limit);
            EXPECT_EQ(readProfileValue(m_file, "A", c.key), c.value);
        } else {
            // The reason names the limit in capText's wording.
            EXPECT_NE(error.find(capText(limit)), std::string::npos) << error;
            EXPECT_TRUE(get() == c.start) << "the file as it was";
        }
    }
}
