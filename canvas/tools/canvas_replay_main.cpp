// canvas-replay LOG OUTDIR: replays a drawing report with FromReport, writing
// its pages into OUTDIR, and prints the outcome line. Exit 1 when no page was
// written, 2 on wrong use.
#include "canvas/clsEnhMetaFile.h"
#include "platform/modal/console_modal.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: canvas-replay LOG OUTDIR\n");
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[2], ec)) {
        std::fprintf(stderr, "canvas-replay: %s is not a folder\n", argv[2]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The replay's outcome line is one of its message boxes: it stays on standard output.
    return platform::RunConsoleTool("canvas-replay", [&] {
        clsEnhMetaFile canvas;
        const canvas::ReplayOutcome outcome = canvas.FromReport(argv[1], argv[2]);
        if (!outcome.readable) {
            std::fprintf(stderr, "canvas-replay: cannot read %s\n", argv[1]);
            return 1;
        }
        return outcome.pagesWritten > 0 ? 0 : 1;
    }, false, stdout);
}
