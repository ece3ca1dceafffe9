// canvas-replay LOG OUTDIR: replays a drawing report with FromReport, writing
// its pages into OUTDIR, and prints the outcome line. Exit 1 when no page was
// written, 2 on wrong use.
#include "canvas/clsEnhMetaFile.h"
#include "platform/modal.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

namespace {

// Message boxes become lines on stdout; every other dialog is cancelled.
class ConsoleModal : public platform::ModalHandler {
public:
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        std::printf("%s\n", request.text.c_str());
        return platform::messageBoxDefault(request.style);
    }
    platform::InputBoxResult inputBox(const platform::InputBoxRequest&) override { return {}; }
    platform::FileDialogResult openFile(const platform::FileDialogRequest&) override { return {}; }
    platform::FileDialogResult saveFile(const platform::FileDialogRequest&) override { return {}; }
    platform::ColorResult chooseColor(const platform::ColorRequest&) override { return {}; }
    platform::FontResult chooseFont(const platform::FontRequest&) override { return {}; }
    platform::PrinterResult choosePrinter(const platform::PrinterRequest&) override { return {}; }
    platform::FolderResult chooseFolder(const platform::FolderRequest&) override { return {}; }
};

} // namespace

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
    ConsoleModal console;
    platform::installModalHandler(&console);
    clsEnhMetaFile canvas;
    const canvas::ReplayOutcome outcome = canvas.FromReport(argv[1], argv[2]);
    platform::installModalHandler(nullptr);
    if (!outcome.readable) {
        std::fprintf(stderr, "canvas-replay: cannot read %s\n", argv[1]);
        return 1;
    }
    return outcome.pagesWritten > 0 ? 0 : 1;
}
