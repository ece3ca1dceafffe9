/*
 * Implements PaginateStatus as a small tool window. Show puts it in the bottom right corner of the
 * owner, or of the primary screen's available area when there is no owner, and shows it. SetStatus
 * rewrites the second line and repaints it at once, and Close only hides the window.
 */
#include "print_engine/qt/frmLumo_PaginateStatus.h"

#include "platform/qt/plain_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace print_engine {

frmLumo_PaginateStatus::frmLumo_PaginateStatus(QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_owner(owner)
{
    setObjectName("frmLumo_PaginateStatus");
    setAttribute(Qt::WA_ShowWithoutActivating);
    QFont font("Arial");
    font.setPointSizeF(6.75);
    lbl = platform::plainLabel(this, "Making");
    lbl->setObjectName("lbl");
    lblStatus = platform::plainLabel(this);
    lblStatus->setObjectName("lblStatus");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 1, 3, 1);
    column->setSpacing(0);
    for (QLabel* label : {lbl, lblStatus}) {
        label->setFont(font);
        column->addWidget(label);
    }
    // 1575 × 810 twips as designed.
    resize(105, 54);
}

void frmLumo_PaginateStatus::Show()
{
    // QPointer reads as null once the owner is destroyed, so the screen is used then. With no
    // screen either, the area is 800 × 600 at the origin.
    const QRect area = m_owner ? QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size())
                               : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                   : QRect(0, 0, 800, 600));
    QRect placed(QPoint(), size());
    // Example: an owner at (100, 100) sized 400 × 300 has its bottom right at (499, 399), so the
    // 105 × 54 window lands at (395, 346).
    placed.moveBottomRight(area.bottomRight());
    move(placed.topLeft());
    show();
    // repaint draws at once, since pagination does not return to the event loop.
    repaint();
}

void frmLumo_PaginateStatus::SetStatus(const std::string& text)
{
    lblStatus->setText(QString::fromStdString(text));
    lblStatus->repaint();
}

void frmLumo_PaginateStatus::Close() { hide(); }

} // namespace print_engine
