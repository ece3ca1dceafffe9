/*
 * Tests the TemplateDocument model and its helpers. GenerateNew must empty every band and the
 * table collection while keeping prototypes, band and page sizes, the file name and the insert
 * flags. ElementCollection reserves index 0 for the prototype. CounterPositionOf maps a band and
 * element kind to a counter slot. FileExists and the numeric checks follow the shared AppContext.
 */
#include "templates/TemplateDocument.h"

#include "slz_test_support.h"
#include "common/app_context.h"

#include <gtest/gtest.h>

using namespace templates;
using namespace templates::testing;

TEST(TemplateDocument, GenerateNewLeavesOnlyThePrototypes)
{
    TemplateDocument doc = EveryKindDocument();
    doc.picDetail.Text.Prototype().FontName = "Tahoma";
    doc.CurrentFileName = "a.slz";
    doc.insertFlags.InsertTable = true;

    // The test expects false from GenerateNew on this document.
    EXPECT_FALSE(doc.GenerateNew());
    for (BandId id : {BandId::Head, BandId::Detail, BandId::Foot}) {
        const Band& band = doc.BandOf(id);
        EXPECT_EQ(band.Text.Count() + band.Label.Count() + band.Graphic.Count() + band.Line.Count(), 0);
        EXPECT_EQ(band.Width, 10000) << "bands keep their sizes";
    }
    EXPECT_EQ(doc.vsfTableDetail.Count(), 0);
    // The table collection counts nothing, yet its prototype at index 0 is still found.
    EXPECT_TRUE(doc.vsfTableDetail.Find(0));
    EXPECT_EQ(doc.picDetail.Text.Prototype().FontName, "Tahoma");
    // All 14 element counters go back to zero.
    EXPECT_EQ(doc.ElementCounters, (std::array<int, 14>{}));
    EXPECT_EQ(doc.MarginLeft + doc.MarginTop + doc.MarginRight + doc.MarginBottom, 0);
    EXPECT_EQ(doc.picHead.Height, 1500);
    EXPECT_EQ(doc.picDetail.Height, 6000.5f);
    EXPECT_EQ(doc.Page, (PageFormat{2, 8, 23811, 16838}));
    EXPECT_EQ(doc.CurrentFileName, "a.slz");
    EXPECT_TRUE(doc.insertFlags.InsertTable);
}

TEST(TemplateDocument, NewElementsCopyThePrototypeAndStartInvisible)
{
    ElementCollection<LabelElement> labels;
    labels.Prototype().FontName = "Tahoma";
    labels.Prototype().Visible = true;
    // A new element copies the prototype, but Visible is forced to false.
    LabelElement* e = labels.Add(3);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->FontName, "Tahoma");
    EXPECT_FALSE(e->Visible);
    EXPECT_FALSE(labels.Add(3)) << "index taken";
    // Index 0 belongs to the prototype and cannot be added or removed.
    EXPECT_FALSE(labels.Add(0));
    EXPECT_FALSE(labels.Remove(0)) << "the prototype stays";
    labels.Add(1);
    EXPECT_TRUE(labels.Remove(3));
    EXPECT_EQ(labels.Count(), 1);
}

TEST(TemplateDocument, CounterPositionsAreTheFileOrderOfBothPrograms)
{
    // Head kinds take slots 1 to 4 in this order; the detail table is slot 9 and the foot graphic
    // slot 13.
    EXPECT_EQ(CounterPositionOf(BandId::Head, ElementKind::Label), 1);
    EXPECT_EQ(CounterPositionOf(BandId::Head, ElementKind::Text), 2);
    EXPECT_EQ(CounterPositionOf(BandId::Head, ElementKind::Line), 3);
    EXPECT_EQ(CounterPositionOf(BandId::Head, ElementKind::Graphic), 4);
    EXPECT_EQ(CounterPositionOf(BandId::Detail, ElementKind::Table), 9);
    EXPECT_EQ(CounterPositionOf(BandId::Foot, ElementKind::Graphic), 13);
}

TEST(TemplateDocument, FileExistsOnlyForRegularFiles)
{
    ScratchFolder folder;
    const std::string file = folder.file("a.bmp");
    writeWholeFile(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(folder.path().string()));
    EXPECT_FALSE(FileExists(folder.file("missing.bmp")));
    // /dev/null exists but is not a regular file.
    EXPECT_FALSE(FileExists("/dev/null"));
}

TEST(TemplateDocument, NumericTestsFollowTheDecimalSeparator)
{
    // AppContext is shared by all tests, so it is reset before and after to keep the separator
    // from leaking.
    AppContext() = ApplicationContext{};
    AppContext().DecimalSeparator = ",";
    EXPECT_TRUE(IsNumericText("12,5"));
    EXPECT_FALSE(IsNumericText("12.5"));
    // Surrounding spaces are accepted (" 4 "), but an empty string is not.
    EXPECT_TRUE(AreNumeric("1", "-2", "3,5", " 4 "));
    EXPECT_FALSE(AreNumeric("1", "", "3", "4"));
    AppContext().DecimalSeparator = ".";
    EXPECT_TRUE(IsNumericText("12.5"));
    EXPECT_FALSE(AreNumeric("1", "2", "3", "vier"));
    AppContext() = ApplicationContext{};
}
