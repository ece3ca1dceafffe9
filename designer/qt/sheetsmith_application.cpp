#include "designer/qt/sheetsmith_application.h"

#include "common/qt/frmErrMsg.h"
#include "common/qt/toolkit_translations.h"
#include "platform/qt/modal_qt.h"
#include "platform/os/version_info.h"
#include "print_engine/qt/engine_boxes.h"

#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <exception>
#include <utility>

namespace designer {

namespace {

// Events whose handlers may change the template; the copy taken before them
// is what a failure puts back. Painting and layout never change it.
bool MayChangeTemplate(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::Resize:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

const char* EventName(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress: return "MouseDown";
    case QEvent::MouseButtonRelease: return "MouseUp";
    case QEvent::MouseButtonDblClick: return "DblClick";
    case QEvent::MouseMove: return "MouseMove";
    case QEvent::KeyPress: return "KeyDown";
    case QEvent::KeyRelease: return "KeyUp";
    case QEvent::Shortcut: return "Shortcut";
    case QEvent::Timer: return "Timer";
    case QEvent::MetaCall: return "Call";
    case QEvent::Resize: return "Resize";
    case QEvent::Close: return "Unload";
    case QEvent::Paint: return "Paint";
    default: return "Event";
    }
}

} // namespace

std::string HandlerName(const QObject* receiver, const QEvent* event)
{
    QString name = receiver ? receiver->objectName() : QString();
    if (name.isEmpty() && receiver)
        name = QString::fromLatin1(receiver->metaObject()->className());
    return name.toStdString() + "_" + EventName(event->type());
}

SheetsmithApplication::SheetsmithApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    platform::installQtModalHandler();
    print_engine::InstallEngineBoxes();
    // Sheetsmith speaks German only: so do Qt's file, colour and print dialogs
    // and the buttons of its message boxes.
    common::InstallToolkitTranslations("de");
    installNativeEventFilter(this);
}

void SheetsmithApplication::SetTemplateWindow(frmApplication* window)
{
    disconnect(m_windowGoing);
    m_window = window;
    m_before.reset();
    if (window)
        m_windowGoing = connect(window, &frmApplication::Destroying, this, [this] {
            m_window = nullptr;
            m_before.reset();
        });
}

bool SheetsmithApplication::notify(QObject* receiver, QEvent* event)
{
    const bool outermost = m_depth == 0;
    const QEvent::Type type = event->type();
    if (outermost) {
        m_before.reset();
        if (m_window && MayChangeTemplate(type))
            m_before = m_window->TakeSnapshot();
    }
    ++m_depth;
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        Failed(receiver, event, failure.what());
    } catch (...) {
        Failed(receiver, event, "Unbekannter Fehler");
    }
    --m_depth;
    if (outermost && m_restoreDue) {
        m_restoreDue = false;
        // Put back once the failed event has been left: its widgets may go.
        if (m_before && m_window)
            QMetaObject::invokeMethod(
                this,
                [this, window = m_window, before = std::move(*m_before)] {
                    // Only while that window is still the one held (and so not being destroyed).
                    if (m_window == window)
                        window->Restore(before);
                },
                Qt::QueuedConnection);
        m_before.reset();
    }
    return handled;
}

bool SheetsmithApplication::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_window || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    // Qt's own destroy has let go of the native window before the server reports it.
    const QWindow* shown = m_window->windowHandle();
    if (!shown || !shown->handle() || !m_window->isVisible() ||
        static_cast<const xcb_destroy_notify_event_t*>(message)->window != shown->winId())
        return false;
    // Closed after the X event has been handled: the close may ask and wait.
    QMetaObject::invokeMethod(m_window, &frmApplication::NativeWindowGone, Qt::QueuedConnection);
    return false;
}

void SheetsmithApplication::Failed(QObject* receiver, QEvent* event, const std::string& what)
{
    ++m_failures;
    m_restoreDue = true;
    const std::string procedure = HandlerName(receiver, event);
    if (m_window)
        m_window->Log("Fehler in " + procedure + ": " + what);
    // Shown after the failed handler's stack has been left.
    QMetaObject::invokeMethod(
        this,
        [procedure, what] {
            common::ErrorMsg(true, "frmApplication", procedure,
                             common::ErrorRecord{0, platform::programVersion().name, what});
        },
        Qt::QueuedConnection);
}

} // namespace designer
