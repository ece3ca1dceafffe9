#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {
// Code points of the bytes 0x80..0x9F; the undefined ones keep their C1 value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one strict UTF-8 sequence at pos; returns its length, 0 when invalid.
std::size_t decodeUtf8(std::string_view s, std::size_t pos, char32_t& c)
{
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    std::uint8_t b = byte(pos);
    std::size_t len;
    char32_t min;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > s.size())
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return len;
}

int cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}
} // namespace

bool isValidUtf8(std::string_view bytes)
{
    char32_t c;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t len = decodeUtf8(bytes, pos, c);
        if (len == 0)
            return false;
        pos += len;
    }
    return true;
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, bool* lossless)
{
    std::string out;
    out.reserve(utf8.size());
    bool exact = true;
    char32_t c;
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t len = decodeUtf8(utf8, pos, c);
        int b = len ? cp1252Byte(c) : -1;
        if (b < 0) {
            exact = false;
            out += '?';
        } else {
            out += static_cast<char>(b);
        }
        pos += len ? len : 1;
    }
    if (lossless)
        *lossless = exact;
    return out;
}

std::u32string cp1252Missing(std::string_view utf8)
{
    std::u32string missing;
    char32_t c;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t len = decodeUtf8(utf8, pos, c);
        if (len == 0)
            c = 0xFFFD;
        if ((len == 0 || cp1252Byte(c) < 0) && missing.find(c) == std::u32string::npos)
            missing += c;
        pos += len ? len : 1;
    }
    return missing;
}

std::string utf8Char(char32_t c)
{
    std::string out;
    appendUtf8(out, c);
    return out;
}

namespace {
// What a character of a valid UTF-8 reading says about the text it stands in.
enum class Kind : std::uint8_t {
    Other,      // ASCII, no letter
    Capital,    // ASCII capital letter
    Small,      // ASCII small letter
    Sign,       // beyond ASCII, belongs with any text: signs, punctuation, fullwidth forms, the byte order mark
    Home,       // Latin letters of three bytes, Latin-1, Greek and Cyrillic letters: belong with Latin text
    Latin,      // Latin letters and marks of two bytes: belong, but Windows-1252 reads them as a capital and a sign
    LatinSmall, // the small letters among them ("ş", "ŋ")
    Ipa,        // IPA letters, all small: belong before a letter or after a small one (Azerbaijani "ə")
    Foreign,    // letters of other scripts: belong beside one of their kind
    Control,    // C1 controls: never meant
};

// Each row holds from its first code point up to the next row's.
struct KindFrom {
    char32_t first;
    Kind kind;
};
constexpr KindFrom kKinds[] = {
    {0x0080, Kind::Control}, {0x00A0, Kind::Sign},    {0x00C0, Kind::Home},    {0x00D7, Kind::Sign},
    {0x00D8, Kind::Home},    {0x00F7, Kind::Sign},    {0x00F8, Kind::Home},    {0x0100, Kind::Latin},
    {0x0192, Kind::Sign},    {0x0193, Kind::Latin},   {0x0250, Kind::Ipa},     {0x02B0, Kind::Sign},
    {0x0300, Kind::Latin},   {0x0370, Kind::Home},    {0x0530, Kind::Foreign}, {0x1C80, Kind::Home},
    {0x1C90, Kind::Foreign}, {0x1D00, Kind::Home},    {0x2000, Kind::Sign},    {0x2C00, Kind::Foreign},
    {0x2C60, Kind::Home},    {0x2C80, Kind::Foreign}, {0x2DE0, Kind::Home},    {0x2E00, Kind::Sign},
    {0x2E80, Kind::Foreign}, {0x3000, Kind::Sign},    {0x3040, Kind::Foreign}, {0x3200, Kind::Sign},
    {0x3400, Kind::Foreign}, {0x4DC0, Kind::Sign},    {0x4E00, Kind::Foreign}, {0xA640, Kind::Home},
    {0xA6A0, Kind::Foreign}, {0xA700, Kind::Sign},    {0xA720, Kind::Home},    {0xA800, Kind::Foreign},
    {0xAB30, Kind::Home},    {0xAB70, Kind::Foreign}, {0xE000, Kind::Sign},    {0xF900, Kind::Foreign},
    {0xFB00, Kind::Home},    {0xFB07, Kind::Foreign}, {0xFE00, Kind::Sign},    {0xFE70, Kind::Foreign},
    {0xFEFF, Kind::Sign},    {0xFF66, Kind::Foreign}, {0xFFE0, Kind::Sign},    {0x10000, Kind::Foreign},
    {0x1D000, Kind::Sign},   {0x1D800, Kind::Foreign}, {0x1F000, Kind::Sign},  {0x1FC00, Kind::Foreign},
    {0xE0000, Kind::Sign},
};

// Unicode's small letters (Ll) of U+0100..U+024F, one bit each.
constexpr std::uint64_t kSmallLatinPairs[] = {
    0x55AAAAAAAAAAAAAA, 0xD4AAAAAAAAAAAB55, 0xE6512D2A4E243129,
    0xAA29AAAAB5555240, 0x93FAAAAAAAAAAAAA, 0x000000000000AA85,
};

bool isSmallLatinPair(char32_t c)
{
    const char32_t bit = c - 0x100;
    return c >= 0x100 && c < 0x250 && ((kSmallLatinPairs[bit / 64] >> (bit % 64)) & 1);
}

Kind kindOf(char32_t c)
{
    if (c < 0x80)
        return (c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? (c & 0x20 ? Kind::Small : Kind::Capital) : Kind::Other;
    const auto* row = std::upper_bound(std::begin(kKinds), std::end(kKinds), c,
                                       [](char32_t v, const KindFrom& k) { return v < k.first; });
    const Kind kind = std::prev(row)->kind;
    return kind == Kind::Latin && isSmallLatinPair(c) ? Kind::LatinSmall : kind;
}

bool isLetter(Kind k)
{
    return k != Kind::Other && k != Kind::Sign && k != Kind::Control;
}

// Latin-1 letters are left out: they settle the text before a letter after them is judged.
bool isSmallLetter(Kind k)
{
    return k == Kind::Small || k == Kind::LatinSmall || k == Kind::Ipa;
}

// What a character beyond ASCII says about the whole text.
enum class Evidence : std::uint8_t {
    None,  // ASCII, or a letter that fits either reading (a Latin pair such as "ı", which is "Ä±")
    Utf8,  // belongs with the text, and its Windows-1252 reading is nothing anyone types
    Stray, // does not belong: the text was Windows-1252
};

Evidence evidenceOf(Kind before, Kind kind, Kind after, bool undefinedIn1252)
{
    switch (kind) {
    case Kind::Other:
    case Kind::Capital:
    case Kind::Small: return Evidence::None;
    case Kind::Sign:
    case Kind::Home: return Evidence::Utf8;
    default: break;
    }
    // Read as Windows-1252 its bytes would hold a character that no one types.
    if (undefinedIn1252)
        return Evidence::Utf8;
    switch (kind) {
    case Kind::Latin:
    case Kind::LatinSmall: return Evidence::None;
    // Read as Windows-1252 an IPA letter is "É" or "Ê" before a sign, which is
    // typed after a capital or a blank, never directly after a small letter.
    case Kind::Ipa: return isLetter(after) || isSmallLetter(before) ? Evidence::None : Evidence::Stray;
    case Kind::Foreign:
        return before == Kind::Foreign || after == Kind::Foreign ? Evidence::Utf8 : Evidence::Stray;
    default: return Evidence::Stray;
    }
}

// The bytes that Windows-1252 leaves undefined; all of them are UTF-8 continuation bytes.
bool undefinedIn1252(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char ch) {
        const auto b = static_cast<std::uint8_t>(ch);
        return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    });
}
} // namespace

TextEncoding textEncodingOf(std::string_view bytes)
{
    // Each character is judged when the one after it is known. One that
    // speaks for UTF-8 settles it; a stray one decides only when none does,
    // so a Latin pair elsewhere, which fits either reading, cannot outweigh it.
    Kind before = Kind::Other, current = Kind::Other;
    bool currentUndefined = false;
    bool stray = false;
    for (std::size_t pos = 0; pos <= bytes.size();) {
        Kind next = Kind::Other;
        bool nextUndefined = false;
        std::size_t len = 1;
        if (pos < bytes.size()) {
            char32_t c;
            len = decodeUtf8(bytes, pos, c);
            if (len == 0)
                return TextEncoding::Windows1252;
            next = kindOf(c);
            nextUndefined = len > 1 && undefinedIn1252(bytes.substr(pos, len));
        }
        switch (evidenceOf(before, current, next, currentUndefined)) {
        case Evidence::Utf8:
            return isValidUtf8(bytes.substr(pos)) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        case Evidence::Stray: stray = true; break;
        case Evidence::None: break;
        }
        before = current;
        current = next;
        currentUndefined = nextUndefined;
        pos += len;
    }
    return stray ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

std::string decodeText(std::string_view bytes, TextEncoding* detected)
{
    const bool utf8 = textEncodingOf(bytes) == TextEncoding::Utf8;
    if (detected)
        *detected = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    return utf8 ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::string encodeText(std::string_view utf8, TextEncoding encoding, bool* lossless)
{
    if (encoding == TextEncoding::Windows1252)
        return utf8ToCp1252(utf8, lossless);
    if (lossless)
        *lossless = true;
    // A lone letter of another script among ASCII would read back as
    // Windows-1252; the byte order mark keeps the text UTF-8.
    if (isValidUtf8(utf8) && textEncodingOf(utf8) != TextEncoding::Utf8)
        return "\xEF\xBB\xBF" + std::string(utf8);
    return std::string(utf8);
}

std::string foldCase(std::string_view utf8)
{
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto b = static_cast<std::uint8_t>(out[i]);
        if (b >= 'A' && b <= 'Z') {
            out[i] = static_cast<char>(b + 32);
        } else if (b == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE but × (U+00D7): second byte 0x80..0x9E.
            auto n = static_cast<std::uint8_t>(out[i + 1]);
            if (n >= 0x80 && n <= 0x9E && n != 0x97)
                out[i + 1] = static_cast<char>(n + 0x20);
            ++i;
        }
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && foldCase(a) == foldCase(b);
}

std::string excerpt(std::string_view text, std::size_t maxChars)
{
    // Only the bytes that can make up maxChars characters are looked at, so
    // the cost does not grow with the text.
    std::string_view head = text.substr(0, std::min(text.size(), maxChars * 4));
    // The window may cut a UTF-8 character in two: drop its first bytes.
    std::string_view whole = head;
    if (head.size() < text.size())
        for (int k = 0; k < 3 && whole.size() > 1 && !isValidUtf8(whole); ++k)
            whole.remove_suffix(1);
    const bool utf8Text = isValidUtf8(whole);
    if (!utf8Text)
        whole = head;
    const std::string utf8 = utf8Text ? std::string(whole) : cp1252ToUtf8(head);
    std::string out;
    std::size_t chars = 0;
    std::size_t p = 0;
    while (p < utf8.size() && chars < maxChars) {
        const auto lead = static_cast<unsigned char>(utf8[p]);
        const std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (lead < 0x20 || lead == 0x7F)
            out.push_back(' ');
        else
            out.append(utf8, p, len);
        p += len;
        ++chars;
    }
    if (p < utf8.size() || head.size() < text.size() || whole.size() < head.size())
        out += "\xE2\x80\xA6"; // …
    return out;
}

} // namespace platform
