#pragma once
// Tests that open real modal windows act on them from the event loop the
// window's exec runs, so that no test ever blocks on one.
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kelva_test {

// What happens to the window once act has run on it.
enum class AfterAct {
    Close,     // closed if act left it open, so a failed check inside act never blocks the test
    LeaveOpen, // act handed it over to later events (a timer that clicks a button later)
};

// Which modal window is meant: true for the one to act on.
using ModalMatch = std::function<bool(QWidget&)>;

// Runs act on the first modal window that shows from now on and that match
// accepts (polled every 10 ms from whatever event loop runs). A window modal
// already is not the next one. The watch ends with the running test; a window
// that never shows within `patience` fails the test, and the modal window open
// then is closed so that the test goes on.
void onNextModal(std::function<void(QWidget&)> act, AfterAct after = AfterAct::Close, ModalMatch match = {},
                 std::chrono::milliseconds patience = std::chrono::seconds(30));

// The next modal window of class Window.
template <class Window>
void onNextModal(std::function<void(Window&)> act, AfterAct after = AfterAct::Close)
{
    onNextModal([act](QWidget& w) { act(dynamic_cast<Window&>(w)); }, after,
                [](QWidget& w) { return dynamic_cast<Window*>(&w) != nullptr; });
}

// The next modal window whose objectName is name.
void onNextModal(const QString& name, std::function<void(QWidget&)> act, AfterAct after = AfterAct::Close);

// Closes every modal window that shows while it runs (an error dialog the test
// does not look into), keeping their object names in the order they showed.
class ModalCloser {
public:
    // From now on until stop() or the end of the closer.
    void start();
    void stop() { m_timer.stop(); }
    const std::vector<std::string>& closed() const { return m_closed; }

private:
    QTimer m_timer;
    std::vector<std::string> m_closed;
};

} // namespace kelva_test
