/*
 * Places template elements on the page in tenth-millimetre canvas units and refuses templates that
 * reach below the paper. PlaceElement converts an element's twip box within its band, adding the
 * band offset from BandOffsetsOf and the margins. PastThePaper checks the band heights first and
 * then uses both to find the first element whose bottom passes the page. The remaining functions
 * map font size, alignment and picture file endings to the values the drawing code takes.
 */
#include "report/modTemplateElements.h"

#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "platform/units.h"
#include "templates/slz_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace report {

// Beyond the 32-bit range (a damaged template) the element lands at 0, not at the end of the range.
std::int32_t RoundHalfEven(double value) { return platform::units::CheckedRound(value).value_or(0); }

double TwipsToTenthMm(double twips) { return 10.0 * twips / platform::units::kTwipsPerMm; }

// left and top are twips within the band, offset is tenth mm from the page top, and the margins
// are mm. Right and bottom are converted from left + width in double, so the sum cannot overflow
// int32 and each edge is rounded only once; X2 - X1 may therefore differ from W by one.
PageBox PlaceElement(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, double offset,
                     double marginLeft, double marginTop)
{
    const double ml = 10.0 * marginLeft;
    const double mt = 10.0 * marginTop;
    return {RoundHalfEven(TwipsToTenthMm(left) + ml),
            RoundHalfEven(TwipsToTenthMm(top) + offset + mt),
            RoundHalfEven(TwipsToTenthMm(static_cast<double>(left) + width) + ml),
            RoundHalfEven(TwipsToTenthMm(static_cast<double>(top) + height) + offset + mt),
            RoundHalfEven(TwipsToTenthMm(width)),
            RoundHalfEven(TwipsToTenthMm(height))};
}

// Head at 0, detail right below the head, foot below both. The heights pass through float first,
// so the foot offset is the sum of two float values.
BandOffsets BandOffsetsOf(const templates::TemplateDocument& doc)
{
    // Band heights are kept in single precision, as the page composer does.
    const float head = static_cast<float>(10.0 * platform::units::TwipsToMm(doc.picHead.Height));
    const float detail = static_cast<float>(10.0 * platform::units::TwipsToMm(doc.picDetail.Height));
    return {0.0, head, static_cast<double>(head) + detail};
}

namespace {

// The language texts of the refusal (GetGraphicText ids).
enum PastThePaperText : std::int16_t {
    DoesNotFitText = 1010,
    BandsTooHighText = 1011,
    NoRoomForDetailText = 1012,
    ElementPastText = 1013,
    HeadBandText = 1014,
    DetailBandText = 1015,
    FootBandText = 1016,
    TextBoxText = 1017,
    LabelText = 1018,
    PictureText = 1019,
    LineText = 1020,
    TableText = 1021,
};

// Twips and millimetres as the program writes numbers.
std::string Number(double value) { return numtext::FloatText(float(value)); }

} // namespace

std::optional<std::string> PastThePaper(const templates::TemplateDocument& doc)
{
    // When the band heights already exceed the printable height, that message is returned, with
    // the no-room sentence added when needed, and no element is checked.
    if (const auto bands = templates::BandHeightsPastPage(doc)) {
        std::string text = common::FillInText(common::GetGraphicText(BandsTooHighText),
                                              {std::to_string(bands->line), Number(bands->head), Number(bands->detail),
                                               Number(bands->foot), Number(bands->total), Number(bands->printable)});
        if (bands->NoRoomForDetail())
            text += common::GetGraphicText(NoRoomForDetailText);
        return text;
    }
    const BandOffsets offsets = BandOffsetsOf(doc);
    const double paper = TwipsToTenthMm(doc.Page.PageHeight);
    // An element may reach kPageRoundingTwips past the paper before it counts. The overshoot shown
    // is still measured from the paper's edge: a bottom at 2985 with paper at 2970 gives 15 tenth
    // mm, shown as 1.5 mm.
    const double lowest = TwipsToTenthMm(doc.Page.PageHeight + templates::kPageRoundingTwips);
    std::optional<std::string> past;
    auto check = [&](const auto& elements, PastThePaperText kind, PastThePaperText band, double offset) {
        for (const auto& [index, e] : elements) {
            const PageBox box = PlaceElement(e.Left, e.Top, e.Width, e.Height, offset, doc.MarginLeft, doc.MarginTop);
            // Only the first element found is reported, and later ones are skipped. The search
            // runs through head, detail and foot, then the table, in the order of the calls below.
            if (past || box.Y2 <= lowest)
                continue;
            past = common::FillInText(common::GetGraphicText(ElementPastText),
                                      {common::GetGraphicText(kind), std::to_string(index),
                                       common::GetGraphicText(band), std::to_string(e.Top), std::to_string(e.Height),
                                       Number(std::round(box.Y2 - paper) / 10)});
        }
    };
    struct BandOnPage {
        const templates::Band& band;
        PastThePaperText name;
        double offset;
    };
    for (const BandOnPage& b : {BandOnPage{doc.picHead, HeadBandText, offsets.Head},
                                BandOnPage{doc.picDetail, DetailBandText, offsets.Detail},
                                BandOnPage{doc.picFoot, FootBandText, offsets.Foot}}) {
        check(b.band.Text, TextBoxText, b.name, b.offset);
        check(b.band.Label, LabelText, b.name, b.offset);
        check(b.band.Graphic, PictureText, b.name, b.offset);
        check(b.band.Line, LineText, b.name, b.offset);
    }
    check(doc.vsfTableDetail, TableText, DetailBandText, offsets.Detail);
    return past;
}

std::string DoesNotFitThePaper(const std::string& templateFile, const std::string& reason)
{
    return common::FillInText(common::GetGraphicText(DoesNotFitText), {templateFile, reason});
}

std::int32_t FontPoints(float size) { return RoundHalfEven(size); }

std::int16_t TextFormatOf(std::int16_t alignment)
{
    // Alignment 1 maps to format 2 and alignment 2 to format 1; every other value, 0 included,
    // gives 0.
    switch (alignment) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

PictureKind PictureKindOf(const std::string& tag)
{
    // Only the last four characters count, lower-cased: "Photo.JPG" is a Bitmap, while "x.jpeg"
    // and a tag shorter than four characters are Unsupported.
    std::string kind = tag.size() >= 4 ? tag.substr(tag.size() - 4) : tag;
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
    if (kind == ".bmp" || kind == ".gif" || kind == ".jpg")
        return PictureKind::Bitmap;
    if (kind == ".wmf")
        return PictureKind::Wmf;
    if (kind == ".emf")
        return PictureKind::Emf;
    if (kind == ".tmp")
        return PictureKind::AppGraphic;
    return PictureKind::Unsupported;
}

} // namespace report
