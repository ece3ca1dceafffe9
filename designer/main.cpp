#include <QApplication>
#include <QMainWindow>

#include "sheetsmith_version.h"
#include "platform/version_info.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_sheetsmith::info);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(version_sheetsmith::info.name));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Sheetsmith"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
