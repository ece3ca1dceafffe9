// Writes the icons Ovalix ships in data/Graphic: the program's icon, which
// its desktop entry shows, and the icons of its registered file types.
//   make-icons OUTDIR
#include "app/modShellEx.h"
#include "app/qt/app_icons.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTDIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    auto write = [&](const char* relative, int side) {
        const QString path = out.filePath(QString::fromLatin1(relative));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImageWriter writer(path);
        if (!writer.write(app::OvalixIcon().pixmap(side, side).toImage())) {
            std::fprintf(stderr, "make-icons: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            return false;
        }
        return true;
    };
    bool ok = write(app::ProgramIconFile(), 48);
    for (const app::FileTypeRegistration& type : app::OvalixFileTypes())
        ok = write(type.icon, 32) && ok;
    return ok ? 0 : 1;
}
