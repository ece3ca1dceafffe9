/*
 * Builds the table's property dialog, with a preview grid, style check boxes, a column-count field
 * and a font button. Every handler edits TableDialogState and calls SyncPreview, which rebuilds
 * the grid model m_grid and restyles the GridWidget. Dragging a header border runs through
 * eventFilter, which records the widths when the mouse is pressed, and through
 * vsfTable_ColResized, which replays each drag step from that record using DragColWidth. Enter in
 * the count field applies the count at once, and OK takes whatever count is typed through
 * TakeTypedCols. m_syncingPreview stops resize signals caused by the dialog's own updates from
 * being treated as drags.
 */
#include "designer/qt/frmOptionTable.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/basLanguage.h"
#include "designer/qt/option_dialog_parts.h"
#include "platform/modal/modal.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace designer {

using namespace option_parts;

frmOptionTable::frmOptionTable(QWidget* parent)
    : OptionDialog(parent, "frmOptionTable", GetTextOptionTable, "imgOptionTable", NumberFields::Position)
{
    // The model gets its single header row before the widget is built on it.
    m_grid.SetFixedRows(1);
    m_grid.SetFixedCols(0);
    vsfTable = new platform::GridWidget(m_grid, this);
    vsfTable->setObjectName("vsfTable");
    vsfTable->setMinimumSize(320, 150);
    // A preview: nothing to select or type into.
    vsfTable->setSelectionMode(QAbstractItemView::NoSelection);
    vsfTable->setFocusPolicy(Qt::NoFocus);
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    chkFixRow = CheckBox("chkFixRow", 11);
    chkShowGridLines = CheckBox("chkShowGridLines", 13);
    chkAnzColsDefByApp = CheckBox("chkAnzColsDefByApp", 14);
    chkAnzColsDefByApp->setToolTip(Text(32));
    lblCols = platform::plainLabel(this, Text(12));
    lblCols->setObjectName("lblCols");
    txtCols = new QLineEdit(this);
    txtCols->setObjectName("txtCols");
    txtCols->setFixedWidth(50);
    // Lets Enter in the count field be caught before the dialog treats it as OK.
    txtCols->installEventFilter(this);
    // Presses and releases on the header mark where a border drag starts and ends.
    vsfTable->horizontalHeader()->viewport()->installEventFilter(this);
    btnFont = IconButton("btnFont", FontPicture(), 30);

    Body()->addWidget(btnFont, 0, 0, Qt::AlignLeft);
    Body()->addWidget(vsfTable, 1, 0, 1, 2);
    Body()->addWidget(chkBorderStyle, 2, 0);
    Body()->addWidget(chkFixRow, 2, 1);
    Body()->addWidget(chkShowGridLines, 3, 0);
    Body()->addWidget(chkAnzColsDefByApp, 3, 1);
    auto* cols = new QHBoxLayout;
    cols->addWidget(lblCols);
    cols->addWidget(txtCols);
    cols->addStretch();
    Body()->addLayout(cols, 4, 0, 1, 2);
    Body()->setRowStretch(5, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionTable::chkBorderStyle_Click);
    connect(chkFixRow, &QCheckBox::toggled, this, &frmOptionTable::chkFixRow_Click);
    connect(chkShowGridLines, &QCheckBox::toggled, this, &frmOptionTable::chkShowGridLines_Click);
    connect(chkAnzColsDefByApp, &QCheckBox::toggled, this, &frmOptionTable::chkAnzColsDefByApp_Click);
    connect(btnFont, &ctlKELVA_Btn_09::Click, this, &frmOptionTable::btnFont_Click);
    connect(vsfTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int pixels) { vsfTable_ColResized(col, pixels); });
    Sync();
}

frmOptionTable::~frmOptionTable()
{
    // The filters are removed before the base destructor deletes the children, so no event reaches
    // this object's eventFilter while it is half destroyed.
    txtCols->removeEventFilter(this);
    vsfTable->horizontalHeader()->viewport()->removeEventFilter(this);
}

bool frmOptionTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vsfTable->horizontalHeader()->viewport()) {
        // The press copies the widths as they are, and the release forgets them.
        if (event->type() == QEvent::MouseButtonPress)
            m_dragStart = Table().ColWidth;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_dragStart.reset();
    }
    if (watched == txtCols && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtCols_Enter();
            return true; // Enter in the field is no OK
        }
    }
    // Every other event goes on to the base filter.
    return OptionDialog::eventFilter(watched, event);
}

void frmOptionTable::Sync()
{
    const TableDialogState& s = Table();
    ShowChecked(chkBorderStyle, s.Border);
    ShowChecked(chkFixRow, s.FixRow);
    ShowChecked(chkShowGridLines, s.GridLines);
    ShowChecked(chkAnzColsDefByApp, s.VarCols);
    txtCols->setText(qs(s.ColsText));
    txtCols->setEnabled(s.ColsEnabled);
    SyncPositions(s.pos);
    SyncPreview();
}

void frmOptionTable::SyncPreview()
{
    // Resize signals raised while the grid is rebuilt are ignored in vsfTable_ColResized.
    m_syncingPreview = true;
    const TableDialogState& s = Table();
    m_grid.SetCols(s.Cols());
    // The preview always shows 10 rows, with the headers in row 0.
    m_grid.SetRows(10);
    m_grid.SetFixedRows(s.FixRow ? 1 : 0);
    m_grid.SetRow(0);
    for (int col = 0; col < s.Cols(); ++col) {
        // ColWidth and Headers must hold at least Cols() entries.
        m_grid.SetColWidth(col, s.ColWidth[static_cast<std::size_t>(col)]);
        m_grid.SetTextMatrix(0, col, s.Headers[static_cast<std::size_t>(col)]);
        m_grid.SetColAlignment(col, kColRightCentre);
    }
    vsfTable->SetGridFont(FontOf(s.font));
    vsfTable->SetForeColor(s.font.ForeColor);
    vsfTable->SetForeColorFixed(s.ForeColorFixed);
    vsfTable->SetBorderStyle(s.Border ? 1 : 0);
    vsfTable->SetGridLines(s.GridLinesBody());
    vsfTable->SetGridLinesFixed(s.GridLinesHeader());
    vsfTable->Refresh();
    m_syncingPreview = false;
}

void frmOptionTable::vsfTable_ColResized(int col, int pixels)
{
    TableDialogState& s = Table();
    // Columns outside the state, and resizes made by the dialog itself, are ignored.
    if (m_syncingPreview || col < 0 || col >= s.Cols())
        return;
    // Each step of a drag starts from the columns as they were when it began,
    // so a border dragged back gives the columns on its right back too.
    if (m_dragStart && m_dragStart->size() == s.ColWidth.size())
        s.ColWidth = *m_dragStart;
    // A section that keeps the pixels of its width keeps its exact twips.
    if (platform::units::TwipsToPixels(s.ColWidth[static_cast<std::size_t>(col)]) != pixels) {
        ReadPositions(s.pos); // the columns stay inside the width the field shows
        // The header's minimum section size, in twips, is the narrowest a column may become.
        const int narrowest = vsfTable->horizontalHeader()->minimumSectionSize();
        DragColWidth(s, col, platform::units::PixelsToTwips(pixels), platform::units::PixelsToTwips(narrowest));
    }
    // The drag shows no more than the border could move.
    m_syncingPreview = true;
    // The widths are written back as DragColWidth left them, under the guard so that these resizes
    // are not taken for drags.
    for (int c = 0; c < s.Cols(); ++c)
        vsfTable->SetColWidth(c, s.ColWidth[static_cast<std::size_t>(c)]);
    m_syncingPreview = false;
}

void frmOptionTable::chkBorderStyle_Click(bool checked)
{
    Table().Border = checked;
    SyncPreview();
}

void frmOptionTable::chkFixRow_Click(bool checked)
{
    Table().FixRow = checked;
    SyncPreview();
}

void frmOptionTable::chkShowGridLines_Click(bool checked)
{
    Table().GridLines = checked;
    SyncPreview();
}

void frmOptionTable::chkAnzColsDefByApp_Click(bool checked)
{
    SetVarCols(Table(), checked);
    // SetVarCols may change both the count text and whether it may be edited.
    txtCols->setText(qs(Table().ColsText));
    txtCols->setEnabled(Table().ColsEnabled);
    SyncPreview();
}

void frmOptionTable::txtCols_Enter()
{
    Table().ColsText = txtCols->text().toStdString();
    ReadPositions(Table().pos); // new columns fit the width the field shows
    // When the count is refused, the refusal is shown and the preview stays as it was.
    if (!EnterCols(Table())) {
        platform::messageBox(ColsRefusal(Table()), platform::vbOKOnly);
        return;
    }
    SyncPreview();
}

void frmOptionTable::btnFont_Click()
{
    templates::FontStyle f = Table().font;
    // ChooseFont edits a copy, so cancelling keeps the old font.
    if (!ChooseFont(f))
        return;
    Table().font = f;
    // The header text takes the colour of the chosen font.
    Table().ForeColorFixed = f.ForeColor;
    SyncPreview();
}

void frmOptionTable::ReadFields()
{
    // The count is read without being applied; CheckOk takes it.
    Table().ColsText = txtCols->text().toStdString();
    ReadPositions(Table().pos);
}

bool frmOptionTable::CheckOk()
{
    // Positions come first, because FitColsToTypedWidth below needs valid ones.
    if (!CheckPositionsOk(Table().pos))
        return false;
    // OK takes the count the field shows, typed with Enter or not.
    if (!TakeTypedCols(Table())) {
        platform::messageBox(ColsRefusal(Table()), platform::vbOKOnly);
        txtCols->setFocus();
        return false;
    }
    // The columns are fitted to the width that was typed, and the preview shows the result.
    FitColsToTypedWidth(Table());
    SyncPreview();
    return true;
}

} // namespace designer
