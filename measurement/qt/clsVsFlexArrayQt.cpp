/*
 * Wraps a platform::GridWidget with the editing helpers of a grid: it places a line editor over
 * the current cell and sends the editor's keys back to the grid, moves one cell's text to and from
 * the clipboard, and passes check-box, picture and column-width requests on. Every method works on
 * the grid it holds by reference, through the grid's current Row and Col, so the caller sets the
 * current cell first. Cell positions and sizes come from the grid in twips and are turned into
 * pixels here.
 */
#include "measurement/qt/clsVsFlexArrayQt.h"

#include "platform/modal/modal.h"
#include "platform/qt/colors.h"
#include "platform/qt/grid_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <string>

namespace {

// Key codes compared with keyCode, the shift value that stands for Alt alone, and the scaleMode
// value that is taken as pixels.
constexpr int16_t vbKeyReturn = 13;
constexpr int16_t vbKeyEscape = 27;
constexpr int16_t vbKeyUp = 38;
constexpr int16_t vbKeyDown = 40;
constexpr int16_t vbAltMask = 4;
constexpr int16_t vbPixels = 3;

} // namespace

void clsVsFlexArrayQt::GridEdit(QLineEdit* editor, int16_t keyAscii, bool relative, int16_t offsetX,
                                int16_t offsetY, int16_t scaleMode)
{
    editor->setFont(m_grid.font());
    // The cast to char16_t keeps the 16-bit code unit, so a negative code such as -1 becomes
    // U+FFFF; the cursor goes after that one character.
    if (keyAscii < 0 || keyAscii > 32) {
        editor->setText(QString(QChar(static_cast<char16_t>(keyAscii))));
        editor->setCursorPosition(1);
    } else {
        editor->setText(QString::fromStdString(m_grid.TextMatrix(m_grid.Row(), m_grid.Col())));
        editor->setCursorPosition(static_cast<int>(editor->text().size()));
    }
    // With FillStyle 0 a selection wider than the current cell shrinks to that cell, so the editor
    // covers the only selected cell.
    if (m_grid.FillStyle() == 0 && (m_grid.RowSel() != m_grid.Row() || m_grid.ColSel() != m_grid.Col()))
        m_grid.Select(m_grid.Row(), m_grid.Col(), m_grid.Row(), m_grid.Col());

    constexpr int tw = platform::GridWidget::TwipsPerPixel;
    int left = 0;
    int top = 0;
    if (!relative) {
        // Not relative: the cell's position plus 500 twips, turned into pixels.
        left = (m_grid.CellLeft() + 500) / tw;
        top = (m_grid.CellTop() + 500) / tw;
    } else if (scaleMode == vbPixels) {
        // Pixel offsets are added after the conversion, twip offsets before it; with CellLeft
        // 1500, 15 twips per pixel and offset 4, that gives 104 and (1500 + 4) / 15 = 100.
        left = m_grid.CellLeft() / tw + offsetX;
        top = m_grid.CellTop() / tw + offsetY;
    } else {
        left = (m_grid.CellLeft() + offsetX) / tw;
        top = (m_grid.CellTop() + offsetY) / tw;
    }
    const int width = (m_grid.CellWidth() - (scaleMode == vbPixels ? 0 : 10)) / tw;
    const int height = (m_grid.CellHeight() - (scaleMode == vbPixels ? 0 : 10)) / tw;
    // At least 1 pixel each way, so a zero-sized cell still gets a visible editor.
    editor->setGeometry(left, top, std::max(1, width), std::max(1, height));
    editor->show();
    // Raised above the grid and focused so the following keys go to the editor.
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void clsVsFlexArrayQt::EditKeyCode(QLineEdit* editor, int16_t keyCode, int16_t shift)
{
    switch (keyCode) {
    case vbKeyReturn:
        // The editor keeps focus when shift is exactly the Alt value.
        if (shift != vbAltMask)
            m_grid.setFocus(Qt::OtherFocusReason);
        break;
    case vbKeyEscape:
        editor->hide();
        m_grid.setFocus(Qt::OtherFocusReason);
        break;
    case vbKeyUp:
        m_grid.setFocus(Qt::OtherFocusReason);
        // The focus change is handled before the row moves; Up stops at the first row below the
        // fixed rows, Down at the last row.
        QApplication::processEvents();
        if (m_grid.Row() > m_grid.FixedRows())
            m_grid.SetRow(m_grid.Row() - 1);
        break;
    case vbKeyDown:
        m_grid.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (m_grid.Row() < m_grid.Rows() - 1)
            m_grid.SetRow(m_grid.Row() + 1);
        break;
    default:
        break;
    }
}

bool clsVsFlexArrayQt::vsfCopyCell()
{
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return false;
    // The text is read back after it is placed, so the result is false when the clipboard did not
    // take it.
    clipboard->clear();
    const QString text = QString::fromStdString(m_grid.TextMatrix(m_grid.Row(), m_grid.Col()));
    clipboard->setText(text);
    return clipboard->text() == text;
}

bool clsVsFlexArrayQt::vsfInsertCell()
{
    const QMimeData* data = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
    if (!data || !data->hasText())
        return false;
    // The current cell's text is replaced even when the clipboard's text is empty.
    m_grid.SetTextMatrix(m_grid.Row(), m_grid.Col(), data->text().toStdString());
    return true;
}

void clsVsFlexArrayQt::vsfCopySel()
{
    // Only shows RowSel and ColSel with three spaces between them; nothing goes to the clipboard.
    platform::messageBox(std::to_string(m_grid.RowSel()) + "   " + std::to_string(m_grid.ColSel()));
}

void clsVsFlexArrayQt::SetColToCheckbox(int16_t col)
{
    m_grid.SetColToCheckbox(col);
}

void clsVsFlexArrayQt::vsf_ShowPictureInCell(const QImage& picture, int32_t row, int32_t col, int32_t width,
                                             int32_t height, uint32_t backColor)
{
    m_grid.ShowPictureInCell(picture, row, col, width, height, platform::qtColor(backColor));
}

void clsVsFlexArrayQt::vsfSetOptimalColWidth(QLabel* label)
{
    // The grid measures with its own font, as the label would once it took that font.
    if (label) {
        label->setFont(m_grid.font());
        label->hide();
    }
    m_grid.SetOptimalColWidth();
}
