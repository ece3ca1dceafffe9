/*
 * Drives the file dialogs around opening and Save as through a scripted modal layer that answers
 * each dialog in turn: the first answer cancels, the second names a file. A cancel leaves the
 * document, including its CurrentFileName, untouched; an answered dialog opens or saves and sets
 * CurrentFileName to the chosen path. The recorded requests show what each dialog was asked with:
 * title, filter, default extension, starting folder and the overwrite prompt.
 */
#include "templates/slz_dialogs.h"
#include "templates/slz_reader.h"

#include "slz_test_support.h"
#include "platform/modal/modal_script.h"
#include "platform/os/program_folder.h"

#include <gtest/gtest.h>

using namespace templates;
using namespace templates::testing;

namespace {

// In order: default extension, open title, filter, Save as title, as the request checks below
// confirm.
const SlzDialogTexts kTexts{"slz", "Sheetsmith Datei öffnen...", "Sheetsmith Dateien    *.slz|*.slz",
                            "Formular speichern unter..."};

} // namespace

TEST(SlzDialogs, OpenAsksInTheProgramFolderAndACancelChangesNothing)
{
    // Any message the script reports, such as an unexpected dialog, fails the test.
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    script.cancel(platform::DialogKind::OpenFile);
    script.answerOpenFile(std::string(KELVA_TEST_DATA) + "/every_kind.slz");

    TemplateDocument doc = EveryKindDocument();
    doc.CurrentFileName = "kept.slz";
    const TemplateDocument before = doc;
    // File > Open as the designer's frame runs it.
    auto open = [&] {
        if (auto path = GetOpenFileName(kTexts))
            return OpenSLZ(doc, *path, DesignerReadHooks());
        return SlzResult::Cancelled();
    };
    EXPECT_TRUE(open().cancelled());
    EXPECT_EQ(doc, before);
    ASSERT_TRUE(open().ok());
    EXPECT_EQ(doc.CurrentFileName, std::string(KELVA_TEST_DATA) + "/every_kind.slz");

    // Request 0 is the cancelled first dialog; both dialogs were asked the same way.
    const auto& request = std::get<platform::FileDialogRequest>(script.asked().at(0).request);
    EXPECT_EQ(request.title, "Sheetsmith Datei öffnen...");
    EXPECT_EQ(request.filter, "Sheetsmith Dateien    *.slz|*.slz");
    EXPECT_EQ(request.defaultExt, "slz");
    EXPECT_EQ(request.initialFolder, platform::programFolder());
}

TEST(SlzDialogs, SaveAsAsksBeforeOverwritingAndACancelKeepsTheName)
{
    ScratchFolder folder;
    platform::ScriptedModal script([](const std::string& m) { ADD_FAILURE() << m; });
    script.cancel(platform::DialogKind::SaveFile);
    script.answerSaveFile(folder.file("neu.slz"));

    TemplateDocument doc;
    doc.CurrentFileName = "kept.slz";
    EXPECT_TRUE(SaveAsSLZ(doc, kTexts).cancelled());
    EXPECT_EQ(doc.CurrentFileName, "kept.slz");
    EXPECT_TRUE(SaveAsSLZ(doc, kTexts).ok());
    EXPECT_EQ(doc.CurrentFileName, folder.file("neu.slz"));
    EXPECT_TRUE(FileExists(folder.file("neu.slz")));

    // Request 1 is the answered dialog; its flags must include the overwrite prompt.
    const auto& request = std::get<platform::FileDialogRequest>(script.asked().at(1).request);
    EXPECT_EQ(request.title, "Formular speichern unter...");
    EXPECT_EQ(request.flags & platform::OFN_OVERWRITEPROMPT, platform::OFN_OVERWRITEPROMPT);
}
