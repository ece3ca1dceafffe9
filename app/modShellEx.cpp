#include "app/modShellEx.h"

#include "common/clsRegistry.h"
#include "common/clsShellEx.h"
#include "common/locations.h"

namespace app {

const std::vector<FileTypeRegistration>& OvalixFileTypes()
{
    static const std::vector<FileTypeRegistration> types{
        {"xjq", "OvalixXjq.ShellExCls", "Graphic/XjqIco.ico", true},
        {"xjv", "OvalixXjv.ShellExCls", "Graphic/HadIco.ico", false},
        {"xjw", "OvalixXjw.ShellExCls", "Graphic/HadIco.ico", false},
        {"xjz", "OvalixXjz.ShellExCls", "Graphic/HadIco.ico", false},
        {"gda", "OvalixGda.ShellExCls", "Graphic/GdaIco.ico", false},
        // The measurement file itself, opened like the first.
        {"ovx", "OvalixOvx.ShellExCls", "Graphic/OvxIco.ico", true},
    };
    return types;
}

const char* ProgramIconFile() { return "Graphic/Ovalix.png"; }

std::string CommandLineText(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& arg : arguments) {
        if (!line.empty())
            line += ' ';
        if (arg.empty() || arg.find(' ') != std::string::npos)
            line += '"' + arg + '"';
        else
            line += arg;
    }
    return line;
}

bool GetOpenFile(const std::string& commandLine, std::string& fileName)
{
    if (clsShellEx::ParameterCount(commandLine) < 1)
        return false;
    const std::string first = clsShellEx::GetParameter(commandLine, 0);
    // On Windows any word starting with "/" is a switch; here an absolute
    // path starts with "/" too, and a switch has no second one.
    const bool isSwitch = !first.empty() && first[0] == '/' && first.find('/', 1) == std::string::npos;
    const std::string candidate = isSwitch ? std::string() : clsShellEx::NoStringMarkers(first);
    if (clsShellEx::GetParameter(commandLine, 1) != "/open" || candidate.empty())
        return false;
    fileName = candidate;
    return true;
}

bool RegisterFileTypesAndGetOpenFile(std::string& fileName, const std::string& commandLine)
{
    const std::string folder = locations::ProgramFolder();
    // The desktop's program entry shows the program's icon, whatever the type.
    const std::string programIcon = locations::JoinPath(folder, ProgramIconFile());
    std::vector<clsShellEx::DesktopFileType> desktopTypes;
    // One write of the registry file for all types instead of one per value.
    clsRegistry::Batch batch;
    for (const FileTypeRegistration& type : OvalixFileTypes()) {
        std::string extension = type.extension;
        const std::string icon = locations::JoinPath(folder, type.icon);
        clsShellEx::ShellExInit(type.className, extension, icon);
        if (type.openVerb)
            clsShellEx::ShellAddContextMenu(type.className, "Open", "/open", true);
        desktopTypes.push_back({type.className, type.extension});
    }
    batch.End();
    // All types in one go: one program entry, at most one MIME database update.
    clsShellEx::RegisterDesktopFileTypes(desktopTypes, programIcon, "/open");
    return GetOpenFile(commandLine, fileName);
}

} // namespace app
