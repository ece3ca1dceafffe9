#pragma once
// The Edit and Rows commands on the point table of the value window, and the
// actions the main window places in its menus and toolbars.
#include <QObject>

#include <array>

class QAction;

namespace platform {
class GridModel;
}

namespace measurement {

class frmValues;
class ValuesHost;

// Edit menu: 0 Cut, 1 Copy, 2 Paste, 3 Del, on the current cell.
void mnuEditItem_Click(frmValues& values, int Index);
// Rows menu: 0 CutRow, 1 CopyRow, 2 PasteRow, 3 DelRow, 4 AddRow, on the
// selected rows; then labels rewritten, results reset and the graphic closed.
void mnuRowItem_Click(frmValues& values, ValuesHost& host, int Index);

// The table part of a Rows command: rows first..last of `table` (point rows,
// first <= last) with the row clipboard `rows`. False when nothing ran (a
// paste from the empty clipboard, a row range outside the table). Afterwards
// `newRow` is the row to make current, or -1 to leave it.
bool RowCommand(platform::GridModel& table, platform::GridModel& rows, int Index, int first, int last, int& newRow);

// Menu items of the Edit menu (Ctrl+X, Ctrl+C, Ctrl+V, Del) and the Rows menu.
class EditActions : public QObject {
    Q_OBJECT

public:
    EditActions(frmValues& values, ValuesHost& host, QObject* parent = nullptr);

    std::array<QAction*, 4> mnuEditItem{};
    std::array<QAction*, 5> mnuRowItem{};
    // Enables or disables every item (the value window active or not).
    void setEnabled(bool enabled);
};

} // namespace measurement
