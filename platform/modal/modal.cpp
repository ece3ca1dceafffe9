/*
 * Holds the process-wide dialog handler in an atomic pointer and routes every entry point through
 * it. With no handler installed, a request prints its description to stderr and throws
 * UnansweredDialog instead of blocking. The file also decodes message-box style codes into
 * buttons, default answer, icon and closing answer. It picks the closing button of the engine's
 * custom boxes too; handlers share these helpers to answer boxes nobody presses.
 */
#include "platform/modal/modal.h"

#include <atomic>
#include <iostream>

namespace platform {

namespace {
// Swapped atomically by installModalHandler; null means nobody answers dialogs.
std::atomic<ModalHandler*> g_handler{nullptr};

// Buttons of each style code 0..5, left to right.
const std::vector<int> kButtons[] = {
    {vbOK},
    {vbOK, vbCancel},
    {vbAbort, vbRetry, vbIgnore},
    {vbYes, vbNo, vbCancel},
    {vbYes, vbNo},
    {vbRetry, vbCancel},
};

// The shared failure path of handlerFor. Being [[noreturn]] lets handlerFor return a reference
// with no null branch after the call.
[[noreturn]] void unanswered(DialogKind kind, const std::string& title, const std::string& text)
{
    std::string message = "Unanswered " + describeDialog(kind, title, text);
    std::cerr << message << std::endl;
    throw UnansweredDialog(message);
}

// Loads the pointer once, so the handler used is whichever one is installed at the moment of the
// call.
ModalHandler& handlerFor(DialogKind kind, const std::string& title, const std::string& text)
{
    ModalHandler* handler = g_handler.load();
    if (!handler)
        unanswered(kind, title, text);
    return *handler;
}
} // namespace

std::vector<int> messageBoxButtons(int style)
{
    // The low four bits pick the button set, and codes 6 to 15 fall back to OK alone. For example,
    // vbYesNo | vbQuestion = 36, and 36 & 0xF = 4 gives {Yes, No}.
    int code = style & 0xF;
    if (code >= static_cast<int>(std::size(kButtons)))
        code = 0;
    return kButtons[code];
}

int messageBoxDefault(int style)
{
    std::vector<int> buttons = messageBoxButtons(style);
    // Bits 8 to 11 give a zero-based button index, so vbDefaultButton2 (256) is index 1. For
    // example, vbOKOnly | vbDefaultButton2 has one button, index 1 is out of range, and OK is
    // returned.
    std::size_t index = static_cast<std::size_t>((style >> 8) & 0xF);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

MsgBoxIcon messageBoxIcon(int style)
{
    // Bits 4 to 7 hold the icon; any value not listed, such as 80, gives no icon.
    switch (style & 0xF0) {
    case vbCritical: return MsgBoxIcon::Critical;
    case vbQuestion: return MsgBoxIcon::Question;
    case vbExclamation: return MsgBoxIcon::Exclamation;
    case vbInformation: return MsgBoxIcon::Information;
    default: return MsgBoxIcon::None;
    }
}

int messageBoxEscape(int style)
{
    std::vector<int> buttons = messageBoxButtons(style);
    for (int b : buttons)
        if (b == vbCancel)
            return vbCancel;
    // Without a Cancel button, a single-button box closes with that button. Yes/No and
    // Abort/Retry/Ignore boxes return 0.
    return buttons.size() == 1 ? buttons.front() : 0;
}

const char* dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MessageBox: return "message box";
    case DialogKind::InputBox: return "input box";
    case DialogKind::OpenFile: return "open dialog";
    case DialogKind::SaveFile: return "save dialog";
    case DialogKind::Color: return "colour dialog";
    case DialogKind::Font: return "font dialog";
    case DialogKind::Printer: return "printer dialog";
    case DialogKind::Folder: return "folder chooser";
    case DialogKind::CustomBox: return "engine box";
    }
    return "dialog";
}

bool customBoxShows(const CustomBoxRequest& r, int button)
{
    // Input boxes always show buttons 1 and 2, whatever their captions. Message boxes show a
    // button only when its caption is non-empty, and the range test keeps the captions index
    // within 0 to 3.
    if (r.kind == CustomBoxKind::Input)
        return button == 1 || button == 2;
    return button >= 1 && button <= 4 && !r.captions[static_cast<std::size_t>(button - 1)].empty();
}

int customBoxClosing(const CustomBoxRequest& r)
{
    // For example, captions {"OK", "", "", ""} with cancelIndex 0 and defaultIndex 1 return 1 from
    // the default check; with defaultIndex 0 as well, the scan finds 1. The result is 1 even when
    // no button is shown.
    if (customBoxShows(r, r.cancelIndex))
        return r.cancelIndex;
    if (customBoxShows(r, r.defaultIndex))
        return r.defaultIndex;
    for (int i = 1; i <= 4; ++i)
        if (customBoxShows(r, i))
            return i;
    return 1;
}

std::string describeDialog(DialogKind kind, const std::string& title, const std::string& text)
{
    // For example, kind MessageBox, title "Save" and text "Done" give message box [Save]: "Done".
    // Empty parts are left out.
    std::string s = dialogKindName(kind);
    if (!title.empty())
        s += " [" + title + "]";
    if (!text.empty())
        s += ": \"" + text + "\"";
    return s;
}

// Returns the previous handler so the installer can put it back; installs and restores must nest
// in reverse order.
ModalHandler* installModalHandler(ModalHandler* handler) { return g_handler.exchange(handler); }

ModalHandler* modalHandler() { return g_handler.load(); }

int messageBox(const std::string& text, int style, const std::string& title)
{
    return messageBox(MessageBoxRequest{text, title, style});
}

int messageBox(const MessageBoxRequest& r)
{
    return handlerFor(DialogKind::MessageBox, r.title, r.text).messageBox(r);
}

InputBoxResult inputBox(const InputBoxRequest& r)
{
    return handlerFor(DialogKind::InputBox, r.title, r.prompt).inputBox(r);
}

FileDialogResult openFileDialog(const FileDialogRequest& r)
{
    return handlerFor(DialogKind::OpenFile, r.title, r.fileName).openFile(r);
}

FileDialogResult saveFileDialog(const FileDialogRequest& r)
{
    return handlerFor(DialogKind::SaveFile, r.title, r.fileName).saveFile(r);
}

ColorResult colorDialog(const ColorRequest& r)
{
    // Colour dialogs have no text to quote, so a failure message names only the kind.
    return handlerFor(DialogKind::Color, {}, {}).chooseColor(r);
}

FontResult fontDialog(const FontRequest& r)
{
    return handlerFor(DialogKind::Font, {}, r.font.faceName).chooseFont(r);
}

PrinterResult printerDialog(const PrinterRequest& r)
{
    return handlerFor(DialogKind::Printer, {}, r.settings.printerName).choosePrinter(r);
}

FolderResult folderDialog(const FolderRequest& r)
{
    return handlerFor(DialogKind::Folder, r.title, r.initialFolder).chooseFolder(r);
}

CustomBoxResult customBox(const CustomBoxRequest& r)
{
    return handlerFor(DialogKind::CustomBox, r.title, r.text).customBox(r);
}

} // namespace platform
