/*
 * Records the program version, creates the Qt application and installs the modal handler, names
 * the application, and shows an empty 1024×768 main window until the event loop ends.
 */
#include <QApplication>
#include <QMainWindow>

#include "ovalix_version.h"
#include "platform/qt/modal_qt.h"
#include "platform/version_info.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_ovalix::info);
    QApplication app(argc, argv);
    platform::installQtModalHandler();
    QApplication::setApplicationName(QString::fromStdString(version_ovalix::info.name));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ovalix"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
