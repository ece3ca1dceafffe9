#pragma once
// Ovalix's file types, registered at every start, and the file that the
// command line asks to open ("<file> /open").
#include <string>
#include <vector>

namespace app {

struct FileTypeRegistration {
    const char* extension;
    const char* className;
    const char* icon; // below the program folder
    bool openVerb;    // gets the Open command
};

// The registered types in writing order; four are the sibling product's,
// "gda" is the global data file and "ovx" the measurement file.
const std::vector<FileTypeRegistration>& OvalixFileTypes();

// The program's icon below the program folder, shown by its desktop entry.
const char* ProgramIconFile();

// The command line as one text: the arguments (without the program) joined
// by blanks, an argument with a blank (or an empty one) in double quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

// The file that a command line names for opening: word 0, unquoted, when
// word 1 is exactly "/open". A first word that is a switch ("/" and no other
// "/", unlike an absolute path) or an empty name opens nothing. Words are
// split at every blank outside double quotes, so two blanks between the
// name and "/open" open nothing.
bool GetOpenFile(const std::string& commandLine, std::string& fileName);

// Writes the types below HKEY_CLASSES_ROOT (extension, class, icon,
// and for the first the Open command with the program quoted) and as the
// desktop's MIME types and program entry; every failure is ignored. Then
// GetOpenFile of the command line: true and fileName set when a file is to
// be opened, else false and fileName untouched.
bool RegisterFileTypesAndGetOpenFile(std::string& fileName, const std::string& commandLine);

} // namespace app
