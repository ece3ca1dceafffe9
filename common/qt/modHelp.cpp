/*
 * Locates the help HTML file and opens one of its topics through a replaceable opener.
 * FindHelpFile builds a HelpSearch from the program folder, the lower-cased executable name, PATH,
 * a file-existence test and a callback that shows message 100. SearchHelpFile tries the
 * candidates, and a hit is stored in a static path that HelpFilePath returns. ShowHelp finds the
 * file, builds the topic URL and passes it to the opener set by SetHelpOpener, or to the desktop
 * when none is set.
 */
#include "common/qt/modHelp.h"

#include "common/app_context.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "platform/qt/desktop.h"
#include "platform/os/version_info.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace common {

namespace {
std::string& helpFilePath()
{
    // One path for the program, kept between searches; a failed search leaves the previous path.
    static std::string path;
    return path;
}

std::string withSlash(const std::string& folder)
{
    // An empty folder becomes "/", which is how an empty PATH entry stands for the root folder.
    return (!folder.empty() && folder.back() == '/') ? folder : folder + "/";
}
} // namespace

std::string HelpMessage(int16_t id)
{
    AppContext().Language = 1;
    switch (id) {
    case 100:
        return "Hilfedatei '*.HLP' wurde im Arbeitsverzeichnis nicht gefunden!\r\n"
               "Durchsuche die Verzeichnisse der Umgebungsvariablen PATH nach der Hilfedatei.\r\n"
               "Wenn Sie beim Arbeiten mit mit dem Programm Hilfsinformationen anfordern wollen,\r\n"
               "kopieren Sie die Hilfedatei '*.HLP' in Ihr Arbeitsverzeichnis";
    case 101:
        return "Hilfedatei kann nicht gefunden werden!";
    default:
        return {};
    }
}

std::string HelpFileName(const std::string& exeName)
{
    // Without a dot, rfind gives npos and substr keeps the whole name; only the last extension
    // goes, so "ovalix.bin" gives "ovalix" and "a.b.exe" gives "a.b".
    std::string name = exeName.substr(0, exeName.rfind('.'));
    // Only ASCII capitals are lowered, whatever the locale.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name + ".html";
}

std::string SearchHelpFile(const HelpSearch& search)
{
    std::string candidate = withSlash(search.programFolder) + search.fileName;
    if (search.exists(candidate))
        return candidate;
    // Called once, after the program folder fails and before PATH is tried, even when PATH then
    // finds the file.
    if (search.notInProgramFolder)
        search.notInProgramFolder();
    std::string list = search.pathVariable;
    if (list.empty())
        return {};
    // The loop only takes entries that end at a colon, so one is appended to reach the last entry:
    // "/usr/bin:/opt" becomes "/usr/bin:/opt:".
    if (list.back() != ':')
        list += ':';
    // end is assigned in the condition; each pass takes the text between start and the next colon,
    // so "a::b:" yields "a", "" and "b".
    for (std::size_t start = 0, end; (end = list.find(':', start)) != std::string::npos; start = end + 1) {
        candidate = withSlash(list.substr(start, end - start)) + search.fileName;
        if (search.exists(candidate))
            return candidate;
    }
    return {};
}

const std::string& HelpFilePath() { return helpFilePath(); }

std::string HelpTopicUrl(const std::string& helpFile, int16_t contextId)
{
    return "file://" + helpFile + "#topic" + std::to_string(contextId);
}

bool FindHelpFile(const std::string& missingTitle)
{
    const std::string exe = platform::programExeName();
    // Message 100's title defaults to the executable name without its extension.
    const std::string title = missingTitle.empty() ? exe.substr(0, exe.rfind('.')) : missingTitle;
    // An unset PATH is treated as empty, so only the program folder is searched.
    const char* path = std::getenv("PATH");
    HelpSearch search{platform::programFolder(), HelpFileName(exe), path ? path : "",
                      [](const std::string& candidate) {
                          std::error_code ec;
                          // The error_code overload does not throw; a path that cannot be checked
                          // counts as missing.
                          return std::filesystem::is_regular_file(candidate, ec);
                      },
                      [&title] { platform::messageBox(HelpMessage(100), platform::vbExclamation, title); }};
    const std::string found = SearchHelpFile(search);
    if (found.empty())
        return false;
    helpFilePath() = found;
    return true;
}

HelpOpener& helpOpener()
{
    static HelpOpener opener;
    return opener;
}

void SetHelpOpener(HelpOpener opener) { helpOpener() = std::move(opener); }

void ShowHelp(int16_t contextId, const std::string& missingTitle)
{
    if (!FindHelpFile(missingTitle)) {
        platform::messageBox(HelpMessage(101), platform::vbExclamation, platform::programVersion().name);
        return;
    }
    const std::string url = HelpTopicUrl(HelpFilePath(), contextId);
    // A set opener fully replaces the desktop; when it returns false, the same message follows.
    const bool opened = helpOpener() ? helpOpener()(url) : platform::openWithDesktop(url);
    // Without a browser nothing would happen at all; the user is told why.
    if (!opened)
        platform::messageBox("Die Hilfe kann nicht angezeigt werden: es ist kein Programm eingerichtet, das "
                             "HTML-Dateien \xC3\xB6" "ffnet.\r\nHilfedatei: " +
                                 HelpFilePath(),
                             platform::vbExclamation, platform::programVersion().name);
}

void CloseHelp() {}

} // namespace common
