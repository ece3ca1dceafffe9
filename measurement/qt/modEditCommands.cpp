#include "measurement/qt/modEditCommands.h"

#include "common/modTextLookup.h"
#include "measurement/clsVsFlexArray.h"
#include "measurement/measurement_state.h"
#include "measurement/modEvaluation.h"
#include "measurement/modGrid.h"
#include "measurement/qt/clsVsFlexArrayQt.h"
#include "measurement/qt/frmValues.h"
#include "measurement/qt/values_host.h"
#include "platform/modal/modal.h"
#include "platform/qt/grid_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace measurement {

namespace {

enum EditItem { Cut = 0, Copy = 1, Paste = 2, Del = 3 };
enum RowItem { CutRow = 0, CopyRow = 1, PasteRow = 2, DelRow = 3, AddRow = 4 };

bool pointCell(const platform::GridWidget& grid)
{
    return grid.Row() >= grid.FixedRows() && grid.Col() >= grid.FixedCols() && grid.Row() < grid.Rows() &&
           grid.Col() < grid.Cols();
}

// Clipboard text as one cell: a single trailing line break (as spreadsheets
// copy a cell) does not belong to the value.
std::string clipboardCellText()
{
    QString text = QApplication::clipboard()->text();
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.toStdString();
}

} // namespace

void mnuEditItem_Click(frmValues& values, int Index)
{
    platform::GridWidget& grid = *values.vsfInputTable;
    clsVsFlexArrayQt cells(grid);
    clsVsFlexArray table;
    table.Init(grid.Model());
    if (pointCell(grid)) {
        switch (Index) {
        case Cut:
            // The cell is emptied only when its text reached the clipboard.
            if (cells.vsfCopyCell() && !grid.TextMatrix(grid.Row(), grid.Col()).empty()) {
                table.vsfDeleteCell();
                values.SetModified();
            }
            break;
        case Copy:
            cells.vsfCopyCell();
            break;
        case Paste:
            if (QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText()) {
                const std::string text = frmValues::CellText(clipboardCellText());
                if (!frmValues::IsValidEntry(text)) {
                    platform::messageBox(common::GetCommonText(60), platform::vbExclamation);
                } else if (text != grid.TextMatrix(grid.Row(), grid.Col())) {
                    grid.Model().SetTextMatrix(grid.Row(), grid.Col(), text);
                    values.SetModified();
                }
            }
            break;
        case Del:
            if (!grid.TextMatrix(grid.Row(), grid.Col()).empty()) {
                table.vsfDeleteCell();
                values.SetModified();
            }
            break;
        default:
            break;
        }
    }
    grid.Refresh();
}

bool RowCommand(platform::GridModel& table, platform::GridModel& rows, int Index, int first, int last, int& newRow)
{
    newRow = -1;
    if (Index == PasteRow && rows.Rows() == 0)
        return false;
    if (Index < CutRow || Index > AddRow)
        return true;
    if (Index != AddRow && (first < 1 || last >= table.Rows()))
        return false;
    clsVsFlexArray grid;
    grid.Init(table);
    switch (Index) {
    case CutRow:
        grid.vsfCutRow(table, first, last, rows);
        newRow = first - 1;
        break;
    case CopyRow:
        grid.vsfCopyRow(table, first, last, rows);
        newRow = first - 1;
        break;
    case PasteRow: {
        int32_t at = first;
        grid.vsfInsertRow(table, at, rows);
        newRow = at;
        break;
    }
    case DelRow:
        grid.vsfDeleteRow(first, last);
        newRow = first - 1;
        break;
    case AddRow:
        grid.vsfAddBlankRow();
        break;
    default:
        break;
    }
    grid.vsfNumRow(1, 0, PointLabelPrefix);
    return true;
}

void mnuRowItem_Click(frmValues& values, ValuesHost& host, int Index)
{
    // Rows move under an open cell edit: its value goes into its own cell first.
    values.EndEdit(true);
    platform::GridWidget& grid = *values.vsfInputTable;
    // Row 0 stands for the first point row; a selection made upwards counts
    // from its upper end.
    int first = std::max(grid.Row(), 1);
    int last = std::max(grid.RowSel(), 1);
    if (first > last)
        std::swap(first, last);
    int newRow = -1;
    bool ran = false;
    const std::uint64_t before = grid.Model().Revision();
    try {
        ran = RowCommand(grid.Model(), values.vsfTmpTable, Index, first, last, newRow);
    } catch (const std::exception&) {
        ran = false; // an invalid row range ends the command without a message
    }
    if (newRow >= 0 && newRow < grid.Rows())
        grid.Model().SetRow(newRow);
    grid.Refresh();
    // Copying rows, or a command that ended without touching a row, leaves
    // the points as they were: results, graphic and the file stay.
    if (!ran || grid.Model().Revision() == before)
        return;
    // The points changed: the results no longer hold, while nominal values,
    // tolerances, magnification, scale and graphic texts still belong to the part.
    MeasurementContext& m = values.Context();
    m.Results.Reset();
    InitGlobalVariable(m, host.Results(), false);
    host.UnloadGraphic();
    values.SetModified();
}

EditActions::EditActions(frmValues& values, ValuesHost& host, QObject* parent) : QObject(parent)
{
    static const char* const editCaptions[] = {"Cut", "Copy", "Paste", "Del"};
    static const QKeySequence editKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_C),
                                            QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence()};
    static const char* const rowCaptions[] = {"CutRow", "CopyRow", "PasteRow", "DelRow", "AddRow"};
    for (int i = 0; i < 4; ++i) {
        mnuEditItem[i] = new QAction(QString::fromLatin1(editCaptions[i]), this);
        mnuEditItem[i]->setObjectName(QStringLiteral("mnuEditItem(%1)").arg(i));
        mnuEditItem[i]->setShortcut(editKeys[i]);
        connect(mnuEditItem[i], &QAction::triggered, this, [&values, i] { mnuEditItem_Click(values, i); });
    }
    for (int i = 0; i < 5; ++i) {
        mnuRowItem[i] = new QAction(QString::fromLatin1(rowCaptions[i]), this);
        mnuRowItem[i]->setObjectName(QStringLiteral("mnuRowItem(%1)").arg(i));
        connect(mnuRowItem[i], &QAction::triggered, this,
                [&values, &host, i] { mnuRowItem_Click(values, host, i); });
    }
}

void EditActions::setEnabled(bool enabled)
{
    for (QAction* action : mnuEditItem)
        action->setEnabled(enabled);
    for (QAction* action : mnuRowItem)
        action->setEnabled(enabled);
}

} // namespace measurement
