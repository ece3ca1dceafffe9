#pragma once
// Finding and opening the program's help. The help is an HTML file named
// after the executable (lower case, ".html"), looked for in the program
// folder and then along PATH; it opens in the desktop's browser at the
// anchor of the context id.
#include <cstdint>
#include <functional>
#include <string>

namespace common {

// Message 100 and 101 of the help; any other id gives the empty text.
// Sets the message language to German.
std::string HelpMessage(int16_t id);

// "<name>.html" for an executable name such as "OVALIX" or "ovalix.bin".
std::string HelpFileName(const std::string& exeName);

struct HelpSearch {
    std::string programFolder;
    std::string fileName;
    std::string pathVariable; // value of PATH, ":"-separated
    std::function<bool(const std::string&)> exists;
    std::function<void()> notInProgramFolder; // shows message 100
};

// The search order: program folder, then every PATH entry in order. An empty
// entry stands for "/". Returns the full path, or the empty text.
std::string SearchHelpFile(const HelpSearch& search);

// Full path of the help file found last; empty until a search succeeds.
const std::string& HelpFilePath();

// `missingTitle` titles message 100; empty: the executable's name.
bool FindHelpFile(const std::string& missingTitle = {});
// Opens the help at the topic; a message tells when the file is missing or
// no program on the desktop can show it.
void ShowHelp(int16_t contextId, const std::string& missingTitle = {});
// What opens the topic's URL (the desktop's browser unless set; tests set
// their own). Returns whether it was shown.
using HelpOpener = std::function<bool(const std::string& url)>;
void SetHelpOpener(HelpOpener opener);
// The desktop browser cannot be told to close a page: nothing to do.
void CloseHelp();

// "file:" URL of the help file with the anchor of the context id.
std::string HelpTopicUrl(const std::string& helpFile, int16_t contextId);

} // namespace common
