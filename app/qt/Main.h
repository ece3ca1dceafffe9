#pragma once
// The start of Ovalix: program folder, one instance only, splash, main
// window and its load step.
#include <string>
#include <vector>

class QApplication;

namespace app {

// Runs the program until its main window closes; returns the exit code.
// `arguments` are the command-line words after the program's name.
int Main(QApplication& application, std::vector<std::string> arguments);

// A command-line file name relative to the folder the program was started
// in, made absolute before the program folder becomes the current one.
// Switches ("/open") and absolute names stay as they are.
std::string AbsoluteArgument(const std::string& word, const std::string& startFolder);

} // namespace app
