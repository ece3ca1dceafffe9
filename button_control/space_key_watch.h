#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

class QKeyEvent;
class QWheelEvent;
class QWindow;
class ctlKELVA_Btn_09;

namespace kelva_btn {

// The application's input as the buttons need to see it. X repeats a held
// key as a release and a press of one time, and the press may reach another
// widget than the release did: the time of the last Space release is kept
// for the whole application.
//
// A button's Space release that waits for such a press is taken as the key
// going up by the next input. By the time an input reaches a widget, Qt has
// chosen where it goes (the shortcut it matched, the widget under the
// pointer), and the Click may close, hide or disable that place, or open a
// dialog that should have the input instead. So input from the window system
// that comes during the wait is held back where it enters, the Click comes
// first, and then that input, and whatever came behind it, is delivered
// anew, in order: a key to the window that has the keyboard now, a mouse
// button or wheel turn to its window while that is still shown. The delivery
// is set going before the Click, so that a dialog the Click opens gets it
// from its own event loop.
class SpaceKeyWatch : public QObject {
public:
    // Watches the application from now on (once; again after a new one).
    static void Install();
    // A press of Space that is the key repeating: flagged so, or of the time
    // of the last Space release.
    static bool IsSpaceRepeat(const QKeyEvent& e);
    // The button's Space release waits: one button at a time.
    static void Wait(ctlKELVA_Btn_09* button);
    // The button's release no longer waits.
    static void Done(const ctlKELVA_Btn_09* button);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Input held back during a wait, with the window it was sent to.
    struct Follower {
        QPointer<QWindow> window;
        std::unique_ptr<QEvent> event;
    };
    // The key press whose shortcut override was held back: Qt sends the
    // press itself next, which goes too.
    struct HeldPress {
        int key;
        int modifiers;
        quint64 time;
    };

    explicit SpaceKeyWatch(QObject* parent);
    bool Watching() const { return m_waiting || !m_followers.empty(); }
    void Follow(QWindow* window, std::unique_ptr<QEvent> event);
    void PostDelivery();
    // The Click, then what was held back.
    void RunDelivery();
    // The waiting button's Click.
    void Settle();
    template <typename Handling>
    void Handle(Handling handling);
    void Drop();
    // Input sent straight to a widget: its sender chose the receiver. The
    // Click comes first; true when it took the receiver away.
    bool SettleBefore(QObject* receiver);
    void DeliverFollowers();
    static void DeliverWheel(QWindow* window, const QWheelEvent& wheel);
    bool IsHeldPress(const QKeyEvent& e) const;
    // The input being delivered, or what Qt makes of it on its way.
    bool IsDelivered(const QEvent& e) const;
    // The window a held-back key goes to now, or none.
    static QWindow* KeyboardWindow();

    QPointer<ctlKELVA_Btn_09> m_waiting;
    // 0: none, or sent without a time.
    quint64 m_lastSpaceUp = 0;
    std::deque<Follower> m_followers;
    std::optional<HeldPress> m_heldPress;
    // The held-back input being delivered: it passes. Input that an event
    // loop it opens brings is watched as any other.
    const QEvent* m_delivered = nullptr;
    // Set while the Click or a delivered input is handled, with the modal
    // window there was before it.
    bool m_handling = false;
    QPointer<QWindow> m_modalBefore;
    bool m_deliveryPosted = false;
    // A dialog the Click opened takes the keys once it is active; it is
    // given a short time to become so.
    QTimer m_activation;
    QElapsedTimer m_activationWait;
};

} // namespace kelva_btn
