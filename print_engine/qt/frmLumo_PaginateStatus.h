#pragma once
// What pagination shows when the job asks for it: a small frameless window
// at the owner's lower right that takes no focus, "Making" above
// "Page: n", repainted at once at every page (pagination does not return
// to the event loop). The desktop has no taskbar clock to cover.
#include "print_engine/paginate_status.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace print_engine {

class frmLumo_PaginateStatus : public QWidget, public PaginateStatus {
public:
    explicit frmLumo_PaginateStatus(QWidget* owner);

    void Show() override;
    void SetStatus(const std::string& text) override;
    void Close() override;

    QLabel* lbl = nullptr;
    QLabel* lblStatus = nullptr;

private:
    QPointer<QWidget> m_owner;
};

} // namespace print_engine
