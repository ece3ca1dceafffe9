/*
 * Checks the designer's text lookups: each window has its own getter that takes a 16-bit id, and a
 * table pairs getter, id and expected German string. Ids that fall between two entries, lie past
 * the last one or are negative give an empty string rather than an error.
 */
#include "designer/basLanguage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace designer;

namespace {

// One row of the table: lookup only labels failure output, get is the window's getter, and id is
// passed to it unchanged.
struct TextCase {
    const char* lookup;
    std::function<std::string(int16_t)> get;
    int16_t id;
    const char* expected;
};

} // namespace

TEST(DesignerTexts, LookupByWindowAndId)
{
    // The same id can differ by window: label 7 has a text while text box 6 is empty, and 11 and
    // 21 both read Links in the label and text box tables.
    const TextCase cases[] = {
        {"application", GetTextApplication, 1, "Sheetsmith"},
        {"application", GetTextApplication, 12, "&Öffnen..."},
        {"application", GetTextApplication, 19, ""}, // between two entries
        {"application", GetTextApplication, 52, "&Info zu..."},
        {"application", GetTextApplication, 210, "Designmodus ein- ausschalten..."},
        {"application", GetTextApplication, 303, "Fußbereich/Fußzeile..."},
        {"application", GetTextApplication, 315, ""},
        {"application", GetTextApplication, -1, ""},
        {"label", GetTextOptionLabel, 11, "Links"},
        {"label", GetTextOptionLabel, 21, "Links"},
        {"label", GetTextOptionLabel, 7, "Stellen Sie hier die gewünschten Optionen für das Textelement ein..."},
        {"text box", GetTextOptionTextBox, 11, "Links"},
        {"text box", GetTextOptionTextBox, 21, "Links"},
        {"text box", GetTextOptionTextBox, 6, ""},
        {"line", GetTextOptionLine, 31, "Farbe einstellen..."},
        {"table", GetTextOptionTable, 14, "Spalten variabel - empfohlen"},
        {"graphic", GetTextOptionGraphic, 30,
         "Unterstützte Grafik Formate (*.bmp; *.wmf; *.emf) |*.bmp; *.wmf; *.emf"},
        {"head", GetTextOptionHead, 24, "Höhe"},
        {"head", GetTextOptionHead, 21, ""},
        {"foot", GetTextOptionFoot, 1, "Fußzeileeigenschaften..."},
        {"detail", GetTextOptionDetail, 20, ""},
        {"printer layout", GetTextPrinterLayout, 10, "Ausgewählter Drucker:"},
        {"value message", GetTextValueMessage, 1, "Bitte Zahlenwert eingeben..."},
        {"value message", GetTextValueMessage, 2, ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.get(c.id), c.expected) << c.lookup << " " << c.id;
}

TEST(DesignerTexts, FilterHasFourBlanksBeforeThePattern)
{
    // Four blanks separate the description from the pattern, and the pipe splits the shown text
    // from the filter pattern.
    EXPECT_EQ(GetTextApplication(103), "Sheetsmith Dateien    *.slz|*.slz");
}

TEST(DesignerTexts, SlzDialogTextsComeFromTheTable)
{
    // The open and save dialog texts come from the application table, so the filter must equal
    // entry 103 exactly.
    const templates::SlzDialogTexts texts = SlzTexts();
    EXPECT_EQ(texts.defaultExt, "slz");
    EXPECT_EQ(texts.openTitle, "Sheetsmith Datei öffnen...");
    EXPECT_EQ(texts.filter, GetTextApplication(103));
    EXPECT_EQ(texts.saveTitle, "Formular speichern unter...");
}
