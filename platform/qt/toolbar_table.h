#pragma once
// A toolbar built from a table: buttons (plain or check buttons with their
// icon), separators and places that hold another control. The windows keep
// their tables and what each action does; the building is here once.
#include <QIcon>

#include <vector>

class QAction;
class QToolBar;
class QWidget;

namespace platform {

struct ToolbarItem {
    enum Kind { Button, Check, Separator, Placeholder };
    Kind kind = Separator;
    QIcon icon;                // Button and Check
    QWidget* widget = nullptr; // Placeholder: the control it holds, sized by its owner
};

// Appends the items to the bar in table order; the action of item k is
// element k of the result.
std::vector<QAction*> AddToolbarItems(QToolBar& bar, const std::vector<ToolbarItem>& items);

} // namespace platform
