/*
 * Checks PaperSizeTwips against known sheet sizes in both orientations. It also checks that
 * unknown codes and orientations get no size, and that the PaperCodes table lists strictly rising
 * codes.
 */
#include "platform/printing/paper_codes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(PaperCodes, PageSizeInTwipsByOrientation)
{
    struct Case { int code, orientation; std::int32_t w, h; };
    const Case cases[] = {
        {9, 1, 11906, 16838},  // A4: 210 mm = 11905.5 twips, the half goes to even
        {9, 2, 16838, 11906},
        {1, 1, 12240, 15840},  // Letter 8.5 x 11 in
        {8, 1, 16838, 23811},  // A3
        {11, 1, 8391, 11906},  // A5
        {12, 1, 14570, 20636}, // B4 (JIS)
        {13, 1, 10318, 14570}, // B5 (JIS)
    };
    // All cases share one assertion, so the streamed code names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(PaperSizeTwips(c.code, c.orientation), (PageSizeTwips{c.w, c.h})) << c.code;
}

TEST(PaperCodes, UnknownCodeOrOrientationHasNoSize)
{
    EXPECT_FALSE(PaperSizeTwips(PaperCodeUser, 1));
    EXPECT_FALSE(PaperSizeTwips(0, 1));
    EXPECT_FALSE(PaperSizeTwips(-9, 1));
    // Only orientations 1 and 2 give a size; 0 and 3 on a known code give none.
    EXPECT_FALSE(PaperSizeTwips(9, 0));
    EXPECT_FALSE(PaperSizeTwips(9, 3));
}

TEST(PaperCodes, TableIsSortedAndUnique)
{
    const auto& codes = PaperCodes();
    for (size_t i = 1; i < codes.size(); ++i)
        EXPECT_LT(codes[i - 1].code, codes[i].code);
}
