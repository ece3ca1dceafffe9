// The demonstration document of File > Preview, as the job holds it and as
// it paginates.
#include "designer/sample_preview.h"

#include "platform/gdi/fake/fake_printer.h"
#include "print_engine/modLumo_Print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

using print_engine::PrintJob;

namespace {

// 254 dpi: ten pixels a millimetre.
constexpr int kMmDpi = 254;

// Each test gets a fake printer at 254 dpi, so one printer pixel is 0.1 mm. The destructor resets
// the global PrintJob so that no later test sees the job built here.
class SampleTest : public ::testing::Test {
protected:
    SampleTest() { printer.setResolution(kMmDpi, kMmDpi); }
    ~SampleTest() override { PrintJob.reset(); }

    // Builds the sample into the global PrintJob and returns it. A failed build is reported with
    // its error description. The default date is the caption that PageSetUpAndRepeatedFurniture
    // expects on repeated object 4.
    print_engine::clsLumo_Print& build(const std::string& dateTime = "14.12.2026 21:45:00")
    {
        const print_engine::Result<> built = designer::BuildSamplePreview(dateTime);
        EXPECT_TRUE(built) << (built ? "" : built.error().Description);
        return *PrintJob;
    }

    platform::FakePrinter printer;
};

// The collections are 1-based, as the loops in Describe show. This fetches one item, flags a
// missing index with its number, and returns the dereferenced item.
template <class Collection>
auto Item(const Collection& c, int16_t index)
{
    auto item = c.Item(index);
    EXPECT_TRUE(item) << index;
    return *item;
}

// Every object of the job in a line of text, the date label's caption left out.
std::string Describe(const print_engine::clsLumo_Print& job)
{
    // Labels, extended labels, rectangles and lines are written out field by field. Points,
    // tables, page breaks, the queue and repeats are only counted. The date label lives in
    // Repeats, so its caption never reaches the text.
    std::ostringstream out;
    for (int16_t k = 1; k <= job.Labels.Count(); ++k) {
        auto l = Item(job.Labels, k);
        out << "L " << l->Caption << ' ' << l->Left << ' ' << l->Top << ' ' << l->Right << ' ' << l->Bottom << ' '
            << l->ForeColor << ' ' << l->FontName << ' ' << l->FontSize << '\n';
    }
    for (int16_t k = 1; k <= job.LabelsEx.Count(); ++k) {
        auto l = Item(job.LabelsEx, k);
        out << "X " << l->Caption << ' ' << l->Left << ' ' << l->Top << ' ' << l->Angle << ' ' << l->CharHeight << '\n';
    }
    for (int16_t k = 1; k <= job.Rectangles.Count(); ++k) {
        auto r = Item(job.Rectangles, k);
        out << "R " << r->Left << ' ' << r->Top << ' ' << r->Right << ' ' << r->Bottom << ' ' << r->FillStyle << '\n';
    }
    for (int16_t k = 1; k <= job.Lines.Count(); ++k) {
        auto l = Item(job.Lines, k);
        out << "N " << l->X1 << ' ' << l->Y1 << ' ' << l->X2 << ' ' << l->Y2 << ' ' << l->Size << '\n';
    }
    out << "P " << job.Points.Count() << " T " << job.Tables.Count() << " B " << job.PageBreaks.Count() << " Q "
        << job.Queue().Count() << " S " << job.Repeats.Count() << '\n';
    return out.str();
}

} // namespace

TEST_F(SampleTest, PageSetUpAndRepeatedFurniture)
{
    print_engine::clsLumo_Print& job = build();
    EXPECT_EQ(job.Orientation(), 1);
    EXPECT_EQ(job.PageSize(), 9);
    EXPECT_EQ(job.LeftMargin(), 10.0f);
    EXPECT_EQ(job.TopMargin(), 30.0f);
    // Repeats holds a variant per object, so each std::get names the kind expected at that index.
    // The frame rectangle is inset 20 on the right and 30 at the bottom of the printable area.
    ASSERT_EQ(job.Repeats.Count(), 11);
    auto r1 = std::get<std::shared_ptr<print_engine::clsLumo_RectangleAttributes>>(*job.Repeats.Item(1));
    EXPECT_FLOAT_EQ(r1->Right, job.PrintableWidth() - 20);
    EXPECT_FLOAT_EQ(r1->Top, 30);
    EXPECT_FLOAT_EQ(r1->Bottom, job.PrintableHeight() - 30);
    auto r4 = std::get<std::shared_ptr<print_engine::clsLumo_LabelAttributes>>(*job.Repeats.Item(4));
    EXPECT_EQ(r4->Caption, "14.12.2026 21:45:00");
    EXPECT_EQ(r4->FontName, "courier");
    EXPECT_FLOAT_EQ(r4->FontSize, 8.25f);
    auto r11 = std::get<std::shared_ptr<print_engine::clsLumo_PointAttributes>>(*job.Repeats.Item(11));
    EXPECT_EQ(*r11->PointArray.At(1, 1), 120.0f);
    EXPECT_EQ(*r11->PointArray.At(2, 1), 265.0f);
}

TEST_F(SampleTest, FieldsSetAfterAddGiveTheBox)
{
    print_engine::clsLumo_Print& job = build();
    auto p5 = Item(job.Labels, 5);
    EXPECT_EQ(p5->Caption, "sample text\r\nsample text sample text");
    // The box is given here as Left, Top, Right, Bottom. All four values must match exactly, not
    // within a tolerance.
    EXPECT_EQ((std::array{p5->Left, p5->Top, p5->Right, p5->Bottom}), (std::array{25.0f, 2.0f, 80.0f, 7.0f}));
    EXPECT_EQ(p5->FontName, "times");
    EXPECT_TRUE(p5->PositionIsAbsolute);
}

TEST_F(SampleTest, GraphTitleCentresOnTheRoundedHalfWidth)
{
    struct Case {
        int unprintableLeft, unprintableRight; // pixels of 0.1 mm
        float title;                           // the title's left edge
    };
    // Printable widths 200.5 mm and 201.5 mm: both round to the even 200 and 202.
    const Case cases[] = {{47, 48, 100 - 40}, {42, 43, 101 - 40}};
    for (const Case& c : cases) {
        // The margins are set before each build, so the loop rebuilds the job for every case.
        printer.setUnprintable(c.unprintableLeft, 0, c.unprintableRight, 0);
        print_engine::clsLumo_Print& job = build();
        auto title = Item(job.Labels, 8);
        ASSERT_EQ(title->Caption, "Graph Sample");
        EXPECT_FLOAT_EQ(title->Left, c.title) << job.PrintableWidth();
    }
}

TEST_F(SampleTest, SineCurveAndBars)
{
    print_engine::clsLumo_Print& job = build();
    ASSERT_EQ(job.Points.Count(), 2);
    auto sine = Item(job.Points, 2);
    ASSERT_TRUE(sine->PointArray.HasDimensions());
    // The curve has 3101 points along the second dimension. It starts at x 5.5 with y = 80 +
    // 30·sin 5 and ends near 160.495.
    EXPECT_EQ(sine->PointArray.UBound(2), 3101);
    EXPECT_FLOAT_EQ(*sine->PointArray.At(1, 1), 5.5f);
    EXPECT_FLOAT_EQ(*sine->PointArray.At(2, 1), float(80 + 30 * std::sin(5.0)));
    EXPECT_NEAR(*sine->PointArray.At(1, 3101), 10 * 20.4995 - 44.5, 0.01);
    // The colour packs red, green and blue as R + G·256 + B·65536: 40 + 19712 + 7667712 = 7687464.
    EXPECT_EQ(sine->Color, 40 + 77 * 256 + 117 * 65536);

    // 15 bars between 19 and 119 mm, each labelled with its height above the axis.
    int bars = 0;
    std::set<int> heights;
    for (int x = 12; x <= 152; x += 10) {
        const int h = designer::BarHeight(x);
        EXPECT_GE(h, 19);
        EXPECT_LE(h, 119);
        heights.insert(h);
        ++bars;
    }
    EXPECT_EQ(bars, 15);
    EXPECT_GT(heights.size(), 5u) << "the seeds give different bars";
    // Rectangles 1 and 2 come before the bars. The first bar sits half a millimetre right of its
    // x, at 12.5.
    auto firstBar = Item(job.Rectangles, 3);
    EXPECT_FLOAT_EQ(firstBar->Top, float(designer::BarHeight(12)));
    EXPECT_FLOAT_EQ(firstBar->Left, 12.5f);
}

TEST_F(SampleTest, TwoBuildsDifferOnlyInTheDate)
{
    // Describe leaves out the repeated date, so the two texts match even though the dates differ.
    // The global job afterwards holds the second build.
    const std::string first = Describe(build("first"));
    const std::string second = Describe(build("second"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::get<std::shared_ptr<print_engine::clsLumo_LabelAttributes>>(*PrintJob->Repeats.Item(4))->Caption,
              "second");
}

TEST_F(SampleTest, PaginatesIntoThreeA4Pages)
{
    printer.setResolution(600, 600);
    print_engine::clsLumo_Print& job = build();
    // The device metrics are set to the new 600 dpi before Paginate runs.
    job.SetDeviceMetrics(600, 600);
    const print_engine::Result<> paginated = job.Paginate();
    ASSERT_TRUE(paginated) << paginated.error().Description;
    ASSERT_EQ(print_engine::JobPages().size(), 3u);
    // The table: a title and seven rows in three blocks of 3, 3 and 1.
    const auto& first = print_engine::JobPages()[0];
    int tables = 0;
    for (const print_engine::PageObject& object : first)
        if (auto table = std::get_if<std::shared_ptr<print_engine::clsLumo_TableAttributes>>(&object)) {
            ++tables;
            EXPECT_EQ((*table)->TotalColumns, 3);
            // The text array's second bound is 8: the title row plus seven data rows.
            EXPECT_EQ((*table)->TextArray.UBound(2), 8);
            EXPECT_EQ(*(*table)->TextArray.At(4, 3), "1,0,65535,255");
        }
    EXPECT_EQ(tables, 1);
    // The graph page holds the curve, the last page its two objects.
    EXPECT_GT(print_engine::JobPages()[1].size(), 50u);
    EXPECT_EQ(print_engine::JobPages()[2].size(), 2u);
}
