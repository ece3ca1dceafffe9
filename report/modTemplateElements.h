#pragma once
// Where and how a template element lands on a report page: twips of the
// template to whole 0.1 mm of the page, band offsets and margins, font size,
// text format and picture kind. Drawing itself is modCreateObjects.
#include "templates/TemplateDocument.h"

#include <cstdint>
#include <optional>
#include <string>

namespace report {

// An element's box on the page, 0.1 mm from the page's top-left corner.
struct PageBox {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, W = 0, H = 0;
    bool operator==(const PageBox&) const = default;
};

// To the nearest whole number, halves to even; 0 when out of range.
std::int32_t RoundHalfEven(double value);

// Twips to 0.1 mm (56.7 twips a millimetre), not rounded.
double TwipsToTenthMm(double twips);

// offset: the band's offset in 0.1 mm; margins in mm. Every value rounded to
// the nearest whole number, halves to even.
PageBox PlaceElement(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, double offset,
                     double marginLeft, double marginTop);

// Band offsets in 0.1 mm: head 0, detail the head's height, foot head and
// detail together.
struct BandOffsets {
    double Head = 0, Detail = 0, Foot = 0;
};
BandOffsets BandOffsetsOf(const templates::TemplateDocument& doc);

// Why a report of the template would leave part of it off the paper, in
// the language file's words: the bands higher together than the page
// between its margins (naming the file's line and the heights), or an
// element that ends below the paper's bottom edge (its kind, number, band,
// top and height, and how far). nullopt when all of it lands on the paper,
// up to the rounding the reader allows (templates::kPageRoundingTwips).
std::optional<std::string> PastThePaper(const templates::TemplateDocument& doc);
// The refusal of a report whose template does not fit the paper: the
// template's file and the reason PastThePaper gives.
std::string DoesNotFitThePaper(const std::string& templateFile, const std::string& reason);

// Font size in whole points, halves to even (8.5 gives 8, 9.5 gives 10).
std::int32_t FontPoints(float size);

// Text format of the canvas text box: 0 left, 1 centred, 2 right.
std::int16_t TextFormatOf(std::int16_t alignment);

enum class PictureKind { Bitmap, Wmf, Emf, AppGraphic, Unsupported };
// By the last four characters of the tag, in any case: ".bmp", ".gif",
// ".jpg" bitmaps, ".wmf", ".emf", ".tmp" the application graphic file.
PictureKind PictureKindOf(const std::string& tag);

} // namespace report
