#include "platform/os/text_encoding.h"
#include "platform/tests/encoding_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(TextEncoding, RecognisesValidAndInvalidUtf8)
{
    struct Case {
        std::string bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"Gr\xF6\xDF" "e", false},          // Windows-1252 umlauts
        {"\xC0\xAF", false},                // overlong '/'
        {"\xE0\x80\xAF", false},            // overlong three-byte form
        {"\xED\xA0\x80", false},            // surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"abc\xC3", false},                 // cut short at the end
        {"\xE2\x82x", false},               // continuation byte missing
        {"\x80", false},                    // lone continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextEncoding, EveryWindows1252ByteConvertsToItsCharacterAndBack)
{
    struct Case {
        unsigned char byte;
        std::string utf8;
    } cases[] = {
        {0x41, "A"},
        {0x80, "\xE2\x82\xAC"},   // €
        {0x84, "\xE2\x80\x9E"},   // „
        {0x8A, "\xC5\xA0"},       // Š
        {0x93, "\xE2\x80\x9C"},   // “
        {0x99, "\xE2\x84\xA2"},   // ™
        {0x9F, "\xC5\xB8"},       // Ÿ
        {0x81, "\xC2\x81"},       // undefined in 1252: kept as the C1 code
        {0x9D, "\xC2\x9D"},
        {0xA0, "\xC2\xA0"},
        {0xB0, "\xC2\xB0"},       // °
        {0xC4, "\xC3\x84"},       // Ä
        {0xDF, "\xC3\x9F"},       // ß
        {0xFF, "\xC3\xBF"},       // ÿ
    };
    for (const Case& c : cases) {
        std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(cp1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(utf8ToCp1252(c.utf8), byte) << int(c.byte);
    }
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    bool lossless = false;
    EXPECT_EQ(utf8ToCp1252(utf8, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(TextEncoding, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    bool lossless = true;
    EXPECT_EQ(utf8ToCp1252("a\xE2\x88\x85" "b\xF0\x9F\x98\x80" "c", &lossless), "a?b?c"); // ∅, emoji
    EXPECT_FALSE(lossless);
    EXPECT_EQ(utf8ToCp1252("x\xFFy\xC2\x80", &lossless), "x?y?"); // invalid byte; U+0080 has no byte
    EXPECT_FALSE(lossless);
}

// What a save would turn into '?': each character once, in order of appearance;
// "€", "Ä" and the other Windows-1252 characters are not among them.
TEST(TextEncoding, MissingCharactersAreListedOnce)
{
    EXPECT_EQ(cp1252Missing("Ω = 3 Ω, € 5 \xE2\x88\x85 Ä \xF0\x9F\x98\x80"), (std::u32string{0x03A9, 0x2205, 0x1F600}));
    EXPECT_EQ(cp1252Missing("Straße € „Zitat“ ‰"), std::u32string());
    EXPECT_EQ(cp1252Missing("x\xFFy\xFE"), std::u32string{0xFFFD}) << "bytes that are no UTF-8";
    EXPECT_EQ(utf8Char(0x03A9), "Ω");
    EXPECT_EQ(utf8Char(0x1F600), "\xF0\x9F\x98\x80");
}

TEST(TextEncoding, DecodeKeepsUtf8AndReadsAnythingElseAsWindows1252)
{
    TextEncoding e;
    EXPECT_EQ(decodeText("M\xC3\xBCller", &e), "M\xC3\xBCller");
    EXPECT_EQ(e, TextEncoding::Utf8);
    EXPECT_EQ(decodeText("M\xFCller \x80", &e), "M\xC3\xBCller \xE2\x82\xAC");
    EXPECT_EQ(e, TextEncoding::Windows1252);
    EXPECT_EQ(encodeText("M\xC3\xBCller \xE2\x82\xAC", TextEncoding::Windows1252), "M\xFCller \x80");
    EXPECT_EQ(encodeText("M\xC3\xBCller", TextEncoding::Utf8), "M\xC3\xBCller");
}

// A file the programs wrote in Windows-1252 reads back with the text typed
// into it, even where its bytes are also valid UTF-8; a UTF-8 file from
// elsewhere reads as UTF-8.
TEST(TextEncoding, DecodeReadsWhatTheWritersWroteAndUtf8FromElsewhere)
{
    TextEncoding e;
    for (const char* text : test::kTypedWindows1252Texts) {
        const std::string bytes = "Kunde: " + encodeText(text, TextEncoding::Windows1252) + "\r\n";
        EXPECT_EQ(decodeText(bytes, &e), "Kunde: " + std::string(text) + "\r\n");
        EXPECT_EQ(e, TextEncoding::Windows1252) << text;
    }
    for (const char* text : test::kUtf8FileTexts) {
        EXPECT_TRUE(isValidUtf8(text)) << "read as UTF-8 when all of a file was valid UTF-8: " << text;
        for (const std::string& bytes : {std::string(text), "Kunde: " + std::string(text) + "\r\n"}) {
            EXPECT_EQ(decodeText(bytes, &e), bytes);
            EXPECT_EQ(e, TextEncoding::Utf8) << bytes;
        }
    }
}

// The whole file is weighed: several typed texts read back as typed, also
// beside "NESTLÉ®" or "CAFÉ™" and beside a typed pair that alone would read
// as a Latin letter ("Ä±" is the UTF-8 of ı).
TEST(TextEncoding, SeveralTypedTextsInOneFileReadBackAsWritten)
{
    std::vector<std::string> files;
    for (const auto& texts : test::kTypedTogether) {
        files.emplace_back();
        for (const char* text : texts)
            if (text)
                files.back() += std::string("Kunde: ") + text + "\r\n";
    }
    for (const char* typed : {"NESTLÉ®", "CAFÉ™", "Bohrung Ø±0,01", "Lage Ø°C"})
        for (const char* pair : test::kTypedLatinPairs)
            files.push_back(std::string(typed) + "\r\n" + pair + "\r\n");
    for (const std::string& text : files) {
        TextEncoding e;
        EXPECT_EQ(decodeText(encodeText(text, TextEncoding::Windows1252), &e), text);
        EXPECT_EQ(e, TextEncoding::Windows1252) << text;
    }
}

// Where the bytes are valid UTF-8, the reading whose characters belong with
// the rest of the text wins.
TEST(TextEncoding, EncodingOfATextFollowsTheCharactersThatBelong)
{
    constexpr TextEncoding U = TextEncoding::Utf8, W = TextEncoding::Windows1252;
    struct Case {
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"", U},
        {"plain ASCII", U},
        {"M\xFCller", W},                            // no UTF-8
        {"Bohrung \xD8\xB1" "0,01", W},               // a lone Arabic letter among Latin text
        {"\xD8\xB1", W},                              // alone in the text
        {"Typ \xD8\xB1 und \xD8\xB0", W},             // two, each alone
        {"Querschnitt \xD6\xB2", W},                  // a Hebrew point after a blank
        {"Caf\xE9\x99\xAE", W},                       // a CJK ideograph after a Latin letter
        {"2 \xC5\xB2", U},                            // Ų: a Latin letter, wherever it stands
        {"\xC5\x9A. Kowalski", U},                    // Ś as an initial
        {"\xC6\x92/2.8", U},                          // ƒ, a sign
        {"25 \xE3\x8E\x9C", U},                       // ㎜, a unit square
        {"\xEF\xBC\x88H7\xEF\xBC\x89", U},          // fullwidth brackets
        {"NESTL\xC9\xAE", W},                         // IPA ɮ at a word's end
        {"CAF\xC9\x99", W},                           // IPA ə
        {"M\xC9\x99mm\xC9\x99" "dov", U},              // ə inside a word
        {"Leyl\xC9\x99 M\xC9\x99mm\xC9\x99" "dova", U},  // ə at a word's end, after a small letter
        {"v\xC9\x99", U},
        {"B\xC9\x94k\xC9\x94", U},                   // ɔ
        {"i\xC5\x9F\xC9\x99", U},                     // after ş, a small Latin letter of two bytes
        {"\xC5\x8B\xC9\x94", U},                      // after ŋ
        {"\xC9\x9B\xC9\x9B", U},                      // after an IPA letter
        {"\xC5\x9E\xC9\x99", W},                      // after a capital Ş, as "É™" after a capital
        {"Kunde \xC9\x99", W},                        // after a blank
        {"\xC9\x99", W},                              // at the start
        {"Leyl\xC9\x99 \xD8\xB1", W},                 // counts for neither: a stray letter decides
        {"Abweichung \xC4\xB1" "0,1\r\nBohrung \xD8\xB1", W}, // a Latin pair does not outweigh a stray letter
        {"Kal\xC4\xB1nl\xC4\xB1k \xD8\xB1", W},      // nor does a word of them
        {"Nguy\xE1\xBB\x85n \xD8\xB1", U},            // a Latin letter of three bytes does
        {"\xC5\x81. Nowak \xD8\xB1", U},               // so does Ł: 81 has no Windows-1252 character
        {"\xD8\xB1 2 \xC2\xB0", U},                   // so does a sign, after it
        {"\xC4\xB1 \xC2\x80", W},                      // a C1 control
        {"Ma\xCC\xB1", U},                            // a combining mark after its letter
        {"Preis \xC2\x80", W},                        // a C1 control
        {"Kal\xC4\xB1nl\xC4\xB1k", U},                // Latin Extended inside a word
        {"\xD9\x82\xD8\xB7\xD8\xB1 \xD9\x88 \xD8\xB9\xD9\x85\xD9\x82", U}, // Arabic words and a one-letter word
        {"\xE7\x9B\xB4\xE5\xBE\x84", U},               // two CJK ideographs
        {"Typ \xD9\x81", U},                          // 81 has no Windows-1252 character
        {"\xEF\xBB\xBF" "Bohrung \xD8\xB1", U},       // a UTF-8 byte order mark
        {"Caf\xC3\xA9", U},                           // é, not "Ã©"
        {"20\xC2\xB0" "C \xD8\xB2", U},               // ° is UTF-8, so is the letter
        {"R = 50 \xCE\xA9", U},                       // Ω
        {"\xE2\x89\xA4 0,01", U},                     // ≤
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", U},       // Cyrillic
        {"ok \xF0\x9F\x91\x8D", U},                   // an emoji
    };
    for (const Case& c : cases)
        EXPECT_EQ(textEncodingOf(c.bytes), c.expected) << c.bytes;
}

TEST(TextEncoding, FoldCaseMatchesAsciiAndLatin1LettersOnly)
{
    EXPECT_EQ(foldCase("Path IMPORT \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"), "path import \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");
    EXPECT_EQ(foldCase("\xC3\x97"), "\xC3\x97"); // × is no letter
    EXPECT_TRUE(equalsNoCase("Gr\xC3\x96SSE", "gr\xC3\xB6sse"));
    EXPECT_FALSE(equalsNoCase("abc", "abd"));
}

TEST(TextEncoding, ExcerptQuotesAShortPieceAndMarksTheCut)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const Case cases[] = {
        {"1,234.5", 40, "1,234.5"},                                  // short: whole, unmarked
        {std::string(40, 'a'), 40, std::string(40, 'a')},            // exactly the limit
        {std::string(41, 'a'), 40, std::string(40, 'a') + ellipsis}, // one more: cut and marked
        {"line\r\nnext\tx", 40, "line  next x"},                     // control characters as blanks
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 2, "\xC3\xA4\xC3\xB6" + ellipsis}, // whole UTF-8 characters
        {"\xE4\xF6\xFC", 40, "\xC3\xA4\xC3\xB6\xC3\xBC"},            // Windows-1252 bytes
        {"", 40, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::excerpt(c.text, c.max), c.expected) << c.text;
}

TEST(TextEncoding, ExcerptOfAHugeFieldStaysShort)
{
    // 16 MB of a two-byte character after one ASCII letter: the reading
    // window ends after the first byte of a character.
    std::string huge = "a";
    for (int i = 0; i < (16 << 20) / 2; ++i)
        huge += "\xC3\xA4";
    std::string expected = "a";
    for (std::size_t i = 1; i < platform::kExcerptChars; ++i)
        expected += "\xC3\xA4";
    EXPECT_EQ(platform::excerpt(huge), expected + "\xE2\x80\xA6");
}

TEST(TextEncoding, ExcerptCutsTheReadingWindowAtACharacterBoundary)
{
    // The window of four bytes a character ends 1, 2 or 3 bytes into a
    // character of two, three or four bytes; the text is UTF-8 all the same.
    struct Case {
        std::string prefix;
        std::string character;
        int bytesCut; // of the character the window ends in
    };
    const Case cases[] = {
        {"a", "\xC3\xA4", 1},         // ä
        {"", "\xE2\x82\xAC", 1},     // €
        {"ab", "\xE2\x82\xAC", 2},
        {"abc", "\xF0\x9D\x84\x9E", 1}, // 𝄞
        {"ab", "\xF0\x9D\x84\x9E", 2},
        {"a", "\xF0\x9D\x84\x9E", 3},
    };
    const std::size_t window = platform::kExcerptChars * 4;
    for (const Case& c : cases) {
        ASSERT_EQ((window - c.prefix.size()) % c.character.size(), std::size_t(c.bytesCut)) << c.prefix << c.character;
        std::string text = c.prefix, expected = c.prefix;
        for (int i = 0; i < 1000; ++i)
            text += c.character;
        for (std::size_t i = c.prefix.size(); i < platform::kExcerptChars; ++i)
            expected += c.character;
        EXPECT_EQ(platform::excerpt(text), expected + "\xE2\x80\xA6") << c.prefix << c.character;
    }
}
