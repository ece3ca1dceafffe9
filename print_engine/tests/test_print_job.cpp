// The print job: print options, page set-up on the printer, device metrics,
// creation and destruction.
#include "common/app_context.h"
#include "engine_test_support.h"

#include <functional>
#include <limits>

using namespace print_engine;
using print_engine_test::JobTest;

namespace {

// Turns a Result into its error, or a default EngineError when it succeeded, so an accepted call
// never equals an expected refusal.
EngineError refusal(const Result<>& result) { return result ? EngineError{} : result.error(); }

} // namespace

TEST_F(JobTest, AFreshJobHasNoMarginsRangeOrCollation)
{
    // A fresh job has all four margins at zero, no page range and no owner window.
    EXPECT_EQ(job().LeftMargin() + job().TopMargin() + job().RightMargin() + job().BottomMargin(), 0.0f);
    EXPECT_EQ(job().FromPage(), 0);
    EXPECT_EQ(job().ToPage(), 0);
    EXPECT_EQ(job().Range(), 0);
    EXPECT_FALSE(job().Collate);
    EXPECT_FALSE(job().CancelPrint());
    EXPECT_EQ(job().Owner_hWnd(), nullptr);
    EXPECT_EQ(job().Queue().Count(), 0);
    // Orientation 1, paper 9 and one copy are the test printer's defaults, which a fresh job
    // reads.
    EXPECT_EQ(job().Orientation(), 1);
    EXPECT_EQ(job().PageSize(), 9);
    EXPECT_EQ(job().Copies(), 1);
}

TEST_F(JobTest, AFreshJobTakesThePrintersSetUp)
{
    // The printer is changed before the job is made; NewJob then reads these values.
    ASSERT_TRUE(printer.setOrientation(2));
    ASSERT_TRUE(printer.setPaperSize(11));
    ASSERT_TRUE(printer.setCopies(3));
    NewJob();
    EXPECT_EQ(job().Orientation(), 2);
    EXPECT_EQ(job().PageSize(), 11);
    EXPECT_EQ(job().Copies(), 3);
    // Paper 11 is 148 × 210 mm, so orientation 2 makes it 210 wide and 148 high.
    EXPECT_FLOAT_EQ(job().Width(), 210.0f); // A5 landscape
    EXPECT_FLOAT_EQ(job().Height(), 148.0f);
}

TEST_F(JobTest, PrintOptionsAreCheckedAndARefusalKeepsTheValue)
{
    struct Case {
        const char* what;
        std::function<Result<>(clsLumo_Print&)> set;
        std::function<int32_t(const clsLumo_Print&)> get;
        int32_t value;
        const char* refusedWith; // nullptr: accepted
    };
    // Each factory returns a setter bound to one value, so each case calls a single setter.
    const auto copies = [](int16_t v) { return [v](clsLumo_Print& j) { return j.SetCopies(v); }; };
    const auto from = [](int16_t v) { return [v](clsLumo_Print& j) { return j.SetFromPage(v); }; };
    const auto to = [](int16_t v) { return [v](clsLumo_Print& j) { return j.SetToPage(v); }; };
    const auto range = [](int32_t v) { return [v](clsLumo_Print& j) { return j.SetRange(v); }; };
    const auto orientation = [](int32_t v) { return [v](clsLumo_Print& j) { return j.SetOrientation(v); }; };
    const auto getCopies = [](const clsLumo_Print& j) { return int32_t(j.Copies()); };
    const auto getFrom = [](const clsLumo_Print& j) { return int32_t(j.FromPage()); };
    const auto getTo = [](const clsLumo_Print& j) { return int32_t(j.ToPage()); };
    const auto getRange = [](const clsLumo_Print& j) { return j.Range(); };
    const auto getOrientation = [](const clsLumo_Print& j) { return j.Orientation(); };
    // Bounds: copies 1..999, from and to pages 0..999, range 0..2, orientation 1 or 2. Every
    // refusal is error 9.
    const Case cases[] = {
        {"copies 0", copies(0), getCopies, 0, "Valid range is from 1 to 999"},
        {"copies 1000", copies(1000), getCopies, 1000, "Valid range is from 1 to 999"},
        {"copies -5", copies(-5), getCopies, -5, "Valid range is from 1 to 999"},
        {"copies 1", copies(1), getCopies, 1, nullptr},
        {"copies 999", copies(999), getCopies, 999, nullptr},
        {"from 0", from(0), getFrom, 0, nullptr},
        {"from 999", from(999), getFrom, 999, nullptr},
        {"from 1000", from(1000), getFrom, 1000, "Valid range is from 0 to 999"},
        {"from -1", from(-1), getFrom, -1, "Valid range is from 0 to 999"},
        {"to 12", to(12), getTo, 12, nullptr},
        {"to 1000", to(1000), getTo, 1000, "Valid range is from 0 to 999"},
        {"range 2", range(2), getRange, 2, nullptr},
        {"range 3", range(3), getRange, 3, "Valid range is from 0 to 2"},
        {"range -1", range(-1), getRange, -1, "Valid range is from 0 to 2"},
        {"orientation 0", orientation(0), getOrientation, 0, "Valid value is 1 or 2"},
        {"orientation 3", orientation(3), getOrientation, 3, "Valid value is 1 or 2"},
        {"orientation 2", orientation(2), getOrientation, 2, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh job per case keeps an accepted value from being the `before` of the next case.
        NewJob();
        // A value the check must not disturb when it refuses.
        const int32_t before = c.get(job());
        const Result<> result = c.set(job());
        if (c.refusedWith) {
            EXPECT_EQ(refusal(result), (EngineError{9, c.refusedWith})) << c.what;
            // A refused value is not stored.
            EXPECT_EQ(c.get(job()), before) << c.what;
        } else {
            EXPECT_TRUE(result) << c.what;
            EXPECT_EQ(c.get(job()), c.value) << c.what;
        }
    }
}

TEST_F(JobTest, MarginsUpToFourTenthsOfTheShorterSide)
{
    EXPECT_FLOAT_EQ(job().Width(), 210.0f);
    EXPECT_FLOAT_EQ(job().Height(), 297.0f);
    // 0.4 × 210 = 84.
    EXPECT_FLOAT_EQ(job().MaxMargin(), 84.0f);

    // Just above the maximum: refused with error 9 and the left margin stays 0.
    EXPECT_EQ(refusal(job().SetLeftMargin(84.5f)), (EngineError{9, "Valid range is from 0 to 84"}));
    EXPECT_EQ(job().LeftMargin(), 0.0f);
    EXPECT_TRUE(job().SetLeftMargin(84.0f));
    EXPECT_TRUE(job().SetTopMargin(0.0f));
    EXPECT_EQ(refusal(job().SetBottomMargin(-0.5f)).Number, 9);
    // NaN fails every comparison, yet it is still refused.
    EXPECT_EQ(refusal(job().SetRightMargin(std::numeric_limits<float>::quiet_NaN())).Number, 9);
    EXPECT_EQ(job().LeftMargin(), 84.0f);

    // Landscape: the shorter side is still 210 mm.
    ASSERT_TRUE(job().SetOrientation(2));
    EXPECT_FLOAT_EQ(job().Width(), 297.0f);
    // 0.4 × the shorter side, which is still 210 in landscape.
    EXPECT_FLOAT_EQ(job().MaxMargin(), 84.0f);
}

TEST_F(JobTest, TheMaximumInTheMessageUsesTheUsersDecimalSeparator)
{
    // 4961 px / 600 × 25.4 ≈ 210.01 mm, so the maximum is about 84.005 and the message shows a
    // fraction.
    printer.setResolution(600, 600); // A4 is then 4961 px: a little over 210 mm
    NewJob();
    AppContext().DecimalSeparator = ",";
    const EngineError error = refusal(job().SetTopMargin(90));
    // Restored before the checks so a failing expectation cannot leave the separator set for later
    // tests.
    AppContext() = ApplicationContext{};
    EXPECT_EQ(error.Description.rfind("Valid range is from 0 to 84,", 0), 0u) << error.Description;
    // "Valid range is from 0 to " is 25 characters, so a blank at or after index 25 would lie
    // inside the number.
    EXPECT_EQ(error.Description.find(' ', 25), std::string::npos) << "no blank before the number";
}

TEST_F(JobTest, SmallerPaperClampsMarginsToExactlyTheNewMaximum)
{
    ASSERT_TRUE(job().SetLeftMargin(80));
    ASSERT_TRUE(job().SetTopMargin(50));
    ASSERT_TRUE(job().SetRightMargin(70));
    ASSERT_TRUE(job().SetBottomMargin(40));
    // The new maximum is 0.4 × 148 = 59.2.
    job().SetPageSize(11); // A5: 148 × 210 mm
    ASSERT_EQ(job().PageSize(), 11);
    const float max = job().MaxMargin();
    EXPECT_FLOAT_EQ(max, 59.2f);
    // 80 and 70 exceed 59.2 and become exactly that value; 50 and 40 are below it and stay.
    EXPECT_EQ(job().LeftMargin(), max);
    EXPECT_EQ(job().TopMargin(), 50.0f);
    EXPECT_EQ(job().RightMargin(), max);
    EXPECT_EQ(job().BottomMargin(), 40.0f);

    // Growing the paper again does not move them back.
    job().SetPageSize(9);
    EXPECT_EQ(job().LeftMargin(), max);
}

TEST_F(JobTest, ARefusedSettingKeepsTheOldValueAndStillReadsThePage)
{
    // The test printer refuses paper 8 and orientation 2.
    printer.refusePaperSize(8);
    printer.refuseOrientation(2);
    // In tenths of a millimetre: 5 + 3 mm off the width and 4 + 2 mm off the height.
    printer.setUnprintable(50, 40, 30, 20); // the printer's own change
    printer.clearCalls();

    job().SetPageSize(8);
    EXPECT_EQ(job().PageSize(), 9);
    // The page is read again though the paper change was refused: 210 - 8 and 297 - 6.
    EXPECT_FLOAT_EQ(job().PrintableWidth(), 202.0f);
    EXPECT_FLOAT_EQ(job().PrintableHeight(), 291.0f);

    ASSERT_TRUE(job().SetOrientation(2)); // refused by the printer: no error
    EXPECT_EQ(job().Orientation(), 1);
    // Each setting sends orientation first and paper second; a refusal leaves the job's value as
    // it was.
    EXPECT_EQ(printer.calls(), (std::vector<std::string>{"setOrientation 1", "setPaperSize 8 refused",
                                                         "setOrientation 2 refused", "setPaperSize 9"}));
    // ApplyPageSetup reports the refusal that the setters pass over.
    EXPECT_FALSE(job().ApplyPageSetup(8, 1));
    EXPECT_TRUE(job().ApplyPageSetup(9, 1));
}

TEST_F(JobTest, PaperCodesBeyondSixteenBitsAreRefusedWithoutAsking)
{
    printer.clearCalls();
    job().SetPageSize(70000);
    EXPECT_EQ(job().PageSize(), 9);
    // The only call is the orientation; the paper code, above 65535, is never sent to the printer.
    EXPECT_EQ(printer.calls(), (std::vector<std::string>{"setOrientation 1"}));
}

TEST_F(JobTest, DeviceMetricsPerPointAndPerMillimetre)
{
    struct Case { int dpiX, dpiY; float perPoint, perMM; };
    // Pixels per point use the vertical dpi and per millimetre the horizontal one: 120 / 72 and 96
    // / 25.4 in the second case.
    const Case cases[] = {{600, 600, 600.0f / 72, 600.0f / 25.4f}, {96, 120, 120.0f / 72, 96.0f / 25.4f}};
    for (const Case& c : cases) {
        job().SetDeviceMetrics(c.dpiX, c.dpiY);
        EXPECT_FLOAT_EQ(job().PixelsPerPoint(), c.perPoint);
        EXPECT_FLOAT_EQ(job().PixelsPerMM(), c.perMM);
    }
}

TEST_F(JobTest, KillDocSetsTheCancelFlag)
{
    job().KillDoc();
    EXPECT_TRUE(job().CancelPrint());
    job().ClearCancelPrint();
    EXPECT_FALSE(job().CancelPrint());
}

TEST_F(JobTest, NewJobEndsTheOldJobAndItsPages)
{
    ASSERT_TRUE(job().Labels.Add("x"));
    job().SetDeviceMetrics(600, 600);
    ASSERT_TRUE(job().Paginate());
    ASSERT_EQ(JobPages().size(), 1u);
    NewJob();
    // NewJob clears the pages, the queue and the label collection.
    EXPECT_TRUE(JobPages().empty());
    EXPECT_EQ(job().Queue().Count(), 0);
    EXPECT_EQ(job().Labels.Count(), 0);
}

// The pages and device metrics belong to the job that made them: a second
// job measured for another device and paginated, then ended, changes
// nothing of the first, nor of the program's current job.
TEST_F(JobTest, EachJobKeepsItsOwnPagesAndMetrics)
{
    const auto lineSize = [](const clsLumo_Print& j) {
        return std::get<std::shared_ptr<clsLumo_LineAttributes>>(j.Pages().at(0).at(0))->Size;
    };
    clsLumo_Print first;
    first.SetDeviceMetrics(600, 600);
    // 0.5 mm at 600 dpi: 11.81 px, rounded up to 12.
    first.Lines.Add(0, 0, 10, 0).value()->Size = 5; // 0.5 mm
    ASSERT_TRUE(first.Paginate());
    {
        clsLumo_Print second;
        second.SetDeviceMetrics(print_engine_test::kMmDpi, print_engine_test::kMmDpi);
        second.Lines.Add(0, 0, 10, 0).value()->Size = 5;
        ASSERT_TRUE(second.Paginate());
        EXPECT_EQ(lineSize(second), 5);
    }
    EXPECT_FLOAT_EQ(first.PixelsPerMM(), 600.0f / 25.4f);
    ASSERT_EQ(first.Pages().size(), 1u);
    EXPECT_EQ(lineSize(first), 12); // ceiling of 11.8
    // Neither job is the program's current job, so its pages stay empty.
    EXPECT_TRUE(JobPages().empty());
    // The fixture's job never had device metrics set, so it still reads 0.
    EXPECT_FLOAT_EQ(job().PixelsPerMM(), 0.0f);
}

TEST(PrintJobWithoutPrinter, LaysOutOnAVirtualA4Sheet)
{
    // No printer is installed for this test.
    ASSERT_EQ(platform::currentPrinter(), nullptr);
    clsLumo_Print job;
    // 600 dpi in whole pixels: a little over 210 × 297 mm.
    EXPECT_NEAR(job.Width(), 210.0f, 0.02f);
    EXPECT_NEAR(job.Height(), 297.0f, 0.02f);
    // A virtual sheet has no unprintable border.
    EXPECT_EQ(job.PrintableWidth(), job.Width());
    EXPECT_NEAR(job.MaxMargin(), 84.0f, 0.01f);
    EXPECT_TRUE(job.SetOrientation(2)); // nothing to apply it to: kept as it was
    EXPECT_EQ(job.Orientation(), 1);
    // Page setup fails with no printer to apply it to.
    EXPECT_FALSE(job.ApplyPageSetup(9, 1));
}
