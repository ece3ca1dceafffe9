/*
 * Keeps each window's built-in texts as constant tables of id and text pairs, one table per
 * window, where every entry carries a German and an English text. Every public getter hands its
 * own table to one linear search. That search returns the German text of the first entry with the
 * id, or an empty string when the id is absent. SlzTexts gathers four application texts into the
 * dialog text bundle of the template module. Nothing here holds state, so the calls may come in
 * any order.
 */
#include "designer/basLanguage.h"

#include <algorithm>
#include <array>
#include <span>

namespace designer {
namespace {

// One text in both languages; index 1 German, index 2 English.
struct Entry {
    // The key is unique only within one table: id 1 is the program name in kApplication but the
    // window title in each option table.
    int16_t id;
    // Slot 0 holds the German text and slot 1 the English one; both are string literals with
    // static lifetime.
    std::array<const char*, 2> texts;
};

// The designer shows German only; the English texts stay in the tables.
constexpr int kGerman = 1;

// Walks the table from its start and takes the first match, so a repeated id would hide every
// later entry with it; the tables need no sorting.
std::string Lookup(std::span<const Entry> table, int16_t id)
{
    // A linear search is enough here: the largest table, kApplication, holds 48 entries.
    const auto entry = std::find_if(table.begin(), table.end(), [id](const Entry& e) { return e.id == id; });
    // An unknown id gives an empty std::string rather than a null pointer, so callers can use the
    // result directly.
    if (entry == table.end())
        return {};
    // kGerman - 1 turns the 1-based language number into slot 0; the literal is copied into the
    // returned std::string.
    return entry->texts[kGerman - 1];
}

// The ids are grouped: 10 to 52 are menu titles and items (a title on each multiple of ten), 100
// to 103 serve file handling, 201 to 213 are toolbar tips and 301 to 314 are element tool tips. An
// ampersand marks the letter that follows as the access key.
constexpr Entry kApplication[] = {
    {1, {"Sheetsmith", "Sheetsmith"}},
    {10, {"&Datei", "&File"}},
    {11, {"&Neu", "&New"}},
    {12, {"&Öffnen...", "&Open..."}},
    {13, {"&Speichern", "&Save"}},
    {14, {"Speichern &unter...", "Save &as..."}},
    {15, {"&Beenden", "E&xit"}},
    {16, {"Seiten&vorschau...", "Print pre&view..."}},
    {17, {"Seite &einrichten...", "Page set&up..."}},
    {18, {"Druc&ken...", "&Print..."}},
    {20, {"&Bearbeiten", "&Edit"}},
    {21, {"&Eigenschaften...", "&Properties..."}},
    {30, {"&Einfügen", "&Insert"}},
    {31, {"&Text hinzufügen", "Add &text"}},
    {32, {"&Label hinzufügen", "Add &label"}},
    {33, {"L&inie hinzufügen", "Add l&ine"}},
    {34, {"&Grafik hinzufügen", "Add &graphic"}},
    {35, {"Ta&belle hinzufügen", "Add ta&ble"}},
    {40, {"&Modus", "&Mode"}},
    {41, {"&Design", "&Design"}},
    {42, {"&Sperren", "&Lock"}},
    {50, {"&?", "&?"}},
    {51, {"&Hilfe", "&Help"}},
    {52, {"&Info zu...", "&About..."}},
    {100, {"Erzeuge die Seitenansicht...", "Creating the page view..."}},
    {101, {"slz", "slz"}},
    {102, {"Sheetsmith Datei öffnen...", "Open Sheetsmith file..."}},
    {103, {"Sheetsmith Dateien    *.slz|*.slz", "Sheetsmith files    *.slz|*.slz"}},
    {201, {"Neues Formular erstellen...", "Create a new form..."}},
    {202, {"Vorhandenes Formular öffnen...", "Open an existing form..."}},
    {203, {"Formular speichern...", "Save the form..."}},
    {204, {"Formular Seitenvorschau...", "Form print preview..."}},
    {205, {"Einfügemodus ausschalten...", "Switch insert mode off..."}},
    {206, {"Textelement hinzufügen...", "Add a text element..."}},
    {207, {"Linienelement hinzufügen...", "Add a line element..."}},
    {208, {"Grafikelement hinzufügen...", "Add a graphic element..."}},
    {209, {"Tabelle hinzufügen...", "Add a table..."}},
    {210, {"Designmodus ein- ausschalten...", "Switch design mode on or off..."}},
    {211, {"Designmodus sperren...", "Lock design mode..."}},
    {212, {"Elementeigenschaften ändern...", "Change element properties..."}},
    {213, {"Formular speichern unter...", "Save form as..."}},
    {301, {"Kopfbereich/Kopfzeile...", "Head band..."}},
    {302, {"Detailbereich...", "Detail band..."}},
    {303, {"Fußbereich/Fußzeile...", "Foot band..."}},
    {311, {"Textelement...", "Text element..."}},
    {312, {"Bildelement...", "Picture element..."}},
    {313, {"Linienelement...", "Line element..."}},
    {314, {"Tabellenelement...", "Table element..."}},
};

// The option tables share one id scheme: 1 the window title, 2 and 3 OK and Cancel, 6 and 7 a
// heading and its explanation, the tens group 10 to 14 frame and alignment, 20 to 24 position and
// size, 30s buttons and 40 the input prompt.
constexpr Entry kOptionLabel[] = {
    {1, {"Texteigenschaften...", "Text properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Text einstellen...", "Set the text properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für das Textelement ein...",
         "Set the options of the text element here..."}},
    {10, {"Rahmen", "Border"}},
    {11, {"Links", "Left"}},
    {12, {"Mitte", "Centre"}},
    {13, {"Rechts", "Right"}},
    {20, {"Position", "Position"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Breite", "Width"}},
    {24, {"Höhe", "Height"}},
    {30, {"Schriftart einstellen...", "Set the font..."}},
    {31, {"Hintergrundfarbe einstellen...", "Set the background colour..."}},
    {32, {"Text linksbündig...", "Align text left..."}},
    {33, {"Text mittig...", "Centre text..."}},
    {34, {"Text rechtsbündig...", "Align text right..."}},
    {40, {"Gewünschten Text eingeben...", "Enter the text..."}},
};

// Has no ids 6, 7 or 32 to 34, so those lookups give the empty text for the text box window.
constexpr Entry kOptionTextBox[] = {
    {1, {"Eigenschaften für Textbox einstellen...", "Set the text box properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {10, {"Rahmen", "Border"}},
    {11, {"Links", "Left"}},
    {12, {"Mitte", "Centre"}},
    {13, {"Rechts", "Right"}},
    {20, {"Position", "Position"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Breite", "Width"}},
    {24, {"Höhe", "Height"}},
    {30, {"Schriftart einstellen...", "Set the font..."}},
    {31, {"Hintergrundfarbe einstellen...", "Set the background colour..."}},
    {40, {"Gewünschten Text eingeben...", "Enter the text..."}},
};

// Id 31 here names a plain colour button, where the text tables use 31 for the background colour.
constexpr Entry kOptionLine[] = {
    {1, {"Linieeigenschaften...", "Line properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Linie einstellen...", "Set the line properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für das Linienelement ein...",
         "Set the options of the line element here..."}},
    {10, {"Rahmen", "Border"}},
    {20, {"Position", "Position"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Breite", "Width"}},
    {24, {"Höhe", "Height"}},
    {31, {"Farbe einstellen...", "Set the colour..."}},
};

// Id 32 is an explanatory note here, while kOptionLabel uses 32 for left alignment, so one id can
// mean different things in different tables.
constexpr Entry kOptionTable[] = {
    {1, {"Tabelleneigenschaften...", "Table properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Tabelle einstellen...", "Set the table properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für das Tabellenelement ein...",
         "Set the options of the table element here..."}},
    {10, {"Rahmen", "Border"}},
    {11, {"Feste Reihe", "Fixed row"}},
    {12, {"Anzahl der Spalten", "Number of columns"}},
    {13, {"Gridlinien anzeigen", "Show grid lines"}},
    {14, {"Spalten variabel - empfohlen", "Variable columns - recommended"}},
    {20, {"Position", "Position"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Breite", "Width"}},
    {24, {"Höhe", "Height"}},
    {30, {"Schriftart einstellen...", "Set the font..."}},
    {32, {"Die benötigte Anzahl der Spalten wird vom jeweiligen Programm berechnet...",
          "The program that prints the table works out the columns it needs..."}},
    {33, {"Text mittig...", "Centre text..."}},
    {34, {"Text rechtsbündig...", "Align text right..."}},
};

// Id 30 is a file filter: the part before the bar is shown to the user and the part after it is
// the pattern list.
constexpr Entry kOptionGraphic[] = {
    {1, {"Grafikeigenschaften...", "Graphic properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Grafik einstellen...", "Set the graphic properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für das Grafikelement ein...",
         "Set the options of the graphic element here..."}},
    {10, {"Rahmen", "Border"}},
    {11, {"Programm Grafik", "Program graphic"}},
    {12, {"Programm Grafik - Quadrat", "Program graphic - square"}},
    {13, {"Programm Grafik - Rechteck", "Program graphic - rectangle"}},
    {20, {"Position", "Position"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Breite", "Width"}},
    {24, {"Höhe", "Height"}},
    {30, {"Unterstützte Grafik Formate (*.bmp; *.wmf; *.emf) |*.bmp; *.wmf; *.emf",
          "Supported picture formats (*.bmp; *.wmf; *.emf) |*.bmp; *.wmf; *.emf"}},
    {40, {"Bitte wählen Sie zwischen quadratischer od. rechteckiger Darstellung.",
          "Please choose between the square and the rectangular form."}},
};

// Head, foot and detail tables differ only in their wording; the detail table carries no position
// or height entries.
constexpr Entry kOptionHead[] = {
    {1, {"Kopfzeileeigenschaften...", "Head band properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Kopfzeile einstellen...", "Set the head band properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für die Kopfzeile ein...",
         "Set the options of the head band here..."}},
    {10, {"Gitter anzeigen", "Show grid"}},
    {20, {"Position", "Position"}},
    {24, {"Höhe", "Height"}},
};

constexpr Entry kOptionFoot[] = {
    {1, {"Fußzeileeigenschaften...", "Foot band properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Fußzeile einstellen...", "Set the foot band properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für die Fußzeile ein...",
         "Set the options of the foot band here..."}},
    {10, {"Gitter anzeigen", "Show grid"}},
    {20, {"Position", "Position"}},
    {24, {"Höhe", "Height"}},
};

constexpr Entry kOptionDetail[] = {
    {1, {"Eigenschaften Detailbereich...", "Detail band properties..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Detailbereich einstellen...", "Set the detail band properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für den Detailbereich ein...",
         "Set the options of the detail band here..."}},
    {10, {"Gitter anzeigen", "Show grid"}},
};

// Ids 21 to 24 are the four page margins here, so 23 and 24 mean right and bottom rather than the
// width and height of the option tables.
constexpr Entry kPrinterLayout[] = {
    {1, {"Seiteneinrichtung...", "Page setup..."}},
    {2, {"OK", "OK"}},
    {3, {"Abbrechen", "Cancel"}},
    {6, {"Eigenschaften für Seite einstellen...", "Set the page properties..."}},
    {7, {"Stellen Sie hier die gewünschten Optionen für die Seite ein...", "Set the options of the page here..."}},
    {10, {"Ausgewählter Drucker:", "Selected printer:"}},
    {11, {"Drucker...", "Printer..."}},
    {12, {"Seitenränder", "Margins"}},
    {21, {"Links", "Left"}},
    {22, {"Oben", "Top"}},
    {23, {"Rechts", "Right"}},
    {24, {"Unten", "Bottom"}},
};

// A single entry: every id other than 1 gives the empty text.
constexpr Entry kValueMessage[] = {
    {1, {"Bitte Zahlenwert eingeben...", "Please enter a number..."}},
};

} // namespace

// Each getter passes its built-in array, which converts to a span, so adding an entry to a table
// needs no change here.
std::string GetTextApplication(int16_t id) { return Lookup(kApplication, id); }
std::string GetTextOptionLabel(int16_t id) { return Lookup(kOptionLabel, id); }
std::string GetTextOptionTextBox(int16_t id) { return Lookup(kOptionTextBox, id); }
std::string GetTextOptionLine(int16_t id) { return Lookup(kOptionLine, id); }
std::string GetTextOptionTable(int16_t id) { return Lookup(kOptionTable, id); }
std::string GetTextOptionGraphic(int16_t id) { return Lookup(kOptionGraphic, id); }
std::string GetTextOptionHead(int16_t id) { return Lookup(kOptionHead, id); }
std::string GetTextOptionFoot(int16_t id) { return Lookup(kOptionFoot, id); }
std::string GetTextOptionDetail(int16_t id) { return Lookup(kOptionDetail, id); }
std::string GetTextPrinterLayout(int16_t id) { return Lookup(kPrinterLayout, id); }
std::string GetTextValueMessage(int16_t id) { return Lookup(kValueMessage, id); }

// The braced list fills SlzDialogTexts in order, so the four ids must keep the order of its
// members.
templates::SlzDialogTexts SlzTexts()
{
    // 101 is the file extension, 102 the open dialog title, 103 its filter and 213 the save-as
    // caption, which is borrowed from the toolbar tip range.
    return {GetTextApplication(101), GetTextApplication(102), GetTextApplication(103), GetTextApplication(213)};
}

} // namespace designer
