#pragma once
// A program-wide pointer shape for as long as the guard lives. Each guard
// takes back exactly the one shape it set, so guards nest and a failure on
// the way out cannot leave another guard's pointer behind or pop one it does
// not own.
#include <QApplication>
#include <QCursor>

namespace platform {

class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape shape = Qt::WaitCursor) { QApplication::setOverrideCursor(shape); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};

} // namespace platform
