// A Qt plugin that the exit tests load into the real, unchanged program
// (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=kelvawindowcloser:<how>) to close
// its main window the way a user does, once the window is on screen:
//   menu   Datei > Beenden (the action of "mnuFileItem(10)")
//   close  the window's close button: a close request on its QWindow, the
//          path the window manager's close takes
// Without a main window after a minute the program is ended with status 3,
// so a test never waits for ever.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
        m_timer.stop();
        if (m_how == QLatin1String("menu")) {
            if (auto* exit = window->findChild<QAction*>(QStringLiteral("mnuFileItem(10)")))
                exit->trigger();
        } else {
            window->windowHandle()->close();
        }
    }

    static QWidget* MainWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("frmApplication") && widget->isVisible())
                return widget;
        return nullptr;
    }

    QString m_how;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_seen;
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
