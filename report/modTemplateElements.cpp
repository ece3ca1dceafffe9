#include "report/modTemplateElements.h"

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

BandOffsets BandOffsetsOf(const templates::TemplateDocument& doc)
{
    // Band heights are kept in single precision, as the page composer does.
    const float head = static_cast<float>(10.0 * platform::units::TwipsToMm(doc.picHead.Height));
    const float detail = static_cast<float>(10.0 * platform::units::TwipsToMm(doc.picDetail.Height));
    return {0.0, head, static_cast<double>(head) + detail};
}

std::optional<std::string> PastThePaper(const templates::TemplateDocument& doc)
{
    if (auto bands = templates::BandsPastPage(doc))
        return bands;
    const BandOffsets offsets = BandOffsetsOf(doc);
    const double paper = TwipsToTenthMm(doc.Page.PageHeight);
    const double lowest = TwipsToTenthMm(doc.Page.PageHeight + templates::kPageRoundingTwips);
    std::optional<std::string> past;
    auto check = [&](const auto& elements, const char* kind, const char* band, double offset) {
        for (const auto& [index, e] : elements) {
            const PageBox box = PlaceElement(e.Left, e.Top, e.Width, e.Height, offset, doc.MarginLeft, doc.MarginTop);
            if (past || box.Y2 <= lowest)
                continue;
            past = std::string(kind) + " " + std::to_string(index) + " of the " + band + " band (Top " +
                   std::to_string(e.Top) + ", Height " + std::to_string(e.Height) + " twips) ends " +
                   numtext::FloatText(float(std::round(box.Y2 - paper) / 10), '.') + " mm below the paper's bottom edge";
        }
    };
    struct BandOnPage {
        const templates::Band& band;
        const char* name;
        double offset;
    };
    for (const BandOnPage& b : {BandOnPage{doc.picHead, "head", offsets.Head},
                                BandOnPage{doc.picDetail, "detail", offsets.Detail},
                                BandOnPage{doc.picFoot, "foot", offsets.Foot}}) {
        check(b.band.Text, "text box", b.name, b.offset);
        check(b.band.Label, "label", b.name, b.offset);
        check(b.band.Graphic, "picture", b.name, b.offset);
        check(b.band.Line, "line", b.name, b.offset);
    }
    check(doc.vsfTableDetail, "table", "detail", offsets.Detail);
    return past;
}

std::int32_t FontPoints(float size) { return RoundHalfEven(size); }

std::int16_t TextFormatOf(std::int16_t alignment)
{
    switch (alignment) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

PictureKind PictureKindOf(const std::string& tag)
{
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
