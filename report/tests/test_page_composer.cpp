/*
 * Tests CreatePreview, which builds one page file per table page through a PageGenerator callback,
 * passes the files to a PreviewHandOff for preview or direct printing, and deletes them
 * afterwards. The Composer fixture's generator records every page path and writes "table:" plus
 * the table name into the page, and it can be set to fail on the n-th page. RecordingHandOff reads
 * each page's first line during the hand-off, because the files are gone once CreatePreview
 * returns. The tests cover the one-page graphic case, page-to-table mapping, failure before any
 * hand-off, and cleanup when the hand-off throws.
 */
#include "report/modPageComposer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace report;

namespace {

// Both entry points go through Take, which counts calls, notes which path was used and copies each
// page's first line while the file still exists.
struct RecordingHandOff : PreviewHandOff {
    void Preview(std::int16_t count, const std::vector<std::string>& files) override { Take(count, files, false); }
    // A direct print is expected to cover the whole range from 1 to count and to show the dialog.
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t from, std::int16_t to,
                     bool dialog) override
    {
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, count);
        EXPECT_TRUE(dialog);
        Take(count, files, true);
    }
    void Take(std::int16_t count, const std::vector<std::string>& files, bool printed)
    {
        ++calls;
        pageCount = count;
        this->printed = printed;
        // The files list has an empty entry at each end, so page k of count sits at index k: 3
        // pages give 5 entries. A failed ASSERT returns from Take before any page is read.
        ASSERT_EQ(files.size(), static_cast<std::size_t>(count) + 2);
        EXPECT_TRUE(files.front().empty());
        EXPECT_TRUE(files.back().empty());
        for (int k = 1; k <= count; ++k) {
            std::ifstream in(files[k]);
            std::string line;
            std::getline(in, line);
            contents.push_back(line);
        }
        // Throwing only after the pages are read lets a test check that CreatePreview still
        // deletes them when the hand-off fails.
        if (throwAfter)
            throw std::runtime_error("printer gone");
    }
    int calls = 0;
    int pageCount = 0;
    bool printed = false;
    bool throwAfter = false;
    std::vector<std::string> contents;
};

class Composer : public ::testing::Test {
protected:
    // Writes the table page's name into the page, remembering every page file.
    PageGenerator Generator(int failOnPage = 0)
    {
        // failOnPage is compared with the count of paths made so far, starting at 1. The default 0
        // never matches, so no page fails. A failing page's path is still recorded, but no file is
        // written for it.
        return [this, failOnPage](const std::string& page, const std::string& table, std::string& error) {
            made.push_back(page);
            if (static_cast<int>(made.size()) == failOnPage) {
                error = "disk full";
                return false;
            }
            std::ofstream(page) << "table:" << table;
            return true;
        };
    }
    // Meant for use after CreatePreview returns: no recorded page may remain, including one whose
    // generation failed.
    void ExpectAllPagesGone()
    {
        for (const auto& file : made)
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    std::vector<std::string> made;
    RecordingHandOff handOff;
};

TEST_F(Composer, GraphicReportIsOnePage)
{
    // The list holds only the two empty end entries, yet one page is made, and its table name is
    // empty.
    const ComposeResult r = CreatePreview({"", ""}, false, Generator(), handOff);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(handOff.pageCount, 1);
    EXPECT_FALSE(handOff.printed);
    EXPECT_EQ(handOff.contents, std::vector<std::string>{"table:"});
    ExpectAllPagesGone();
}

TEST_F(Composer, ValueReportPageKPlaysTablePageK)
{
    // Three named tables between the empty ends give three pages, page k drawn from table k;
    // passing true takes the PrintDirect path.
    const ComposeResult r = CreatePreview({"", "t1", "t2", "t3", ""}, true, Generator(), handOff);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(handOff.pageCount, 3);
    EXPECT_TRUE(handOff.printed);
    EXPECT_EQ(handOff.contents, (std::vector<std::string>{"table:t1", "table:t2", "table:t3"}));
    EXPECT_EQ(made.size(), 3u);
    for (const auto& file : made)
        EXPECT_NE(std::filesystem::path(file).filename().string().rfind("~P_", 0), std::string::npos);
    ExpectAllPagesGone();
}

TEST_F(Composer, AFailedPageHandsNothingOver)
{
    for (bool direct : {false, true}) {
        made.clear();
        // The generator fails on page 2, so page 3 is never made. The message must name the page
        // and carry the generator's error text, for both preview and direct printing.
        const ComposeResult r = CreatePreview({"", "t1", "t2", "t3", ""}, direct, Generator(2), handOff);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("Page 2"), std::string::npos);
        EXPECT_NE(r.message.find("disk full"), std::string::npos);
        EXPECT_EQ(made.size(), 2u);
        ExpectAllPagesGone();
    }
    // Neither run reached the hand-off.
    EXPECT_EQ(handOff.calls, 0);
}

TEST_F(Composer, PagesAreDeletedWhenTheHandOffFails)
{
    handOff.throwAfter = true;
    // The exception leaves CreatePreview, yet the two pages made before it are deleted.
    EXPECT_THROW(CreatePreview({"", "t1", "t2", ""}, false, Generator(), handOff), std::runtime_error);
    EXPECT_EQ(made.size(), 2u);
    ExpectAllPagesGone();
}

} // namespace
