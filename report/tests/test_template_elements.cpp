/*
 * Tests for the report's template placement helpers. PlaceElement turns a twips box, a band offset
 * and the margins in millimetres into a PageBox in tenths of a millimetre. BandOffsetsOf supplies
 * the band offsets it is given, and FontPoints, TextFormatOf and PictureKindOf map font sizes,
 * alignments and picture tags. The shipped templates are read from data/ with ReadSLZ and checked
 * with PastThePaper, whose reasons are compared in the German and English language files' words.
 * Those tests set the decimal mark in the global AppContext and save the old one to put it back.
 */
#include "report/modTemplateElements.h"

#include "common/app_context.h"
#include "common/modLanguage.h"

#include "templates/slz_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace report;

TEST(TemplateElements, PlacementInTenthMillimetres)
{
    // The arguments are left, top, width and height in twips, then offset and margins. 567 twips
    // is 10 mm, so 100; 1134 gives 200 and 283 gives 49.9, which rounds to 50. The box holds both
    // corners, then the width and the height.
    EXPECT_EQ(PlaceElement(567, 0, 1134, 283, 0, 0, 0), (PageBox{100, 0, 300, 50, 200, 50}));
    // Margins 10 and 15 mm, a foot band offset of 2000.5 (halves go to even).
    EXPECT_EQ(PlaceElement(0, 0, 567, 567, 2000.5, 10, 15), (PageBox{100, 2150, 200, 2250, 100, 100}));
}

TEST(TemplateElements, FootTextAtTopZeroLandsBelowHeadAndDetail)
{
    templates::TemplateDocument doc;
    doc.picHead.Height = 1500;   // 264.55 (0.1 mm)
    doc.picDetail.Height = 11340; // 2000
    // The foot offset is head plus detail, 264.55 + 2000 = 2264.55, which rounds to 2265 once the
    // 12 mm top margin's 120 is added.
    const BandOffsets offsets = BandOffsetsOf(doc);
    EXPECT_EQ(PlaceElement(0, 0, 100, 100, offsets.Foot, 20, 12).Y1, 120 + 2265);
    // The head band starts at offset zero, so only the margin remains.
    EXPECT_EQ(PlaceElement(0, 0, 100, 100, offsets.Head, 20, 12).Y1, 120);
}

TEST(TemplateElements, FontSizesRoundHalvesToEven)
{
    // Exact halves go to the even neighbour: 8.5 gives 8 and 9.5 gives 10. Other fractions round
    // to the nearest whole point.
    EXPECT_EQ(FontPoints(8.5f), 8);
    EXPECT_EQ(FontPoints(9.5f), 10);
    EXPECT_EQ(FontPoints(8.25f), 8);
    EXPECT_EQ(FontPoints(11.75f), 12);
}

TEST(TemplateElements, TextFormatFromAlignment)
{
    // Alignments 1 and 2 swap into formats 2 and 1. An unknown alignment such as 7 falls back to
    // 0, like alignment 0.
    EXPECT_EQ(TextFormatOf(0), 0);
    EXPECT_EQ(TextFormatOf(1), 2);
    EXPECT_EQ(TextFormatOf(2), 1);
    EXPECT_EQ(TextFormatOf(7), 0);
}

TEST(TemplateElements, PictureKindByTheLastFourCharacters)
{
    // Only the last four characters count, in any case: "jpeg" is not one of the known endings, so
    // it is unsupported, and an empty tag is unsupported too.
    const std::pair<const char*, PictureKind> cases[] = {
        {"/pics/LOGO.JPG", PictureKind::Bitmap}, {"a.bmp", PictureKind::Bitmap}, {"a.Gif", PictureKind::Bitmap},
        {"a.jpeg", PictureKind::Unsupported},    {"a.tif", PictureKind::Unsupported},
        {"a.wmf", PictureKind::Wmf},             {"a.EMF", PictureKind::Emf},
        {"/tmp/~P_x.tmp", PictureKind::AppGraphic}, {"", PictureKind::Unsupported},
    };
    for (const auto& [tag, kind] : cases)
        EXPECT_EQ(PictureKindOf(tag), kind) << tag;
}

namespace {

templates::TemplateDocument Shipped(const char* name)
{
    std::ifstream in(std::string(KELVA_TEST_DATA "/../../../data/") + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    templates::TemplateDocument doc;
    // A failed read is reported but not fatal, and the document is returned as far as it was
    // filled.
    const templates::SlzResult read = templates::ReadSLZ(doc, bytes.str(), templates::OvalixReadHooks(""));
    EXPECT_TRUE(read.ok()) << name << ": " << read.message;
    return doc;
}

} // namespace

// The shipped templates land on the paper: their bands pass the page between
// the margins by 2 twips of rounding, well under the millimetre allowed.
TEST(TemplateElements, TheShippedTemplatesLandOnThePaper)
{
    for (const char* name : {"Ovalix-Value-Template.slz", "Ovalix-Graphic-Template.slz"}) {
        SCOPED_TRACE(name);
        const templates::TemplateDocument doc = Shipped(name);
        const double bands = double(doc.picHead.Height) + doc.picDetail.Height + doc.picFoot.Height;
        // Margins are in millimetres and 56.7 twips make one; the bands must exceed the page's
        // room by less than one millimetre.
        const double page = doc.Page.PageHeight - (double(doc.MarginTop) + doc.MarginBottom) * 56.7;
        EXPECT_GT(bands, page);
        EXPECT_LT(bands, page + 56.7);
        const auto past = PastThePaper(doc);
        EXPECT_FALSE(past) << *past;
    }
}

// Bands too high together, or an element that ends below the paper's bottom
// edge: the reason names the heights, or the element and how far it is off,
// in the language file's words and with the program's decimal mark.
TEST(TemplateElements, WhatLeavesThePaperIsNamed)
{
    using Doc = templates::TemplateDocument;
    const std::string decimal = AppContext().DecimalSeparator;
    // A comma here makes the expected "11056,7" show that reasons use the program's decimal mark.
    AppContext().DecimalSeparator = ",";
    struct Case {
        const char* name;
        void (*change)(Doc&);
        const char* says; // nullptr: on the paper
    };
    const Case cases[] = {
        {"head band 12000 twips", [](Doc& d) { d.picHead.Height = 12000; },
         "Zeile 5: Kopfbereich (12000 Twips), Detailbereich (11000 Twips) und Fu\xC3\x9F" "bereich (964 Twips) sind "
         "zusammen 23964 Twips hoch, mehr als die 15137 Twips, die die Seite zwischen ihren R\xC3\xA4ndern bietet"},
        {"head band 16000 twips", [](Doc& d) { d.picHead.Height = 16000; },
         "; Kopf- und Fu\xC3\x9F" "bereich lassen dem Detailbereich keinen Platz"},
        {"foot band 12000 twips", [](Doc& d) { d.picFoot.Height = 12000; }, "Fu\xC3\x9F" "bereich (12000 Twips)"},
        {"bands just under 1 mm past the page", [](Doc& d) { d.picDetail.Height = 11053; }, nullptr},
        {"bands more than 1 mm past the page", [](Doc& d) { d.picDetail.Height = 11000 + 56.7f; },
         "Detailbereich (11056,7 Twips)"},
        {"a table higher than the paper",
         [](Doc& d) { d.vsfTableDetail.begin()->second.Height = 16000; },
         "Tabelle 1 im Detailbereich (Oberkante bei 500, H\xC3\xB6he 16000 Twips) endet 65 mm unterhalb der "
         "Unterkante des Papiers"},
        {"a foot label below its band",
         [](Doc& d) { d.picFoot.Label.begin()->second.Top = 2000; },
         "Bezeichnungsfeld 1 im Fu\xC3\x9F" "bereich (Oberkante bei 2000, H\xC3\xB6he "},
        {"a foot label within the millimetre", [](Doc& d) {
             auto& label = d.picFoot.Label.begin()->second;
             // The paper's edge and the millimetre less the top margin, head and detail.
             const double room = d.Page.PageHeight + 56.7 - 15 * 56.7 - 3175 - 11000;
             // room is the paper's bottom plus the 1 mm allowance, less the 15 mm top margin, head
             // 3175 and detail 11000. The label's bottom ends 5 twips short of it.
             label.Top = static_cast<std::int32_t>(room) - label.Height - 5;
         }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc doc = Shipped("Ovalix-Value-Template.slz");
        c.change(doc);
        const auto past = PastThePaper(doc);
        if (!c.says) {
            EXPECT_FALSE(past) << *past;
            continue;
        }
        ASSERT_TRUE(past);
        // Only a distinctive part of each reason is listed, so a substring match is enough.
        EXPECT_NE(past->find(c.says), std::string::npos) << *past;
    }
    EXPECT_EQ(DoesNotFitThePaper("/vorlagen/hoch.slz", "Grund"),
              "Die Vorlage /vorlagen/hoch.slz passt nicht auf das Papier: Grund.");
    AppContext().DecimalSeparator = decimal;
}

// The English language file words the refusal as before, and the bands as
// Sheetsmith's notice does.
TEST(TemplateElements, TheEnglishLanguageFileKeepsItsWords)
{
    const std::string file = std::string(KELVA_TEST_DATA) + "/../../../data/Language/English.lng";
    // Language lookups read the Strings section of English.lng while this object lives; a missing
    // key yields an empty string.
    const common::LanguageStringsOverride english(
        [&](const std::string& key) { return common::ReadLanguageValue(file, "Strings", key).value_or(""); });
    const std::string decimal = AppContext().DecimalSeparator;
    AppContext().DecimalSeparator = ".";
    templates::TemplateDocument doc = Shipped("Ovalix-Value-Template.slz");
    doc.picHead.Height = 16000;
    const auto bands = PastThePaper(doc);
    ASSERT_TRUE(bands);
    // For bands past the page, PastThePaper returns exactly the text of templates::BandsPastPage.
    EXPECT_EQ(bands, templates::BandsPastPage(doc));
    EXPECT_NE(bands->find("; the head and foot bands leave the detail band no room"), std::string::npos) << *bands;
    doc = Shipped("Ovalix-Value-Template.slz");
    doc.vsfTableDetail.begin()->second.Height = 16000;
    EXPECT_EQ(PastThePaper(doc),
              "table 1 of the detail band (Top 500, Height 16000 twips) ends 65 mm below the paper's bottom edge");
    EXPECT_EQ(DoesNotFitThePaper("/t/tall.slz", "why"), "The template /t/tall.slz does not fit on the paper: why.");
    AppContext().DecimalSeparator = decimal;
}
