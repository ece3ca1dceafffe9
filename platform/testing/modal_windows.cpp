/*
 * Lets tests act on modal windows by polling from a heap QTimer, which keeps firing inside nested
 * event loops such as a dialog's exec. Each onNextModal timer remembers the running test and the
 * modal widget present at its start. It acts once on a new visible match and deletes itself when
 * done, when the test changes or when the deadline passes. ModalCloser instead closes every
 * visible modal top-level window it sees and records their names.
 */
#include "platform/testing/modal_windows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace kelva_test {
namespace {

// Closes a modal window whatever it does with the request: a dialog whose
// reject or close is refused is hidden, which ends its exec.
void closeModal(QWidget& window)
{
    // The QPointer guards each step, because reject or close may delete the window, and the later
    // checks then see null.
    QPointer<QWidget> w(&window);
    if (auto* dialog = qobject_cast<QDialog*>(w.data()))
        dialog->reject();
    if (w && w->isVisible())
        w->close();
    if (w && w->isVisible())
        w->hide();
}

const ::testing::TestInfo* runningTest() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

} // namespace

void onNextModal(std::function<void(QWidget&)> act, AfterAct after, ModalMatch match,
                 std::chrono::milliseconds patience)
{
    auto* poll = new QTimer;
    const ::testing::TestInfo* test = runningTest();
    const QPointer<QWidget> alreadyModal = QApplication::activeModalWidget();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    QObject::connect(poll, &QTimer::timeout, [=] {
        const auto finish = [poll] {
            poll->stop();
            poll->deleteLater();
        };
        // A watch left over from a finished test must not act on a later test's windows.
        if (runningTest() != test)
            return finish();
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != alreadyModal && w->isVisible() && (!match || match(*w))) {
            // The timer stops before act runs, since act may open a nested event loop in which the
            // timer would fire again.
            finish();
            QPointer<QWidget> shown(w);
            act(*w);
            if (after == AfterAct::Close && shown && shown->isVisible())
                closeModal(*shown);
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            finish();
            ADD_FAILURE() << "the modal window expected did not show within " << patience.count() << " ms"
                          << (w ? ", " + w->objectName().toStdString() + " (" + w->metaObject()->className() +
                                      ") did and is closed"
                                : std::string());
            if (w)
                closeModal(*w);
        }
    });
    poll->start(10);
}

void onNextModal(const QString& name, std::function<void(QWidget&)> act, AfterAct after)
{
    onNextModal(std::move(act), after, [name](QWidget& w) { return w.objectName() == name; });
}

void ModalCloser::start()
{
    // Drops the connection of an earlier start so the lambda is not connected twice.
    m_timer.disconnect();
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal()) {
                m_closed.push_back(top->objectName().toStdString());
                top->close();
            }
    });
    m_timer.start(20);
}

} // namespace kelva_test
