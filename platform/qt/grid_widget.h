#pragma once
// The grid control on screen: a table view over a GridModel, which stays the
// one store of cells, current cell and selection. One fixed row and one fixed
// column show as the view's headers (they never scroll away); the cells
// beyond them are the view's cells. Code that changes the model directly
// calls Refresh() afterwards.
#include "platform/widgets/grid_model.h"
#include "platform/units.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>

#include <cstdint>

#include <string>

class QAbstractButton;

namespace platform {

class GridItemModel;

class GridWidget : public QTableView {
    Q_OBJECT

public:
    // The widget shows `model`, which the caller keeps alive.
    explicit GridWidget(GridModel& model, QWidget* parent = nullptr);
    ~GridWidget() override;

    GridModel& Model() { return m_model; }

    int Rows() const { return m_model.Rows(); }
    int Cols() const { return m_model.Cols(); }
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return m_model.FixedRows(); }
    int FixedCols() const { return m_model.FixedCols(); }
    const std::string& TextMatrix(int row, int col) const { return m_model.TextMatrix(row, col); }
    void SetTextMatrix(int row, int col, const std::string& text);
    int Row() const { return m_model.Row(); }
    int Col() const { return m_model.Col(); }
    int RowSel() const { return m_model.RowSel(); }
    int ColSel() const { return m_model.ColSel(); }
    void SetRow(int row);
    void SetCol(int col);
    void Select(int row, int col, int rowSel, int colSel);
    std::string Clip() const { return m_model.Clip(); }
    // Column width in twips (15 twips a pixel).
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);

    // Cell rectangle of the grid in twips, relative to the widget
    // (CellLeft, CellTop, CellWidth, CellHeight of the current cell).
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // Lines between the body cells and between the fixed cells: 0 none,
    // 1 flat, 2 inset (drawn like flat).
    int GridLines() const { return m_gridLines; }
    void SetGridLines(int lines);
    int GridLinesFixed() const { return m_gridLinesFixed; }
    void SetGridLinesFixed(int lines);
    // Text colours of the body and the fixed cells (COLORREF; DefaultColor:
    // the grid's own). A cell's own colour still wins.
    std::int32_t ForeColor() const;
    void SetForeColor(std::int32_t color);
    std::int32_t ForeColorFixed() const { return m_foreColorFixed; }
    void SetForeColorFixed(std::int32_t color);
    // 0 no border, 1 single.
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);
    // The font of every cell, headers included; the rows follow its height.
    void SetGridFont(const QFont& font);

    // Fill style: 0 single (the current cell alone), 1 repeat.
    int FillStyle() const { return m_fillStyle; }
    void SetFillStyle(int style) { m_fillStyle = style; }

    // Reads everything back from the model: size, texts, widths, alignment,
    // current cell and selection.
    void Refresh();

    // Fits every column to its widest text (no margin added), in whole twips.
    void SetOptimalColWidth();
    // Turns column `col` into check-mark cells from the current row down.
    void SetColToCheckbox(int col);
    // A picture drawn into a cell, scaled to width x height pixels on `back`.
    void ShowPictureInCell(const QImage& picture, int row, int col, int width, int height, QColor back);

    static constexpr int TwipsPerPixel = units::kTwipsPerPixel;

signals:
    // Character typed on the grid (its character code; Enter 13, Backspace 8).
    void KeyPress(int keyAscii);
    void DblClick();
    void GotFocus();
    void LostFocus();
    // Before the current cell changes.
    void LeaveCell();
    void EnterCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    // Right or left button pressed on the grid (1 left, 2 right), at a global position.
    void MouseDown(int button, QPoint globalPos);
    // Text dropped onto the grid.
    void OLEDragDrop(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void applyLayout();
    void applySelection();
    void readSelection();
    QModelIndex viewIndex(int row, int col) const;
    int gridRow(int viewRow) const { return viewRow + m_model.FixedRows(); }
    int gridCol(int viewCol) const { return viewCol + m_model.FixedCols(); }
    int headerWidthPx() const;
    void applyStyle();
    QColor fixedTextColor() const;

    GridModel& m_model;
    GridItemModel* m_items = nullptr;
    QAbstractButton* m_corner = nullptr;
    int m_fillStyle = 0;
    int m_gridLines = 1;
    int m_gridLinesFixed = 1;
    int m_borderStyle = 1;
    std::int32_t m_foreColorFixed = GridModel::DefaultColor;
    bool m_syncing = false;
    int m_lastRow = -1;
    int m_lastCol = -1;
};

// Qt alignment of a grid alignment code (0 left-top … 8 right-bottom, 9 general).
Qt::Alignment gridAlignment(int code);

} // namespace platform
