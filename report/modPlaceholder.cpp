/*
 * Turns a template text into what the report prints. ResolvePlaceholder matches the whole text
 * first against the result keys, which print by the result rule and may set the caller's Narrowed
 * flag. It then tries the text keys, which read header fields, company settings, the plane or
 * sources.Now. A text that matched nothing but holds both braces is put to the user in an input
 * box, and any other text comes back unchanged. IsValuePlaceholder tells callers which keys stand
 * for numbers.
 */
#include "report/modPlaceholder.h"

#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/modEvaluation.h"
#include "platform/modal/modal.h"
#include "platform/os/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace report {

namespace {

using Source = PlaceholderSources;
using ValueOf = std::string (*)(const Source&);

// A result prints as the value window shows it: "-----" where it was never
// computed (largest and smallest diameter of three points, a fitting-in
// circle an arc has none of), never a zero the measurement did not give,
// and where its text is wider than a result's place. The nominal diameter
// is shown by the same rule: it may be a diameter taken from the results.
std::string Result(float value) { return measurement::ResultText(value); }

// Setting numbers (tolerances, scale) print as the program's plain number text: unlike Result, no
// "-----" rule applies and Narrowed is never touched for them.
std::string Plain(float value) { return numtext::FloatText(value); }

// Formats three integers through a printf pattern into a 32-byte buffer; snprintf cuts longer
// output, so the text has at most 31 characters. For {TIME}, 9, 5 and 3 with "%02d:%02d:%02d" give
// "09:05:03".
std::string TwoDigits(int a, int b, int c, const char* pattern)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// One text key: the exact text it matches and a captureless lambda, converted to a plain function
// pointer, that reads the value from the sources at call time.
struct Key {
    std::string_view key;
    ValueOf value;
};

// clang-format off
const Key kKeys[] = {
    {"{COMPANY}",   [](const Source& s) { return s.Settings.Company; }},
    {"{STREET}",    [](const Source& s) { return s.Settings.Street; }},
    {"{PLACETOWN}", [](const Source& s) { return s.Settings.Place; }},
    {"{PHONE}",     [](const Source& s) { return s.Settings.Tel; }},
    {"{FAX}",       [](const Source& s) { return s.Settings.Fax; }},
    {"{MOBIL}",     [](const Source& s) { return s.Settings.Mobil; }},
    {"{EMAIL}",     [](const Source& s) { return s.Settings.eMail; }},
    {"{WWW}",       [](const Source& s) { return s.Settings.WWW; }},
    {"{AUDITOR}",   [](const Source& s) { return s.Settings.Auditor; }},
    {"{DEPART}",    [](const Source& s) { return s.Settings.Division; }},
    {"{FILEINFO1}", [](const Source& s) { return s.Measurement.Header.FileInfoLines[0]; }},
    {"{FILEINFO2}", [](const Source& s) { return s.Measurement.Header.FileInfoLines[1]; }},
    {"{FILEINFO3}", [](const Source& s) { return s.Measurement.Header.FileInfoLines[2]; }},
    {"{PL}",        [](const Source& s) { return s.Measurement.Settings.Plane; }},
    {"{DATE}", [](const Source& s) { return TwoDigits(s.Now.tm_mday, s.Now.tm_mon + 1, s.Now.tm_year + 1900, "%02d.%02d.%04d"); }},
    {"{TIME}", [](const Source& s) { return TwoDigits(s.Now.tm_hour, s.Now.tm_min, s.Now.tm_sec, "%02d:%02d:%02d"); }},
    {"{DOCBP}",       [](const Source& s) { return s.Measurement.Header.Part.DokuPflicht; }},
    {"{PRODUCER}",    [](const Source& s) { return s.Measurement.Header.Part.Hersteller; }},
    {"{ORDERNR}",     [](const Source& s) { return s.Measurement.Header.Part.AuftrNr; }},
    {"{ORDER}",       [](const Source& s) { return s.Measurement.Header.Part.AuftrGeber; }},
    {"{CUSTOMERNR}",  [](const Source& s) { return s.Measurement.Header.Part.KndNr; }},
    {"{PARTNR}",      [](const Source& s) { return s.Measurement.Header.Part.TeilNr; }},
    {"{EXAMINATION}", [](const Source& s) { return s.Measurement.Header.Part.PrfGrund; }},
    {"{EXBEGIN}",     [](const Source& s) { return s.Measurement.Header.Part.PrfBegin; }},
    {"{EXEND}",       [](const Source& s) { return s.Measurement.Header.Part.PrfEnd; }},
    {"{REMARK}",      [](const Source& s) { return s.Measurement.Header.Part.Bem; }},
    {"{EQUIPMENT}",   [](const Source& s) { return s.Measurement.Header.Part.PrfEinr; }},
    {"{EQUIPMENTD}",  [](const Source& s) { return s.Measurement.Header.Part.PrfBez; }},
    {"{WPNR}",        [](const Source& s) { return s.Measurement.Header.Part.WSNr; }},
    {"{MPNR}",        [](const Source& s) { return s.Measurement.Header.Part.ProgNr; }},
    {"{MEASURENR}",   [](const Source& s) { return s.Measurement.Header.Part.MesNr; }},
    {"{ELNR}",        [](const Source& s) { return s.Measurement.Header.Part.ElemNr; }},
    {"{MATERIALNR}",  [](const Source& s) { return s.Measurement.Header.Drawing.MatNr; }},
    {"{MATERIALD}",   [](const Source& s) { return s.Measurement.Header.Drawing.MatBez; }},
    {"{DESCRIPTION}", [](const Source& s) { return s.Measurement.Header.Drawing.ZngBen; }},
    {"{WPDESIGNNR}",  [](const Source& s) { return s.Measurement.Header.Drawing.ZngNr; }},
    {"{ESTATUS}",     [](const Source& s) { return s.Measurement.Header.Drawing.ZngASt; }},
    {"{CUSTOMER}",    [](const Source& s) { return s.Measurement.Header.Drawing.Knd; }},
    {"{PT}",          [](const Source& s) { return s.Measurement.Header.Drawing.Knd; }},
    {"{DESIGNTYP}",   [](const Source& s) { return std::string(s.Measurement.Header.Drawing.AZ ? "AZ" : "WZ"); }},
    {"{LTOL}",  [](const Source& s) { return Plain(s.Measurement.Settings.LowerTol); }},
    {"{UTOL}",  [](const Source& s) { return Plain(s.Measurement.Settings.UpperTol); }},
    {"{SC}",    [](const Source& s) { return Plain(s.Measurement.Settings.Scale); }},
    {"{MG}",    [](const Source& s) { return std::to_string(s.Measurement.Settings.Magnification); }},
};
// clang-format on

// The results (and the nominal diameter, which may be a result taken over):
// 32-bit values printed as a result label shows them.
struct ResultKey {
    // Views a string literal, so it stays valid for the program's whole run.
    std::string_view key;
    // Returns the raw float, which Result turns into text; for {MAXD} and {MIND} it is twice the
    // stored radius.
    float (*value)(const Source&);
};

// clang-format off
const ResultKey kResults[] = {
    {"{NOMD}",  [](const Source& s) { return s.Measurement.Settings.NomDiam; }},
    {"{ACTD}",  [](const Source& s) { return s.Measurement.Results.ActDiam; }},
    {"{MAXD}",  [](const Source& s) { return 2.0f * s.Measurement.Results.MaxRadius; }},
    {"{MIND}",  [](const Source& s) { return 2.0f * s.Measurement.Results.MinRadius; }},
    {"{ROUND}", [](const Source& s) { return s.Measurement.Results.Roundness; }},
    {"{FIND}",  [](const Source& s) { return s.Measurement.Results.FittingInDiam; }},
    {"{FINX}",  [](const Source& s) { return s.Measurement.Results.FittingInX; }},
    {"{FINY}",  [](const Source& s) { return s.Measurement.Results.FittingInY; }},
    {"{ENVD}",  [](const Source& s) { return s.Measurement.Results.EnvelopingDiam; }},
    {"{ENVX}",  [](const Source& s) { return s.Measurement.Results.EnvelopingX; }},
    {"{ENVY}",  [](const Source& s) { return s.Measurement.Results.EnvelopingY; }},
};
// clang-format on
static_assert(std::size(kKeys) + std::size(kResults) == 55);

// Linear search with an exact, case-sensitive match: "{nomd}" or " {NOMD}" finds nothing. Returns
// a pointer into kResults, or null when there is no match.
const ResultKey* ResultKeyOf(const std::string& text)
{
    for (const ResultKey& k : kResults)
        if (text == k.key)
            return &k;
    return nullptr;
}

// The longest caption the input box's prompt quotes, in characters.
constexpr std::size_t kPromptCaptionChars = 200;

// Drops every brace wherever it stands, not only the outer pair: "{Serial {no}}" becomes "Serial
// no".
std::string WithoutBraces(std::string text)
{
    std::erase_if(text, [](char c) { return c == '{' || c == '}'; });
    return text;
}

} // namespace

// localtime_r fills the zero-initialised tm; if the conversion fails, the tm is returned as it
// was.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// True for the eleven result keys and the four setting keys listed here; every other key of kKeys
// gives false.
bool IsValuePlaceholder(const std::string& text)
{
    static constexpr std::string_view kSettings[] = {"{LTOL}", "{UTOL}", "{SC}", "{MG}"};
    return ResultKeyOf(text) || std::find(std::begin(kSettings), std::end(kSettings), text) != std::end(kSettings);
}

std::string ResolvePlaceholder(const std::string& text, const PlaceholderSources& sources)
{
    // Result keys are tried before the text keys. The two tables share no key, so this order only
    // spares results the second search.
    if (const ResultKey* result = ResultKeyOf(text)) {
        const float value = result->value(sources);
        // The flag is only ever set, never cleared, so one flag passed for a whole report stays
        // true once any result was too wide.
        if (sources.Narrowed && measurement::TooWideToShow(value))
            *sources.Narrowed = true;
        return Result(value);
    }
    // Exact match again. The value is read now, so {DATE} and {TIME} print sources.Now and not the
    // current clock.
    for (const Key& k : kKeys)
        if (text == k.key)
            return k.value(sources);
    // Braces anywhere in the text, in any order, send it to the user: "a{b" stays as it is, while
    // "}x{" is asked for.
    if (text.find('{') == std::string::npos || text.find('}') == std::string::npos)
        return text;
    platform::InputBoxRequest request;
    // The caption is the template's text: the prompt quotes an excerpt, long
    // enough for any real question, so a caption of megabytes cannot freeze
    // the box. The answer field still starts from the whole text.
    request.prompt =
        "Bitte geben Sie den gewünschten Text ein.\r\n\r\n" + platform::excerpt(text, kPromptCaptionChars);
    request.title = "Ihre gewünschte Eingabe...";
    request.defaultText = WithoutBraces(text);
    const platform::InputBoxResult answer = platform::inputBox(request);
    // Cancel and an empty answer both give the empty text here; only the input box result tells
    // them apart.
    return answer.cancelled ? std::string() : answer.text;
}

} // namespace report
