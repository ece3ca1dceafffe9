#pragma once
// The designer's help: "sheetsmith.html", looked for and opened like
// Ovalix's help (common/qt/modHelp.h); only the title of the message that
// the file is not in the program folder differs.
#include <cstdint>
#include <string>

namespace designer {

// "Sheetsmith.Hlp": the title of help message 100.
std::string HelpMissingTitle();

bool FindHelpFile();
// Opens the help at the topic; message 101 when it is nowhere.
void ShowHelp(int32_t context);

} // namespace designer
