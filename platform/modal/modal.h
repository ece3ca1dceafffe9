#pragma once
// The modal seam: every message box, input box and common dialog of the
// programs goes through the functions below. The programs install the Qt
// handler at start-up (platform/qt/modal_qt.h); tests install a scripted one
// (platform/modal/modal_script.h). With no handler installed a request never
// blocks: it writes the dialog's text to stderr and throws UnansweredDialog.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace emf {
struct Picture;
}

// Message-box style: buttons in the low bits, then icon, then default button.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Message-box answer: the button that was pressed.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };

// The buttons of a style, left to right, as MsgBoxResult values. An unknown
// button code gives the OK button alone.
std::vector<int> messageBoxButtons(int style);
// The answer of the default button (the first one when the style names a
// default button beyond the last).
int messageBoxDefault(int style);
MsgBoxIcon messageBoxIcon(int style);
// The answer that closing the box (Escape, window close) gives: Cancel when
// the box has a Cancel button, OK for an OK-only box, else 0 (cannot close).
int messageBoxEscape(int style);

// Common-dialog flags the programs set; handlers honour those they can.
enum FileDialogFlags : int {
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
};
enum ColorDialogFlags : int {
    CC_RGBINIT = 0x1,
    CC_FULLOPEN = 0x2,
    CC_PREVENTFULLOPEN = 0x4,
};
enum PrinterDialogFlags : int {
    PD_NOSELECTION = 0x4,
    PD_PAGENUMS = 0x2,
    PD_PRINTSETUP = 0x40, // the page set-up dialog: paper and orientation only
    PD_HIDEPRINTTOFILE = 0x100000,
};

enum class DialogKind { MessageBox, InputBox, OpenFile, SaveFile, Color, Font, Printer, Folder, CustomBox };
// "message box", "open dialog", … for failure messages.
const char* dialogKindName(DialogKind kind);

struct MessageBoxRequest {
    std::string text;
    std::string title;
    int style = vbOKOnly;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};
struct InputBoxResult {
    bool cancelled = true;
    std::string text;
};

// Open and save dialogs. The filter is in the Windows form
// "Text files|*.txt|All files|*.*"; filterIndex counts from 1.
struct FileDialogRequest {
    std::string title;
    std::string initialFolder;
    std::string fileName;
    std::string filter;
    int filterIndex = 1;
    std::string defaultExt; // without the dot
    int flags = 0;
};
struct FileDialogResult {
    bool cancelled = true;
    std::string fileName; // full path
    int filterIndex = 1;
};

// Colours are Windows COLORREF values, 0x00BBGGRR.
struct ColorRequest {
    std::uint32_t color = 0;
    int flags = 0;
};
struct ColorResult {
    bool cancelled = true;
    std::uint32_t color = 0;
};

struct FontSpec {
    std::string faceName;
    double size = 0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint32_t color = 0; // COLORREF
    bool operator==(const FontSpec&) const = default;
};
struct FontRequest {
    FontSpec font;
    int flags = 0;
};
struct FontResult {
    bool cancelled = true;
    FontSpec font;
};

enum class PageOrientation { Portrait = 1, Landscape = 2 };
// Pages first to last of a page list ("1,3-5" is {1, 1} and {3, 5}).
struct PageRange {
    int first = 0;
    int last = 0;
    bool operator==(const PageRange&) const = default;
};
// Which page numbers of the chosen pages print: all, the odd or the even ones.
enum class PageSet { All = 0, Odd = 1, Even = 2 };
struct PrinterSettings {
    std::string printerName; // empty: the default printer
    int copies = 1;
    int fromPage = 0; // 0 with toPage 0: all pages
    int toPage = 0;
    PageOrientation orientation = PageOrientation::Portrait;
    std::string outputFileName; // printing into a PDF file: its path
    int paperSize = 0; // Windows paper code (9 = A4); 0: the printer's own
    int duplex = 0;    // Windows duplex code (1 simplex, 2 long edge, 3 short edge); 0: the printer's own
    // Several copies come out set by set (1, 2, 1, 2), not page by page (1, 1,
    // 2, 2); the dialog starts with it ticked, as Qt's printer does.
    bool collate = true;
    // The page list the user chose, ascending and apart; empty: fromPage to
    // toPage. fromPage and toPage then hold its first and last page.
    std::vector<PageRange> pageList{};
    PageSet pageSet = PageSet::All;
    bool reverse = false; // the last page first
    bool operator==(const PrinterSettings&) const = default;
};
struct PrinterRequest {
    PrinterSettings settings;
    int minPage = 1;
    int maxPage = 0; // 0: no page limit known
    int flags = 0;
};
struct PrinterResult {
    bool cancelled = true;
    PrinterSettings settings;
};

struct FolderRequest {
    std::string title;
    std::string initialFolder;
};
struct FolderResult {
    bool cancelled = true;
    std::string folder;
};

// The print engine's own boxes: a message box with up to four captioned
// buttons, or an input box with two. The engine checks the arguments before
// it asks; the handler shows the box as requested.
enum class CustomBoxKind { Message, Input };
struct CustomBoxRequest {
    CustomBoxKind kind = CustomBoxKind::Message;
    std::string title;
    std::string text; // the message or the prompt; line breaks start new lines
    // Message box: an empty caption hides its button. Input box: buttons 1
    // and 2 are always shown, 3 and 4 unused.
    std::array<std::string, 4> captions{"OK"};
    // 0 stop, 1 question, 2 exclamation, 3 information, 4 customPicture, any
    // other value none; the input box has none.
    int picture = 3;
    std::shared_ptr<const emf::Picture> customPicture;
    int defaultIndex = 1; // pressed by Enter; 0 or less: none
    int cancelIndex = 0;  // pressed by Esc; 0 or less: none
    int left = 0;         // twips; left and top both 0: centred on the desktop
    int top = 0;
    bool topMost = false;
    // Message box: after autoCloseInterval ms (when above 0) the box presses
    // autoCloseButton itself, if that is 1 to 4, hidden buttons included.
    int autoCloseButton = 0;
    int autoCloseInterval = 0;
    std::string defaultText;  // input box: the entry's first content
    std::string defaultValue; // input box: its answer for an empty entry or button 2
};
// Whether button i (1 to 4) of the box is shown.
bool customBoxShows(const CustomBoxRequest& request, int button);
// The button that answers a box nobody can press: its cancel button, else its
// default button, else its first shown button.
int customBoxClosing(const CustomBoxRequest& request);
struct CustomBoxResult {
    int button = 0;    // the button that closed the box
    std::string entry; // input box: the entry's content at that moment
};

// What shows the dialogs. Each call blocks until the user answered.
class ModalHandler {
public:
    virtual ~ModalHandler() = default;
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual InputBoxResult inputBox(const InputBoxRequest& request) = 0;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    virtual ColorResult chooseColor(const ColorRequest& request) = 0;
    virtual FontResult chooseFont(const FontRequest& request) = 0;
    virtual PrinterResult choosePrinter(const PrinterRequest& request) = 0;
    virtual FolderResult chooseFolder(const FolderRequest& request) = 0;
    virtual CustomBoxResult customBox(const CustomBoxRequest& request) = 0;
};

// Thrown when a dialog is requested and nobody can answer it; what() names
// the kind of dialog and its text.
class UnansweredDialog : public std::runtime_error {
public:
    explicit UnansweredDialog(const std::string& message) : std::runtime_error(message) {}
};

// Installs the process-wide handler (nullptr removes it); returns the
// previous one. The caller keeps ownership and keeps it alive while installed.
ModalHandler* installModalHandler(ModalHandler* handler);
ModalHandler* modalHandler();

// The entry points every caller uses.
int messageBox(const std::string& text, int style = vbOKOnly, const std::string& title = {});
int messageBox(const MessageBoxRequest& request);
InputBoxResult inputBox(const InputBoxRequest& request);
FileDialogResult openFileDialog(const FileDialogRequest& request);
FileDialogResult saveFileDialog(const FileDialogRequest& request);
ColorResult colorDialog(const ColorRequest& request);
FontResult fontDialog(const FontRequest& request);
PrinterResult printerDialog(const PrinterRequest& request);
FolderResult folderDialog(const FolderRequest& request);
CustomBoxResult customBox(const CustomBoxRequest& request);

// The text that failure messages quote for a request: the message, the
// prompt, or the title of a common dialog.
std::string describeDialog(DialogKind kind, const std::string& title, const std::string& text);

} // namespace platform
