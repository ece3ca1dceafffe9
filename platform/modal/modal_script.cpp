/*
 * Answers dialogs in tests from a first-in, first-out queue that the answer builders and cancel
 * fill. Each request is checked against the front answer's kind and expected text before that
 * answer is used. take records every request in m_asked first, whether it matches or not. It holds
 * the mutex only while it records and checks, and reports a failure after releasing the lock. A
 * failure goes either to the reporter, after which the dialog answers as if cancelled, or is
 * printed and thrown as UnansweredDialog. Each dialog override turns the taken answer into its
 * result type and checks scripted buttons against the request.
 */
#include "platform/modal/modal_script.h"

#include <algorithm>
#include <iostream>

namespace platform {

namespace {
const char* buttonName(int answer)
{
    // Indexed by MsgBoxResult value. Entry 0 is listed so an unset button reads "none".
    static const char* const names[] = {"none", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return answer >= 0 && answer <= 7 ? names[answer] : "unknown";
}
} // namespace

// Installs itself in the initializer list so m_previous holds the handler to restore. Instances
// must therefore be destroyed in reverse order of creation.
ScriptedModal::ScriptedModal(Reporter reporter)
    : m_reporter(std::move(reporter)), m_previous(installModalHandler(this))
{
}

ScriptedModal::~ScriptedModal() { installModalHandler(m_previous); }

std::size_t ScriptedModal::pending() const
{
    std::lock_guard lock(m_mutex);
    return m_answers.size();
}

// Every other field keeps its default: not cancelled, button 0, empty text and no entry.
ScriptedModal::Answer ScriptedModal::makeAnswer(DialogKind kind, const std::string& expectedText)
{
    Answer a;
    a.kind = kind;
    a.expectedText = expectedText;
    return a;
}

// Returns *this so answers can be chained, as in
// script.answerMessageBox(vbYes).cancel(DialogKind::InputBox).
ScriptedModal& ScriptedModal::push(Answer answer)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::move(answer));
    return *this;
}

ScriptedModal& ScriptedModal::answerMessageBox(int answer, const std::string& expectedText)
{
    Answer a = makeAnswer(DialogKind::MessageBox, expectedText);
    a.button = answer;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerInput(const std::string& text, const std::string& expectedText)
{
    Answer a = makeAnswer(DialogKind::InputBox, expectedText);
    a.text = text;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerOpenFile(const std::string& path, const std::string& expectedText)
{
    Answer a = makeAnswer(DialogKind::OpenFile, expectedText);
    a.text = path;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerSaveFile(const std::string& path, const std::string& expectedText)
{
    Answer a = makeAnswer(DialogKind::SaveFile, expectedText);
    a.text = path;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerColor(std::uint32_t color)
{
    Answer a = makeAnswer(DialogKind::Color, {});
    a.color = color;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerFont(const FontSpec& font)
{
    Answer a = makeAnswer(DialogKind::Font, {});
    a.font = font;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerPrinter(const PrinterSettings& settings)
{
    Answer a = makeAnswer(DialogKind::Printer, {});
    a.printer = settings;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerFolder(const std::string& folder, const std::string& expectedText)
{
    Answer a = makeAnswer(DialogKind::Folder, expectedText);
    a.text = folder;
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::answerCustomBox(int button, const std::string& expectedText,
                                             std::optional<std::string> entry)
{
    Answer a = makeAnswer(DialogKind::CustomBox, expectedText);
    a.button = button;
    // With nullopt, customBox falls back to the request's defaultText.
    a.entry = std::move(entry);
    return push(std::move(a));
}

ScriptedModal& ScriptedModal::cancel(DialogKind kind, const std::string& expectedText)
{
    Answer a = makeAnswer(kind, expectedText);
    // Leaves button 0 and the text empty; each override maps cancelled to its own closing answer.
    a.cancelled = true;
    return push(std::move(a));
}

void ScriptedModal::fail(const std::string& message)
{
    // With a reporter, the failure is only reported and control returns to the caller, which then
    // falls back to its closing answer.
    if (m_reporter) {
        m_reporter(message);
        return;
    }
    std::cerr << message << std::endl;
    throw UnansweredDialog(message);
}

std::optional<ScriptedModal::Answer> ScriptedModal::take(DialogKind kind, const std::string& title,
                                                         const std::string& text, Request request)
{
    std::string problem;
    std::optional<Answer> answer;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before any check, so asked() also lists requests that failed.
        m_asked.push_back({kind, title, text, std::move(request)});
        // The checks run in order: empty queue, wrong kind, then expected text. The expected text
        // is searched in the title and text joined by a newline, so it can match either one. On
        // any mismatch the answer stays queued.
        if (m_answers.empty()) {
            problem = "no scripted answer left";
        } else if (m_answers.front().kind != kind) {
            problem = std::string("the next scripted answer is for the ") + dialogKindName(m_answers.front().kind);
        } else if (!m_answers.front().expectedText.empty()
                   && (title + '\n' + text).find(m_answers.front().expectedText) == std::string::npos) {
            problem = "the script expected a text containing \"" + m_answers.front().expectedText + "\"";
        } else {
            answer = std::move(m_answers.front());
            m_answers.pop_front();
        }
    }
    // fail is called outside the lock, so reporting or throwing never happens while the mutex is
    // held. nullopt reaches the caller only when the reporter did not throw.
    if (!answer)
        fail("Unexpected " + describeDialog(kind, title, text) + " (" + problem + ")");
    return answer;
}

int ScriptedModal::messageBox(const MessageBoxRequest& r)
{
    auto a = take(DialogKind::MessageBox, r.title, r.text, r);
    // The answer the box gives when nobody presses it, computed up front for the cancel and
    // failure paths. For example, vbYesNo has no escape answer, so its default, Yes, is used.
    int closed = messageBoxEscape(r.style) ? messageBoxEscape(r.style) : messageBoxDefault(r.style);
    if (!a || a->cancelled)
        return closed;
    std::vector<int> buttons = messageBoxButtons(r.style);
    // A scripted button must belong to the style. For example, vbCancel scripted for a vbYesNo box
    // fails with "Cancel is not a button of this box".
    if (std::find(buttons.begin(), buttons.end(), a->button) == buttons.end()) {
        fail("Unexpected " + describeDialog(DialogKind::MessageBox, r.title, r.text) + " (the scripted answer "
             + buttonName(a->button) + " is not a button of this box)");
        return closed;
    }
    return a->button;
}

InputBoxResult ScriptedModal::inputBox(const InputBoxRequest& r)
{
    auto a = take(DialogKind::InputBox, r.title, r.prompt, r);
    if (!a || a->cancelled)
        return {};
    return {false, a->text};
}

FileDialogResult ScriptedModal::openFile(const FileDialogRequest& r)
{
    auto a = take(DialogKind::OpenFile, r.title, r.fileName, r);
    // The request's filter index is passed back unchanged on both paths.
    if (!a || a->cancelled)
        return {true, {}, r.filterIndex};
    return {false, a->text, r.filterIndex};
}

FileDialogResult ScriptedModal::saveFile(const FileDialogRequest& r)
{
    auto a = take(DialogKind::SaveFile, r.title, r.fileName, r);
    if (!a || a->cancelled)
        return {true, {}, r.filterIndex};
    return {false, a->text, r.filterIndex};
}

ColorResult ScriptedModal::chooseColor(const ColorRequest& r)
{
    auto a = take(DialogKind::Color, {}, {}, r);
    // Cancelling keeps the request's colour; chooseFont and choosePrinter likewise return the
    // request's font or settings.
    if (!a || a->cancelled)
        return {true, r.color};
    return {false, a->color};
}

FontResult ScriptedModal::chooseFont(const FontRequest& r)
{
    auto a = take(DialogKind::Font, {}, r.font.faceName, r);
    if (!a || a->cancelled)
        return {true, r.font};
    return {false, a->font};
}

PrinterResult ScriptedModal::choosePrinter(const PrinterRequest& r)
{
    auto a = take(DialogKind::Printer, {}, r.settings.printerName, r);
    if (!a || a->cancelled)
        return {true, r.settings};
    return {false, a->printer};
}

FolderResult ScriptedModal::chooseFolder(const FolderRequest& r)
{
    auto a = take(DialogKind::Folder, r.title, r.initialFolder, r);
    if (!a || a->cancelled)
        return {};
    return {false, a->text};
}

CustomBoxResult ScriptedModal::customBox(const CustomBoxRequest& r)
{
    auto a = take(DialogKind::CustomBox, r.title, r.text, r);
    // The closing answer, with the entry's first text: the cancel button, else the default button,
    // else the first shown one.
    CustomBoxResult closed{customBoxClosing(r), r.defaultText};
    if (!a || a->cancelled)
        return closed;
    // A hidden button still counts when the message box would press it itself by auto-closing. For
    // example, captions {"OK", "", "", ""} with autoCloseInterval 5000 and autoCloseButton 3
    // accept a scripted 3.
    const bool automatic = r.kind == CustomBoxKind::Message && r.autoCloseInterval > 0
                           && a->button == r.autoCloseButton && a->button >= 1 && a->button <= 4;
    if (!customBoxShows(r, a->button) && !automatic) {
        fail("Unexpected " + describeDialog(DialogKind::CustomBox, r.title, r.text) + " (the scripted button "
             + std::to_string(a->button) + " is not shown in this box)");
        return closed;
    }
    // Without a scripted entry, the input box keeps its first text.
    return {a->button, a->entry.value_or(r.defaultText)};
}

} // namespace platform
