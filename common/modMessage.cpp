/*
 * Turns a message number into the text of a message box and of an error-log line, writes that line
 * and shows the box. LookupMessage picks the texts from a fixed table, and MessageLogLine lays the
 * log line out in print zones. ShowMessage joins both and cuts a long text to the limits of a log
 * entry and of the box without changing the caller's string. MissingCharactersText builds a
 * question that lists characters with their code points.
 */
#include "common/modMessage.h"

#include "common/app_context.h"
#include "common/modErrorLog.h"
#include "common/number_text.h"
#include "platform/modal/modal.h"
#include "platform/os/text_encoding.h"
#include "platform/os/version_info.h"

#include <array>
#include <cstdio>

namespace common {

namespace {
// A null log reuses the box text, while an empty log, as for 36 or 45, makes ShowMessage skip the
// log. Rows 54 and 55 have no box text because LookupMessage builds theirs.
struct MessageRow {
    int32_t number;
    const char* box;
    const char* log; // nullptr: same as the box text
};

// Texts as the program has always shown them, blanks and spelling included.
constexpr std::array<MessageRow, 34> kMessages{{
    {7, "Sie haben keine Header-Datei ausgewählt.", "Keine Header-Datei ausgewählt."},
    {8, "Einfügezeile zu groß.  Ungültige Eingabe.", "Einfügezeile zu groß.Ungültige Eingabe."},
    {9, "Es ist keine Zeile vorhanden.", nullptr},
    {10, "Keine gültige Eingabe.", nullptr},
    {12, "Es ist keine Ebene definiert.", "Keine Ebene definiert."},
    {13, "Fehler beim Öffnen der Datei.", nullptr},
    {14, "Fehler beim Schließen der Datei.", nullptr},
    {15, "Fehler beim modifizieren des Gitters.", nullptr},
    {17, "Wählen Sie bitte erst ein Element aus.", nullptr},
    {18, "Diese Eingabe für 'Ebene' ist nicht zulässig.", "Eingabe für 'Ebene' ist nicht zulässig."},
    {19, "Es sind keine Daten vorhanden.", nullptr},
    {20, "Fehler beim Speichern der Datei.", nullptr},
    {21, "Wert zu groß.  Ungültige Eingabe.", nullptr},
    {34, "Eingabe muß zwischen 0 u. 9 sein !", "Eingabe muß zwischen 0 u. 9 sein."},
    {35, "Keine 3D-Darstellung möglich !", "Keine 3D-Darstellung möglich."},
    {36, "Wollen Sie Ihr Änderung erst sichern ?", ""},
    {37, "Laden Sie bitte zuerst eine *.xjq-Datei die für die Statistik verwendet werden soll !",
     "Laden *.xjq-Datei für Statistik."},
    {38, "Kein Querdruck möglich !", ""},
    {39, "Habe keine Zuordnung für Index !", "Habe keine Zuordnung für Index."},
    {40, "Geben Sie bitte die Teilenummer ein !", ""},
    {41, "Geben Sie bitte die Dokumentationspflicht ein !", ""},
    {42, "Geben Sie bitte den Pfad der *.DFT-Datei ein !", ""},
    {43, "Geben Sie bitte den Namen der *.DFT-Datei ein !", ""},
    {44, "Kann die *.DFI-Datei nicht anlegen. Laden Sie bitte zuerst eine *.xjq-Datei die für die "
         "Statistik verwendet werden soll !",
     "Kann die *.DFI-Datei nicht anlegen."},
    {45, "Die Dateien wurden angelegt !", ""},
    {47, "Datei vorhanden. Soll Sie überschrieben werden ?", ""},
    {48, "ERROR bei den Toleranzen !", "ERROR bei den Toleranzen."},
    {49, "ERROR bei Berechnungsdurchgang !", "ERROR bei Berechnungsdurchgang."},
    {50, "Wählen Sie zwischen Ebene oder Raum !", "Wählen Sie zwischen Ebene oder Raum."},
    {51, "ERROR CASE 51", ""},
    {52, "ERROR CASE 52", ""},
    {53, "Diese Anwendung ist bereits geladen !", "Anwendung bereits geladen."},
    {54, nullptr, ""},
    {55, nullptr, ""},
}};
} // namespace

MessageText LookupMessage(int32_t number, const std::string& firstParameter)
{
    // 54 and 55 are answered before the table is searched because their text embeds
    // firstParameter, so their null box texts never reach a result.
    if (number == 54)
        return {"Bitte geben Sie den " + firstParameter + " ein !", ""};
    if (number == 55)
        return {"Bitte geben Sie eine Toleranz für den Punkt  " + firstParameter + " ein !", ""};
    // A number not in the table, such as 11, gives the undefined-error pair.
    for (const MessageRow& row : kMessages)
        if (row.number == number)
            return {row.box, row.log ? row.log : row.box};
    return {"Undefinierter Fehler !", "Undefinierter Fehler..."};
}

std::string MessageLogLine(const std::string& dateTime, const std::string& version,
                           const std::string& procedure, int32_t number, const std::string& logText)
{
    return numtext::PrintZones({dateTime, version, procedure, numtext::Str(number) + " ", logText});
}

int16_t ShowMessage(int32_t number, std::string& text, int16_t style, const std::string& firstParameter,
                    const std::string& secondParameter)
{
    AppContext().Language = 1;
    std::string box = text;
    // Only an empty caller text consults the table. The table's log text then replaces `text`, so
    // the caller sees what was logged.
    if (text.empty()) {
        // 51 and 52 carry no message of their own: one plain box and nothing else.
        if (number == 51 || number == 52)
            return static_cast<int16_t>(platform::messageBox("ERROR CASE " + std::to_string(number),
                                                             platform::vbOKOnly, platform::programVersion().name));
        const MessageText message = LookupMessage(number, firstParameter);
        box = message.box;
        text = message.log;
    }
    // A caller's own text is both shown and logged. A table message whose log part is empty, such
    // as 36, is shown but not logged.
    if (!text.empty()) {
        const LocalTime t = CurrentLocalTime();
        char stamp[32];
        // Zero-padded day.month.year, two blanks, then hours:minutes:seconds: 20 characters in the
        // 32-byte buffer.
        std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d  %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                      t.minute, t.second);
        // A caller's text of megabytes is logged as an excerpt: the line,
        // its end included, stays within an entry's limit.
        const std::size_t others =
            MessageLogLine(stamp, AppContext().AppVersion, secondParameter, number, {}).size() + 2;
        const std::string logged = ExcerptWithin(text, others < kMaxLogEntryBytes ? kMaxLogEntryBytes - others : 0);
        // A log that cannot be written must not hide the message itself.
        AppendToErrorLog(MessageLogLine(stamp, AppContext().AppVersion, secondParameter, number, logged) + "\r\n", t);
    }
    // The box shows a caller's over-long text cut as well: a box of
    // megabytes would take minutes to lay out.
    return static_cast<int16_t>(platform::messageBox(ExcerptWithin(box, kMaxMessageBoxBytes), style,
                                                     AppContext().ProductCode + " - Message"));
}

// Example: lead "Text", missing {U+00E9} and question "Save?" give "Text", a blank line, "    é
// (U+00E9)", a blank line, then "Save?". "%04X" pads to four hex digits, and code points above
// FFFF show five or six.
std::string MissingCharactersText(std::string_view lead, const std::u32string& missing, std::string_view question)
{
    std::string text(lead);
    text += "\n\n";
    for (char32_t c : missing) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        text += "    " + platform::utf8Char(c) + "  (" + code + ")\n";
    }
    text += "\n";
    text += question;
    return text;
}

} // namespace common
