#pragma once
// Windows-1252 and UTF-8. Many files of the system (INI, language, template
// and measurement files) are Windows-1252; our strings are UTF-8 inside.
#include <string>
#include <string_view>

namespace platform {

enum class TextEncoding { Utf8, Windows1252 };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Every byte has a character: the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 … U+009D, as
// Windows itself converts them, so the text converts back unchanged.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold, and bytes that are not valid
// UTF-8, become '?'; lossless (when given) tells whether none did.
std::string utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);

// The characters of a UTF-8 text that Windows-1252 cannot hold, each once,
// in the order they first appear (a byte that is not UTF-8 counts as U+FFFD).
std::u32string cp1252Missing(std::string_view utf8);

// One character as UTF-8.
std::string utf8Char(char32_t c);

// The encoding of a whole file's text. Bytes that are not valid UTF-8 are
// Windows-1252. Valid UTF-8 is usually meant as such, but the files the
// programs write are Windows-1252, and a typed "Ø±" there is D8 B1, the
// UTF-8 of an Arabic letter. So where both readings are valid, the one
// whose characters belong with the rest of the text wins, weighed over the
// whole text: UTF-8 as soon as one character beyond ASCII belongs (a Latin
// letter of three bytes, a Latin-1, Greek or Cyrillic letter, a sign of any
// script, a letter of another script beside one of its kind, a sequence
// whose Windows-1252 reading holds an undefined byte, a byte order mark);
// else Windows-1252 when a C1 control, a lone letter of another script or
// an IPA letter that neither follows a small letter nor stands before a
// letter ("É®" after a capital) stands there, even beside Latin letters of
// two bytes ("ı" is also "Ä±": such a pair fits either reading).
// Linear in the bytes, no allocation.
TextEncoding textEncodingOf(std::string_view bytes);

// Text of a file, read in the encoding textEncodingOf chooses; detected
// (when given) receives which one it was.
std::string decodeText(std::string_view bytes, TextEncoding* detected = nullptr);

// Back into the bytes of the given encoding. UTF-8 that textEncodingOf
// would not read as UTF-8 gets a byte order mark before it.
std::string encodeText(std::string_view utf8, TextEncoding encoding, bool* lossless = nullptr);

// Lower-case form for comparing names without regard to case, as Windows
// compares registry and profile names: ASCII and the Latin-1 letters
// (À…Þ, so Ä and ä match); other characters stay as they are.
std::string foldCase(std::string_view utf8);
bool equalsNoCase(std::string_view a, std::string_view b);

// Longest excerpt of a file's text that a message or log entry quotes.
inline constexpr std::size_t kExcerptChars = 40;

// A text as a message quotes it: at most maxChars characters (whole UTF-8
// characters; bytes that are not UTF-8 read as Windows-1252), line breaks and
// other control characters as blanks, and a cut text ends in "…" so the
// reader sees that there was more. A field of megabytes would otherwise
// freeze the message box and bloat the error log.
std::string excerpt(std::string_view text, std::size_t maxChars = kExcerptChars);

} // namespace platform
