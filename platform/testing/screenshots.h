#pragma once
// KELVA_SCREENSHOTS=<folder> keeps the pictures the window tests draw, for a
// person to look at; without it nothing is written. A test that keeps a
// picture also asserts what it shows.
#include <QImage>
#include <QString>

#include <string>

class QWidget;

namespace kelva_test {

// Where `name` is kept: empty when KELVA_SCREENSHOTS is not set.
std::string screenshotPath(const QString& name);

// Keeps image as `name`.
void keepScreenshot(const QImage& image, const QString& name);

// The widget as drawn (QWidget::grab), kept as `name`.
QImage grabAndKeep(QWidget& widget, const QString& name);

// Under a display server (Xvfb with a window manager): the whole screen once
// `window` shows on it painted, kept as `name`.
void keepScreen(QWidget& window, const QString& name);

} // namespace kelva_test
