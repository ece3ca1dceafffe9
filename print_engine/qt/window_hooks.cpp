/*
 * Implements the window hooks: a close-button switch that keeps a visible window on screen, a
 * close filter gated by one flag, and a combo box that queues its popup after a left press.
 */
#include "print_engine/qt/window_hooks.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QWidget>

namespace print_engine {

void DisableXButton(QWidget* window, bool disable)
{
    if (!window)
        return;
    // CustomizeWindowHint lets the close-button hint take effect; setWindowFlags hides a window,
    // so one that was visible is shown again.
    Qt::WindowFlags flags = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, !disable);
    const bool visible = window->isVisible();
    window->setWindowFlags(flags);
    if (visible)
        window->show();
}

bool OwnCloseOnly::accept(QCloseEvent* event) const
{
    if (m_allowed)
        return true;
    event->ignore();
    return false;
}

void DropDownCombo::mousePressEvent(QMouseEvent* event)
{
    QComboBox::mousePressEvent(event);
    // Posted, so the list opens after the press itself was handled.
    if (event->button() == Qt::LeftButton && !view()->isVisible())
        QMetaObject::invokeMethod(this, &QComboBox::showPopup, Qt::QueuedConnection);
}

} // namespace print_engine
