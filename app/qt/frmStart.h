#pragma once
// The splash window: the program's identity from its version record, shown
// while the main window loads. Not translated.
#include <QWidget>

class QLabel;

namespace app {

class frmStart : public QWidget {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent = nullptr);

    QLabel* Anzeige1 = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblTitle2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblCopyright = nullptr;
};

// The version line both windows show: "Version: major.minor.revision".
QString VersionComments();

// A label of the identity windows, named and in a font of that pixel size.
QLabel* IdentityLabel(QWidget* parent, const char* name, int pixels, bool bold);

} // namespace app
