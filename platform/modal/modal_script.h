#pragma once
// Scripted answers to dialogs, for tests. A ScriptedModal installs itself as
// the process-wide handler while it lives and answers requests from a queue,
// in order. It records every request so tests can check what was asked.
//
// A request it cannot answer (queue empty, a different kind of dialog next,
// an expected text missing, a button the box does not have) fails: the
// reporter given to the constructor gets a message naming the dialog and its
// text, and the dialog then answers "cancelled". Without a reporter the
// failure writes the message to stderr and throws UnansweredDialog, which
// GoogleTest reports as a failed test. In a GoogleTest binary:
//     platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
#include "platform/modal/modal.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <variant>

namespace platform {

class ScriptedModal : public ModalHandler {
public:
    using Reporter = std::function<void(const std::string& message)>;
    using Request = std::variant<MessageBoxRequest, InputBoxRequest, FileDialogRequest, ColorRequest,
                                 FontRequest, PrinterRequest, FolderRequest, CustomBoxRequest>;

    // One request as asked: its kind, title and text (message, prompt, file
    // name, …) as the failure messages quote them, and the request itself.
    struct Asked {
        DialogKind kind;
        std::string title;
        std::string text;
        Request request;
    };

    explicit ScriptedModal(Reporter reporter = {});
    ~ScriptedModal() override;
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    // Queue the next answer. expectedText, when not empty, must occur in the
    // dialog's title or text (message box: the message; input box: the
    // prompt; file dialogs: the proposed file name; folder: the start folder).
    ScriptedModal& answerMessageBox(int answer, const std::string& expectedText = {});
    ScriptedModal& answerInput(const std::string& text, const std::string& expectedText = {});
    ScriptedModal& answerOpenFile(const std::string& path, const std::string& expectedText = {});
    ScriptedModal& answerSaveFile(const std::string& path, const std::string& expectedText = {});
    ScriptedModal& answerColor(std::uint32_t color);
    ScriptedModal& answerFont(const FontSpec& font);
    ScriptedModal& answerPrinter(const PrinterSettings& settings);
    ScriptedModal& answerFolder(const std::string& folder, const std::string& expectedText = {});
    // The engine's box (CustomBoxRequest): `button` (1 to 4) is pressed; the
    // input box's entry then holds `entry`, or its first text when nullopt.
    // A button the box does not show fails, unless the box presses it itself
    // (its automatic answer).
    ScriptedModal& answerCustomBox(int button, const std::string& expectedText = {},
                                   std::optional<std::string> entry = std::nullopt);
    // The user cancels the next dialog, which must be of this kind. For a
    // message box this presses Cancel (or closes an OK-only box); for the
    // engine's box its cancel button (else its default button).
    ScriptedModal& cancel(DialogKind kind, const std::string& expectedText = {});

    const std::vector<Asked>& asked() const { return m_asked; }
    std::size_t pending() const;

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
    struct Answer {
        DialogKind kind = DialogKind::MessageBox;
        bool cancelled = false;
        std::string expectedText;
        int button = 0;
        std::string text; // input text, path or folder
        std::optional<std::string> entry;
        std::uint32_t color = 0;
        FontSpec font;
        PrinterSettings printer;
    };

    static Answer makeAnswer(DialogKind kind, const std::string& expectedText);
    ScriptedModal& push(Answer answer);
    // Records the request and takes the matching answer; nullopt after the
    // failure was reported (the dialog then answers cancelled).
    std::optional<Answer> take(DialogKind kind, const std::string& title, const std::string& text,
                               Request request);
    void fail(const std::string& message);

    Reporter m_reporter;
    ModalHandler* m_previous = nullptr;
    mutable std::mutex m_mutex;
    std::deque<Answer> m_answers;
    std::vector<Asked> m_asked;
};

} // namespace platform
