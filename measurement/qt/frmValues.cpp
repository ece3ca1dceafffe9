/*
 * Shows the point table and edits its cells through a frameless line edit laid over the current
 * cell. A typed key or a double click opens the editor. Enter, Up, Down, leaving the cell or
 * losing the focus check the entry and either write it into the stored cell or show a message and
 * reopen the editor on that cell. m_checking stops the focus lost to the message box from starting
 * a second check, and m_refusedClick holds back the table click that caused such a check until its
 * release. Every model change is reported to the host, and each user change marks the document
 * modified.
 */
#include "measurement/qt/frmValues.h"

#include "common/clsString.h"
#include "common/modGeneral.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/qt/TranslateForm.h"
#include "measurement/measurement_state.h"
#include "measurement/modGrid.h"
#include "measurement/qt/clsVsFlexArrayQt.h"
#include "measurement/qt/values_host.h"
#include "platform/modal/modal.h"
#include "platform/qt/focus_leaving.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/plain_text.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>

#include <utility>
#include <vector>

namespace measurement {

namespace {

// Design sizes are in twips; dividing by tw gives pixels, and multiplying goes back.
constexpr int tw = platform::GridWidget::TwipsPerPixel;
constexpr int EditorMaxLength = 15;

QString text(int16_t id) { return QString::fromStdString(common::GetApplicationText(id)); }

// Shift state of the grid control: 1 Shift, 2 Ctrl, 4 Alt.
int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    // Example: Ctrl with Shift gives 1 | 2 = 3.
    return static_cast<int16_t>(((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                                ((modifiers & Qt::AltModifier) ? 4 : 0));
}

// Lines of a dropped text: CR LF or LF ends a line; the text after the last
// break is a line too when it is not empty.
std::vector<std::string> droppedLines(const std::string& dropped)
{
    // Example: "1\r\n\n2" gives "1", "" and "2"; a trailing break adds no empty line. Empty lines
    // stay, so each later line keeps its row.
    std::vector<std::string> lines;
    std::string line;
    for (char ch : dropped) {
        if (ch == '\n') {
            // Only a CR right before LF is removed; a CR elsewhere stays in the line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

frmValues::frmValues(MeasurementContext& m, ValuesHost* host, QWidget* parent)
    : QWidget(parent), m_m(m), m_host(host)
{
    setObjectName(QStringLiteral("frmValues"));
    // No close button: the window goes away only with the program.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("#Werte"));

    vsfInputTable = new platform::GridWidget(m.PointTable, this);
    vsfInputTable->setObjectName(QStringLiteral("vsfInputTable"));
    // The table's design place: the resize takes the height above it from here.
    vsfInputTable->move(100 / tw, 375 / tw);
    txtBox = new QLineEdit(this);
    txtBox->setObjectName(QStringLiteral("txtBox"));
    txtBox->setFrame(false);
    // Hidden until OpenEditor places it over a cell.
    txtBox->hide();
    lblEbene = platform::plainLabel(this);
    lblEbene->setObjectName(QStringLiteral("lblEbene"));
    lblSelectedFix = platform::plainLabel(this, QStringLiteral("Auswahl : "));
    lblSelectedFix->setObjectName(QStringLiteral("lblSelectedFix"));
    lblSelected = platform::plainLabel(this);
    lblSelected->setObjectName(QStringLiteral("lblSelected"));
    stbMessage = new QStatusBar(this);
    stbMessage->setObjectName(QStringLiteral("stbMessage"));
    stbMessage->setSizeGripEnabled(false);

    // The editor is watched for its keys and focus loss, the table viewport for clicks, and the
    // plane label for its right-click menu.
    txtBox->installEventFilter(this);
    vsfInputTable->viewport()->installEventFilter(this);
    // The watch calls EditorLeft, and the GotFocus handler below asks its Away state.
    m_editorWatch = new platform::MenuBarFocusWatch(txtBox, [this] { EditorLeft(); }, this);
    // textEdited fires only for user edits, not for setText, so filling the editor marks nothing.
    connect(txtBox, &QLineEdit::textEdited, this, [this] { SetModified(); });
    lblEbene->installEventFilter(this);
    connect(vsfInputTable, &platform::GridWidget::KeyPress, this, &frmValues::TableKeyPress);
    connect(vsfInputTable, &platform::GridWidget::DblClick, this, &frmValues::TableDblClick);
    connect(vsfInputTable, &platform::GridWidget::GotFocus, this, [this] {
        // A focus that already moved on (the editor reopened meanwhile) commits
        // nothing; an entry the menu bar took the focus from is checked first.
        if (vsfInputTable->hasFocus() && !m_editorWatch->Away())
            CommitEditor();
    });
    // A negative current row skips the commit.
    connect(vsfInputTable, &platform::GridWidget::LeaveCell, this, [this] {
        if (vsfInputTable->Row() >= 0)
            CommitEditor();
    });
    // Scrolling hides the editor without committing; CommitEditor then finds it hidden and does
    // nothing.
    connect(vsfInputTable, &platform::GridWidget::Scroll, txtBox, &QWidget::hide);
    connect(vsfInputTable, &platform::GridWidget::MouseDown, this, &frmValues::TableMouseDown);
    connect(vsfInputTable, &platform::GridWidget::SelChange, this, &frmValues::TableSelChange);
    connect(vsfInputTable, &platform::GridWidget::RowColChange, this, &frmValues::TableRowColChange);
    connect(vsfInputTable, &platform::GridWidget::EnterCell, this, &frmValues::TableEnterCell);
    connect(vsfInputTable, &platform::GridWidget::LostFocus, this, &frmValues::TableLostFocus);
    connect(vsfInputTable, &platform::GridWidget::OLEDragDrop, this, &frmValues::TableDragDrop);
    // Every change of the table reaches the view as one of these, whichever
    // command made it: the one place where results of other points are dropped.
    QAbstractItemModel* cells = vsfInputTable->model();
    // m_host may still be null here; it arrives later through setHost.
    const auto changed = [this] {
        if (m_host)
            m_host->TableChanged();
    };
    connect(cells, &QAbstractItemModel::dataChanged, this, changed);
    connect(cells, &QAbstractItemModel::modelReset, this, changed);
    connect(cells, &QAbstractItemModel::layoutChanged, this, changed);
    connect(cells, &QAbstractItemModel::rowsInserted, this, changed);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, changed);

    common::TranslateForm(this);
    InitInputGrid();
    InitForm();
    InitLanguage();
}

frmValues::~frmValues()
{
    // The editor loses the focus while the children go; nothing may be committed then.
    delete m_editorWatch;
    txtBox->removeEventFilter(this);
    vsfInputTable->viewport()->removeEventFilter(this);
    lblEbene->removeEventFilter(this);
    vsfInputTable->disconnect(this);
    vsfInputTable->model()->disconnect(this);
}

void frmValues::InitLanguage()
{
    setWindowTitle(text(1));
    lblSelectedFix->setText(text(2));
    lblEbene->setToolTip(text(21));
    lblSelected->setToolTip(text(20));
}

void frmValues::InitForm()
{
    m_m.Document.Modified = false;
    // Window of 8000 by 5000 twips.
    setGeometry(0, 0, 8000 / tw, 5000 / tw);
    vsfInputTable->move(120 / tw, vsfInputTable->y());
    // The table width leaves three 120-twip margins.
    vsfInputTable->resize((8000 - 3 * 120) / tw, vsfInputTable->height());
}

void frmValues::InitInputGrid()
{
    // Qualified, so the free function resetting the model runs, not this member.
    measurement::InitInputGrid(m_m.PointTable);
    vsfInputTable->Refresh();
}

void frmValues::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int statusHeight = stbMessage->sizeHint().height();
    stbMessage->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // The top is read before the move below, so the height uses the table's previous top.
    const int oldTop = vsfInputTable->y();
    const int w = width() - 200 / tw;
    const int h = height() - 200 / tw - oldTop - statusHeight;
    vsfInputTable->move(100 / tw, 375 / tw);
    // A window too small for the table leaves its old size.
    if (w >= 0 && h >= 0)
        vsfInputTable->resize(w, h);

    // The strip above the table: plane, then the selection read-out.
    const int y = 5;
    lblEbene->setGeometry(100 / tw, y, 1000 / tw, lblEbene->sizeHint().height());
    lblSelectedFix->adjustSize();
    lblSelectedFix->move(1500 / tw, y);
    lblSelected->setGeometry(lblSelectedFix->x() + lblSelectedFix->width() + 4, y, 3000 / tw,
                             lblSelectedFix->height());
}

void frmValues::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The host's values toolbar follows whether this window is active.
    if (e->type() == QEvent::ActivationChange && m_host)
        m_host->ActivateToolbarValues(isActiveWindow());
}

void frmValues::closeEvent(QCloseEvent* e)
{
    e->ignore();
    showMinimized();
}

void frmValues::SetModified()
{
    m_m.Document.Modified = true;
}

bool frmValues::IsValidEntry(const std::string& entry)
{
    // An empty entry is valid and clears the cell.
    return entry.empty() || numtext::ToTypedNumber(entry).has_value();
}

std::string frmValues::CellText(const std::string& entry)
{
    return numtext::ToTypedNumber(entry) ? ToSystemDecimal(entry, false) : entry;
}

bool frmValues::EditableCell() const
{
    // Fixed header rows and columns are not editable; the upper bounds guard an empty or shrunken
    // table.
    return vsfInputTable->Row() >= vsfInputTable->FixedRows() && vsfInputTable->Col() >= vsfInputTable->FixedCols() &&
           vsfInputTable->Row() < vsfInputTable->Rows() && vsfInputTable->Col() < vsfInputTable->Cols();
}

// ---- the in-cell editor ------------------------------------------------------

bool frmValues::OpenEditor(int keyAscii)
{
    if (!EditableCell())
        return false;
    // The cell is stored so the commit reaches the cell the editor opened on, whichever cell is
    // current by then.
    EditRow = vsfInputTable->Row();
    EditCol = vsfInputTable->Col();
    txtBox->setMaxLength(EditorMaxLength);
    clsVsFlexArrayQt grid(*vsfInputTable);
    // GridEdit takes the table's position in twips, hence the multiplication by tw.
    grid.GridEdit(txtBox, static_cast<int16_t>(keyAscii), true, static_cast<int16_t>(vsfInputTable->x() * tw),
                  static_cast<int16_t>(vsfInputTable->y() * tw), 1);
    return true;
}

void frmValues::TableKeyPress(int keyAscii)
{
    // The first key passes the same filter as every further one.
    if (keyAscii > 32 || keyAscii < 0) {
        // Control codes and space (0..32) pass unfiltered, such as 13 or 8; a filter result of 0
        // rejects the key.
        keyAscii = FilterNumericKey(static_cast<int16_t>(keyAscii), true, true);
        if (keyAscii == 0)
            return;
    }
    // Typing into the table is a change, committed or not: leaving the
    // program or the measurement now asks whether to save it.
    if (OpenEditor(keyAscii))
        SetModified();
}

void frmValues::TableDblClick()
{
    // A table of one row has only its header, so there is nothing to edit.
    if (vsfInputTable->Rows() != 1 && OpenEditor(13))
        SetModified();
}

void frmValues::CommitEditor()
{
    if (!txtBox->isVisible())
        return;
    // The text is normalised before hiding. CommitEditor does no number check itself; EndEdit,
    // EditorLeft and EditorKeyPress check before calling it.
    const std::string entry = CellText(txtBox->text().toStdString());
    // Hiding first makes any nested call during the write find the editor closed and return at
    // once.
    txtBox->hide();
    // The stored cell is checked again because the table may have shrunk; an unchanged text leaves
    // Modified as it was.
    if (EditRow >= vsfInputTable->FixedRows() && EditCol >= vsfInputTable->FixedCols() &&
        EditRow < vsfInputTable->Rows() && EditCol < vsfInputTable->Cols() &&
        vsfInputTable->TextMatrix(EditRow, EditCol) != entry) {
        vsfInputTable->SetTextMatrix(EditRow, EditCol, entry);
        SetModified();
    }
}

void frmValues::EndEdit(bool commit)
{
    if (!txtBox->isVisible())
        return;
    // With commit, an entry that is no number is dropped without a message.
    if (commit && IsValidEntry(txtBox->text().toStdString()))
        CommitEditor();
    else
        txtBox->hide();
}

bool frmValues::CheckEntry()
{
    if (IsValidEntry(txtBox->text().toStdString()))
        return true;
    // While the message box holds the focus, the editor's focus loss reaches EditorLeft, which
    // returns as long as this flag is set.
    m_checking = true;
    platform::messageBox(common::GetCommonText(60), platform::vbExclamation);
    m_checking = false;
    return false;
}

void frmValues::ReopenEditor()
{
    vsfInputTable->Select(EditRow, EditCol, EditRow, EditCol);
    OpenEditor(13);
}

void frmValues::EditorKeyPress(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A valid entry lets the grid handle Enter; otherwise the focus returns to the editor with
        // the entry kept.
        if (CheckEntry())
            clsVsFlexArrayQt(*vsfInputTable).EditKeyCode(txtBox, 13, shiftState(e->modifiers()));
        else
            txtBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down) {
        // 27, 38 and 40 are the Windows key codes for Escape, Up and Down, as EditKeyCode takes
        // them.
        const int16_t code = key == Qt::Key_Escape ? 27 : key == Qt::Key_Up ? 38 : 40;
        // Escape needs no check and commits nothing; Up and Down first check and commit the entry,
        // then move.
        if (code != 27 && !CheckEntry()) {
            ReopenEditor();
            return;
        }
        if (code != 27)
            CommitEditor();
        clsVsFlexArrayQt(*vsfInputTable).EditKeyCode(txtBox, code, shiftState(e->modifiers()));
        return;
    }
}

void frmValues::EditorLostFocus(QFocusEvent* e)
{
    // Switching windows or opening a menu, also from the keyboard, leaves the entry open.
    if (platform::LeavesControl(*e))
        EditorLeft();
}

void frmValues::EditorLeft()
{
    // A hidden editor or a check already running does nothing.
    if (!txtBox->isVisible() || m_checking)
        return;
    if (CheckEntry())
        CommitEditor();
    else
        ReopenEditor();
}

bool frmValues::CheckOpenEntry()
{
    // With no open editor there is nothing to check.
    if (!txtBox->isVisible() || CheckEntry())
        return true;
    txtBox->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmValues::DropInvalidEntry()
{
    if (!txtBox->isVisible() || CheckEntry())
        return;
    ReopenEditor();
}

bool frmValues::RefusedClick(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The focus this press gave the table went back to a reopened editor
        // (its entry was no number): the press goes no further. Entering the
        // cell clicked would take the editor away from the cell being
        // corrected, and the keys with it.
        m_refusedClick = txtBox->isVisible() && txtBox->window()->focusWidget() == txtBox;
        // A press is refused only when the editor is visible and holds its window's focus, which
        // is the case after a failed check reopened it.
        return m_refusedClick;
    case QEvent::MouseMove:
        return m_refusedClick;
    case QEvent::MouseButtonRelease:
        // The release still reports the refusal and clears it, ending the held-back click.
        return std::exchange(m_refusedClick, false);
    default:
        return false;
    }
}

bool frmValues::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtBox) {
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Up:
            case Qt::Key_Down:
                EditorKeyPress(key);
                // Consumed here, so the line edit never handles these keys itself.
                return true;
            default:
                break;
            }
            // Delete edits the entry: X11 sends it with the DEL character, which is no typed one.
            const QString typed = key->text();
            if (!typed.isEmpty() && key->key() != Qt::Key_Delete &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
                const int code = typed.at(0).unicode();
                // Codes below 32 are not filtered; a typed character the filter maps to 0 never
                // reaches the editor.
                if (code >= 32 && FilterNumericKey(static_cast<int16_t>(code), true, true) == 0)
                    return true; // swallowed
            }
        } else if (e->type() == QEvent::FocusOut) {
            EditorLostFocus(static_cast<QFocusEvent*>(e));
        }
    } else if (watched == vsfInputTable->viewport()) {
        if (RefusedClick(e->type()))
            return true;
    } else if (watched == lblEbene && e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() == Qt::RightButton && m_host)
            m_host->PopupPlaneMenu(mouse->globalPosition().toPoint());
    }
    return QWidget::eventFilter(watched, e);
}

// ---- read-outs, menus, drop --------------------------------------------------

void frmValues::TableSelChange()
{
    const auto r1 = static_cast<int16_t>(vsfInputTable->Row());
    const auto r2 = static_cast<int16_t>(vsfInputTable->RowSel());
    const auto c1 = static_cast<int16_t>(vsfInputTable->Col());
    const auto c2 = static_cast<int16_t>(vsfInputTable->ColSel());
    // Example: rows 3 to 5 and column 2 read as text 22 "3 - 5", three blanks, text 23 "2".
    std::string out = common::GetApplicationText(22) + std::to_string(r1);
    if (r1 != r2)
        out += " - " + std::to_string(r2);
    out += "   " + common::GetApplicationText(23) + std::to_string(c1);
    if (c1 != c2)
        out += " - " + std::to_string(c2);
    lblSelected->setText(QString::fromStdString(out));
}

void frmValues::TableRowColChange()
{
    // After a move only the selection end shows, as a single cell.
    lblSelected->setText(QString::fromStdString(
        common::GetApplicationText(22) + std::to_string(static_cast<int16_t>(vsfInputTable->RowSel())) + "   " +
        common::GetApplicationText(23) + std::to_string(static_cast<int16_t>(vsfInputTable->ColSel()))));
}

void frmValues::TableEnterCell()
{
    // Column 0 shows the hint text 1000; any other column clears the status line.
    if (vsfInputTable->ColSel() != 0)
        stbMessage->clearMessage();
    else
        stbMessage->showMessage(text(1000));
}

void frmValues::TableLostFocus()
{
    stbMessage->showMessage(text(1007));
}

void frmValues::TableMouseDown(int button, QPoint globalPos)
{
    // Only button 2 opens the edit menu, and only with a host to show it.
    if (button != 2 || !m_host)
        return;
    // Not in column 0 and not with a header-only table; the window and table take the focus so the
    // menu's commands act on this table.
    if (vsfInputTable->Col() != 0 && vsfInputTable->Rows() != 1) {
        activateWindow();
        vsfInputTable->setFocus(Qt::MouseFocusReason);
        m_host->PopupEditMenu(globalPos);
    }
}

void frmValues::TableDragDrop(const QString& dropped)
{
    const std::string data = dropped.toStdString();
    // Text with tabs is refused whole, with message 203.
    if (data.find('\t') != std::string::npos) {
        platform::messageBox(common::GetApplicationText(203), platform::vbExclamation);
        return;
    }
    const int start = static_cast<int16_t>(vsfInputTable->RowSel());
    const int col = vsfInputTable->Col();
    // A drop onto a fixed or missing column is ignored without a message.
    if (col < vsfInputTable->FixedCols() || col >= vsfInputTable->Cols())
        return;
    bool changed = false;
    const std::vector<std::string> lines = droppedLines(data);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Line i goes to row start + i: with start 3 and three lines, rows 3, 4 and 5. Rows past
        // the end are skipped, and a line that is empty or no number skips its row but still uses
        // it up.
        const int row = start + static_cast<int>(i);
        if (row < vsfInputTable->FixedRows() || row >= vsfInputTable->Rows())
            continue;
        // Stray CRs around a dropped value go with its blanks.
        const std::string value = CellText(std::string(common::TrimBlanks(lines[i], " \t\r")));
        if (value.empty() || !numtext::IsNumeric(value))
            continue;
        // The current row ends on the last row written.
        vsfInputTable->SetRow(row);
        vsfInputTable->SetTextMatrix(row, col, value);
        changed = true;
    }
    // Modified is set only when at least one value was written.
    if (changed)
        SetModified();
}

} // namespace measurement
