#include "button_control/space_key_watch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "button_control/ctlKELVA_Btn_09.h"

namespace kelva_btn {

namespace {

QPointer<SpaceKeyWatch> s_watch;

// How long a dialog the Click opened may take to become active before the
// keys held back go to it all the same.
constexpr int kActivationWaitMs = 200;

// The shown window an event for this receiver came through, or none.
QWindow* WindowOf(QObject* receiver)
{
    if (receiver->isWindowType())
        return static_cast<QWindow*>(receiver);
    if (receiver->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(receiver)->window();
        if (window->isVisible())
            return window->windowHandle();
    }
    return nullptr;
}

// The widget a window shows, or none.
QWidget* WidgetOf(QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace

SpaceKeyWatch::SpaceKeyWatch(QObject* parent) : QObject(parent)
{
    m_activation.setSingleShot(true);
    m_activation.setInterval(5);
    connect(&m_activation, &QTimer::timeout, this, [this] { PostDelivery(); });
}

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
    ctlKELVA_Btn_09* button = m_waiting.data();
    if (!button)
        return;
    m_waiting = nullptr;
    // Set to run before the Click: a dialog the Click opens delivers what
    // was held back from its own event loop.
    if (!m_followers.empty())
        PostDelivery();
    Handle([button] { button->SettleSpaceUp(); });
}

// What is held back waits while the Click or a delivered input is handled,
// until a dialog of its own shows or the handling ends.
template <typename Handling>
void SpaceKeyWatch::Handle(Handling handling)
{
    const bool handled = std::exchange(m_handling, true);
    const QPointer<QWindow> modal = std::exchange(m_modalBefore, QGuiApplication::modalWindow());
    handling();
    m_handling = handled;
    m_modalBefore = modal;
}

void SpaceKeyWatch::Drop()
{
    if (ctlKELVA_Btn_09* button = m_waiting.data()) {
        m_waiting = nullptr;
        button->DropSpaceUp();
    }
}

bool SpaceKeyWatch::SettleBefore(QObject* receiver)
{
    const QPointer<QObject> alive(receiver);
    auto* widget = receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    const bool shown = widget && widget->isVisible();
    const bool enabled = widget && widget->isEnabled();
    Settle();
    if (!alive)
        return true;
    return widget && ((shown && !widget->isVisible()) || (enabled && !widget->isEnabled()));
}

void SpaceKeyWatch::Follow(QWindow* window, std::unique_ptr<QEvent> event)
{
    m_followers.push_back({window, std::move(event)});
    PostDelivery();
}

// A timer of its own each time: an event loop that a Click or a delivery
// opens from within the last one still runs it (a posted event would wait).
void SpaceKeyWatch::PostDelivery()
{
    if (m_deliveryPosted)
        return;
    m_deliveryPosted = true;
    QTimer::singleShot(0, this, [this] { RunDelivery(); });
}

void SpaceKeyWatch::RunDelivery()
{
    m_deliveryPosted = false;
    // Run by an event loop: when an input being delivered has opened one,
    // what came behind it goes on from there.
    const QEvent* delivered = std::exchange(m_delivered, nullptr);
    Settle();
    DeliverFollowers();
    m_delivered = delivered;
}

bool SpaceKeyWatch::IsHeldPress(const QKeyEvent& e) const
{
    return m_heldPress && m_heldPress->key == e.key() && m_heldPress->modifiers == int(e.modifiers()) &&
           m_heldPress->time == e.timestamp();
}

// The event itself on its way from the window to the widgets, and the
// shortcut override Qt sends first for a key press that is sent, not
// spontaneous.
bool SpaceKeyWatch::IsDelivered(const QEvent& e) const
{
    if (!m_delivered || &e == m_delivered)
        return m_delivered;
    if (e.type() != QEvent::ShortcutOverride || m_delivered->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(e);
    const auto& press = static_cast<const QKeyEvent&>(*m_delivered);
    return key.key() == press.key() && key.modifiers() == press.modifiers() && key.timestamp() == press.timestamp();
}

QWindow* SpaceKeyWatch::KeyboardWindow()
{
    QWindow* window = QGuiApplication::modalWindow();
    if (!window)
        window = QGuiApplication::focusWindow();
    return window && window->isVisible() ? window : nullptr;
}

void SpaceKeyWatch::DeliverFollowers()
{
    if (m_delivered)
        return; // a delivery under way goes on itself
    while (!m_followers.empty()) {
        // An input delivered may be a tap again: its Click comes first.
        Settle();
        if (m_followers.empty())
            break;
        // Events handled while the Click goes on, before any dialog of its
        // own shows: the input waits for that dialog or for the Click's end.
        if (m_handling && QGuiApplication::modalWindow() == m_modalBefore) {
            m_activation.start();
            return;
        }
        const bool key = m_followers.front().event->type() == QEvent::KeyPress ||
                         m_followers.front().event->type() == QEvent::KeyRelease;
        QWindow* target = key ? KeyboardWindow() : m_followers.front().window.data();
        if (key && target && target != QGuiApplication::focusWindow()) {
            // A dialog the Click opened, not active yet: its shortcuts match
            // only once it is.
            if (!m_activationWait.isValid())
                m_activationWait.start();
            if (m_activationWait.elapsed() < kActivationWaitMs) {
                m_activation.start();
                return;
            }
        }
        m_activationWait.invalidate();
        Follower follower = std::move(m_followers.front());
        m_followers.pop_front();
        if (!target || !target->isVisible())
            continue; // its window has gone with the Click
        if (m_followers.size() > 0)
            PostDelivery(); // for a dialog this input opens
        // Sent, not spontaneous: a key press reaching a widget so is offered
        // to the shortcuts first, as the window system's keys are.
        m_delivered = follower.event.get();
        Handle([target, &follower] {
            if (follower.event->type() == QEvent::Wheel)
                DeliverWheel(target, static_cast<const QWheelEvent&>(*follower.event));
            else
                QCoreApplication::sendEvent(target, follower.event.get());
        });
        m_delivered = nullptr;
    }
}

// Qt hands a wheel turn that is sent, not spontaneous, to the widget under
// the pointer alone; the window system's goes on to the parents while they
// ignore it (from a spin box's text field to the spin box), and so does this.
void SpaceKeyWatch::DeliverWheel(QWindow* window, const QWheelEvent& wheel)
{
    QWidget* root = WidgetOf(window);
    QWidget* modal = QApplication::activeModalWidget();
    if (!root || (modal && modal != root && !modal->isAncestorOf(root)))
        return; // blocked by a modal window, as Qt does with the window system's
    QPointF pos = wheel.position();
    QPointer<QWidget> widget = root->childAt(pos.toPoint());
    if (!widget)
        widget = root;
    pos = widget->mapFrom(root, pos);
    while (widget) {
        QWheelEvent turn(pos, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                         wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(), wheel.pointingDevice());
        turn.setTimestamp(wheel.timestamp());
        QCoreApplication::sendEvent(widget, &turn);
        if (!widget || turn.isAccepted() || widget->isWindow() || widget->testAttribute(Qt::WA_NoMousePropagation))
            break;
        pos += widget->pos();
        widget = widget->parentWidget();
    }
}

// Sees each event before its receiver does, a key or mouse event once for
// the window and again for each widget it reaches.
bool SpaceKeyWatch::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Space)
            m_lastSpaceUp = key->timestamp();
    }
    if (IsDelivered(*e))
        return false;
    switch (type) {
    case QEvent::ShortcutOverride: {
        // Qt's first word of a key press, before it matches a shortcut.
        auto* key = static_cast<QKeyEvent*>(e);
        // Space is judged at its press: it may be the key repeating.
        if (!Watching() || key->key() == Qt::Key_Space)
            return false;
        if (IsHeldPress(*key)) { // offered again before its press arrives
            key->accept();
            return true;
        }
        QWindow* window = WindowOf(watched);
        if (!window) {
            Settle();
            return false;
        }
        auto press = std::make_unique<QKeyEvent>(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                                                 key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                 key->isAutoRepeat(), key->count(), key->device());
        press->setTimestamp(key->timestamp());
        m_heldPress = HeldPress{key->key(), int(key->modifiers()), key->timestamp()};
        Follow(window, std::move(press));
        key->accept(); // no shortcut: the press comes next, and is held back
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (m_heldPress) {
            const bool held = IsHeldPress(*key);
            m_heldPress.reset();
            if (held)
                return true;
        }
        // A repeat's press says the waiting release was no release.
        if (m_followers.empty() && IsSpaceRepeat(*key)) {
            Drop();
            return false;
        }
        [[fallthrough]];
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (!Watching())
            return false;
        // From the window system, at its window: held back. Sent straight to
        // a widget: its sender chose the receiver.
        if (watched->isWindowType()) {
            Follow(static_cast<QWindow*>(watched), std::unique_ptr<QEvent>(e->clone()));
            return true;
        }
        return SettleBefore(watched);
    case QEvent::Shortcut:
        // Matched without a word to the focus object first.
        return m_waiting && SettleBefore(watched);
    default: break;
    }
    return false;
}

} // namespace kelva_btn
