#pragma once
// Report placeholders: a text box or label whose whole text is a key such as
// "{PARTNR}" or "{NOMD}" prints a value of the current measurement, of the
// company data or the date. A text holding both braces that is no key asks
// the user (input box through the modal seam); any other text stays.
#include "measurement/measurement_state.h"
#include "report/program_settings.h"

#include <ctime>
#include <string>

namespace report {

// Where the values come from at the moment of the call.
struct PlaceholderSources {
    const measurement::MeasurementContext& Measurement;
    const ProgramSettings& Settings;
    std::tm Now; // local date and time for {DATE} and {TIME}
    // Set (when given) as a result prints "-----" for being too wide for a
    // result's place, so that the report can say why.
    bool* Narrowed = nullptr;
};

// Local time now, for PlaceholderSources::Now.
std::tm LocalNow();

// Whether the text is the placeholder of a value (a result, the nominal
// diameter, a tolerance, the scale, the magnification): a number to be shown
// whole or not at all. Header data stay text, digits or not.
bool IsValuePlaceholder(const std::string& text);

// The value of a key, the user's answer for another braced text (Cancel
// gives the empty text), or the text itself.
std::string ResolvePlaceholder(const std::string& text, const PlaceholderSources& sources);

} // namespace report
