/*
 * Covers the modal layer in three parts: the style-bit helpers, requests sent with no handler
 * installed, and ScriptedModal. ScriptedModal makes itself the current handler when built and puts
 * the previous one back when it ends, so instances nest. Its answer and cancel calls queue replies
 * that are used in request order, and it records each request it receives. A request that does not
 * fit the queue throws UnansweredDialog, naming the dialog's kind, title and text. If a reporter
 * was given, the request is reported to it and the dialog is cancelled instead. customBoxClosing
 * and customBoxShows are checked for which button a closed engine box answers with.
 */
#include "platform/modal/modal.h"
#include "platform/modal/modal_script.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBoxStyle, ButtonsIconAndDefaultFollowTheStyleBits)
{
    // escape is what closing the box answers: vbOK for OK alone, vbCancel when a Cancel button is
    // shown, and 0 when there is no such button (Abort/Retry/Ignore, Yes/No).
    struct Case {
        int style;
        std::vector<int> buttons;
        int defaultAnswer;
        MsgBoxIcon icon;
        int escape;
    } cases[] = {
        {vbOKOnly, {vbOK}, vbOK, MsgBoxIcon::None, vbOK},
        {vbOKCancel | vbQuestion, {vbOK, vbCancel}, vbOK, MsgBoxIcon::Question, vbCancel},
        {vbAbortRetryIgnore | vbCritical | vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore,
         MsgBoxIcon::Critical, 0},
        {vbYesNoCancel | vbExclamation | vbDefaultButton2, {vbYes, vbNo, vbCancel}, vbNo,
         MsgBoxIcon::Exclamation, vbCancel},
        {vbYesNo | vbInformation | vbDefaultButton2, {vbYes, vbNo}, vbNo, MsgBoxIcon::Information, 0},
        {vbRetryCancel, {vbRetry, vbCancel}, vbRetry, MsgBoxIcon::None, vbCancel},
        // A default button beyond the last falls back to the first.
        {vbYesNo | vbDefaultButton3, {vbYes, vbNo}, vbYes, MsgBoxIcon::None, 0},
        // Unknown button codes show OK alone.
        {9, {vbOK}, vbOK, MsgBoxIcon::None, vbOK},
    };
    for (const Case& c : cases) {
        // Tags any failure with the style number, so a failing row can be found.
        SCOPED_TRACE(c.style);
        EXPECT_EQ(messageBoxButtons(c.style), c.buttons);
        EXPECT_EQ(messageBoxDefault(c.style), c.defaultAnswer);
        EXPECT_EQ(messageBoxIcon(c.style), c.icon);
        EXPECT_EQ(messageBoxEscape(c.style), c.escape);
    }
}

TEST(ModalSeam, WithoutHandlerARequestThrowsWithTheDialogText)
{
    // Relies on earlier tests leaving no handler behind; each ScriptedModal restores null when it
    // ends.
    ASSERT_EQ(modalHandler(), nullptr);
    try {
        messageBox("Datei nicht gefunden", vbOKOnly, "Ovalix");
        FAIL() << "no exception";
    } catch (const UnansweredDialog& e) {
        // The message carries the dialog's kind, its title in brackets and its text in quotes.
        EXPECT_NE(std::string(e.what()).find("message box [Ovalix]: \"Datei nicht gefunden\""), std::string::npos)
            << e.what();
    }
    FileDialogRequest importDialog;
    importDialog.title = "Import";
    // File and printer dialogs throw without a handler too, not only message boxes.
    EXPECT_THROW(openFileDialog(importDialog), UnansweredDialog);
    EXPECT_THROW(printerDialog({}), UnansweredDialog);
}

TEST(ScriptedModal, PrinterAnswerCarriesPaperAndDuplex)
{
    ScriptedModal script;
    PrinterSettings chosen;
    chosen.printerName = "Laser";
    chosen.paperSize = 8;
    chosen.duplex = 2;
    // The chained calls queue two replies: the first printer request gets the chosen settings, the
    // second is cancelled.
    script.answerPrinter(chosen).cancel(DialogKind::Printer);
    EXPECT_EQ(printerDialog({}).settings, chosen);

    PrinterRequest request;
    request.settings.paperSize = 11;
    request.settings.duplex = 3;
    const PrinterResult cancelled = printerDialog(request);
    EXPECT_TRUE(cancelled.cancelled);
    // A cancelled printer dialog still returns settings: the ones the request carried, unchanged.
    EXPECT_EQ(cancelled.settings, request.settings) << "a cancel gives back what was asked";
}

TEST(ScriptedModal, ReturnsScriptedAnswersInOrderAndRecordsTheRequests)
{
    ScriptedModal script;
    FontSpec font{"Arial", 12.5, true, false, true, false, 0x0000FF};
    PrinterSettings printer{"PDF", 2, 1, 3, PageOrientation::Landscape, ""};
    // The queue order must match the order of requests below. The second argument of
    // answerMessageBox is text the box's own text must contain (see the "text missing" case
    // further down).
    script.answerMessageBox(vbNo, "speichern")
        .answerInput("42")
        .answerOpenFile("/tmp/a.ovx")
        .cancel(DialogKind::SaveFile)
        .answerColor(0x123456)
        .answerFont(font)
        .answerPrinter(printer)
        .answerFolder("/home/u");

    EXPECT_EQ(messageBox("Änderungen speichern?", vbYesNoCancel | vbQuestion, "Ovalix"), vbNo);
    InputBoxResult in = inputBox({"Anzahl", "T", "1"});
    EXPECT_FALSE(in.cancelled);
    EXPECT_EQ(in.text, "42");
    FileDialogRequest openRequest;
    openRequest.filter = "Ovalix|*.ovx";
    FileDialogResult open = openFileDialog(openRequest);
    EXPECT_FALSE(open.cancelled);
    EXPECT_EQ(open.fileName, "/tmp/a.ovx");
    FileDialogRequest saveRequest;
    saveRequest.fileName = "x.slz";
    EXPECT_TRUE(saveFileDialog(saveRequest).cancelled);
    // A scripted color is returned whatever color the request started from.
    EXPECT_EQ(colorDialog({0xFF, 0}).color, 0x123456u);
    FontRequest fontRequest;
    fontRequest.font.faceName = "Courier New";
    FontResult f = fontDialog(fontRequest);
    EXPECT_FALSE(f.cancelled);
    EXPECT_EQ(f.font, font);
    EXPECT_EQ(printerDialog({}).settings, printer);
    EXPECT_EQ(folderDialog({"Pfad", ""}).folder, "/home/u");
    // pending() is 0 here because every queued reply was used.
    EXPECT_EQ(script.pending(), 0u);

    // All eight requests are recorded, including the cancelled save. For a file dialog, the
    // recorded text is the request's fileName.
    ASSERT_EQ(script.asked().size(), 8u);
    EXPECT_EQ(script.asked()[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(script.asked()[0].text, "Änderungen speichern?");
    EXPECT_EQ(script.asked()[0].title, "Ovalix");
    // The full request is kept as a variant, so std::get with the matching request type reads its
    // fields.
    EXPECT_EQ(std::get<MessageBoxRequest>(script.asked()[0].request).style, vbYesNoCancel | vbQuestion);
    EXPECT_EQ(std::get<FileDialogRequest>(script.asked()[2].request).filter, "Ovalix|*.ovx");
    EXPECT_EQ(script.asked()[3].kind, DialogKind::SaveFile);
    EXPECT_EQ(script.asked()[3].text, "x.slz");
}

TEST(ScriptedModal, CancelledMessageBoxPressesCancelOrClosesOkOnlyBox)
{
    ScriptedModal script;
    // A cancelled message box answers vbCancel when it has that button; an OK-only box answers
    // vbOK.
    script.cancel(DialogKind::MessageBox).cancel(DialogKind::MessageBox);
    EXPECT_EQ(messageBox("a", vbYesNoCancel), vbCancel);
    EXPECT_EQ(messageBox("b", vbOKOnly), vbOK);
}

TEST(ScriptedModal, RestoresThePreviousHandlerWhenItEnds)
{
    {
        ScriptedModal outer;
        {
            ScriptedModal inner;
            // The innermost instance is the current handler while it lives.
            EXPECT_EQ(modalHandler(), &inner);
        }
        EXPECT_EQ(modalHandler(), &outer);
    }
    EXPECT_EQ(modalHandler(), nullptr);
}

// The failure paths: each unexpected request throws with the dialog's text.
TEST(ScriptedModal, UnexpectedRequestsThrowWithTheDialogText)
{
    // Each case fails in a different way: no reply queued, a reply for another dialog kind, a
    // required text ("Fehler 12") that the box's text lacks, and an answer (vbYes) that is not
    // among OK/Cancel.
    struct Case {
        const char* name;
        std::function<void(ScriptedModal&)> script;
        std::string expected;
    } cases[] = {
        {"empty queue", [](ScriptedModal&) {}, "no scripted answer left"},
        {"other kind", [](ScriptedModal& s) { s.answerOpenFile("/x"); }, "next scripted answer is for the open dialog"},
        {"text missing", [](ScriptedModal& s) { s.answerMessageBox(vbOK, "Fehler 12"); },
         "expected a text containing \"Fehler 12\""},
        {"not a button", [](ScriptedModal& s) { s.answerMessageBox(vbYes); },
         "answer Yes is not a button of this box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script for each case, so no leftover reply carries into the next case.
        ScriptedModal script;
        c.script(script);
        try {
            messageBox("Messung löschen?", vbOKCancel, "Ovalix");
            ADD_FAILURE() << "no exception";
        } catch (const UnansweredDialog& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("message box [Ovalix]: \"Messung löschen?\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

TEST(ScriptedModal, ReporterTurnsAnUnexpectedDialogIntoATestFailureAndCancels)
{
    // With a reporter, the unexpected box does not throw. The reporter gets the message and the
    // box answers vbCancel, and EXPECT_NONFATAL_FAILURE checks that the reported text appeared.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
            EXPECT_EQ(messageBox("Wirklich beenden?", vbYesNoCancel), vbCancel);
        },
        "Unexpected message box: \"Wirklich beenden?\"");
}

TEST(CustomBox, ABoxNobodyPressesAnswersWithItsCancelElseDefaultElseFirstShownButton)
{
    // Traced: with captions Yes/No, default 1 and cancel 2 give 2, because cancel wins. Default 2
    // with cancel 0 gives 2, the default. With only "Go" shown and both indices naming hidden
    // buttons, the answer is 3, the first shown button.
    struct {
        std::array<std::string, 4> captions;
        int defaultIndex, cancelIndex, closing;
    } const cases[] = {
        {{"OK", "", "", ""}, 1, 1, 1},
        {{"Yes", "No", "", ""}, 1, 2, 2},
        {{"Yes", "No", "", ""}, 2, 0, 2},
        {{"", "", "Go", ""}, 0, 0, 3},
        {{"", "", "Go", ""}, 1, 4, 3}, // both name hidden buttons
    };
    for (const auto& c : cases) {
        CustomBoxRequest r;
        r.captions = c.captions;
        r.defaultIndex = c.defaultIndex;
        r.cancelIndex = c.cancelIndex;
        EXPECT_EQ(customBoxClosing(r), c.closing) << c.defaultIndex << " " << c.cancelIndex;
    }
    // An input box shows button 2 even when every caption is blank, but not button 3.
    CustomBoxRequest input;
    input.kind = CustomBoxKind::Input;
    input.captions = {"", "", "", ""};
    EXPECT_TRUE(customBoxShows(input, 2));
    EXPECT_FALSE(customBoxShows(input, 3));
}

TEST(ScriptedModal, CancellingTheEnginesBoxPressesItsCancelButtonAndKeepsTheEntry)
{
    ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    // The second argument is text the request must contain; "Name:" contains "Name".
    script.cancel(DialogKind::CustomBox, "Name");
    CustomBoxRequest input;
    input.kind = CustomBoxKind::Input;
    input.text = "Name:";
    input.defaultText = "first";
    input.cancelIndex = 2;
    const CustomBoxResult answer = customBox(input);
    EXPECT_EQ(answer.button, 2);
    EXPECT_EQ(answer.entry, "first");
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].kind, DialogKind::CustomBox);
    EXPECT_EQ(script.asked()[0].text, "Name:");
}
