/*
 * Hands help lookup and display to the common help routines, with the program name plus ".Hlp" as
 * missing-file title.
 */
#include "designer/qt/basHelp.h"

#include "common/qt/modHelp.h"
#include "platform/os/version_info.h"

namespace designer {

std::string HelpMissingTitle() { return platform::programVersion().name + ".Hlp"; }

bool FindHelpFile() { return common::FindHelpFile(HelpMissingTitle()); }

void ShowHelp(int32_t context) { common::ShowHelp(static_cast<int16_t>(context), HelpMissingTitle()); }

} // namespace designer
