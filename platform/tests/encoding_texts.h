#pragma once
// Texts for the readers' tests of file encodings (UTF-8 here, as the
// programs hold text): what users type into files that the programs write
// in Windows-1252, and what UTF-8 files from elsewhere hold.

#include <array>

namespace platform::test {

// Typed texts, each meant to stand alone in a file of ASCII. In Windows-1252
// the bytes beyond ASCII of most of them also form valid UTF-8 ("Ø±" is
// D8 B1, the UTF-8 of the Arabic letter reh; "É®" is C9 AE, the IPA letter
// ɮ); the last two are no UTF-8 in Windows-1252 and read as written already.
inline constexpr const char* kTypedWindows1252Texts[] = {
    "Bohrung Ø±0,01",    // D8 B1: Arabic reh
    "Lage Ø°C",          // D8 B0: Arabic thal, before an ASCII letter
    "Querschnitt Ö² 12", // D6 B2: a Hebrew point
    "Café™®",            // E9 99 AE: a CJK ideograph after a Latin letter
    "NESTLÉ®",           // C9 AE: IPA ɮ at a word's end
    "CAFÉ™",             // C9 99: IPA ə at a word's end
    "Ø±0,01 / Ø°",       // two of them
    "20°C Ø²",           // B0 stands alone: no UTF-8
    "Maß ±",             // DF 20: no UTF-8
};

// Typed texts whose Windows-1252 bytes are also the UTF-8 of a Latin letter
// ("Ä±" is ı, "Å²" is Ų, "Ä°" is İ): alone in a file they read as that letter,
// beside a typed text of the list above they read as typed.
inline constexpr const char* kTypedLatinPairs[] = {
    "Abweichung Ä±0,1",
    "Rauheit 2 Å²",
    "Ä°",
};

// Typed texts that stand in one file together (header fields of one
// measurement, say): the file is weighed whole, and each reads as typed.
inline constexpr std::array<const char*, 5> kTypedTogether[] = {
    {"NESTLÉ®", "Bohrung Ø±0,01", "Lage Ø°C", "Querschnitt Ö² 12", "Café™®"},
    {"CAFÉ™", "Lage Ø°C", "Bohrung Ø±0,01"},
    {"NESTLÉ®", "Abweichung Ä±0,1", "Rauheit 2 Å²", "Ä°"},
    {"Bohrung Ø±0,01", "Ä°", "CAFÉ™"},
};

// Texts of UTF-8 files from elsewhere, which read as UTF-8: alone, as
// initials, after a digit, at a line's end.
inline constexpr const char* kUtf8FileTexts[] = {
    "Prüfer Müller",
    "R = 50 Ω",
    "Rundheit ≤ 0,01",
    "Toleranz ± 0,02",
    "Rauheit 5 µm",
    "Preis 5 €",
    "Δφ = 0,1",
    "Prüfer Иванов",
    "قطر الثقب 12",
    "直径公差 0,1",
    "Mu\xCC\x88ller", // u and a combining diaeresis
    "20°C ر",         // the degree sign is UTF-8: so is the letter
    "Ś. Kowalski",
    "Š. Horvat",
    "Ż. Nowak",
    "Č.",
    "Ř",
    "Ğ",
    "ş",
    "ı",
    "ő",
    "ą",
    "ł",
    "Łódź",
    "Kunde A. Š.",
    "Teil 4ą",
    "Prüfer Č",
    "İzmir",
    "Kalınlık",
    "Nguyễn",
    "Məmmədov",         // ə inside a word: an IPA letter that Azerbaijani writes
    "Leylə Məmmədova",  // ə at a word's end, after a small letter
    "Gəncə",
    "və",
    "işə",              // after a small Latin letter of two bytes
    "Bɔkɔ",             // ɔ and ɛ, as West African languages write them
    "Kofi Asantɛ",
    "ŋɔ",
    "ɛɛ",               // after an IPA letter
    "Leylə Məmmədova, Gəncə və Bakı",
    "ƒ/2.8",
    "25 ㎜",
    "（H7）",
    "Ø 12 ㎜ ± 0,1",
};

} // namespace platform::test
