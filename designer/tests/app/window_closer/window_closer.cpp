// A Qt plugin that the exit tests load into the real, unchanged program
// (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=kelvawindowcloser:<how>) to close
// its main window the way a user does, once the window is on screen:
//   menu   Datei > Beenden (the action of "mnuFileItem(10)")
//   close  the window's close button: a close request on its QWindow, the
//          path the window manager's close takes
//   destroy  another program destroys the window's native window (xdotool
//          windowclose): the X server's DestroyNotify for it
//   destroy-in-print  the same while File > Preview's print dialog is open;
//          the dialog is cancelled a moment later if it is still there
//   destroy-asked-yes, destroy-asked-no, destroy-asked-cancel  File > Open
//          of the template KELVA_WINDOW_CLOSER_TEMPLATE names, its head
//          label 1 deleted in design mode, the window made active and a close
//          request as the window manager sends it; while the save question
//          shows, the destroy, and a moment later the answer Ja, Nein or
//          Abbrechen. After Abbrechen, once the window shows again in a new
//          native window, Datei > Beenden and Nein end the program.
//          What the user would see is written to stdout, one line each:
//          "question", "answered <button>", "shown again", and "question
//          gone" or "timed out", which end the program with status 3.
// Without a main window after a minute the program is ended with status 3,
// so a test never waits for ever.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>

namespace {

class WindowCloser : public QObject {
public:
    explicit WindowCloser(QString how) : m_how(std::move(how))
    {
        m_clock.start();
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &WindowCloser::Poll);
        m_timer.start();
    }

private:
    void Poll()
    {
        QWidget* window = MainWindow();
        const bool asked = m_how.startsWith(QLatin1String("destroy-asked-"));
        // From the destroy on, the save question is looked after whether the main window shows or not.
        if (asked && m_step > 4) {
            QuestionStep(window);
            return;
        }
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) {
            if (m_clock.elapsed() > 60000)
                QCoreApplication::exit(3);
            return;
        }
        // Once shown, give the window a moment as a user would, then close it once.
        if (!m_seen.isValid()) {
            m_seen.start();
            return;
        }
        if (m_seen.elapsed() < 300)
            return;
        if (m_how == QLatin1String("destroy-in-print")) {
            PrintStep(window);
            return;
        }
        if (asked) {
            QuestionStep(window);
            return;
        }
        m_timer.stop();
        if (m_how == QLatin1String("menu")) {
            if (auto* exit = window->findChild<QAction*>(QStringLiteral("mnuFileItem(10)")))
                exit->trigger();
        } else if (m_how == QLatin1String("destroy")) {
            Destroy(window);
        } else {
            window->windowHandle()->close();
        }
    }

    // Preview, its print button, then the destroy while the print dialog shows.
    void PrintStep(QWidget* window)
    {
        QWidget* preview = Shown("frmLumo_Preview");
        QWidget* dialog = Shown("frmLumo_Print");
        if (m_step == 0) {
            ++m_step;
            Trigger(window->findChild<QAction*>(QStringLiteral("mnuFileItem(4)")));
        } else if (m_step == 1 && preview) {
            ++m_step;
            Trigger(preview->findChild<QAction*>(QStringLiteral("Key12")));
        } else if (m_step == 2 && dialog) {
            ++m_step;
            m_destroyed.start();
            Destroy(window);
        } else if (m_step == 3 && dialog && m_destroyed.elapsed() > 1000) {
            ++m_step;
            if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
                cancel->click();
        }
    }

    // A changed template, the close request, the destroy while the save
    // question shows, the answer; after Abbrechen the end through the menu.
    // From step 5 on the main window may be hidden (window is then null).
    void QuestionStep(QWidget* window)
    {
        const QString path = qEnvironmentVariable("KELVA_WINDOW_CLOSER_TEMPLATE");
        auto* open = ShownOf<QFileDialog>();
        auto* question = ShownOf<QMessageBox>();
        const bool shown = window && window->windowHandle() && window->windowHandle()->isExposed();
        if (m_clock.elapsed() > 60000) {
            Report("timed out");
            QCoreApplication::exit(3);
        } else if (m_step == 0) {
            ++m_step;
            Trigger(window->findChild<QAction*>(QStringLiteral("mnuFileItem(1)")));
        } else if (m_step == 1 && open) {
            ++m_step;
            open->selectFile(path);
            QMetaObject::invokeMethod(open, "accept", Qt::QueuedConnection);
        } else if (m_step == 2 && !open && window->windowTitle().contains(path)) {
            ++m_step;
            if (auto* design = window->findChild<QAction*>(QStringLiteral("mnuModeItem(0)")))
                design->trigger();
            if (auto* label = window->findChild<QWidget*>(QStringLiteral("lblLabelHead(1)")))
                QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
            if (auto* page = window->findChild<QWidget*>(QStringLiteral("picContainer")))
                QTest::keyClick(page, Qt::Key_Delete);
            // The user's click on the close button makes the window the active one.
            window->activateWindow();
        } else if (m_step == 3 && QApplication::activeWindow() == window) {
            ++m_step;
            // Delivered from the event loop, as the window manager's close is.
            QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
        } else if (m_step == 4 && question) {
            ++m_step;
            Report("question");
            m_gone = window->windowHandle()->winId();
            m_destroyed.start();
            Destroy(window);
        } else if (m_step == 5 && m_destroyed.elapsed() > 1000) {
            ++m_step;
            if (!question) {
                // Whatever still runs is ended: the answer was never given.
                Report("question gone");
                QCoreApplication::exit(3);
                return;
            }
            const auto answer = m_how.endsWith(QLatin1String("-yes"))  ? QMessageBox::Yes
                                : m_how.endsWith(QLatin1String("-no")) ? QMessageBox::No
                                                                       : QMessageBox::Cancel;
            Answer(question, answer);
        } else if (m_step == 6 && shown && !question && window->windowHandle()->winId() != m_gone) {
            ++m_step;
            Report("shown again");
            Trigger(window->findChild<QAction*>(QStringLiteral("mnuFileItem(10)")));
        } else if (m_step == 7 && question) {
            ++m_step;
            Answer(question, QMessageBox::No);
        }
    }

    // Clicked from the event loop: the answer may end the program.
    static void Answer(QMessageBox* question, QMessageBox::StandardButton answer)
    {
        if (QAbstractButton* button = question->button(answer)) {
            Report("answered " + button->text().remove(QLatin1Char('&')));
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        }
    }

    static void Report(const QString& line)
    {
        std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
        std::fflush(stdout);
    }

    template <class Dialog>
    static Dialog* ShownOf()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Handed on from the event loop: the command may run a dialog of its own.
    static void Trigger(QAction* action)
    {
        if (action)
            QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }

    // What the X server reports when another client destroys the window.
    static void Destroy(QWidget* window)
    {
        xcb_destroy_notify_event_t event{};
        event.response_type = XCB_DESTROY_NOTIFY;
        event.event = event.window = xcb_window_t(window->windowHandle()->winId());
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    }

    static QWidget* Shown(const char* name)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String(name) && widget->isVisible())
                return widget;
        return nullptr;
    }

    static QWidget* MainWindow() { return Shown("frmApplication"); }

    QString m_how;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_seen;
    QElapsedTimer m_destroyed;
    WId m_gone = 0;
    int m_step = 0;
};

} // namespace

class WindowCloserPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_closer.json")
public:
    QObject* create(const QString& key, const QString& how) override
    {
        if (key.compare(QLatin1String("kelvawindowcloser"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new WindowCloser(how);
    }
};

#include "window_closer.moc"
