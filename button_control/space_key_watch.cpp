#include "button_control/space_key_watch.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "button_control/ctlKELVA_Btn_09.h"

namespace kelva_btn {

namespace {

QPointer<SpaceKeyWatch> s_watch;

} // namespace

void SpaceKeyWatch::Install()
{
    if (s_watch || !qApp)
        return;
    s_watch = new SpaceKeyWatch(qApp);
    qApp->installEventFilter(s_watch);
}

bool SpaceKeyWatch::IsSpaceRepeat(const QKeyEvent& e)
{
    if (e.key() != Qt::Key_Space)
        return false;
    return e.isAutoRepeat() || (s_watch && e.timestamp() != 0 && e.timestamp() == s_watch->m_lastSpaceUp);
}

void SpaceKeyWatch::Wait(ctlKELVA_Btn_09* button)
{
    if (!s_watch)
        return;
    if (s_watch->m_waiting != button)
        s_watch->Settle();
    s_watch->m_waiting = button;
}

void SpaceKeyWatch::Done(const ctlKELVA_Btn_09* button)
{
    if (s_watch && s_watch->m_waiting == button)
        s_watch->m_waiting = nullptr;
}

void SpaceKeyWatch::Settle()
{
    if (ctlKELVA_Btn_09* button = m_waiting.data()) {
        m_waiting = nullptr;
        button->SettleSpaceUp();
    }
}

void SpaceKeyWatch::Drop()
{
    if (ctlKELVA_Btn_09* button = m_waiting.data()) {
        m_waiting = nullptr;
        button->DropSpaceUp();
    }
}

// Sees each event before its receiver does, a key or mouse event once for
// the window and again for each widget it reaches.
bool SpaceKeyWatch::eventFilter(QObject*, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
        // A repeat's press says the waiting release was no release.
        if (IsSpaceRepeat(*static_cast<QKeyEvent*>(e)))
            Drop();
        else
            Settle();
        break;
    case QEvent::KeyRelease: {
        Settle();
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Space)
            m_lastSpaceUp = key->timestamp();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut: Settle(); break;
    case QEvent::FocusAboutToChange:
    case QEvent::FocusOut:
    case QEvent::FocusIn:
        // The form going inactive is no input: the button drops its release.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            Settle();
        break;
    default: break;
    }
    return false;
}

} // namespace kelva_btn
