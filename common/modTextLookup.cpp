#include "common/modTextLookup.h"

#include "common/app_context.h"
#include "common/modLanguage.h"

#include <cstdio>
#include <initializer_list>

namespace common {

namespace {
constexpr const char* kLineBreak = "\r\n";

// Ids first..last take the keys key, key + 1, ...; joinKey adds a line break
// and a second text, tail a fixed text; builtin replaces the lookup.
struct Range {
    int first;
    int last;
    int key;
    int joinKey = 0;
    const char* tail = "";
    const char* builtin = nullptr;
};

// Key pair framing an unlisted id; 0 and 0: unlisted ids give "".
struct Unlisted {
    int before;
    int after;
};

std::string lookup(std::initializer_list<Range> ranges, Unlisted unlisted, int16_t id)
{
    for (const Range& r : ranges) {
        if (id < r.first || id > r.last)
            continue;
        if (r.builtin)
            return r.builtin;
        std::string text = GetLanguageString(LanguageKey(r.key + id - r.first));
        if (r.joinKey)
            text += kLineBreak + GetLanguageString(LanguageKey(r.joinKey));
        return text + r.tail;
    }
    if (unlisted.before == 0)
        return {};
    return GetLanguageString(LanguageKey(unlisted.before)) + std::to_string(id) +
           GetLanguageString(LanguageKey(unlisted.after));
}

constexpr const char* kResolutionTooSmall =
    "Ihre Aufl\xC3\xB6sung ist zu klein gew\xC3\xA4hlt.\r\n\r\n"
    "\xC3\x84ndern Sie Ihre Einstellung unter...\r\n"
    "Systemsteuerung/Anzeige/Einstellungen\r\n\r\n"
    "Wollen sie das Programm benden???";
} // namespace

std::string FillInText(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t index = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (text[i] == '%' && index < values.size()) {
            out += values.begin()[index];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string LanguageKey(int number)
{
    char key[16];
    std::snprintf(key, sizeof key, "%04d", number);
    return key;
}

std::string GetCommonText(int16_t id)
{
    return lookup({{1, 8, 1}, {10, 10, 9}, {50, 50, 10}, {60, 61, 11}}, {13, 14}, id);
}

std::string GetFileInfoText(int16_t id) { return lookup({{10, 13, 15}}, {19, 20}, id); }

std::string GetPartText(int16_t id) { return lookup({{300, 318, 21}, {321, 338, 40}}, {58, 59}, id); }

std::string GetDrawingText(int16_t id) { return lookup({{0, 12, 60}, {20, 31, 73}}, {85, 86}, id); }

// 10 and 11 title the open and save dialogs of the global data file.
std::string GetGlobalDataText(int16_t id) { return lookup({{1, 3, 420}, {10, 11, 424}}, {423, 423}, id); }

std::string GetStartText1(int16_t id) { return lookup({{1, 2, 87}}, {0, 0}, id); }

std::string GetStartText2(int16_t id)
{
    return lookup({{1, 1, 89}, {2, 2, 0, 0, "", kResolutionTooSmall}}, {90, 91}, id);
}

std::string GetStartText3(int16_t id)
{
    return lookup({{1, 1, 92, 0, "\r\n\r\n"}, {2, 2, 93, 94}, {3, 4, 95}}, {0, 0}, id);
}

std::string GetApplicationText(int16_t id)
{
    return lookup({{1, 3, 97},
                   {11, 15, 100},
                   {20, 21, 105},
                   {22, 23, 120}, // "Row: " and "Col: " of the selection read-out
                   {200, 200, 107, 108},
                   {201, 203, 109},
                   {204, 204, 112, 113},
                   {205, 205, 122}, // a point count the table cannot take, naming the range
                   {212, 212, 114},
                   {213, 214, 440}, // no circle through the points; a cell that is no number
                   {215, 217, 444}, // why there is no enveloping or fitting-in circle
                   {218, 220, 455}, // results and coordinates beyond the 32-bit range
                   {230, 232, 458}, // characters the measurement or global data file cannot hold
                   {1000, 1000, 115},
                   {1007, 1007, 116},
                   {2000, 2000, 117}},
                  {118, 119}, id);
}

std::string GetGridText(int16_t id) { return lookup({{20, 26, 127}}, {134, 135}, id); }

std::string GetMenuText(int16_t id)
{
    return lookup({{1, 1, 136},     {11, 11, 137},    {12, 12, 138, 139}, {95, 111, 140},  {114, 116, 157},
                   {131, 173, 160}, {200, 209, 203},  {250, 254, 213},    {300, 305, 218}, {350, 353, 224},
                   {400, 408, 228}, {450, 450, 400},  {451, 453, 237},    {500, 503, 240}, {600, 604, 244},
                   {650, 652, 249}, {700, 709, 252},  {712, 714, 262},    {802, 802, 265}},
                  {266, 267}, id);
}

std::string GetMiscText(int16_t id) { return lookup({{10, 10, 268}, {100, 100, 269}}, {270, 271}, id); }

std::string GetCompanyText(int16_t id) { return lookup({{10, 18, 272}, {30, 31, 281}}, {283, 284}, id); }

std::string GetGraphicText(int16_t id)
{
    return lookup({{1, 1, 285},
                   {10, 10, 286},
                   {990, 993, 287},
                   {995, 997, 291},
                   {998, 999, 442}, // value table: a point that is no number; a table too low
                   {1000, 1000, 294},
                   {1001, 1001, 447},  // a graphic without size
                   {1002, 1002, 448},  // a value template without a table
                   {1010, 1021, 470}}, // a template that does not fit the paper
                  {295, 296}, id);
}

std::string GetOptionText(int16_t id)
{
    return lookup({{1, 8, 303},
                   {10, 12, 311},
                   {20, 21, 314},
                   {25, 30, 316},
                   {40, 46, 322},
                   {50, 52, 329},
                   {60, 62, 332},
                   {63, 63, 401},
                   {64, 68, 335},
                   {70, 76, 340},
                   {80, 84, 347},
                   {1000, 1002, 352},
                   {1003, 1003, 384}}, // a number too large for its setting, naming the largest
                  {355, 356}, id);
}

std::string GetGraphicOptionText(int16_t id) { return lookup({{10, 27, 357}}, {375, 376}, id); }

std::string GetFilePathText(int16_t id)
{
    AppContext().Language = 1;
    return lookup({{1, 2, 377}}, {379, 380}, id);
}

std::string GetOptionTextText(int16_t id)
{
    AppContext().Language = 1;
    return lookup({{1, 1, 381}}, {382, 383}, id);
}

} // namespace common
