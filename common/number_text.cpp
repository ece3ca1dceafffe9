/*
 * Formats doubles and floats as text and reads text back as numbers. Every formatting path first
 * turns the magnitude into a Decimal of significant digits through to_chars, 15 for a double and 7
 * for a float. roundDecimal then keeps as many fraction digits as a pattern asks for. Format
 * resolves a named pattern, splits a custom one into sections and renders the chosen section token
 * by token, while the general and Str forms lay the Decimal out directly. Val, ToNumber and
 * ToTypedNumber read numbers with different strictness, and overloads without marks take them from
 * AppContext.
 */
#include "common/number_text.h"

#include "common/app_context.h"
#include "common/clsString.h"
#include "platform/units.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace numtext {

namespace {

// The decimal digits each type holds, as DBL_DIG and FLT_DIG state them.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

// A non-negative decimal: value = 0.d1d2d3... x 10^intDigits. No leading or
// trailing zeros in `digits`; empty digits mean zero.
struct Decimal {
    std::string digits;
    // May be zero or negative: 0.00123 is digits "123" with intDigits -2, and 1200 is "12" with
    // intDigits 4.
    int intDigits = 0;
};

// Asks to_chars for scientific form with significant - 1 fraction digits and takes the text apart.
// Example: 1234.5678 at 7 digits gives "1.234568e+03", so digits "1234568" and intDigits 4. Zero,
// negative magnitudes, NaN and infinity give the empty Decimal, which callers read as zero.
Decimal toDecimal(double magnitude, int significant)
{
    Decimal d;
    if (!(magnitude > 0) || !std::isfinite(magnitude))
        return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             significant - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    d.digits.push_back(text[0]);
    // With one significant digit no point is written ("5e+00"), so only the leading digit is
    // taken.
    if (e > 2)
        d.digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::string_view ex = text.substr(e + 1);
    // from_chars takes no leading '+'.
    if (!ex.empty() && ex[0] == '+')
        ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    d.intDigits = exponent + 1;
    // 2.0 at 15 digits writes "2.00000000000000e+00", and only "2" is kept.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps `frac` digits after the point, halves away from zero.
void roundDecimal(Decimal& d, int frac)
{
    // keep counts digits from the first significant one to the last wanted fraction place.
    // Example: 12.345 (digits "12345", intDigits 2) at frac 1 keeps 3 digits. The dropped '4' is
    // below '5', so the result is 12.3.
    const int keep = d.intDigits + frac;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies two or more places past the last kept place, so the value rounds to
    // zero, as 0.004 at frac 1 does.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Only the first dropped digit decides. A '5' rounds up, so halves of the magnitude go away
    // from zero.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry runs left through nines. Example: 9.96 at frac 1 keeps "99", and both turn to
        // '0'. A '1' is then prefixed and intDigits becomes 2, which is 10. With keep 0, 0.6 at
        // frac 0 becomes 1 the same way.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intDigits;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Every digit rounded away means zero, and intDigits is reset so an empty Decimal always has
    // intDigits 0.
    if (d.digits.empty())
        d.intDigits = 0;
}

// Places outside the stored digits read as '0', so 1.2e5 (digits "12", intDigits 6) prints its
// integer part as "120000".
char digitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

std::string integerDigits(const Decimal& d)
{
    std::string s;
    for (int i = 0; i < d.intDigits; ++i)
        s.push_back(digitAt(d, i));
    return s;
}

std::string fractionDigits(const Decimal& d, int count)
{
    std::string s;
    for (int j = 0; j < count; ++j)
        s.push_back(digitAt(d, d.intDigits + j));
    return s;
}

// (-5, 2, true) gives "-05", (3, 2, true) gives "+03" and (3, 1, false) gives "3".
std::string exponentText(int exponent, int minDigits, bool plusSign)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    return plusSign ? "+" + digits : digits;
}

// The general form without sign.
std::string generalMagnitude(double magnitude, int significant, char decimal, bool zeroBeforePoint)
{
    const Decimal d = toDecimal(magnitude, significant);
    if (d.digits.empty())
        return "0";
    const int exponent = d.intDigits - 1;
    std::string out;
    // Scientific form when the exponent is below -4 or reaches the digit count. At 15 digits,
    // 0.00001234 gives "1.234E-05" and 1e15 gives "1E+15", while 0.0001234 stays ".0001234" or
    // "0.0001234".
    if (exponent < -4 || exponent >= significant) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back(decimal);
            out.append(d.digits, 1);
        }
        out += "E" + exponentText(exponent, 2, true);
    } else if (d.intDigits <= 0) {
        if (zeroBeforePoint)
            out.push_back('0');
        out.push_back(decimal);
        out.append(static_cast<size_t>(-d.intDigits), '0');
        out += d.digits;
    } else {
        out = integerDigits(d);
        if (static_cast<int>(d.digits.size()) > d.intDigits) {
            out.push_back(decimal);
            out.append(d.digits, static_cast<size_t>(d.intDigits));
        }
    }
    return out;
}

std::string general(double value, int significant, char decimal)
{
    // Only an exact zero or NaN makes the body "0", so -0.0 prints as "0".
    std::string body = generalMagnitude(std::fabs(value), significant, decimal, true);
    return (value < 0 && body != "0") ? "-" + body : body;
}

std::string printForm(double value, int significant)
{
    // A blank stands where a minus would, with no zero before the point: 0.5 gives " .5".
    std::string body = generalMagnitude(std::fabs(value), significant, '.', false);
    return ((value < 0 && body != "0") ? "-" : " ") + body;
}

// ---- patterns ------------------------------------------------------------

enum class Tok { Literal, IntDigit, Point, FracDigit, Exponent, ExpDigit };

struct Token {
    Tok kind;
    std::string text; // literal text; digit placeholder char; exponent letter
    bool plus = false; // exponent shows "+" too
};

struct Section {
    std::vector<Token> tokens;
    bool grouping = false;
    bool percent = false;
    bool scientific = false;
};

// Splits at ';' outside double quotes. A backslash travels with the next character, so "\;" stays
// in its section, and quotes and backslashes are kept for parseSection.
std::vector<std::string> splitSections(std::string_view pattern)
{
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            sections.back() += pattern.substr(i, 2);
            ++i;
            continue;
        }
        if (!quoted && c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back().push_back(c);
    }
    return sections;
}

bool isPlaceholder(char c) { return c == '0' || c == '#'; }

// part moves from Int to Frac at the first point and to Exp at an exponent letter, so later
// placeholders count for that part. A second point, or a comma past the integer part, becomes
// literal text. Example: "#,##0.00" gives four integer places with grouping, a point and two
// fraction places.
Section parseSection(std::string_view s)
{
    Section sec;
    enum { Int, Frac, Exp } part = Int;
    auto literal = [&](std::string_view text) {
        if (!sec.tokens.empty() && sec.tokens.back().kind == Tok::Literal)
            sec.tokens.back().text += text;
        else
            sec.tokens.push_back({Tok::Literal, std::string(text)});
    };
    bool anyDigit = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        // A quote without its partner takes the rest of the section as literal.
        if (c == '"') {
            const size_t end = s.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? s.size() : end;
            literal(s.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '\\' && i + 1 < s.size()) {
            literal(s.substr(++i, 1));
        } else if (isPlaceholder(c)) {
            const Tok kind = part == Int ? Tok::IntDigit : part == Frac ? Tok::FracDigit : Tok::ExpDigit;
            sec.tokens.push_back({kind, std::string(1, c)});
            anyDigit = true;
        } else if (c == '.' && part == Int) {
            sec.tokens.push_back({Tok::Point, "."});
            part = Frac;
        } else if (c == ',' && part == Int) {
            // Only a comma between digit places groups; elsewhere it is dropped.
            if (anyDigit && i + 1 < s.size() && isPlaceholder(s[i + 1]))
                sec.grouping = true;
        } else if ((c == 'E' || c == 'e') && part != Exp && anyDigit && i + 1 < s.size() &&
                   (s[i + 1] == '+' || s[i + 1] == '-')) {
            sec.tokens.push_back({Tok::Exponent, std::string(1, c), s[i + 1] == '+'});
            sec.scientific = true;
            part = Exp;
            ++i;
        } else {
            if (c == '%')
                sec.percent = true;
            literal(s.substr(i, 1));
        }
    }
    return sec;
}

int countTokens(const Section& sec, Tok kind)
{
    return static_cast<int>(std::count_if(sec.tokens.begin(), sec.tokens.end(),
                                          [kind](const Token& t) { return t.kind == kind; }));
}

// A separator goes before each digit that has a multiple of three digits to its right: "1234567"
// gives "1,234,567".
std::string groupDigits(const std::string& digits, char grouping)
{
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(grouping);
        out.push_back(digits[static_cast<size_t>(i)]);
    }
    return out;
}

// Renders the unsigned magnitude, and the sign comes from the caller or the section's literals.
// Percent scales before rounding, so 0.125 with "0%" gives "13%".
std::string renderSection(const Section& sec, double magnitude, int significant, char decimal,
                          char grouping)
{
    if (sec.percent)
        magnitude *= 100.0;
    const int intCount = countTokens(sec, Tok::IntDigit);
    const int fracCount = countTokens(sec, Tok::FracDigit);

    Decimal d = toDecimal(magnitude, significant);
    int exponent = 0;
    // The point moves so that as many digits as there are integer places stand before it.
    // "0.00E+00" with 12345 gives exponent 4 and 1.23E+04.
    if (sec.scientific && !d.digits.empty()) {
        const int wanted = std::max(intCount, 1);
        exponent = d.intDigits - wanted;
        d.intDigits = wanted;
        roundDecimal(d, fracCount);
        // Rounding can add a front digit. 99999 in "0.00E+00" rounds to digits "1" with intDigits
        // 2, so one digit moves into the exponent and the result is 1.00E+05.
        if (d.intDigits > wanted) {
            --d.intDigits;
            ++exponent;
        }
    } else {
        roundDecimal(d, fracCount);
    }

    // Integer digits, padded to the leftmost "0" place.
    std::string intText = integerDigits(d);
    // Every integer place from the leftmost '0' rightward always shows a digit. "#0.00" with 0.5
    // pads the empty integer part to "0" and gives "0.50".
    int minDigits = 0;
    {
        int k = 0;
        for (const Token& t : sec.tokens) {
            if (t.kind != Tok::IntDigit)
                continue;
            if (t.text == "0") {
                minDigits = intCount - k;
                break;
            }
            ++k;
        }
    }
    if (static_cast<int>(intText.size()) < minDigits)
        intText.insert(0, static_cast<size_t>(minDigits) - intText.size(), '0');
    if (sec.grouping)
        intText = groupDigits(intText, grouping);

    // Fraction digits; trailing "#" places drop their zeros.
    std::string fracText = fractionDigits(d, fracCount);
    // Trailing '#' places showing '0' are hidden right to left, stopping at a '0' place or a
    // non-zero digit. With "0.0#", 1.5 gives "1.5" and 1.25 gives "1.25".
    std::vector<bool> fracShown(static_cast<size_t>(fracCount), true);
    {
        std::vector<char> places;
        for (const Token& t : sec.tokens)
            if (t.kind == Tok::FracDigit)
                places.push_back(t.text[0]);
        for (int j = fracCount - 1; j >= 0 && places[static_cast<size_t>(j)] == '#' && fracText[static_cast<size_t>(j)] == '0'; --j)
            fracShown[static_cast<size_t>(j)] = false;
    }

    // Each '0' exponent place adds one to the minimum width, which is at least one.
    int expMin = 0;
    for (const Token& t : sec.tokens)
        if (t.kind == Tok::ExpDigit && t.text == "0")
            ++expMin;

    std::string out;
    int intIndex = 0;
    int fracIndex = 0;
    const int len = static_cast<int>(intText.size());
    for (const Token& t : sec.tokens) {
        switch (t.kind) {
        case Tok::Literal:
            out += t.text;
            break;
        case Tok::IntDigit:
            // With grouping, the whole grouped integer goes at the first place and the other
            // places write nothing.
            if (sec.grouping) {
                if (intIndex == 0)
                    out += intText;
            } else if (intIndex == 0) {
                // The leftmost place takes every digit that has no place of its own.
                if (len > intCount - 1)
                    out += intText.substr(0, static_cast<size_t>(len - (intCount - 1)));
            } else {
                // Places take digits counted from the right: "00" with 123 writes "12" at the
                // first place and "3" at the second. A negative index is a '#' place left of every
                // digit.
                const int index = len - (intCount - intIndex);
                if (index >= 0)
                    out.push_back(intText[static_cast<size_t>(index)]);
            }
            ++intIndex;
            break;
        case Tok::Point:
            // With no integer places, as in ".00", the integer digits precede the point: 12.5
            // gives "12.50".
            if (intCount == 0)
                out += intText;
            out.push_back(decimal);
            break;
        case Tok::FracDigit:
            if (fracShown[static_cast<size_t>(fracIndex)])
                out.push_back(fracText[static_cast<size_t>(fracIndex)]);
            ++fracIndex;
            break;
        case Tok::Exponent:
            out += t.text;
            out += exponentText(exponent, std::max(expMin, 1), t.plus);
            break;
        case Tok::ExpDigit:
            break; // written with the exponent letter
        }
    }
    return out;
}

// "General Number" maps to the empty pattern, which means general form. Unknown text passes
// through as a custom pattern.
std::string_view namedPattern(std::string_view pattern)
{
    auto is = [&](std::string_view name) {
        return pattern.size() == name.size() &&
               std::equal(pattern.begin(), pattern.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (is("General Number"))
        return "";
    if (is("Fixed"))
        return "0.00";
    if (is("Standard"))
        return "#,##0.00";
    if (is("Percent"))
        return "0.00%";
    if (is("Scientific"))
        return "0.00E+00";
    return pattern;
}

std::string formatImpl(double value, int significant, std::string_view pattern, char decimal, char grouping)
{
    pattern = namedPattern(pattern);
    if (pattern.empty())
        return general(value, significant, decimal);
    const std::vector<std::string> sections = splitSections(pattern);
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    // A non-empty third section serves an exact zero, a non-empty second one a negative value, and
    // otherwise the first. The second and third carry their own sign marks: "0.00;(0.00)" gives
    // "(1.50)" for -1.5.
    if (sections.size() >= 3 && value == 0 && !sections[2].empty())
        return renderSection(parseSection(sections[2]), magnitude, significant, decimal, grouping);
    if (negative && sections.size() >= 2 && !sections[1].empty())
        return renderSection(parseSection(sections[1]), magnitude, significant, decimal, grouping);
    std::string body = renderSection(parseSection(sections[0]), magnitude, significant, decimal, grouping);
    // A value that rounds to zero shows no sign: "-0.000" reads as a measured deviation.
    const bool shownZero = body.find_first_of("123456789") == std::string::npos;
    return negative && !shownZero ? "-" + body : body;
}

// The whole text must be read and the result finite. A value beyond a double's range fails in
// from_chars.
std::optional<double> parsePlain(const std::string& text)
{
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// "&H..." / "&O..." / "&..." read as the 16-bit (up to FFFF) or 32-bit signed value.
double radixValue(std::string_view s, int radix)
{
    // Reading stops at the first character that is not a digit of the radix, so "&H1G" reads 1.
    // "&HFFFF" is -1 as a 16-bit value, "&H10000" is 65536 and "&HFFFFFFFF" is -1 as a 32-bit
    // value.
    unsigned long long v = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (radix == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            break;
        if (digit >= radix)
            break;
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (v > 0xFFFFFFFFull)
            return 0; // overflow: no number
    }
    if (v <= 0xFFFF)
        return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Significant digits kept of a longer digit run. A double lies between two
// neighbours whose midpoint has at most 767 significant digits, so the first
// 800 digits and whether any non-zero digit follows them decide the rounding
// as the whole run does.
constexpr std::size_t kKeptDigits = 800;

// Blanks, a sign, digits with at most one decimal mark (`mark` or
// `otherMark`), an optional exponent, blanks. Read in one pass without a copy
// of the text: a field of megabytes ("7." and millions of zeros) costs a look
// at its bytes. The digits are handed to from_chars as 0.d1d2...dn e E with
// the same value, so the double is the one the whole text gives.
std::optional<double> readNumber(std::string_view text, char mark, char otherMark)
{
    // Example with mark ',': " -0,0012e3" skips the leading zero and lowers the exponent for the
    // two zeros after the point. It keeps "12" at exponent -2, adds 3, and reads "-0.12e1" as
    // -1.2.
    const std::string_view s = common::TrimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    char kept[kKeptDigits + 1];
    std::size_t keptCount = 0;
    std::size_t lastNonZero = 0; // kept digits up to the last non-zero one
    bool droppedNonZero = false;
    bool digits = false;
    bool point = false;
    std::int64_t exponent = 0; // value = 0.kept x 10^exponent
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (keptCount == 0 && c == '0') {
                exponent -= point; // a zero between the point and the first significant digit
                continue;
            }
            // Each digit before the point, past leading zeros, raises the exponent whether kept or
            // dropped. "1000" keeps "1000" with lastNonZero 1 and exponent 4.
            exponent += !point;
            if (keptCount < kKeptDigits) {
                kept[keptCount++] = c;
                if (c != '0')
                    lastNonZero = keptCount;
            } else if (c != '0') {
                droppedNonZero = true;
            }
        } else if ((c == mark || c == otherMark) && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            negativeExponent = s[i++] == '-';
        // Beyond a billion no value is a double, nor a zero less of one.
        constexpr std::int64_t Saturated = 1'000'000'000;
        std::int64_t e = 0;
        bool expDigits = false;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            e = std::min(Saturated, e * 10 + (s[i] - '0'));
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
        exponent += negativeExponent ? -e : e;
    }
    if (i != s.size())
        return std::nullopt;
    // All digits zero: a signed zero without from_chars.
    if (lastNonZero == 0)
        return negative ? -0.0 : 0.0;
    // The 40 extra bytes cover the sign, "0.", the appended '1', 'e' and a 64-bit exponent of at
    // most 20 characters.
    char number[kKeptDigits + 40];
    char* out = number;
    if (negative)
        *out++ = '-';
    *out++ = '0';
    *out++ = '.';
    // A non-zero digit dropped stands behind every kept digit, zeros included.
    out = std::copy(kept, kept + (droppedNonZero ? keptCount : lastNonZero), out);
    if (droppedNonZero)
        *out++ = '1';
    *out++ = 'e';
    out = std::to_chars(out, number + sizeof number, exponent).ptr;
    double v = 0;
    const auto res = std::from_chars(number, out, v);
    if (res.ec != std::errc() || res.ptr != out || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> single(std::optional<double> v)
{
    if (!v || std::fabs(*v) > static_cast<double>(FLT_MAX))
        return std::nullopt;
    return static_cast<float>(*v);
}

} // namespace

// Rounds through CLng, then accepts only -32768..32767.
std::optional<int16_t> CInt(double value)
{
    auto v = CLng(value);
    if (!v || *v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*v);
}

std::optional<int32_t> CLng(double value) { return platform::units::CheckedRound(value); }

std::string Format(double value, std::string_view pattern, char decimal, char grouping)
{
    return formatImpl(value, kDoubleDigits, pattern, decimal, grouping);
}

std::string Format(float value, std::string_view pattern, char decimal, char grouping)
{
    return formatImpl(value, kFloatDigits, pattern, decimal, grouping);
}

std::string Format(double value, std::string_view pattern)
{
    const auto& app = AppContext();
    return Format(value, pattern, app.decimalChar(), app.groupingChar());
}

std::string Format(float value, std::string_view pattern)
{
    const auto& app = AppContext();
    return Format(value, pattern, app.decimalChar(), app.groupingChar());
}

std::string GeneralText(double value, char decimal) { return general(value, kDoubleDigits, decimal); }

std::string FloatText(float value, char decimal) { return general(value, kFloatDigits, decimal); }

std::string FloatText(float value) { return FloatText(value, AppContext().decimalChar()); }

std::string Str(double value) { return printForm(value, kDoubleDigits); }

std::string Str(float value) { return printForm(value, kFloatDigits); }

std::string Str(long long value)
{
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// Blanks, tabs and newlines anywhere are removed first, so "1 2 3" reads 123. "&H" reads
// hexadecimal, and "&O" or a bare "&" reads octal. Otherwise a sign, digits, '.' as the only
// point, digits and an exponent are collected, and anything after them is ignored: "12abc" gives
// 12, and text without digits gives 0.
double Val(std::string_view text)
{
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            s.push_back(c);
    if (s.size() >= 2 && s[0] == '&') {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        if (kind == 'H')
            return radixValue(std::string_view(s).substr(2), 16);
        if (kind == 'O')
            return radixValue(std::string_view(s).substr(2), 8);
        return radixValue(std::string_view(s).substr(1), 8);
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back('.');
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // "5." becomes "5.0", and ".5" or "-.5" gain a leading zero.
    if (number.back() == '.')
        number.push_back('0');
    if (number[0] == '.' || (number[0] == '-' && number[1] == '.'))
        number.insert(number[0] == '-' ? 1 : 0, "0");
    // 'D' marks an exponent as 'E' does: "1.5D2" gives 150. A letter without exponent digits is
    // ignored, so "2E" gives 2.
    if (i < s.size() && std::strchr("EeDd", s[i])) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    if (number[0] == '+')
        number.erase(0, 1);
    // An out-of-range value such as "1E999" gives 0.
    return parsePlain(number).value_or(0.0);
}

// Strict: after trimming blanks, the whole text must be one number with `decimal` as its only
// point.
std::optional<double> ToNumber(std::string_view text, char decimal) { return readNumber(text, decimal, decimal); }

bool IsNumeric(std::string_view text, char decimal) { return ToNumber(text, decimal).has_value(); }

std::optional<float> ToSingle(std::string_view text, char decimal) { return single(ToNumber(text, decimal)); }

bool IsNumeric(std::string_view text) { return IsNumeric(text, AppContext().decimalChar()); }

std::optional<double> ToNumber(std::string_view text) { return ToNumber(text, AppContext().decimalChar()); }

std::optional<float> ToSingle(std::string_view text) { return ToSingle(text, AppContext().decimalChar()); }

// Dropping the mark that is not the locale's would make 40.02 into 4002
// without a word; taking either as the point keeps the value, and a second
// mark (grouping, a typing slip) makes the text no number.
std::optional<double> ToTypedNumber(std::string_view text) { return readNumber(text, ',', '.'); }

std::optional<float> ToTypedSingle(std::string_view text) { return single(ToTypedNumber(text)); }

// The shortest text that reads back as the same double, always with '.': 0.1 gives "0.1" and 1e20
// gives "1e+20".
std::string ShortestText(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Each field after the first starts at the next 14-column zone past the text so far, counted in
// characters: after "abc", 11 blanks lead to column 15. A field ending exactly at a zone's end is
// followed by 14 blanks, so fields never touch.
std::string PrintZones(const std::vector<std::string>& fields)
{
    constexpr size_t zone = 14;
    std::string line;
    size_t columns = 0; // characters written so far
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            // Next zone start after the print position (one past the last column written).
            const size_t position = columns + 1;
            const size_t next = ((position - 1) / zone + 1) * zone + 1;
            line.append(next - 1 - columns, ' ');
            columns = next - 1;
        }
        line += fields[i];
        columns += common::CharacterCount(fields[i]);
    }
    return line;
}

} // namespace numtext
