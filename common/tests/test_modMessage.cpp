#include "common/modMessage.h"

#include <gtest/gtest.h>

using namespace common;

TEST(MessageTable, TextsAreByteExact)
{
    struct Case {
        int32_t number;
        const char* box;
        const char* log;
    };
    const Case cases[] = {
        {7, "Sie haben keine Header-Datei ausgew\xC3\xA4hlt.", "Keine Header-Datei ausgew\xC3\xA4hlt."},
        {8, "Einf\xC3\xBCgezeile zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe.",
         "Einf\xC3\xBCgezeile zu gro\xC3\x9F.Ung\xC3\xBCltige Eingabe."},
        {9, "Es ist keine Zeile vorhanden.", "Es ist keine Zeile vorhanden."},
        {13, "Fehler beim \xC3\x96\x66\x66nen der Datei.", "Fehler beim \xC3\x96\x66\x66nen der Datei."},
        {15, "Fehler beim modifizieren des Gitters.", "Fehler beim modifizieren des Gitters."},
        {18, "Diese Eingabe f\xC3\xBCr 'Ebene' ist nicht zul\xC3\xA4ssig.",
         "Eingabe f\xC3\xBCr 'Ebene' ist nicht zul\xC3\xA4ssig."},
        {20, "Fehler beim Speichern der Datei.", "Fehler beim Speichern der Datei."},
        {21, "Wert zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe.", "Wert zu gro\xC3\x9F.  Ung\xC3\xBCltige Eingabe."},
        {34, "Eingabe mu\xC3\x9F zwischen 0 u. 9 sein !", "Eingabe mu\xC3\x9F zwischen 0 u. 9 sein."},
        {36, "Wollen Sie Ihr \xC3\x84nderung erst sichern ?", ""},
        {44,
         "Kann die *.DFI-Datei nicht anlegen. Laden Sie bitte zuerst eine *.xjq-Datei die f\xC3\xBCr die "
         "Statistik verwendet werden soll !",
         "Kann die *.DFI-Datei nicht anlegen."},
        {47, "Datei vorhanden. Soll Sie \xC3\xBC\x62\x65rschrieben werden ?", ""},
        {51, "ERROR CASE 51", ""},
        {53, "Diese Anwendung ist bereits geladen !", "Anwendung bereits geladen."},
        {54, "Bitte geben Sie den Nenndurchmesser ein !", ""},
        {55, "Bitte geben Sie eine Toleranz f\xC3\xBCr den Punkt  Nenndurchmesser ein !", ""},
    };
    for (const Case& c : cases) {
        const MessageText m = LookupMessage(c.number, "Nenndurchmesser");
        EXPECT_EQ(m.box, c.box) << c.number;
        EXPECT_EQ(m.log, c.log) << c.number;
    }
}

TEST(MessageTable, UnknownNumbersAreUndefined)
{
    for (int32_t number : {0, 5, 16, 31, 32, 33, 46, 56, -1, 100000}) {
        const MessageText m = LookupMessage(number, "");
        EXPECT_EQ(m.box, "Undefinierter Fehler !") << number;
        EXPECT_EQ(m.log, "Undefinierter Fehler...") << number;
    }
}
