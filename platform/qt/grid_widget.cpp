/*
 * Shows a GridModel in a QTableView. Fixed rows and columns become the headers and the corner
 * button, and the other cells go through GridItemModel. That item model also holds the state
 * GridModel lacks: check-mark cells, pictures and a default text colour. GridWidget writes to the
 * GridModel, then refreshes the view, and reads user selections back into the model; m_syncing
 * keeps its own selection updates from being read back. Mouse, key, focus, scroll and drop events
 * are re-emitted as the grid's signals, and sizes cross over in twips through TwipsPerPixel and
 * units::TwipsToPixels.
 */
#include "platform/qt/grid_widget.h"

#include "platform/qt/colors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace platform {

namespace {

// Converts by explicit byte length, so text holding null bytes keeps them.
QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Fixed cells: tooltip background, text in dark violet.
const QColor kFixedText(64, 0, 128);

// Character 254 of the symbol font is a boxed check mark.
const char* const kCheckChar = "\xC3\xBE";
// Symbol cells whose text is kCheckChar display this ballot-box-with-check glyph instead.
const QString kCheckGlyph = QString(QChar(0x2611));

int toPx(int twips) { return units::TwipsToPixels(twips); }

} // namespace

// Codes 0 to 8 pick horizontal by code / 3 and vertical by code % 3. Code 4 is centred both ways,
// and code 7 is right and vertically centred. Any other code gives left and vertically centred.
Qt::Alignment gridAlignment(int code)
{
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    return horizontal[code / 3] | vertical[code % 3];
}

// The view's side of the GridModel: cells beyond the fixed row and column.
class GridItemModel : public QAbstractTableModel {
public:
    GridItemModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // Counts leave out the fixed rows and columns; max keeps a count at 0 if the grid holds fewer
    // rows or columns than fixed ones.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_grid.Rows() - m_grid.FixedRows());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, m_grid.Cols() - m_grid.FixedCols());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // View indices are offset into grid coordinates: with one fixed row and one fixed column,
        // view (0, 0) is grid cell (1, 1).
        const int r = index.row() + m_grid.FixedRows();
        const int c = index.column() + m_grid.FixedCols();
        if (r >= m_grid.Rows() || c >= m_grid.Cols())
            return {};
        const bool symbol = symbolCells.count({r, c}) != 0;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (symbol && m_grid.TextMatrix(r, c) == kCheckChar)
                return kCheckGlyph;
            return qs(m_grid.TextMatrix(r, c));
        case Qt::TextAlignmentRole:
            // Symbol cells always use code 1, which is left and vertically centred, whatever their
            // column's alignment.
            return QVariant::fromValue(gridAlignment(symbol ? 1 : m_grid.ColAlignment(c)));
        case Qt::BackgroundRole:
            // DefaultColor means no cell colour is set, and the background then falls back to the
            // palette's Base.
            if (m_grid.CellBackColor(r, c) != GridModel::DefaultColor)
                return qtColor(static_cast<std::uint32_t>(m_grid.CellBackColor(r, c)));
            return QApplication::palette().color(QPalette::Base);
        case Qt::ForegroundRole:
            if (m_grid.CellForeColor(r, c) != GridModel::DefaultColor)
                return qtColor(static_cast<std::uint32_t>(m_grid.CellForeColor(r, c)));
            // Foreground order: the cell's own colour, then the grid-wide foreColor, then no value
            // so the view uses its default.
            if (foreColor != GridModel::DefaultColor)
                return qtColor(static_cast<std::uint32_t>(foreColor));
            return {};
        case Qt::DecorationRole: {
            auto it = pictures.find({r, c});
            return it == pictures.end() ? QVariant() : QVariant::fromValue(it->second);
        }
        default:
            return {};
        }
    }

    // Column headers read fixed row 0, and row headers read fixed column 0. A side with no fixed
    // rows or columns yields nothing.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool horizontal = orientation == Qt::Horizontal;
        const int r = horizontal ? 0 : section + m_grid.FixedRows();
        const int c = horizontal ? section + m_grid.FixedCols() : 0;
        if (r >= m_grid.Rows() || c >= m_grid.Cols() || (horizontal ? m_grid.FixedRows() : m_grid.FixedCols()) == 0)
            return {};
        if (role == Qt::DisplayRole)
            return qs(m_grid.TextMatrix(r, c));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(gridAlignment(m_grid.ColAlignment(c)));
        return {};
    }

    // The invalid root index is drop-enabled too, so the flags do not refuse a drop outside any
    // cell.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled : Qt::ItemIsDropEnabled;
    }

    // Kept in grid coordinates and filled by SetColToCheckbox and ShowPictureInCell; foreColor
    // DefaultColor means no grid-wide text colour.
    std::set<std::pair<int, int>> symbolCells;
    std::map<std::pair<int, int>, QPixmap> pictures;
    std::int32_t foreColor = GridModel::DefaultColor;

private:
    GridModel& m_grid;
};

GridWidget::GridWidget(GridModel& model, QWidget* parent) : QTableView(parent), m_model(model)
{
    m_items = new GridItemModel(m_model, this);
    setModel(m_items);
    // The view never edits cells itself; all text changes go through the GridModel.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(DropOnly);
    setDropIndicatorShown(false);
    setWordWrap(false);

    // Tahoma 8.25 pt; the font database falls back to a sans font where it is missing.
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);

    // Row height is the font's line height plus 4 pixels, used for the data rows and the fixed
    // header height; SetGridFont recomputes it the same way.
    const int rowHeight = QFontMetrics(font).height() + 4;
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);

    applyStyle();

    // The corner is the fixed cell (0, 0); it shows that cell's text.
    m_corner = findChild<QAbstractButton*>();
    if (m_corner) {
        // A disabled corner button takes no click, and the filter lets eventFilter paint it.
        m_corner->setEnabled(false);
        m_corner->installEventFilter(this);
    }

    // Current and selection changes both feed readSelection, which writes them back to the model
    // unless m_syncing is set.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { readSelection(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { readSelection(); });
    // Fills the view and pushes the model's selection once the widget is built.
    Refresh();
}

GridWidget::~GridWidget()
{
    // No selection signal may reach a half-destroyed widget.
    disconnect(selectionModel(), nullptr, this, nullptr);
    if (m_corner)
        m_corner->removeEventFilter(this);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true replaces the button's own painting. Text is drawn only when cell (0, 0)
    // exists, inset 3 pixels left and right, with column 0's alignment.
    if (watched == m_corner && e->type() == QEvent::Paint) {
        QPainter p(m_corner);
        const QRect r = m_corner->rect();
        p.fillRect(r, QApplication::palette().color(QPalette::ToolTipBase));
        p.setPen(QApplication::palette().color(QPalette::ButtonText));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        if (m_model.Rows() > 0 && m_model.Cols() > 0) {
            p.setPen(fixedTextColor());
            p.setFont(font());
            p.drawText(r.adjusted(3, 0, -3, 0), static_cast<int>(gridAlignment(m_model.ColAlignment(0))),
                       qs(m_model.TextMatrix(0, 0)));
        }
        return true;
    }
    return QTableView::eventFilter(watched, e);
}

QColor GridWidget::fixedTextColor() const
{
    // DefaultColor falls back to the dark violet kFixedText.
    return m_foreColorFixed == GridModel::DefaultColor ? kFixedText
                                                        : qtColor(static_cast<std::uint32_t>(m_foreColorFixed));
}

void GridWidget::applyStyle()
{
    // The whole style sheet is rebuilt on each call, so any change to the fixed lines or the fixed
    // text colour must call it again. %1 is the body background, %2 the grid lines, %3 the fixed
    // cell background, %4 the fixed text and %5 the lines between fixed cells.
    const QPalette pal = QApplication::palette();
    const QString fixedBack = pal.color(QPalette::ToolTipBase).name();
    // Lines between the fixed cells: none, or the dark line of both other forms.
    const QString fixedLine = m_gridLinesFixed == 0 ? fixedBack : pal.color(QPalette::ButtonText).name();
    setStyleSheet(QStringLiteral("QTableView { background-color: %1; gridline-color: %2; }"
                                 "QHeaderView { background-color: %1; }"
                                 "QHeaderView::section { background-color: %3; color: %4; padding: 0px 3px;"
                                 " border: 0px; border-right: 1px solid %5; border-bottom: 1px solid %5; }"
                                 "QTableCornerButton::section { background-color: %3; border: 0px;"
                                 " border-right: 1px solid %5; border-bottom: 1px solid %5; }")
                      .arg(pal.color(QPalette::Dark).name(), QColor(0xD4, 0xD0, 0xC8).name(), fixedBack,
                           fixedTextColor().name(), fixedLine));
}

void GridWidget::SetGridLines(int lines)
{
    m_gridLines = lines;
    // Only 0 hides the lines; every other value shows them alike.
    setShowGrid(lines != 0);
}

void GridWidget::SetGridLinesFixed(int lines)
{
    m_gridLinesFixed = lines;
    applyStyle();
}

void GridWidget::SetForeColor(std::int32_t color)
{
    m_items->foreColor = color;
    viewport()->update();
}

std::int32_t GridWidget::ForeColor() const { return m_items->foreColor; }

void GridWidget::SetForeColorFixed(std::int32_t color)
{
    m_foreColorFixed = color;
    applyStyle();
    if (m_corner)
        m_corner->update();
}

void GridWidget::SetBorderStyle(int style)
{
    m_borderStyle = style;
    // Style 0 has no frame; any other value gives a one-pixel box.
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
    setLineWidth(1);
}

void GridWidget::SetGridFont(const QFont& font)
{
    setFont(font);
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    const int rowHeight = QFontMetrics(font).height() + 4;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
}

void GridWidget::SetRows(int rows)
{
    // Row or column counts change the item model's shape, so a full Refresh follows.
    m_model.SetRows(rows);
    Refresh();
}

void GridWidget::SetCols(int cols)
{
    m_model.SetCols(cols);
    Refresh();
}

void GridWidget::SetTextMatrix(int row, int col, const std::string& text)
{
    m_model.SetTextMatrix(row, col, text);
    // Fixed cells show as headers or the corner, so a change there repaints every header section
    // and the corner. Other cells notify only their own index.
    if (row < m_model.FixedRows() || col < m_model.FixedCols()) {
        m_items->headerDataChanged(Qt::Horizontal, 0, std::max(0, m_items->columnCount() - 1));
        m_items->headerDataChanged(Qt::Vertical, 0, std::max(0, m_items->rowCount() - 1));
        if (m_corner)
            m_corner->update();
    } else {
        const QModelIndex index = viewIndex(row, col);
        emit m_items->dataChanged(index, index);
    }
}

void GridWidget::SetRow(int row)
{
    m_model.SetRow(row);
    // applySelection emits RowColChange and EnterCell only when the current cell moved, and
    // SelChange every time.
    applySelection();
}

void GridWidget::SetCol(int col)
{
    m_model.SetCol(col);
    applySelection();
}

void GridWidget::Select(int row, int col, int rowSel, int colSel)
{
    m_model.Select(row, col, rowSel, colSel);
    applySelection();
}

// A negative model width means the column has none set. It then uses the header's default section
// size, so a 100-pixel default gives 100 × TwipsPerPixel twips.
int GridWidget::ColWidth(int col) const
{
    const int twips = m_model.ColWidth(col);
    if (twips >= 0)
        return twips;
    return horizontalHeader()->defaultSectionSize() * TwipsPerPixel;
}

void GridWidget::SetColWidth(int col, int twips)
{
    m_model.SetColWidth(col, twips);
    applyLayout();
}

int GridWidget::headerWidthPx() const
{
    // The row header is as wide as column 0, and only when a fixed column exists.
    return m_model.FixedCols() > 0 && m_model.Cols() > 0 ? toPx(ColWidth(0)) : 0;
}

QModelIndex GridWidget::viewIndex(int row, int col) const
{
    // Cells in the fixed area map to negative view rows or columns, which index() returns invalid.
    // The Cell* methods then give 0, and applySelection clears the selection.
    return m_items->index(row - m_model.FixedRows(), col - m_model.FixedCols());
}

int GridWidget::CellLeft() const
{
    const QModelIndex index = viewIndex(Row(), Col());
    // visualRect is in viewport coordinates; adding the viewport's position measures from the
    // widget, past the row header and frame.
    return index.isValid() ? (visualRect(index).left() + viewport()->x()) * TwipsPerPixel : 0;
}

int GridWidget::CellTop() const
{
    const QModelIndex index = viewIndex(Row(), Col());
    return index.isValid() ? (visualRect(index).top() + viewport()->y()) * TwipsPerPixel : 0;
}

int GridWidget::CellWidth() const
{
    return viewIndex(Row(), Col()).isValid() ? ColWidth(Col()) : 0;
}

int GridWidget::CellHeight() const
{
    const QModelIndex index = viewIndex(Row(), Col());
    // rowHeight is in view pixels and is turned into twips; CellWidth comes straight from the
    // model's twips.
    return index.isValid() ? rowHeight(index.row()) * TwipsPerPixel : 0;
}

void GridWidget::Refresh()
{
    // The reset runs with m_syncing set, so its selection signals are not read back into the model
    // before applySelection restores the model's own selection.
    m_syncing = true;
    m_items->reset();
    m_syncing = false;
    applyLayout();
    applySelection();
    if (m_corner)
        m_corner->update();
    viewport()->update();
}

void GridWidget::applyLayout()
{
    // Headers show only when there are fixed rows or columns to show them. Each data column gets
    // its model width in twips, converted to pixels.
    horizontalHeader()->setVisible(m_model.FixedRows() > 0);
    verticalHeader()->setVisible(m_model.FixedCols() > 0);
    if (m_model.FixedCols() > 0)
        verticalHeader()->setFixedWidth(headerWidthPx());
    for (int c = m_model.FixedCols(); c < m_model.Cols(); ++c)
        setColumnWidth(c - m_model.FixedCols(), toPx(ColWidth(c)));
}

void GridWidget::applySelection()
{
    m_syncing = true;
    // The anchor is the grid's current cell (Row, Col), and the end is RowSel/ColSel. Qt's current
    // index goes to the end, as readSelection expects. If either falls in the fixed area, the
    // selection is cleared and the current index is the anchor or none.
    const QModelIndex anchor = viewIndex(m_model.Row(), m_model.Col());
    const QModelIndex end = viewIndex(m_model.RowSel(), m_model.ColSel());
    if (anchor.isValid() && end.isValid()) {
        selectionModel()->select(QItemSelection(anchor, end), QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(end, QItemSelectionModel::NoUpdate);
    } else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(anchor.isValid() ? anchor : QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
    // m_lastRow and m_lastCol hold the last announced cell, so applying an unmoved selection again
    // emits only SelChange.
    const bool moved = m_model.Row() != m_lastRow || m_model.Col() != m_lastCol;
    m_lastRow = m_model.Row();
    m_lastCol = m_model.Col();
    if (moved) {
        emit RowColChange();
        emit EnterCell();
    }
    emit SelChange();
}

// Qt moves the current index with the end of the selection; the grid keeps
// the anchor as its current cell and the moving end as RowSel/ColSel.
void GridWidget::readSelection()
{
    if (m_syncing)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    // With no current index, as after a cleared selection, the model stays as it is.
    if (!current.isValid())
        return;
    int anchorRow = current.row();
    int anchorCol = current.column();
    // Dragging from view (2, 3) to (4, 1) gives rows 2–4, columns 1–3, and current (4, 1). Row 4
    // is not the top, so anchorRow is 2, and column 1 is the left, so anchorCol is 3, giving the
    // anchor (2, 3).
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.contains(current))
            continue;
        anchorRow = current.row() == range.top() ? range.bottom() : range.top();
        anchorCol = current.column() == range.left() ? range.right() : range.left();
        break;
    }
    const int row = gridRow(anchorRow);
    const int col = gridCol(anchorCol);
    const bool moved = row != m_model.Row() || col != m_model.Col();
    if (moved)
        emit LeaveCell(); // the model still holds the cell being left
    // Row and Col take the anchor; RowSel and ColSel take the moving end.
    m_model.Select(row, col, gridRow(current.row()), gridCol(current.column()));
    m_lastRow = row;
    m_lastCol = col;
    if (moved) {
        emit RowColChange();
        emit EnterCell();
    }
    emit SelChange();
}

void GridWidget::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    // Ctrl or Meta combinations, and keys without text such as arrows, go to the table's own
    // handling.
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty()) {
        const int code = text.at(0).unicode();
        // Characters 13 and 8, and any from 32 up, go to KeyPress and are consumed, so the table's
        // navigation never sees them. Other control characters fall through.
        if (code == 13 || code == 8 || code >= 32) {
            emit KeyPress(code);
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler is never called. Only a left double click on a cell emits DblClick, and the
    // event is accepted either way.
    if (indexAt(e->position().toPoint()).isValid() && e->button() == Qt::LeftButton)
        emit DblClick();
    e->accept();
}

void GridWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        // The right button leaves the current cell where it is.
        emit MouseDown(2, e->globalPosition().toPoint());
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
    // The left-button MouseDown comes after the base handler, so the selection and readSelection's
    // signals have already run.
    if (e->button() == Qt::LeftButton)
        emit MouseDown(1, e->globalPosition().toPoint());
}

void GridWidget::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    emit GotFocus();
}

void GridWidget::focusOutEvent(QFocusEvent* e)
{
    // The base runs first, so the view has settled its focus state before LostFocus reaches
    // handlers.
    QTableView::focusOutEvent(e);
    emit LostFocus();
}

// Only text can be dropped.
static void acceptText(QDropEvent* e)
{
    if (e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void GridWidget::dragEnterEvent(QDragEnterEvent* e) { acceptText(e); }

void GridWidget::dragMoveEvent(QDragMoveEvent* e) { acceptText(e); }

void GridWidget::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    // The dropped text is only handed on through OLEDragDrop; the grid model is not changed here.
    emit OLEDragDrop(e->mimeData()->text());
}

void GridWidget::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Emitted after the view has moved, for any scroll in either direction.
    emit Scroll();
}

void GridWidget::SetOptimalColWidth()
{
    const QFontMetrics metrics(font());
    // Every column gets its widest text width in pixels, converted to twips, with no padding
    // added; fixed column 0 included, so it also sets the row-header width. An empty column gets
    // 0.
    for (int c = 0; c < m_model.Cols(); ++c) {
        int widest = 0;
        for (int r = 0; r < m_model.Rows(); ++r)
            widest = std::max(widest, metrics.horizontalAdvance(qs(m_model.TextMatrix(r, c))));
        m_model.SetColWidth(c, widest * TwipsPerPixel);
    }
    applyLayout();
}

void GridWidget::SetColToCheckbox(int col)
{
    // Starts at the current row or the first data row, whichever is later, so rows above the
    // current row keep their text.
    const int first = std::max(m_model.Row(), m_model.FixedRows());
    for (int r = first; r < m_model.Rows(); ++r) {
        m_model.SetTextMatrix(r, col, kCheckChar);
        m_items->symbolCells.insert({r, col});
    }
    // The checkbox column is set to 350 twips, whatever its text width.
    m_model.SetColWidth(col, 350);
    m_fillStyle = 0;
    // When any data cell exists, the current cell and selection return to the first one.
    if (m_model.Rows() > m_model.FixedRows() && m_model.Cols() > m_model.FixedCols())
        m_model.Select(m_model.FixedRows(), m_model.FixedCols(), m_model.FixedRows(), m_model.FixedCols());
    Refresh();
}

void GridWidget::ShowPictureInCell(const QImage& picture, int row, int col, int width, int height, QColor back)
{
    // The cell becomes the current cell and the selection.
    m_model.Select(row, col, row, col);
    // The pixmap is width × height pixels, at least 1 × 1, filled with back first, so transparent
    // parts of the scaled picture show back.
    QPixmap cell(std::max(1, width), std::max(1, height));
    cell.fill(back);
    {
        QPainter p(&cell);
        p.drawImage(cell.rect(), picture);
    }
    // Keyed in grid coordinates; a second picture for the same cell replaces the first.
    m_items->pictures[{row, col}] = cell;
    Refresh();
}

} // namespace platform
