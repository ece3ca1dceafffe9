#pragma once
// Labels that show their text as it stands. Text from a file, a setting or a
// language file must never be taken as markup: in Qt's automatic format
// "<b>" turns bold and "<img src=…>" opens whatever file it names (a FIFO
// hangs the program, /dev/zero takes its memory).
#include <QString>

class QLabel;
class QWidget;

namespace platform {

// A new label in plain-text format.
QLabel* plainLabel(QWidget* parent, const QString& text = {});

} // namespace platform
