/*
 * Splits command lines into words and registers file types twice: as HKEY_CLASSES_ROOT default
 * values through clsRegistry and its shared store, and as freedesktop files under the user's data
 * folder. The desktop path builds one MIME package per file type, writes only the files whose
 * content differs, and reruns update-mime-database once when any package changed. It then writes a
 * single .desktop entry for the program that keeps the MIME types of earlier registrations.
 * Registry writes that fail are dropped silently, while the desktop functions report failure
 * through their result.
 */
#include "common/clsShellEx.h"

#include "common/app_context.h"
#include "common/clsRegistry.h"
#include "common/clsString.h"
#include "common/locations.h"
#include "platform/os/file_read.h"
#include "platform/os/registry_store.h"
#include "platform/os/temp_file.h"
#include "platform/os/version_info.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

// The process environment, handed unchanged to the spawned program.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Command lines and registry texts lose only blanks at their ends, tabs stay.
constexpr std::string_view Blank = " ";

// Words at blanks outside double quotes; every blank separates.
std::vector<std::string> words(const std::string& line)
{
    // Example: prog "a b"  c (two blanks before c) gives prog, "a b", an empty word and c; the
    // quotes stay in the word.
    const std::string_view text = common::TrimBlanks(line, Blank);
    std::vector<std::string> out;
    if (text.empty())
        return out;
    out.emplace_back();
    bool quoted = false;
    for (char c : text) {
        // A quote toggles the state and is still kept in the word.
        if (c == '"')
            quoted = !quoted;
        if (c == ' ' && !quoted)
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

void setDefaultValue(const std::string& key, const std::string& value)
{
    // Empty values are not written, so the key is not created either.
    if (value.empty())
        return;
    // Through the programs' one store, so a batch of the caller covers it.
    // Refused writes are ignored: the program runs on without registration.
    clsRegistry reg;
    reg.Key(platform::HKEY_CLASSES_ROOT);
    // The default value is set only when the key could be created below the root.
    if (reg.CreateKey(key)) {
        reg.Path(key);
        reg.SetValue("", value);
    }
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string xmlEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// One argument of an Exec= line: quoted, with the characters the desktop
// entry format reserves escaped, then the value's own backslash escaping.
std::string execArgument(const std::string& arg)
{
    // Two layers: first the Exec quoting, with backslash, double quote, backtick and dollar
    // escaped and % doubled; then every backslash doubled again for the desktop file's own string
    // escaping. Example: a"b becomes "a\"b" and then "a\\"b"; 50% becomes "50%%".
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted.push_back('\\');
        if (c == '%')
            quoted.push_back('%');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    std::string out;
    for (char c : quoted) {
        if (c == '\\')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// A class name reduced to what a MIME subtype may hold.
std::string mimeType(const std::string& className)
{
    std::string sub;
    // Example: "My App" gives "application/x-my-app"; each byte that is not a letter, digit, '-'
    // or '.' becomes '-'.
    for (char c : lower(className))
        sub.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '-');
    return "application/x-" + sub;
}

// Desktop-entry values are single lines.
std::string oneLine(std::string s)
{
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

// A desktop or MIME file as it is; empty when missing or not one of ours
// (far larger than anything written here), so it is written anew.
std::string readFile(const fs::path& path)
{
    std::string bytes;
    // The read is capped at 1 << 20 bytes (1 MiB) and its result is not checked; only the returned
    // bytes are used, for comparison.
    platform::readWholeFile(path.string(), std::uint64_t(1) << 20, bytes);
    return bytes;
}

// Writes through a temporary file and a rename; unchanged content is not rewritten.
bool writeIfChanged(const fs::path& path, const std::string& content)
{
    std::error_code ec;
    // Equal content counts as success without touching the file.
    if (fs::exists(path, ec) && readFile(path) == content)
        return true;
    // Errors from creating the folders are ignored; the result comes from the write alone.
    fs::create_directories(path.parent_path(), ec);
    return platform::writeFileAtomically(path.string(), content);
}

std::string dataHome()
{
    // XDG_DATA_HOME wins when set and non-empty; otherwise HOME joined with .local/share, using an
    // empty home when HOME is unset.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return locations::JoinPath(home ? home : "", ".local/share");
}

void updateMimeDatabase(const std::string& folder)
{
    std::string program = "update-mime-database";
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH; when the program cannot be started nothing happens. Its exit
    // status is not checked, but waiting means the database is rebuilt before the desktop entry is
    // written.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

} // namespace

std::string clsShellEx::GetParameter(const std::string& commandLine, int32_t n)
{
    const auto w = words(commandLine);
    // Example: for "a b", n 1 gives "b" and n 2 gives an empty string; a negative n reads word 0.
    if (w.empty() || n > static_cast<int32_t>(w.size()) - 1)
        return {};
    return w[static_cast<size_t>(std::max(n, 0))];
}

std::string clsShellEx::NoStringMarkers(const std::string& text)
{
    std::string out = text;
    // Each end is stripped on its own, so a lone quote becomes empty and "abc becomes abc.
    if (!out.empty() && out.front() == '"')
        out.erase(0, 1);
    if (!out.empty() && out.back() == '"')
        out.pop_back();
    return out;
}

int32_t clsShellEx::ParameterCount(const std::string& commandLine)
{
    return static_cast<int32_t>(words(commandLine).size());
}

std::string clsShellEx::ProgramPath()
{
    std::error_code ec;
    // /proc/self/exe links to the running executable; on error the result is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

void clsShellEx::ShellAddContextMenu(const std::string& className, const std::string& verb,
                                     const std::string& switchText, bool withFile)
{
    if (className.empty() || verb.empty() || switchText.empty())
        return;
    // Example: class "txtfile" and verb " open " give the key txtfile\Shell\open\command.
    const std::string key = className + "\\Shell\\" + std::string(common::TrimBlanks(verb, Blank)) + "\\command";
    // The program path is quoted so that a folder with blanks still starts it.
    std::string command = "\"" + ProgramPath() + "\"";
    if (withFile)
        command += " \"%1\"";
    // A switch of blanks only passes the empty test above but adds nothing here.
    if (!common::TrimBlanks(switchText, Blank).empty())
        command += " " + switchText;
    // Example: program /usr/bin/app, withFile and switch /p give "/usr/bin/app" "%1" /p.
    setDefaultValue(key, std::string(common::TrimBlanks(command, Blank)));
}

void clsShellEx::ShellExInit(const std::string& className, std::string& extension, const std::string& iconPath)
{
    // The caller's string is changed: "txt" becomes ".txt" and an empty one becomes ".".
    if (extension.empty() || extension[0] != '.')
        extension.insert(0, ".");
    setDefaultValue(extension, className);
    setDefaultValue(className + "\\DefaultIcon", iconPath + ",0");
}

bool clsShellEx::RegisterDesktopFileType(const std::string& className, const std::string& extension,
                                         const std::string& iconPath, const std::string& switchText)
{
    return RegisterDesktopFileTypes({{className, extension}}, iconPath, switchText);
}

bool clsShellEx::RegisterDesktopFileTypes(const std::vector<DesktopFileType>& fileTypes, const std::string& iconPath,
                                          const std::string& switchText)
{
    const std::string program = ProgramPath();
    // Without the executable's path no Exec line can be built, so nothing is written.
    if (fileTypes.empty() || program.empty())
        return false;
    struct Package {
        std::string type;
        std::string xml;
        fs::path file;
    };
    const fs::path data = dataHome();
    const fs::path mimeFolder = data / "mime";
    std::vector<Package> packages;
    for (const DesktopFileType& fileType : fileTypes) {
        std::string ext = fileType.extension;
        // Every leading dot goes: "..jpg" becomes "jpg".
        while (!ext.empty() && ext[0] == '.')
            ext.erase(0, 1);
        // Checked for all types before any file is touched, so one bad entry leaves everything as
        // it was.
        if (fileType.className.empty() || ext.empty())
            return false;
        const std::string type = mimeType(fileType.className);
        std::ostringstream mime;
        mime << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             << "  <mime-type type=\"" << xmlEscape(type) << "\">\n"
             << "    <comment>" << xmlEscape(fileType.className) << "</comment>\n"
             << "    <glob pattern=\"*." << xmlEscape(lower(ext)) << "\"/>\n"
             << "  </mime-type>\n"
             << "</mime-info>\n";
        packages.push_back({type, mime.str(), mimeFolder / "packages" / ("kelva-" + lower(fileType.className) + ".xml")});
    }
    // The database is built anew only when one of its packages changed, and
    // once for all of them: each run reads every package of the folder.
    bool mimeChanged = false, written = true;
    for (const Package& package : packages) {
        std::error_code ec;
        // Compared here as well as in writeIfChanged so that only a real change sets mimeChanged.
        if (fs::exists(package.file, ec) && readFile(package.file) == package.xml)
            continue;
        // The first failed write stops the loop; packages already written still trigger the
        // database update below before false is returned.
        if (!writeIfChanged(package.file, package.xml)) {
            written = false;
            break;
        }
        mimeChanged = true;
    }
    if (mimeChanged)
        updateMimeDatabase(mimeFolder.string());
    if (!written)
        return false;

    const std::string exeName = lower(fs::path(program).filename().string());
    // One entry per program; the MIME types of its earlier registrations stay.
    const fs::path entry = data / "applications" / ("kelva-" + exeName + ".desktop");
    std::set<std::string> types;
    for (const Package& package : packages)
        types.insert(package.type);
    {
        // MimeType= lines of the existing entry are merged in; the std::set sorts and
        // deduplicates, so registering the same types again yields identical text and
        // writeIfChanged skips the write.
        std::istringstream old(readFile(entry));
        for (std::string line; std::getline(old, line);) {
            if (line.rfind("MimeType=", 0) != 0)
                continue;
            // 9 is the length of "MimeType=", so only the semicolon-separated list remains.
            std::istringstream list(line.substr(9));
            for (std::string t; std::getline(list, t, ';');)
                if (!t.empty())
                    types.insert(t);
        }
    }
    std::string name = platform::programVersion().name;
    // The name falls back from the program's version name to the product code, then to the
    // lower-case executable file name.
    if (name.empty())
        name = AppContext().ProductCode.empty() ? exeName : AppContext().ProductCode;
    std::ostringstream desktop;
    // %f lets the desktop pass one file; the switch follows as a single quoted argument, blanks
    // included, e.g. Exec="/usr/bin/app" %f "/p".
    desktop << "[Desktop Entry]\n"
            << "Type=Application\n"
            << "Name=" << oneLine(name) << "\n"
            << "Exec=" << execArgument(oneLine(program)) << " %f";
    if (!common::TrimBlanks(switchText, Blank).empty())
        desktop << " " << execArgument(oneLine(std::string(common::TrimBlanks(switchText, Blank))));
    desktop << "\n";
    if (!iconPath.empty())
        desktop << "Icon=" << oneLine(iconPath) << "\n";
    desktop << "MimeType=";
    for (const auto& t : types)
        desktop << t << ";";
    // NoDisplay keeps the entry out of application menus while it still serves as a handler for
    // its MIME types.
    desktop << "\nTerminal=false\nNoDisplay=true\n";
    return writeIfChanged(entry, desktop.str());
}
