// emf-clip-pictures DIR [SEEDS]: writes the pictures of many-rectangle clips
// that the clip benchmarks play into DIR, and the small ones of every kind of
// drawing under such a clip into SEEDS (the fuzzer's seeds), so they can be
// rendered by emf-render and compared between builds.
#include "platform/emf/tests/clip_shapes.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Closing before the check makes a failure while flushing the last bytes count as well.
bool write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "emf-clip-pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace emf_test;
    // A wrong argument count exits with 2, which is kept apart from 1 for a failed write.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: emf-clip-pictures DIR [SEEDS]\n");
        return 2;
    }
    // The square the shapes below are spread over.
    const int32_t side = 6000;
    // Each name becomes the file name DIR/name.emf.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures = {
        {"band_10_page_rectangles", pageRectanglesUnder(diagonalBand(side, side, 60), 10)},
        {"band_50_page_rectangles", pageRectanglesUnder(diagonalBand(side, side, 60), 50)},
        {"squares_50_page_rectangles", pageRectanglesUnder(diagonalSquares(800, 2, side), 50)},
        {"disc_region_40_rounds", roundsUnderDisc(40, false)},
        {"disc_path_50_rounds", roundsUnderDisc(50, true)},
        {"sparse_strips_50_page_rectangles", pageRectanglesUnder(sparseStrips(750, 8, side), 50)},
        {"blocks_of_strips_with_gaps_50_page_rectangles", pageRectanglesUnder(blocksOfStrips(400, 600, 200, side), 50)},
        {"new_strips_before_100_drawings", newStripsBeforeEachDrawing(2900, 5990, 100)},
        {"random_50000_squares_5_page_rectangles", pageRectanglesUnder(scatteredSquares(50000, 8, side), 5)},
        {"tall_preview_under_band", tallPreviewUnderBand(1920, 19200, 60, 20)},
        {"comb_20_teeth_100_pen_rectangles", penRectanglesUnder(comb(20, 1, 5990, side), 100, 3)},
        {"comb_20_wide_teeth_100_pen_rectangles", penRectanglesUnder(comb(20, 20, 5990, side), 100, 3)},
        {"comb_9_wide_teeth_100_pen_rectangles", penRectanglesUnder(comb(9, 20, 5990, side), 100, 3)},
        {"spiral_path_100_page_rectangles", penRectanglesUnderSpiral(10, 100, 0)},
        {"turned_grid_10_page_bitmaps", pageBitmapsUnder(turnedGrid(side, 60, 4, 30), 10)},
        {"strips_1_page_rectangle", drawingsUnderStrips(2900, 5990, UnderStrips::PageRectangles, 1)},
        {"strips_50_page_rectangles", drawingsUnderStrips(2900, 5990, UnderStrips::PageRectangles, 50)},
        {"strips_2000_small_rectangles", drawingsUnderStrips(2900, 5990, UnderStrips::SmallRectangles, 2000)},
        {"strips_40_bitmaps", drawingsUnderStrips(2900, 5990, UnderStrips::TurnedAndPlainBitmaps, 40)},
        {"strips_5_rising_lines", drawingsUnderStrips(2900, 5990, UnderStrips::RisingLines, 5)},
        {"strips_20_page_rectangles_and_tall_bitmaps",
         drawingsUnderStrips(2900, 5990, UnderStrips::PageRectanglesAndTurnedBitmaps, 20)},
        {"strips_200_scattered_bitmaps", drawingsUnderStrips(2900, 5990, UnderStrips::ScatteredBitmaps, 200)},
        {"strips_200_texts", drawingsUnderStrips(2900, 5990, UnderStrips::Texts, 200)},
    };
    // Each write is called before `&& ok`, so every file is still attempted after an earlier
    // failure, and the exit code records any failure.
    bool ok = true;
    for (const auto& [name, bytes] : pictures)
        ok = write(std::string(argv[1]) + "/" + name + ".emf", bytes) && ok;
    // The seed pictures are written only when SEEDS is given.
    if (argc == 3) {
        struct Seed {
            const char* name;
            UnderClip kind;
            SeedClip clip;
        };
        // Short names keep the table below readable.
        const SeedClip kind = SeedClip::OfTheKind, gaps = SeedClip::BlocksWithGaps, apart = SeedClip::StripsFarApart,
                       rim = SeedClip::InTheRim, teeth = SeedClip::Comb, few = SeedClip::FewTeeth;
        // The same name appears under several clips. The suffix chosen by the clip keeps the files
        // apart.
        const Seed seeds[] = {
            {"pen_rectangles", UnderClip::PenRectangles, kind}, {"lines", UnderClip::Lines, kind},
            {"polygons", UnderClip::Polygons, kind},            {"ellipses", UnderClip::Ellipses, kind},
            {"texts", UnderClip::Texts, kind},                  {"bitmaps", UnderClip::Bitmaps, kind},
            {"gradients", UnderClip::Gradients, kind},          {"saved_clip_change", UnderClip::SavedClipChange, kind},
            {"clip_path", UnderClip::ClipPath, kind},           {"large_and_small", UnderClip::LargeAndSmall, kind},
            {"pen_rectangles", UnderClip::PenRectangles, gaps}, {"lines", UnderClip::Lines, gaps},
            {"ellipses", UnderClip::Ellipses, gaps},            {"texts", UnderClip::Texts, gaps},
            {"bitmaps", UnderClip::Bitmaps, gaps},              {"gradients", UnderClip::Gradients, gaps},
            {"large_and_small", UnderClip::LargeAndSmall, gaps},
            {"pen_rectangles", UnderClip::PenRectangles, apart}, {"bitmaps", UnderClip::Bitmaps, apart},
            {"gradients", UnderClip::Gradients, apart},          {"large_and_small", UnderClip::LargeAndSmall, apart},
            {"large_and_small", UnderClip::LargeAndSmall, rim},
            {"turned_bitmaps_and_texts", UnderClip::TurnedBitmapsAndTexts, teeth},
            {"large_and_small", UnderClip::LargeAndSmall, teeth},
            {"saved_clip_change", UnderClip::SavedClipChange, teeth},
            {"dashed_lines", UnderClip::DashedLines, teeth},
            {"pen_rectangles", UnderClip::PenRectangles, few},
            {"turned_bitmaps_and_texts", UnderClip::TurnedBitmapsAndTexts, few},
        };
        // Indexed by int(seed.clip), so the suffixes must stay in the order of the SeedClip values
        // they stand for.
        const char* const under[] = {"_under_a_clip_past_the_cap", "_under_blocks_with_gaps", "_under_strips_far_apart",
                                     "_under_squares_in_the_rim", "_under_a_comb", "_under_a_comb_of_few_teeth"};
        for (const Seed& seed : seeds)
            ok = write(std::string(argv[2]) + "/" + seed.name + under[int(seed.clip)] + ".emf",
                       underClipPastCap(seed.kind, seed.clip)) &&
                 ok;
    }
    // 1 if any file could not be written.
    return ok ? 0 : 1;
}
