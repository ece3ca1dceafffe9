#include "app/qt/mdi_arrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace app {
namespace {

QList<QMdiSubWindow*> tiled(QMdiArea& area)
{
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* child : area.subWindowList())
        if (child->isVisible() && !child->isMinimized())
            children << child;
    return children;
}

void tile(QMdiArea& area, bool sideBySide)
{
    const QList<QMdiSubWindow*> children = tiled(area);
    if (children.isEmpty())
        return;
    const QRect all = area.viewport()->rect();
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
}

} // namespace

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
        x += size.width();
    }
}

} // namespace app
