// Sheetsmith ended as a user ends it, under the sanitizer build: the real
// program is started, its main window shown and then closed through the
// File menu or the window's close button. It must end with status 0 and
// without any report of undefined behaviour on the way out.
#include "common/tests/temp_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Ending {
    const char* how; // what the window closer does (window_closer.cpp)
    const char* what;
    const char* name; // the test's
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.what; }

class SheetsmithExit : public ::testing::TestWithParam<Ending> {};

TEST_P(SheetsmithExit, EndsWithStatusZeroAndNoRuntimeError)
{
    const QString program = QCoreApplication::applicationDirPath() + "/sheetsmith";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    ASSERT_TRUE(QFileInfo(KELVA_TEST_PLUGINS "/generic").isDir()) << KELVA_TEST_PLUGINS;

    TempFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_PLUGIN_PATH", KELVA_TEST_PLUGINS);
    env.insert("QT_QPA_GENERIC_PLUGINS", QString("kelvawindowcloser:") + GetParam().how);
    // The first runtime error ends the program with its report.
    env.insert("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.insert("KELVA_DATA_DIR", QString::fromStdString(folder.path()));
    env.insert("KELVA_REGISTRY_DIR", QString::fromStdString(folder.path()));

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
}

INSTANTIATE_TEST_SUITE_P(Endings, SheetsmithExit,
                         ::testing::Values(Ending{"menu", "Datei > Beenden", "FileExit"},
                                           Ending{"close", "the window's close button", "CloseButton"},
                                           Ending{"destroy", "its native window destroyed by another program",
                                                  "NativeWindowDestroyed"},
                                           Ending{"destroy-in-print",
                                                  "its native window destroyed while the preview's print dialog shows",
                                                  "NativeWindowDestroyedInPrintDialog"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

} // namespace
