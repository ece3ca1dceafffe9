/*
 * Asks before a Windows-1252 save that would lose characters, choosing the lead for the
 * measurement or global data file and naming the missing characters.
 */
#include "measurement/missing_characters.h"

#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "platform/modal/modal.h"

namespace measurement {

namespace {
// Application texts: the lead naming the file, and the question.
constexpr int16_t MeasurementFileLead = 230;
constexpr int16_t GlobalDataFileLead = 231;
constexpr int16_t SaveAnyway = 232;
} // namespace

bool SaveDespiteMissingCharacters(Cp1252File file, const std::u32string& missing)
{
    if (missing.empty())
        return true;
    const int16_t lead = file == Cp1252File::Measurement ? MeasurementFileLead : GlobalDataFileLead;
    const std::string text = common::MissingCharactersText(common::GetApplicationText(lead), missing,
                                                           common::GetApplicationText(SaveAnyway));
    // Only an explicit Yes saves; No or closing the box returns false.
    return platform::messageBox(text, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
           platform::vbYes;
}

} // namespace measurement
