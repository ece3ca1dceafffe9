#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The program's command line split into blank-separated words, and the
// registration of file types: below HKEY_CLASSES_ROOT of the registry store,
// and as the Linux desktop's equivalent (a .desktop entry and a MIME type).
class clsShellEx {
public:
    // Word n (from 0; negative gives 0) of the line; empty when there are not
    // that many. Every blank separates, so two blanks make an empty word; a
    // double-quoted stretch keeps its blanks and its quotes.
    static std::string GetParameter(const std::string& commandLine, int32_t n);
    // Without one leading and one trailing double quote.
    static std::string NoStringMarkers(const std::string& text);
    // Number of words; 0 for an empty line.
    static int32_t ParameterCount(const std::string& commandLine);

    // Writes HKCR\<class>\Shell\<verb>\command = "<program>" "%1" <switch>
    // (without "%1" when withFile is false). Nothing when an argument is empty.
    static void ShellAddContextMenu(const std::string& className, const std::string& verb,
                                    const std::string& switchText, bool withFile);
    // Writes HKCR\.<ext> = class and HKCR\<class>\DefaultIcon = icon + ",0";
    // puts the "." in front of the caller's extension when it lacks one.
    static void ShellExInit(const std::string& className, std::string& extension,
                            const std::string& iconPath);

    // The desktop's registration of the same file type: the MIME type
    // application/x-<class> for "*.<ext>" and the program's .desktop entry
    // that opens such files with "<program>" <file> <switch>, under the
    // user's data folder. Rewrites only what changed; a failure is ignored
    // as the registry writes are (the result tells, for tests).
    static bool RegisterDesktopFileType(const std::string& className, const std::string& extension,
                                        const std::string& iconPath, const std::string& switchText);
    // The same for several types at once: the program's entry is written
    // once with all of them, and the MIME database is updated once, and
    // only when one of the types' MIME files changed. False, with nothing
    // written, when a class name or an extension is empty.
    struct DesktopFileType {
        std::string className;
        std::string extension;
    };
    static bool RegisterDesktopFileTypes(const std::vector<DesktopFileType>& fileTypes, const std::string& iconPath,
                                         const std::string& switchText);

    // The running executable's full path.
    static std::string ProgramPath();
};
