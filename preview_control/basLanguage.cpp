/*
 * Holds the preview control's texts in a fixed table of number, German and English strings, and
 * looks one up by number in the thread's PreviewLanguage. A language of 0 is set to 1 on the first
 * lookup; 2 selects English and any other value German. An unknown number is reported in a message
 * box through ControlDialogs and yields an empty string.
 */
#include "preview_control/basLanguage.h"

#include "platform/modal/modal.h"
#include "preview_control/control_dialogs.h"
#include "preview_control/lumo_state.h"

namespace lumo {

namespace {

// One row of the table. The numbers are unique but not contiguous: 1, 2, 10 to 21, 30 to 33, 50 to
// 52, 1000 and 1001.
struct PreviewText {
    short number;
    const char* german;
    const char* english;
};

const PreviewText kTexts[] = {
    {1, "Seitenansicht...", "Preview..."},
    {2, "Seitenansicht *.emf", "Print Preview *.emf"},
    {10, "Speichern unter...", "Save as..."},
    {11, "Drucken...", "Print..."},
    {12, "Erste Seite...", "First Page..."},
    {13, "Vorherige Seite...", "Page Back..."},
    {14, "Nächste Seite...", "Next Page..."},
    {15, "Letzte Seite...", "Last Page..."},
    {16, "Original...", "Original..."},
    {17, "Ganze Seite...", "Hole Page..."},
    {18, "Seite vergrößern...", "Page ..."},
    {19, "Seite verkleinern...", "Page -..."},
    {20, "Seitenansicht schließen...", "Close Preview..."},
    {21, "Info über...", "About..."},
    {30, "Seite", "Page"},
    {31, "Aktuelle Seite...", "Active Page..."},
    {32, "von", "of"},
    {33, "Anzahl der Seiten...", "Num of Pages..."},
    {50, "Grafik Datei speichern unter...", "Graphic file save as..."},
    {51, "EMF Dateien (*.emf)|*.emf", "EMF files (*.emf)|*.emf"},
    {52, "emf", "emf"},
    {1000, "Kein Querdruck möglich !", "no LandScape printing !"},
    {1001,
     "Grafik kann nicht auf eine Seite gebracht werden.\r\nÄndern Sie Ihre Einstellungen.\r\n\r\n"
     "Grafik wird abgebrochen!!!",
     "Graphic need more then one side.\r\nPlease change your setting.\r\n\r\nBreak off Graphic!!!"},
};

// The library's title, which titles its message boxes.
constexpr const char* kLibraryTitle = "LumoEmf";

} // namespace

std::string GetPreviewText(short p_iValue)
{
    // A reference is taken so that the default of 1 is written back to the state for every later
    // lookup, not only used here.
    short& language = libraryState().PreviewLanguage;
    if (language == 0)
        language = 1;
    // This is a linear search over the 23 rows.
    for (const PreviewText& t : kTexts)
        if (t.number == p_iValue)
            return language == 2 ? t.english : t.german;
    const std::string ending = language == 2 ? " not existing Text" : " ist als Text nicht vorhanden";
    // The box is shown before returning, so an unknown number interrupts the caller with a dialog;
    // for example, GetPreviewText(3) in English shows "RA_Rizevor - p_iValue = 3 not existing
    // Text" and returns "".
    ControlDialogs().messageBox(
        {"RA_Rizevor - p_iValue = " + std::to_string(p_iValue) + ending, kLibraryTitle, platform::vbOKOnly});
    return {};
}

} // namespace lumo
