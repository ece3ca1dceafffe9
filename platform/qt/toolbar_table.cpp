/*
 * Turns a table of toolbar items into actions appended to a QToolBar in table order. The returned
 * vector matches the table index for index, so callers can wire each action afterwards. Button and
 * Check items get an icon with empty text.
 */
#include "platform/qt/toolbar_table.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace platform {

std::vector<QAction*> AddToolbarItems(QToolBar& bar, const std::vector<ToolbarItem>& items)
{
    std::vector<QAction*> actions;
    actions.reserve(items.size());
    for (const ToolbarItem& item : items) {
        QAction* action = nullptr;
        switch (item.kind) {
        case ToolbarItem::Separator: action = bar.addSeparator(); break;
        case ToolbarItem::Placeholder: action = bar.addWidget(item.widget); break;
        case ToolbarItem::Button:
        case ToolbarItem::Check:
            action = bar.addAction(item.icon, QString());
            action->setCheckable(item.kind == ToolbarItem::Check);
            break;
        }
        actions.push_back(action);
    }
    return actions;
}

} // namespace platform
