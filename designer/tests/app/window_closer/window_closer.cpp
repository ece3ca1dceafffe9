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
// Without a main window after a minute the program is ended with status 3,
// so a test never waits for ever.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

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
