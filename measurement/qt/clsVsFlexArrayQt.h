#pragma once
// The window side of the grid helper: the in-cell editor, the clipboard of
// one cell, column widths from the texts, check-mark and picture cells.
#include <QImage>
#include <cstdint>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class GridWidget;
}

class clsVsFlexArrayQt {
public:
    explicit clsVsFlexArrayQt(platform::GridWidget& grid) : m_grid(grid) {}

    // Opens `editor` over the current cell. A printable character (above 32
    // or negative) starts the editor with that character alone; 0 to 32
    // (Enter, Space, Backspace) with the cell's text. The cell itself is
    // written only when the editor commits. relative with scaleMode 3 takes
    // offsets in pixels, any other scale mode in twips.
    void GridEdit(QLineEdit* editor, int16_t keyAscii, bool relative, int16_t offsetX, int16_t offsetY,
                  int16_t scaleMode);
    // Enter (unless Alt alone is held), Escape, Up and Down of the editor.
    void EditKeyCode(QLineEdit* editor, int16_t keyCode, int16_t shift);

    // The current cell's text to the clipboard; false when it could not be placed.
    bool vsfCopyCell();
    // The clipboard's text into the current cell; false when it holds none.
    bool vsfInsertCell();
    // Message box: the row and column where the selection ends.
    void vsfCopySel();
    void SetColToCheckbox(int16_t col);
    void vsf_ShowPictureInCell(const QImage& picture, int32_t row, int32_t col, int32_t width, int32_t height,
                               uint32_t backColor);
    // `label` measures with the grid's font; every column fits its widest text.
    void vsfSetOptimalColWidth(QLabel* label);

private:
    platform::GridWidget& m_grid;
};
