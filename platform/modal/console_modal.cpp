/*
 * Answers dialogs for command-line tools, where nobody can respond. Message boxes and the engine's
 * message-style boxes are printed as one line to the chosen stream and answered as closing them
 * would answer. Every other dialog returns its result type's default, which is cancelled.
 * ConsoleModal puts itself in as the process-wide handler when built and restores the previous
 * handler when destroyed, so lifetimes must nest. RunConsoleTool wraps a tool's work in such a
 * handler and turns exceptions, and optionally any printed message, into exit code 1.
 */
#include "platform/modal/console_modal.h"

#include <exception>

namespace platform {

namespace {

// Line breaks inside a message would split its one line.
std::string OneLine(std::string text)
{
    // Replaces each CR and LF in place with a space, so "a\r\nb" becomes "a  b", one space per
    // break character.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

ConsoleModal::ConsoleModal(std::FILE* out) : m_out(out), m_previous(installModalHandler(this)) {}

ConsoleModal::~ConsoleModal() { installModalHandler(m_previous); }

int ConsoleModal::messageBox(const MessageBoxRequest& request)
{
    const std::string line = OneLine(request.text);
    // The post-increment tests the count from before this box, so only the first message is kept
    // for RunConsoleTool's failure line.
    if (m_shown++ == 0)
        m_first = line;
    std::fprintf(m_out, "%s\n", line.c_str());
    std::fflush(m_out);
    // For example, vbYesNoCancel gives Cancel, while vbYesNo has no closing answer (0), so its
    // default button is returned: Yes, unless the style names another.
    const int closing = messageBoxEscape(request.style);
    return closing != 0 ? closing : messageBoxDefault(request.style);
}

InputBoxResult ConsoleModal::inputBox(const InputBoxRequest&) { return {}; }
FileDialogResult ConsoleModal::openFile(const FileDialogRequest&) { return {}; }
FileDialogResult ConsoleModal::saveFile(const FileDialogRequest&) { return {}; }
ColorResult ConsoleModal::chooseColor(const ColorRequest&) { return {}; }
FontResult ConsoleModal::chooseFont(const FontRequest&) { return {}; }
PrinterResult ConsoleModal::choosePrinter(const PrinterRequest&) { return {}; }
FolderResult ConsoleModal::chooseFolder(const FolderRequest&) { return {}; }

CustomBoxResult ConsoleModal::customBox(const CustomBoxRequest& request)
{
    if (request.kind == CustomBoxKind::Message) {
        const std::string line = OneLine(request.text);
        if (m_shown++ == 0)
            m_first = line;
        std::fprintf(m_out, "%s\n", line.c_str());
        std::fflush(m_out);
    }
    // Input boxes print nothing. Both kinds answer with customBoxClosing's button and the entry's
    // first text.
    return {customBoxClosing(request), request.defaultText};
}

int RunConsoleTool(const char* name, const std::function<int()>& work, bool messagesFail, std::FILE* messages)
{
    // Declared first so it stays installed for the whole run, and its destructor restores the
    // previous handler on every return, the catch branches included.
    ConsoleModal console(messages);
    int code = 1;
    try {
        code = work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, OneLine(e.what()).c_str());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "%s: stopped by an unknown failure\n", name);
        return 1;
    }
    // Only a run that would succeed is turned into a failure. A non-zero code from work passes
    // through unchanged, even when messages were shown.
    if (code == 0 && messagesFail && console.MessagesShown() > 0) {
        std::fprintf(stderr, "%s: %s\n", name, console.FirstMessage().c_str());
        return 1;
    }
    return code;
}

} // namespace platform
