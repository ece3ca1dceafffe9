/*
 * Checks that a live ConsoleModal answers every dialog request at once, without waiting for input.
 * Message boxes and the engine's custom boxes are written to the given stream one per line and
 * counted. Each is answered as closing it would answer, or else with its default button. Input and
 * file dialogs come back cancelled. RunConsoleTool is checked to turn a tool's return value, a
 * thrown exception or a shown message box into an exit code, and to leave no handler behind.
 * Contents and Ask are small helpers for reading the stream back and sending a box.
 */
#include "platform/modal/console_modal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

using namespace platform;

namespace {

// Rewinds first because writing left the position at the end, then reads byte by byte until EOF.
std::string Contents(std::FILE* f)
{
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;)
        out += static_cast<char>(c);
    return out;
}

// Fills only text and style, and goes through the free messageBox function, so whichever handler
// is current answers.
int Ask(const std::string& text, int style)
{
    MessageBoxRequest request;
    request.text = text;
    request.style = style;
    return messageBox(request);
}

} // namespace

// Each box is printed on one line and answered as closing it answers, else
// with its default button; other dialogs are cancelled.
TEST(ConsoleModal, AnswersEveryBoxWithoutBlocking)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The console lives only in this block, so it has ended before Contents reads the stream
        // below.
        ConsoleModal console(out);
        // The style has a Cancel button, so closing gives vbCancel; the vbQuestion icon bits do
        // not change the answer.
        EXPECT_EQ(Ask("Save?", vbYesNoCancel | vbQuestion), vbCancel);
        EXPECT_EQ(Ask("Type mismatch", vbExclamation), vbOK);
        EXPECT_EQ(Ask("Go on?", vbYesNo), vbYes);
        // vbDefaultButton2 moves the default to the second button, No; the line above gets Yes,
        // the first button.
        EXPECT_EQ(Ask("Go on?", vbYesNo | vbDefaultButton2), vbNo);
        EXPECT_EQ(Ask("two\nlines", vbOKOnly), vbOK);
        EXPECT_TRUE(inputBox({}).cancelled);
        EXPECT_TRUE(saveFileDialog({}).cancelled);
        // Only the five message boxes count; the cancelled input and save dialogs are neither
        // counted nor printed.
        EXPECT_EQ(console.MessagesShown(), 5);
        EXPECT_EQ(console.FirstMessage(), "Save?");
    }
    EXPECT_EQ(Contents(out), "Save?\nType mismatch\nGo on?\nGo on?\ntwo lines\n");
    std::fclose(out);
}

TEST(ConsoleModal, ToolsEndWithAReasonInsteadOfAnAbort)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    struct Case {
        const char* name;
        std::function<int()> work;
        bool messagesFail;
        int expected;
    };
    // With messagesFail true, any shown box ends the run with 1 even when the work returns 0. With
    // false, the box counts as plain output and the work's 0 stands. Both kinds of exception give
    // 1 instead of escaping the call.
    const Case cases[] = {
        {"clean run", [] { return 0; }, true, 0},
        {"own failure code", [] { return 3; }, true, 3},
        {"message box", [] { Ask("Typen unverträglich", vbExclamation); return 0; }, true, 1},
        {"message box as output", [] { Ask("1 page written", vbOKOnly); return 0; }, false, 0},
        {"exception", []() -> int { throw std::runtime_error("Input/output error"); }, true, 1},
        {"unanswered dialog", []() -> int { throw UnansweredDialog("Unanswered message box"); }, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunConsoleTool("tool", c.work, c.messagesFail, out), c.expected) << c.name;
    std::fclose(out);
    // The handler is taken back afterwards: without one, a request throws.
    EXPECT_THROW(Ask("after", vbOKOnly), UnansweredDialog);
}

// The engine's own box: printed like a message box and answered as closing it
// answers; its input box keeps the entry it opened with.
TEST(ConsoleModal, AnswersTheEnginesBoxWithItsCancelOrDefaultButton)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        ConsoleModal console(out);
        CustomBoxRequest r;
        r.text = "Printer error.";
        r.captions = {"OK", "", "", ""};
        r.cancelIndex = 1;
        // Indices count from 1. cancelIndex 1 names the only shown caption, "OK", so closing
        // presses button 1.
        EXPECT_EQ(customBox(r).button, 1);
        r.captions = {"", "Retry", "Skip", ""};
        r.cancelIndex = 0;
        r.defaultIndex = 3;
        r.text = "two\nlines";
        // cancelIndex 0 names no button, so closing falls to the default: index 3, whose caption
        // is "Skip".
        EXPECT_EQ(customBox(r).button, 3);
        CustomBoxRequest input;
        input.kind = CustomBoxKind::Input;
        input.text = "Name:";
        input.defaultText = "first";
        input.cancelIndex = 2;
        // An input box answers with its cancel button, 2 here, and keeps the text it was opened
        // with as the entry.
        const CustomBoxResult answer = customBox(input);
        EXPECT_EQ(answer.button, 2);
        EXPECT_EQ(answer.entry, "first");
        // The input box is not printed or counted; only the two message-style boxes are, as the
        // stream check below confirms.
        EXPECT_EQ(console.MessagesShown(), 2);
    }
    EXPECT_EQ(Contents(out), "Printer error.\ntwo lines\n");
    std::fclose(out);
}
