/*
 * Holds the Windows paper codes in a table sorted by code, finds a code by binary search, and
 * turns a known paper's size into whole twips for portrait or landscape. PaperSizeTwips goes
 * through FindPaperCode, which depends on the table staying in ascending code order.
 */
#include "platform/printing/paper_codes.h"

#include "platform/units.h"

#include <algorithm>
#include <cmath>

namespace platform {

const std::vector<PaperCode>& PaperCodes()
{
    // Entries must stay ascending by code, because FindPaperCode's lower_bound assumes it; width
    // comes first, in the unit the inches flag names.
    static const std::vector<PaperCode> codes = {
        {1, "Letter", 8.5, 11, true},
        {2, "Letter Small", 8.5, 11, true},
        {3, "Tabloid", 11, 17, true},
        {4, "Ledger", 17, 11, true},
        {5, "Legal", 8.5, 14, true},
        {6, "Statement", 5.5, 8.5, true},
        {7, "Executive", 7.25, 10.5, true},
        {8, "A3", 297, 420, false},
        {9, "A4", 210, 297, false},
        {10, "A4 Small", 210, 297, false},
        {11, "A5", 148, 210, false},
        {12, "B4 (JIS)", 257, 364, false},
        {13, "B5 (JIS)", 182, 257, false},
        {14, "Folio", 8.5, 13, true},
        {15, "Quarto", 215, 275, false},
        {16, "10x14", 10, 14, true},
        {17, "11x17", 11, 17, true},
        {18, "Note", 8.5, 11, true},
        {19, "Envelope #9", 3.875, 8.875, true},
        {20, "Envelope #10", 4.125, 9.5, true},
        {21, "Envelope #11", 4.5, 10.375, true},
        {22, "Envelope #12", 4.75, 11, true},
        {23, "Envelope #14", 5, 11.5, true},
        {24, "C size sheet", 17, 22, true},
        {25, "D size sheet", 22, 34, true},
        {26, "E size sheet", 34, 44, true},
        {27, "Envelope DL", 110, 220, false},
        {28, "Envelope C5", 162, 229, false},
        {29, "Envelope C3", 324, 458, false},
        {30, "Envelope C4", 229, 324, false},
        {31, "Envelope C6", 114, 162, false},
        {32, "Envelope C65", 114, 229, false},
        {33, "Envelope B4", 250, 353, false},
        {34, "Envelope B5", 176, 250, false},
        {35, "Envelope B6", 176, 125, false},
        {36, "Envelope Italy", 110, 230, false},
        {37, "Envelope Monarch", 3.875, 7.5, true},
        {38, "6 3/4 Envelope", 3.625, 6.5, true},
        {39, "US Std Fanfold", 14.875, 11, true},
        {40, "German Std Fanfold", 8.5, 12, true},
        {41, "German Legal Fanfold", 8.5, 13, true},
        {42, "B4 (ISO)", 250, 353, false},
        {43, "Japanese Postcard", 100, 148, false},
        {66, "A2", 420, 594, false},
        {70, "A6", 105, 148, false},
    };
    return codes;
}

std::optional<PaperCode> FindPaperCode(int code)
{
    const auto& codes = PaperCodes();
    // Finds the first entry whose code is not below the one asked for: 66 and 50 both land on A2.
    auto it = std::lower_bound(codes.begin(), codes.end(), code,
                               [](const PaperCode& p, int c) { return p.code < c; });
    // This catches a landing on a different code, as with 50, and also PaperCodeUser (256), which
    // runs past the last entry; both give nullopt.
    if (it == codes.end() || it->code != code)
        return std::nullopt;
    return *it;
}

std::optional<PageSizeTwips> PaperSizeTwips(int code, int orientation)
{
    auto paper = FindPaperCode(code);
    // Only 1 and 2 are accepted; any other orientation gives nullopt even for a known paper.
    if (!paper || (orientation != 1 && orientation != 2))
        return std::nullopt;
    // A printer's paper is measured, so the true millimetre, not the templates' 56.7 twips.
    const double perUnit = paper->inches ? units::kTwipsPerInch : units::kTwipsPerInch / units::kMmPerInch;
    // With 1440 twips and 25.4 mm per inch, A4's 210 mm is 11905.5 twips before units::Round makes
    // it whole.
    auto w = units::Round(paper->width * perUnit);
    auto h = units::Round(paper->height * perUnit);
    // The sides are swapped after rounding, so a landscape page has exactly the portrait page's
    // two values.
    if (orientation == 2)
        std::swap(w, h);
    return PageSizeTwips{w, h};
}

} // namespace platform
