/*
 * Saves test pictures into the folder named by KELVA_SCREENSHOTS and does nothing when it is
 * unset; each function reads the variable afresh. keepScreen waits until the window is exposed and
 * a grab of the whole screen shows at least four colours inside the window's frame, then saves
 * that grab.
 */
#include "platform/testing/screenshots.h"

#include "platform/testing/image_checks.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelva_test {
namespace {

QString folder() { return qEnvironmentVariable("KELVA_SCREENSHOTS"); }

} // namespace

std::string screenshotPath(const QString& name)
{
    return folder().isEmpty() ? std::string() : (folder() + "/" + name).toStdString();
}

void keepScreenshot(const QImage& image, const QString& name)
{
    if (!folder().isEmpty())
        image.save(folder() + "/" + name);
}

QImage grabAndKeep(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    keepScreenshot(image, name);
    return image;
}

void keepScreen(QWidget& window, const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (folder().isEmpty() || !screen)
        return;
    QImage shot;
    // The window manager maps and the window paints in their own time.
    const bool shown = QTest::qWaitForWindowExposed(&window) && QTest::qWaitFor([&] {
        shot = screen->grabWindow(0).toImage();
        // A few colours: the window, not the bare screen.
        return distinctColours(shot.copy(window.frameGeometry()), 4) >= 4;
    });
    EXPECT_TRUE(shown) << name.toStdString() << ": the window did not show painted on the screen";
    // The last grab is saved even when the wait timed out, so the failure can be seen in the
    // picture.
    shot.save(folder() + "/" + name);
}

} // namespace kelva_test
