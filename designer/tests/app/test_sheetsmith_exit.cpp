// Sheetsmith ended as a user ends it, under the sanitizer build: the real
// program is started, its main window shown and then closed through the
// File menu or the window's close button. It must end with status 0 and
// without any report of undefined behaviour on the way out. Where a changed
// template is closed, the save question's answer decides what the file holds.
#include "common/tests/temp_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

struct Ending {
    const char* how; // what the window closer does (window_closer.cpp)
    const char* what;
    const char* name; // the test's
    // The template the window closer opens, if it does, has its change
    // saved; else the file stays as it was.
    bool saved = false;
    const char* report = ""; // the window closer's lines on stdout
};

// A shipped template; the window closer deletes its head label 1, "{COMPANY}".
constexpr const char* kTemplate = "Ovalix-Value-Template.slz";
constexpr const char* kDeleted = "\"{COMPANY}\"";
constexpr const char* kKept = "\"{STREET}\"";

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.what; }

class SheetsmithExit : public ::testing::TestWithParam<Ending> {};

TEST_P(SheetsmithExit, EndsWithStatusZeroAndNoRuntimeError)
{
    const QString program = QCoreApplication::applicationDirPath() + "/sheetsmith";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    ASSERT_TRUE(QFileInfo(KELVA_TEST_PLUGINS "/generic").isDir()) << KELVA_TEST_PLUGINS;

    TempFolder folder;
    const std::filesystem::path shipped = (QCoreApplication::applicationDirPath() + "/" + kTemplate).toStdString();
    std::filesystem::copy_file(shipped, folder.file(kTemplate));
    const std::string original = folder.read(kTemplate);
    ASSERT_NE(original.find(kDeleted), std::string::npos) << shipped;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_PLUGIN_PATH", KELVA_TEST_PLUGINS);
    env.insert("QT_QPA_GENERIC_PLUGINS", QString("kelvawindowcloser:") + GetParam().how);
    // The first runtime error ends the program with its report.
    env.insert("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert("KELVA_DATA_DIR", QString::fromStdString(folder.path()));
    env.insert("KELVA_REGISTRY_DIR", QString::fromStdString(folder.path()));
    env.insert("KELVA_WINDOW_CLOSER_TEMPLATE", QString::fromStdString(folder.file(kTemplate)));

    QProcess sheetsmith;
    sheetsmith.setProcessEnvironment(env);
    sheetsmith.start(program, {});
    ASSERT_TRUE(sheetsmith.waitForStarted(30000)) << sheetsmith.errorString().toStdString();
    const bool ended = sheetsmith.waitForFinished(120000);
    if (!ended) {
        sheetsmith.kill();
        sheetsmith.waitForFinished(10000);
    }
    const std::string errors = sheetsmith.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "still running two minutes after start\n" << errors;
    EXPECT_EQ(sheetsmith.exitStatus(), QProcess::NormalExit) << errors;
    EXPECT_EQ(sheetsmith.exitCode(), 0) << GetParam().what << "\n" << errors;
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("ERROR: AddressSanitizer"), std::string::npos) << errors;
    EXPECT_EQ(sheetsmith.readAllStandardOutput().toStdString(), GetParam().report) << errors;
    const std::string after = folder.read(kTemplate);
    if (GetParam().saved) {
        EXPECT_EQ(after.find(kDeleted), std::string::npos) << "the deleted label is saved as gone";
        EXPECT_NE(after.find(kKept), std::string::npos) << after;
    } else {
        EXPECT_EQ(after, original);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, SheetsmithExit,
                         ::testing::Values(Ending{"menu", "Datei > Beenden", "FileExit"},
                                           Ending{"close", "the window's close button", "CloseButton"},
                                           Ending{"destroy", "its native window destroyed by another program",
                                                  "NativeWindowDestroyed"},
                                           Ending{"destroy-in-print",
                                                  "its native window destroyed while the preview's print dialog shows",
                                                  "NativeWindowDestroyedInPrintDialog"},
                                           Ending{"destroy-asked-yes",
                                                  "a changed template, its save question open when its native window "
                                                  "is destroyed, answered Ja",
                                                  "NativeWindowDestroyedInSaveQuestionYes", true,
                                                  "question\nanswered Ja\n"},
                                           Ending{"destroy-asked-no",
                                                  "a changed template, its save question open when its native window "
                                                  "is destroyed, answered Nein",
                                                  "NativeWindowDestroyedInSaveQuestionNo", false,
                                                  "question\nanswered Nein\n"},
                                           Ending{"destroy-asked-cancel",
                                                  "a changed template, its save question open when its native window "
                                                  "is destroyed, answered Abbrechen; later Datei > Beenden, Nein",
                                                  "NativeWindowDestroyedInSaveQuestionCancel", false,
                                                  "question\nanswered Abbrechen\nshown again\nanswered Nein\n"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
