#pragma once
// How the engine's own windows differ from standard ones: the print dialog
// and the preview have no close button and ignore Alt+F4 and the window
// manager's close (only their own commands close them), and their picture
// lists open on a press anywhere on the control.
#include <QComboBox>

class QCloseEvent;
class QWidget;

namespace print_engine {

// disable true: the window's title bar offers no close button; false gives
// it back.
void DisableXButton(QWidget* window, bool disable);

// Lets a window close only from its own commands: its closeEvent passes the
// event to accept(), which ignores it unless allow() was called first.
class OwnCloseOnly {
public:
    void allow() { m_allowed = true; }
    // True when the event may close the window; otherwise it is ignored.
    bool accept(QCloseEvent* event) const;

private:
    bool m_allowed = false;
};

// A list that also opens its drop-down after a left press has been handled.
class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace print_engine
