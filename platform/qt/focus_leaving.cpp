#include "platform/qt/focus_leaving.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace platform {

bool LeavesControl(const QFocusEvent& event)
{
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

MenuBarFocusWatch::MenuBarFocusWatch(QWidget* control, std::function<void()> left, QObject* owner)
    : QObject(owner ? owner : control), m_control(control), m_left(std::move(left))
{
    connect(qApp, &QApplication::focusChanged, this, &MenuBarFocusWatch::FocusChanged);
}

void MenuBarFocusWatch::FocusChanged(QWidget* old, QWidget* now)
{
    if (!m_control)
        return;
    if (old == m_control && qobject_cast<QMenuBar*>(now)) {
        m_away = true;
        return;
    }
    // Another program or no widget holding the focus, and the menus, are no new place.
    if (!m_away || !now || qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))
        return;
    m_away = false;
    // A dialog that a command opened is no control of this window.
    if (now != m_control && now->window() == m_control->window() && m_left)
        m_left();
}

} // namespace platform
