/*
 * Starts the program: sets the version record, creates the Qt application, installs the modal and
 * desktop-open handlers, and runs app::Main with the arguments after the program name.
 */
#include "app/qt/Main.h"
#include "common/qt/desktop_execute.h"
#include "ovalix_version.h"
#include "platform/qt/modal_qt.h"
#include "platform/os/version_info.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_ovalix::info);
    QApplication app(argc, argv);
    platform::installQtModalHandler();
    QApplication::setApplicationName(QString::fromStdString(version_ovalix::info.name));
    InstallDesktopExecute();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return app::Main(app, std::move(arguments));
}
