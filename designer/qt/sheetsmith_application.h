#pragma once
// Sheetsmith's application object: Qt's own dialogs in German, the modal
// seam and the engine's boxes, and one barrier that every event handler runs
// behind. A handler that fails with an exception does not end the program:
// the error dialog reports it, and the template is put back as it was before
// the user's action that led to it.
#include "designer/qt/frmApplication.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QMetaObject>

#include <optional>
#include <string>

namespace designer {

class SheetsmithApplication : public QApplication, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    SheetsmithApplication(int& argc, char** argv);

    // The window whose template a failed handler leaves as it was. The
    // barrier lets go of it as soon as its destruction begins: the events
    // sent while it is torn down must not reach a half-destroyed window.
    void SetTemplateWindow(frmApplication* window);

    bool notify(QObject* receiver, QEvent* event) override;

    // Failures caught since the start.
    int Failures() const { return m_failures; }

private:
    // Sees the X server report that the template window's native window was
    // destroyed by another program.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void Failed(QObject* receiver, QEvent* event, const std::string& what);

    frmApplication* m_window = nullptr;
    QMetaObject::Connection m_windowGoing;
    int m_depth = 0;
    // The template before the outermost event being handled, when that
    // event may change it (input, timers, queued calls, resizing).
    std::optional<frmApplication::Snapshot> m_before;
    bool m_restoreDue = false;
    int m_failures = 0;
};

// The name the error dialog gives a failed handler: the receiver's name and
// the kind of event ("picHead_MouseDown", "mnuFile_MouseUp").
std::string HandlerName(const QObject* receiver, const QEvent* event);

} // namespace designer
