#include "app/qt/mdi_arrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace app {
namespace {

// The children shown and not minimised, in `order`.
QList<QMdiSubWindow*> tiled(QMdiArea& area, QMdiArea::WindowOrder order = QMdiArea::CreationOrder)
{
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : area.subWindowList(order))
        if (child->isVisible() && !child->isMinimized())
            children << child;
    return children;
}

QList<QMdiSubWindow*> icons(QMdiArea& area)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : area.subWindowList())
        if (child->isVisible() && child->isMinimized())
            shown << child;
    return shown;
}

// Where the children that are not minimised are arranged: the area above the
// icons, so every icon stays in sight for the click that restores it. An
// icon dragged up high takes at most half of the area; it is raised instead.
QRect aboveTheIcons(QMdiArea& area)
{
    const QRect all = area.viewport()->rect();
    int bottom = all.height();
    for (const QMdiSubWindow* icon : icons(area))
        bottom = std::min(bottom, icon->y());
    return QRect(0, 0, all.width(), std::max(bottom, all.height() / 2));
}

void raiseIcons(QMdiArea& area)
{
    for (QMdiSubWindow* icon : icons(area))
        icon->raise();
}

void tile(QMdiArea& area, bool sideBySide)
{
    const QList<QMdiSubWindow*> children = tiled(area);
    if (children.isEmpty())
        return;
    const QRect all = aboveTheIcons(area);
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* child = children[i];
        if (child->isMaximized())
            child->showNormal();
        // Integer edges, so the last child ends exactly at the far side.
        if (sideBySide)
            child->setGeometry(all.width() * i / n, 0, all.width() * (i + 1) / n - all.width() * i / n, all.height());
        else
            child->setGeometry(0, all.height() * i / n, all.width(), all.height() * (i + 1) / n - all.height() * i / n);
    }
    raiseIcons(area);
}

} // namespace

void Cascade(QMdiArea& area, QMdiSubWindow* active)
{
    // Bottom to top as they lie now, the active child moved to the top.
    QList<QMdiSubWindow*> children = tiled(area, QMdiArea::StackingOrder);
    const bool activeShown = active && children.removeOne(active);
    if (activeShown)
        children << active;
    if (children.isEmpty())
        return;
    const QRect all = aboveTheIcons(area);
    const int n = static_cast<int>(children.size());
    int step = children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, children.front());
    // On a small area the stair may take at most half of it.
    if (n > 1)
        step = std::max(1, std::min({step, all.width() / 2 / (n - 1), all.height() / 2 / (n - 1)}));
    const QSize share(all.width() - (n - 1) * step, all.height() - (n - 1) * step);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* child = children[i];
        if (child->isMaximized())
            child->showNormal();
        const QPoint at(i * step, i * step);
        const QSize before = child->size();
        const QSize room(all.width() - at.x(), all.height() - at.y());
        child->setGeometry(QRect(at, before.expandedTo(share).boundedTo(room)));
        child->raise();
    }
    if (activeShown)
        area.setActiveSubWindow(active);
    raiseIcons(area);
}

void TileSideBySide(QMdiArea& area) { tile(area, true); }

void TileOneAboveTheOther(QMdiArea& area) { tile(area, false); }

void ArrangeIcons(QMdiArea& area)
{
    const QRect all = area.viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* child : area.subWindowList()) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        child->move(x, all.height() - size.height());
        child->raise();
        x += size.width();
    }
}

void KeepInTheArea(QMdiArea& area, QMdiSubWindow& child)
{
    const QRect all = area.viewport()->rect();
    const QRect at = child.geometry();
    child.move(std::max(0, std::min(at.x(), all.width() - at.width())),
               std::max(0, std::min(at.y(), all.height() - at.height())));
}

} // namespace app
