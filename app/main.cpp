#include <QApplication>
#include <QMainWindow>

#include "ovalix_version.h"
#include "platform/version_info.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_ovalix::info);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(version_ovalix::info.name));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ovalix"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
