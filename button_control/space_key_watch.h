#pragma once
#include <QObject>
#include <QPointer>

class QKeyEvent;
class ctlKELVA_Btn_09;

namespace kelva_btn {

// The application's input as the buttons need to see it. X repeats a held
// key as a release and a press of one time, and the press may reach another
// widget than the release did: the time of the last Space release is kept
// for the whole application. A button's Space release that waits for such a
// press is taken as the key going up by the first other input, wherever it
// goes, before that input is delivered: a tap clicks before what follows it.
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
    explicit SpaceKeyWatch(QObject* parent) : QObject(parent) {}
    void Settle();
    void Drop();

    QPointer<ctlKELVA_Btn_09> m_waiting;
    // 0: none, or sent without a time.
    quint64 m_lastSpaceUp = 0;
};

} // namespace kelva_btn
