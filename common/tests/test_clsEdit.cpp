/*
 * Tests clsEdit on top of a MemoryEditBox. The tests read the box's multi-line flag, lock,
 * selection start and selection length directly to see what clsEdit did. SetUp joins the two with
 * Init before each test. Inside the box, lines end with CR LF. Opening a file converts LF line
 * ends and single-byte text, and saving turns both back into the file's own form.
 */
#include "common/clsEdit.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {
struct EditTest : ::testing::Test {
    void SetUp() override { edit.Init(box); }
    MemoryEditBox box;
    clsEdit edit;
};
} // namespace

TEST_F(EditTest, InitSwitchesToMultiLine)
{
    EXPECT_TRUE(box.MultiLine());
    edit.ReadOnly(true);
    EXPECT_TRUE(edit.ReadOnly());
    EXPECT_TRUE(box.Locked());
}

TEST_F(EditTest, OpenAndSaveKeepTheFileAsItWas)
{
    TempFolder tmp;
    // At 40000 characters the text is past the 32767 limit named below, and it ends without a line
    // end, so both the length and the absence of a final CR LF are checked.
    const std::string big = std::string(40000, 'x') + "\r\nend";
    tmp.write("big.txt", big);
    ASSERT_TRUE(edit.OpenFile(tmp.file("big.txt")));
    EXPECT_EQ(edit.TEXT(), big); // no cut at 32767 characters
    EXPECT_EQ(box.SelStart(), 0);
    ASSERT_TRUE(edit.SaveFile(tmp.file("big.txt")));
    // Saving twice shows that a save adds nothing that could pile up from one save to the next.
    ASSERT_TRUE(edit.SaveFile(tmp.file("big.txt")));
    EXPECT_EQ(tmp.read("big.txt"), big); // no line end added by a save

    tmp.write("unix.txt", "a\nb\n");
    ASSERT_TRUE(edit.OpenFile(tmp.file("unix.txt")));
    // An LF file shows CR LF in the box but is written back with LF, so each file keeps its own
    // line ends.
    EXPECT_EQ(edit.TEXT(), "a\r\nb\r\n");
    EXPECT_EQ(edit.GetLineCnt(), 2);
    ASSERT_TRUE(edit.SaveFile(tmp.file("unix.txt")));
    EXPECT_EQ(tmp.read("unix.txt"), "a\nb\n");

    // The file stores one byte per character. It is read as the text Grüße, and Maß is saved back
    // as three bytes.
    tmp.write("ansi.txt", "Gr\xFC\xDF" "e");
    ASSERT_TRUE(edit.OpenFile(tmp.file("ansi.txt")));
    EXPECT_EQ(edit.TEXT(), "Grüße");
    edit.TEXT("Maß");
    ASSERT_TRUE(edit.SaveFile(tmp.file("ansi.txt")));
    EXPECT_EQ(tmp.read("ansi.txt"), "Ma\xDF");

    EXPECT_FALSE(edit.OpenFile(tmp.file("missing.txt")));
    // Opening a folder or a missing file fails, and so does saving into a folder that does not
    // exist.
    EXPECT_FALSE(edit.OpenFile(tmp.path()));
    EXPECT_FALSE(edit.SaveFile(tmp.file("no/folder/x.txt")));
}

TEST_F(EditTest, LinesOfTheText)
{
    edit.TEXT("one\r\ntwo\r\nthree");
    EXPECT_EQ(edit.GetLineCnt(), 3);
    // GetLine includes the line end unless false is passed. A line past the end yields only the
    // line end or an empty string, while GetLineLength returns -1 for it.
    EXPECT_EQ(edit.GetLine(0), "one\r\n");
    EXPECT_EQ(edit.GetLine(2, false), "three");
    EXPECT_EQ(edit.GetLine(5), "\r\n");
    EXPECT_EQ(edit.GetLine(5, false), "");
    EXPECT_EQ(edit.GetLineLength(1), 3);
    EXPECT_EQ(edit.GetLineLength(3), -1);

    edit.TEXT("a\r\nb\r\n");
    EXPECT_EQ(edit.GetLineCnt(), 2); // the empty line after the last CR LF does not count
    edit.TEXT("");
    EXPECT_EQ(edit.GetLineCnt(), 1);
}

TEST_F(EditTest, CaretByLineAndColumn)
{
    edit.TEXT("one\r\ntwo\r\nthree");
    EXPECT_TRUE(edit.SetCursor(2, 1));
    EXPECT_EQ(box.SelStart(), 7);
    int64_t column = -1, line = -1;
    edit.GetCursor(column, line);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(line, 1);
    EXPECT_FALSE(edit.SetCursor(0, 3));
    EXPECT_EQ(box.SelStart(), 7); // the caret stays
    edit.SetCursor(0, 0);
    edit.GetCursor(column, line);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(line, 0);

    // Each umlaut counts as one column, not as its UTF-8 bytes.
    edit.TEXT("äö\r\nü");
    edit.SetCursor(1, 1);
    edit.GetCursor(column, line);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(edit.GetLineLength(0), 2);
}

TEST_F(EditTest, FindContinuesAfterThePreviousMatch)
{
    edit.TEXT("abab ab");
    // With 0 the search starts at the beginning of the text; with 1 it continues after the
    // previous match, finding 0, then 2, then 5, then nothing.
    EXPECT_TRUE(edit.Find("ab", 0));
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_TRUE(edit.Find("ab", 1));
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_TRUE(edit.Find("ab", 1));
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_FALSE(edit.Find("ab", 1));
    EXPECT_EQ(box.SelStart(), 5); // a failed find keeps the selection
    EXPECT_EQ(box.SelLength(), 2);
    EXPECT_FALSE(edit.Find("ab", 2));
    EXPECT_FALSE(edit.Find("", 0));
    // "aba" matches at 0. Continuing from the end of that match finds no second one, because the
    // overlap starting at 2 is not considered.
    EXPECT_TRUE(edit.Find("aba", 0));
    EXPECT_FALSE(edit.Find("aba", 1)); // non-overlapping
}

TEST_F(EditTest, ReplaceEveryOccurrence)
{
    struct Case { const char* text; const char* search; const char* replacement; const char* expected; };
    // Inserted text is not searched again: replacing "a" with "aa" gives aabc, and "aaaa" with
    // "aa" gives exactly two replacements.
    const Case cases[] = {
        {"aaa", "a", "b", "bbb"},
        {"abc", "a", "aa", "aabc"},
        {"aaaa", "aa", "b", "bb"},
        {"x.y.z", ".", "", "xyz"},
        {"none", "q", "r", "none"},
        {"ää", "ä", "ae", "aeae"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit.TEXT(c.text);
        edit.Replace(c.search, c.replacement);
        EXPECT_EQ(edit.TEXT(), c.expected);
    }
}

TEST_F(EditTest, DeleteAndInsertLines)
{
    edit.TEXT("one\r\ntwo\r\nthree");
    // Deleting the last line keeps the CR LF of the line before it.
    edit.DeleteLine(0);
    EXPECT_EQ(edit.TEXT(), "two\r\nthree");
    edit.DeleteLine(1);
    EXPECT_EQ(edit.TEXT(), "two\r\n");
    // A line number past the end changes nothing.
    edit.DeleteLine(7);
    EXPECT_EQ(edit.TEXT(), "two\r\n");

    edit.TEXT("one\r\nthree");
    edit.Insert(0, 1, "two\r\n");
    EXPECT_EQ(edit.TEXT(), "one\r\ntwo\r\nthree");
    edit.Insert(3, 0, "!");
    EXPECT_EQ(edit.TEXT(), "one!\r\ntwo\r\nthree");
    // An out-of-range line leaves the text unchanged.
    edit.Insert(0, 9, "x");
    EXPECT_EQ(edit.TEXT(), "one!\r\ntwo\r\nthree");
}
