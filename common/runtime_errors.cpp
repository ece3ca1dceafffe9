/*
 * Keeps one table of run-time error numbers with their German descriptions and searches it
 * linearly in both directions. A number gives its description, or the generic text for errors the
 * application defines when the number is not listed. A description gives back its number, whether
 * it stands alone or is followed by ": " and a detail as the two-argument overload writes it; any
 * other text gives 0.
 */
#include "common/runtime_errors.h"

#include <string_view>
#include <utility>

namespace common {

namespace {
struct Description {
    int32_t number;
    const char* text;
};

// UTF-8; the wording is that of the German run-time messages users know.
constexpr Description kDescriptions[] = {
    {errInvalidCall, "Unzul\xC3\xA4ssiger Prozeduraufruf oder ung\xC3\xBCltiges Argument"},
    {errOverflow, "\xC3\x9C" "berlauf"},
    {errOutOfMemory, "Nicht gen\xC3\xBCgend Speicher"},
    {errSubscript, "Index au\xC3\x9F" "erhalb des g\xC3\xBCltigen Bereichs"},
    {errDivisionByZero, "Division durch Null"},
    {errTypeMismatch, "Typen unvertr\xC3\xA4glich"},
    {errBadFileName, "Dateiname oder -nummer falsch"},
    {errFileNotFound, "Datei nicht gefunden"},
    {errDeviceIO, "Fehler beim Lesen/Schreiben auf dem Ger\xC3\xA4t"},
    {errFileExists, "Datei existiert bereits"},
    {errDiskFull, "Datentr\xC3\xA4ger voll"},
    {errPastEndOfFile, "Einlesen hinter Dateiende"},
    {errPermissionDenied, "Zugriff verweigert"},
    {errPathFileAccess, "Fehler beim Zugriff auf Pfad/Datei"},
    {errPathNotFound, "Pfad nicht gefunden"},
    {errPrinter, "Druckerfehler"},
};
} // namespace

std::string RuntimeErrorText(int32_t number)
{
    for (const Description& d : kDescriptions)
        if (d.number == number)
            return d.text;
    // Any number not in the table, such as 0 or 1000, ends here; this text is in no entry, so
    // reading it back through RuntimeErrorNumber gives 0.
    return "Anwendungs- oder objektdefinierter Fehler";
}

int32_t RuntimeErrorNumber(const std::string& text)
{
    for (const Description& d : kDescriptions) {
        const std::string_view name = d.text;
        // The prefix must end the text or be followed by ": ". A text that only starts with a
        // description and goes on with more letters therefore maps to 0.
        if (text.compare(0, name.size(), name) == 0 &&
            (text.size() == name.size() || text.compare(name.size(), 2, ": ") == 0))
            return d.number;
    }
    return 0;
}

std::string RuntimeErrorText(int32_t number, const std::string& detail)
{
    std::string text = RuntimeErrorText(number);
    if (!detail.empty())
        text += ": " + detail;
    return text;
}

} // namespace common
