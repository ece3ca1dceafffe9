#pragma once
// The dialogs of a command-line tool: nobody is there to answer them, so
// every message box is printed (one line, to standard error unless the tool's
// output format says otherwise) and answered as closing it would answer:
// Cancel where the box has one, else its default button. Every other dialog
// is cancelled. A tool that saw a message box ends with a non-zero code.
#include "platform/modal/modal.h"

#include <cstdio>
#include <functional>
#include <string>

namespace platform {

class ConsoleModal : public ModalHandler {
public:
    // Installs itself as the program's handler; the destructor puts the
    // previous one back.
    explicit ConsoleModal(std::FILE* out = stderr);
    ~ConsoleModal() override;
    ConsoleModal(const ConsoleModal&) = delete;
    ConsoleModal& operator=(const ConsoleModal&) = delete;

    // How many message boxes were shown, and the first one's text.
    int MessagesShown() const { return m_shown; }
    const std::string& FirstMessage() const { return m_first; }

    int messageBox(const MessageBoxRequest& request) override;
    InputBoxResult inputBox(const InputBoxRequest& request) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    ColorResult chooseColor(const ColorRequest& request) override;
    FontResult chooseFont(const FontRequest& request) override;
    PrinterResult choosePrinter(const PrinterRequest& request) override;
    FolderResult chooseFolder(const FolderRequest& request) override;
    CustomBoxResult customBox(const CustomBoxRequest& request) override;

private:
    std::FILE* m_out;
    ModalHandler* m_previous;
    int m_shown = 0;
    std::string m_first;
};

// Runs a tool's work with a ConsoleModal installed, so nothing ends it with
// an abort: an exception ends it with "NAME: reason" and exit code 1; when
// `messagesFail` is set, a message box shown during a run that would have
// ended with 0 ends it with "NAME: <the first message>" and exit code 1.
int RunConsoleTool(const char* name, const std::function<int()>& work, bool messagesFail = true,
                   std::FILE* messages = stderr);

} // namespace platform
