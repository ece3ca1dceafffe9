// The frames of the window animations and the runs of a skin picture.
#include "print_engine/clsLumo_TimeIt.h"
#include "print_engine/effect_frames.h"
#include "platform/modal/modal_script.h"
#include "platform/os/version_info.h"

#include <gtest/gtest.h>

#include <thread>

using namespace print_engine;

TEST(EffectFrames, ARunStopsBeforeItPassesItsEndAndOnlyTheStepsSizeCounts)
{
    // Each case gives the run's end, its direction (1 counts down from the end, 0 counts up from
    // 0), the step, and the expected frames.
    struct {
        int32_t end, showOrHide, step;
        std::vector<int32_t> frames;
    } const cases[] = {
        {81, 1, 10, {81, 71, 61, 51, 41, 31, 21, 11, 1}},
        {81, 0, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80}},
        {81, 0, -10, {0, 10, 20, 30, 40, 50, 60, 70, 80}},
        {30, 1, 10, {30, 20, 10, 0}},
        {30, 1, -10, {30, 20, 10, 0}},
        {0, 0, 3, {0}},
        {5, 1, 100, {5}},
    };
    // Only the step's size counts. A run of 81 by 10 that hides gives 81 down to 1, since the next
    // value -9 would pass 0; one that shows gives 0 up to 80, since 90 would pass 81. A step
    // larger than the run leaves only the first value.
    for (const auto& c : cases) {
        auto frames = FrameValues(c.end, c.showOrHide, c.step);
        ASSERT_TRUE(frames);
        EXPECT_EQ(*frames, c.frames) << c.end << " " << c.showOrHide << " " << c.step;
    }
}

TEST(EffectFrames, AnUnknownDirectionOrAStepOfZeroIsErrorFive)
{
    struct {
        int32_t showOrHide, step;
        EngineError error;
    } const cases[] = {
        {2, 10, {5, "ShowOrHide argument must be 0 or 1"}},
        {-1, 10, {5, "ShowOrHide argument must be 0 or 1"}},
        {0, 0, {5, "Step_ argument must not be 0"}},
        {1, 0, {5, "Step_ argument must not be 0"}},
    };
    // The direction and the step are each checked; both fail with Number 5, each with its own
    // description.
    for (const auto& c : cases) {
        auto frames = FrameValues(81, c.showOrHide, c.step);
        ASSERT_FALSE(frames);
        EXPECT_EQ(frames.error(), c.error);
    }
}

TEST(EffectFrames, GridCellsAreOnePixelWiderThanTheirShareAndCountsBelowOneDivideByZero)
{
    // 400 / 5 = 80 and 300 / 5 = 60, each plus one pixel, give cells of 81 × 61.
    auto cells = MakeGridCells(400, 300, 5, 5);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->cw, 81);
    EXPECT_EQ(cells->ch, 61);
    EXPECT_FLOAT_EQ(cells->ratio, 81.0f / 61.0f);
    // A zero or negative count in either direction is refused as error 11.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-2, 5}, {5, -1}}) {
        auto refused = MakeGridCells(400, 300, w, h);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), (EngineError{11, "Division by zero"}));
    }
}

TEST(EffectFrames, AGridFrameShowsOneRectangleAtTheTopLeftOfEachCellWithTheCellsProportions)
{
    auto cells = MakeGridCells(400, 300, 5, 5);
    ASSERT_TRUE(cells);
    // Frame value k is the width of each rectangle, and k × 61 / 81, rounded, is its height. Cells
    // run row by row, so index 7 is the third cell of the second row, at 2 × 81, 61.
    const std::vector<PixelRect> full = GridFrame(*cells, 81);
    ASSERT_EQ(full.size(), 25u);
    EXPECT_EQ(full[0], (PixelRect{0, 0, 81, 61}));
    // Row 2, column 3: rows first.
    EXPECT_EQ(full[7], (PixelRect{162, 61, 243, 122}));
    // k = 40: 40 × 61 / 81 = 30.12 high.
    EXPECT_EQ(GridFrame(*cells, 40)[0], (PixelRect{0, 0, 40, 30}));
    // The last frame of a hiding run with step 10: 1 pixel wide, 0.75 → 1 high.
    EXPECT_EQ(GridFrame(*cells, 1)[24], (PixelRect{324, 244, 325, 245}));
    // At k = 0 each rectangle shrinks to the top-left point of its cell; cell 24, the last, starts
    // at 4 × 81, 4 × 61.
    EXPECT_EQ(GridFrame(*cells, 0)[24], (PixelRect{324, 244, 324, 244}));
}

TEST(EffectFrames, TheCentredRectangleKeepsTheWindowsProportionsAndAFlatWindowDividesByZero)
{
    // a and b are the half width and the half height. At k = 10 the frame's half sizes are 10 and
    // 5, a tenth of a and b, placed around (100, 50).
    auto centre = MakeCentreRect(200, 100);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->a, 100);
    EXPECT_EQ(centre->b, 50);
    EXPECT_EQ(CentreFrame(*centre, 100), (PixelRect{0, 0, 200, 100}));
    EXPECT_EQ(CentreFrame(*centre, 10), (PixelRect{90, 45, 110, 55}));
    EXPECT_EQ(CentreFrame(*centre, 0), (PixelRect{100, 50, 100, 50}));
    // Halves go to the even neighbour: 101 / 2 = 50.5 → 50, 3 / 2 = 1.5 → 2.
    auto odd = MakeCentreRect(101, 3);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->a, 50);
    EXPECT_EQ(odd->b, 2);
    // A height of 1 halves to 0.5, which rounds to 0 just as a height of 0 does, and both are
    // refused as error 11.
    for (int32_t h : {0, 1}) {
        auto flat = MakeCentreRect(200, h);
        ASSERT_FALSE(flat);
        EXPECT_EQ(flat.error(), (EngineError{11, "Division by zero"}));
    }
}

TEST(EffectFrames, ASkinRowGivesOneRunPerStretchOfOtherColoursEndingAtTheRowsEnd)
{
    const std::string row = "..##..###";
    std::vector<PixelRect> runs;
    // The predicate marks pixels of another colour. Each stretch of them becomes one rectangle on
    // row 4 with its right edge exclusive, and the stretch from x 6 to 8 closes at the row's
    // width, 9.
    SkinRowRuns(int32_t(row.size()), 4, [&](int32_t x) { return row[size_t(x)] != '.'; }, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (PixelRect{2, 4, 4, 5}));
    EXPECT_EQ(runs[1], (PixelRect{6, 4, 9, 5}));
    runs.clear();
    // A row with no marked pixel adds no run.
    SkinRowRuns(5, 0, [](int32_t) { return false; }, runs);
    EXPECT_TRUE(runs.empty());
}

TEST(TimeIt, TheStopwatchMeasuresFromItsLastStart)
{
    const uint32_t before = TickCount();
    clsLumo_TimeIt watch;
    // Without a Start it counts from the clock's origin.
    EXPECT_GE(watch.Elapsed(), before / 1000.0);
    watch.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double elapsed = watch.Elapsed();
    // The reading covers the 30 ms sleep, less 1 ms for clock granularity, and a later reading
    // never falls back.
    EXPECT_GE(elapsed, 0.029);
    EXPECT_LT(elapsed, 30.0);
    EXPECT_GE(watch.Elapsed(), elapsed);
}

TEST(TimeIt, TheSecondsAreShownInAnOkBoxTitledWithTheProgramsName)
{
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    // The scripted seam answers the one expected message box with OK; any other request turns into
    // a test failure.
    script.answerMessageBox(platform::vbOK);
    clsLumo_TimeIt watch;
    watch.Start();
    watch.TimeIt();
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& box = std::get<platform::MessageBoxRequest>(script.asked()[0].request);
    EXPECT_EQ(box.style, platform::vbOKOnly);
    EXPECT_EQ(box.title, platform::programVersion().name);
    // The box's text is the elapsed seconds written as a number, parsed back here.
    const double shown = std::stod(box.text);
    EXPECT_GE(shown, 0.0);
    EXPECT_LT(shown, 30.0);
}
