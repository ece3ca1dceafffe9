// preview-demo [--grab PREFIX] FILE.emf…: opens the preview control on the
// given pages. With --grab it shows nothing: it writes PREFIX-100.png (zoom
// 100 %) and PREFIX-whole.png (whole page) of a 1280 x 900 window and ends.
#include "platform/modal/console_modal.h"
#include "platform/qt/modal_qt.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/preview_rules.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool grab(lumo::frmPreview& window, const QString& file)
{
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "preview-demo: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string prefix;
    std::vector<std::string> files{""}; // element 0 is not a page
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--grab" && i + 1 < argc)
            prefix = argv[++i];
        else
            files.push_back(arg);
    }
    if (files.size() < 2 || files.size() > 32767) {
        std::fprintf(stderr, "usage: preview-demo [--grab PREFIX] FILE.emf...\n");
        return 2;
    }
    if (!prefix.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const short pages = static_cast<short>(files.size() - 1);

    if (prefix.empty()) {
        platform::installQtModalHandler();
        lumo::PrintPreviewEmf control;
        const lumo::LumoResult result = control.Preview(pages, files);
        if (!result.ok()) {
            std::fprintf(stderr, "preview-demo: %s\n", result.message.c_str());
            return 1;
        }
        return 0;
    }

    // Grabbing shows nothing: a message box is printed and answered, never left open.
    return platform::RunConsoleTool("preview-demo", [&] {
        const lumo::LumoResult result = lumo::PreparePreview(pages, files);
        if (!result.ok()) {
            std::fprintf(stderr, "preview-demo: %s\n", result.message.c_str());
            return 1;
        }
        lumo::frmPreview& window = lumo::frmPreview::instance();
        window.resize(1280, 900);
        window.Form_Resize();
        const QString base = QString::fromStdString(prefix);
        if (!grab(window, base + QStringLiteral("-100.png")))
            return 1;
        window.tbrPreview_ButtonClick(lumo::btnWholePage);
        if (!grab(window, base + QStringLiteral("-whole.png")))
            return 1;
        lumo::frmPreview::unload();
        return 0;
    });
}
