#include "report/modTemplateElements.h"

#include <gtest/gtest.h>

using namespace report;

TEST(TemplateElements, PlacementInTenthMillimetres)
{
    EXPECT_EQ(PlaceElement(567, 0, 1134, 283, 0, 0, 0), (PageBox{100, 0, 300, 50, 200, 50}));
    // Margins 10 and 15 mm, a foot band offset of 2000.5 (halves go to even).
    EXPECT_EQ(PlaceElement(0, 0, 567, 567, 2000.5, 10, 15), (PageBox{100, 2150, 200, 2250, 100, 100}));
}

TEST(TemplateElements, FootTextAtTopZeroLandsBelowHeadAndDetail)
{
    templates::TemplateDocument doc;
    doc.picHead.Height = 1500;   // 264.55 (0.1 mm)
    doc.picDetail.Height = 11340; // 2000
    const BandOffsets offsets = BandOffsetsOf(doc);
    EXPECT_EQ(PlaceElement(0, 0, 100, 100, offsets.Foot, 20, 12).Y1, 120 + 2265);
    EXPECT_EQ(PlaceElement(0, 0, 100, 100, offsets.Head, 20, 12).Y1, 120);
}

TEST(TemplateElements, FontSizesRoundHalvesToEven)
{
    EXPECT_EQ(FontPoints(8.5f), 8);
    EXPECT_EQ(FontPoints(9.5f), 10);
    EXPECT_EQ(FontPoints(8.25f), 8);
    EXPECT_EQ(FontPoints(11.75f), 12);
}

TEST(TemplateElements, TextFormatFromAlignment)
{
    EXPECT_EQ(TextFormatOf(0), 0);
    EXPECT_EQ(TextFormatOf(1), 2);
    EXPECT_EQ(TextFormatOf(2), 1);
    EXPECT_EQ(TextFormatOf(7), 0);
}

TEST(TemplateElements, PictureKindByTheLastFourCharacters)
{
    const std::pair<const char*, PictureKind> cases[] = {
        {"/pics/LOGO.JPG", PictureKind::Bitmap}, {"a.bmp", PictureKind::Bitmap}, {"a.Gif", PictureKind::Bitmap},
        {"a.jpeg", PictureKind::Unsupported},    {"a.tif", PictureKind::Unsupported},
        {"a.wmf", PictureKind::Wmf},             {"a.EMF", PictureKind::Emf},
        {"/tmp/~P_x.tmp", PictureKind::AppGraphic}, {"", PictureKind::Unsupported},
    };
    for (const auto& [tag, kind] : cases)
        EXPECT_EQ(PictureKindOf(tag), kind) << tag;
}
