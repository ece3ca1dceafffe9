#pragma once
// The value window: the point table with its in-cell editor, the plane
// label, the selection read-out and the status line. It lives for the whole
// run; closing it only minimises it.
#include "platform/widgets/grid_model.h"

#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QStatusBar;

namespace platform {
class GridWidget;
class MenuBarFocusWatch;
}

namespace measurement {

struct MeasurementContext;
class ValuesHost;

class frmValues : public QWidget {
    Q_OBJECT

public:
    // Load: translation, empty table, InitForm, texts. `host` may be null
    // until the main window exists.
    frmValues(MeasurementContext& m, ValuesHost* host, QWidget* parent = nullptr);
    ~frmValues() override;

    void InitLanguage();
    void InitForm();
    // The table reset to its header row.
    void InitInputGrid();

    void setHost(ValuesHost* host) { m_host = host; }
    MeasurementContext& Context() { return m_m; }

    platform::GridWidget* vsfInputTable = nullptr;
    QLineEdit* txtBox = nullptr;
    QLabel* lblEbene = nullptr;
    QLabel* lblSelectedFix = nullptr;
    QLabel* lblSelected = nullptr;
    QStatusBar* stbMessage = nullptr;
    // Row clipboard of the Rows commands: no fixed rows or columns.
    platform::GridModel vsfTmpTable{0, 7};

    // The entry check of the editor: empty, or a number with "." or "," as
    // its one decimal mark.
    static bool IsValidEntry(const std::string& text);
    // A valid entry as the table holds it: in the display notation, whichever
    // mark was typed. Any other text comes back as it was.
    static std::string CellText(const std::string& entry);
    // A value changed in the table: the measurement needs saving.
    void SetModified();
    // Ends an open cell edit: commit writes a valid entry into its cell (an
    // entry that is no number is dropped); otherwise the entry is dropped.
    void EndEdit(bool commit);
    // A command is about to take the open entry: false, after the message and
    // with the focus back in the editor, when it is no number.
    bool CheckOpenEntry();
    // Closing the program: an open entry that is no number is reported and
    // dropped; the editor shows the cell's value again.
    void DropInvalidEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // False when the current cell is no point cell.
    bool OpenEditor(int keyAscii);
    void CommitEditor();
    // Step 5 of the editor: false (after the message) when the text is no number.
    bool CheckEntry();
    void ReopenEditor();
    void EditorKeyPress(QKeyEvent* e);
    void EditorLostFocus(QFocusEvent* e);
    // The editor was left for another control: its entry is checked and committed, or reopened.
    void EditorLeft();
    void TableKeyPress(int keyAscii);
    void TableDblClick();
    void TableMouseDown(int button, QPoint globalPos);
    void TableSelChange();
    void TableRowColChange();
    void TableEnterCell();
    void TableLostFocus();
    void TableDragDrop(const QString& text);
    bool EditableCell() const;
    // Whether a mouse event on the table goes no further: the click that
    // brought the check of a wrong entry, up to its release.
    bool RefusedClick(QEvent::Type type);

    MeasurementContext& m_m;
    ValuesHost* m_host = nullptr;
    int32_t EditRow = 0;
    int32_t EditCol = 0;
    bool m_checking = false;
    bool m_refusedClick = false;
    platform::MenuBarFocusWatch* m_editorWatch = nullptr;
};

} // namespace measurement
