#include "platform/qt/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace platform {

ScreenSize screenSize()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize s = screen->size();
    return {s.width(), s.height()};
}

bool openWithDesktop(const std::string& pathOrUrl)
{
    if (pathOrUrl.empty())
        return false;
    const QString text = QString::fromStdString(pathOrUrl);
    QUrl url(text);
    // A plain path (or a path with a drive-like colon) is a local file, not a scheme.
    if (url.scheme().isEmpty() || QFileInfo::exists(text))
        url = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

} // namespace platform
