/*
 * Dialog for the drawing data of the measurement header: material, drawing and customer fields and
 * the AZ/WZ option pair, read from and written to m_m.Header.Drawing. The constructor builds three
 * field frames from the tables below, adds the option pair under the drawing fields, finds the
 * text boxes by field name and then calls Load. ShowDrawingData fills a form by object names, so
 * any form with these controls can use it; TakeData writes the boxes back and reports whether
 * anything changed. InitLanguage sets captions and tooltips from kTexts.
 */
#include "measurement/qt/frmDrawing.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/qt/header_form.h"
#include "platform/units.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace measurement {

namespace {

// Field name, caption and a number handed to AddFieldFrame; FieldBox later finds each box by this
// field name.
const HeaderField kMaterial[] = {{"MatNr", "#Mat.-/Rohteil-Nr.", 50}, {"MatBez", "#Bezeichnung", 50}};
const HeaderField kDrawing[] = {{"ZngBen", "#Benennung", 50}, {"ZngNr", "#Zeichnungs-Nr.", 50}, {"ZngASt", "#Ä-Stand", 2}};
const HeaderField kCustomer[] = {{"Knd", "#Kunde", 50}};

// Control, caption number and tooltip number (0: none) of GetDrawingText.
struct Text {
    const char* control;
    int caption;
    int tooltip;
};
// The names must match those the frames and AddDrawingOptions give; an entry with caption 0 only
// gets a tooltip, as the text boxes do.
const Text kTexts[] = {{"fraMaterial", 1, 21}, {"lblMatNr", 2, 0},    {"txtMatNr", 0, 22}, {"lblMatBez", 3, 0},
                       {"txtMatBez", 0, 23},   {"fraZng", 4, 24},     {"lblZngBen", 5, 0}, {"txtZngBen", 0, 25},
                       {"lblZngNr", 6, 0},     {"txtZngNr", 0, 26},   {"lblZngASt", 7, 0}, {"txtZngASt", 0, 27},
                       {"optAZ", 8, 28},       {"optWZ", 9, 29},      {"fraKnd", 10, 30},  {"lblKnd", 11, 0},
                       {"txtKnd", 0, 31}};

} // namespace

void AddDrawingOptions(QGroupBox* frame, QRadioButton*& az, QRadioButton*& wz)
{
    az = new QRadioButton(QStringLiteral("#AZ"), frame);
    az->setObjectName(QStringLiteral("optAZ"));
    wz = new QRadioButton(QStringLiteral("#WZ"), frame);
    wz->setObjectName(QStringLiteral("optWZ"));
    auto* row = new QHBoxLayout;
    row->addWidget(az);
    row->addWidget(wz);
    row->addStretch(1);
    // The frame's layout is taken as a QGridLayout; the option row goes into a new row after the
    // fields, in column 1.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    grid->addLayout(row, grid->rowCount(), 1);
}

frmDrawing::frmDrawing(MeasurementContext& m, QWidget* parent)
    : HeaderDialog(m, parent, "frmDrawing", "#Zeichnungsdaten")
{
    auto* layout = new QGridLayout(this);
    // The last argument matches the number of entries in each table: 2, 3 and 1.
    layout->addWidget(AddFieldFrame(this, "fraMaterial", "#Material", kMaterial, 2), 0, 0);
    QGroupBox* drawing = AddFieldFrame(this, "fraZng", "#Zeichnung", kDrawing, 3);
    AddDrawingOptions(drawing, optAZ, optWZ);
    layout->addWidget(drawing, 1, 0);
    layout->addWidget(AddFieldFrame(this, "fraKnd", "#Kunde", kCustomer, 1), 2, 0);
    AddButtons(layout, 3, true);
    // Looked up only after the frames have created the boxes.
    txtMatNr = FieldBox(this, "MatNr");
    txtMatBez = FieldBox(this, "MatBez");
    txtZngBen = FieldBox(this, "ZngBen");
    txtZngNr = FieldBox(this, "ZngNr");
    txtZngASt = FieldBox(this, "ZngASt");
    txtKnd = FieldBox(this, "Knd");
    resize(platform::units::TwipsToPixels(6000), sizeHint().height());

    Load();
}

void ShowDrawingData(QWidget* form, const DrawingData& d)
{
    FieldBox(form, "MatNr")->setText(qstr(d.MatNr));
    FieldBox(form, "MatBez")->setText(qstr(d.MatBez));
    FieldBox(form, "ZngBen")->setText(qstr(d.ZngBen));
    FieldBox(form, "ZngNr")->setText(qstr(d.ZngNr));
    FieldBox(form, "ZngASt")->setText(qstr(d.ZngASt));
    // Found by object name, so the form must hold both buttons.
    auto* az = form->findChild<QRadioButton*>(QStringLiteral("optAZ"));
    auto* wz = form->findChild<QRadioButton*>(QStringLiteral("optWZ"));
    // Neither stored shows neither checked, which an exclusive pair cannot do by itself;
    // both stored shows the later one, as setting them in turn does.
    az->setAutoExclusive(false);
    wz->setAutoExclusive(false);
    // Stored AZ and WZ both true shows WZ alone checked; both false shows neither checked.
    az->setChecked(d.AZ && !d.WZ);
    wz->setChecked(d.WZ);
    // Exclusive again, so a click on one button clears the other.
    az->setAutoExclusive(true);
    wz->setAutoExclusive(true);
    FieldBox(form, "Knd")->setText(qstr(d.Knd));
}

void frmDrawing::ShowData()
{
    ShowDrawingData(this, m_m.Header.Drawing);
}

void frmDrawing::InitLanguage()
{
    setWindowTitle(qstr(common::GetDrawingText(0)));
    for (const Text& t : kTexts) {
        if (t.caption)
            SetCaption(this, t.control, common::GetDrawingText(static_cast<int16_t>(t.caption)));
        if (t.tooltip)
            SetToolTip(this, t.control, common::GetDrawingText(static_cast<int16_t>(t.tooltip)));
    }
    SetOkCancelTexts(btnOK, btnCancel);
}

bool frmDrawing::TakeData()
{
    DrawingData& d = m_m.Header.Drawing;
    // A copy of the stored data, used both to tell what the options showed and for the change
    // result.
    const DrawingData before = d;
    d.MatNr = sstr(txtMatNr->text());
    d.MatBez = sstr(txtMatBez->text());
    d.ZngBen = sstr(txtZngBen->text());
    d.ZngNr = sstr(txtZngNr->text());
    d.ZngASt = sstr(txtZngASt->text());
    // Both stored show as the later one alone: options left as shown keep what is stored.
    if (optAZ->isChecked() != (before.AZ && !before.WZ) || optWZ->isChecked() != before.WZ) {
        d.AZ = optAZ->isChecked();
        d.WZ = optWZ->isChecked();
    }
    d.Knd = sstr(txtKnd->text());
    // Any field or option that differs from the copy counts as a change, even when only the
    // options were touched.
    return d != before;
}

} // namespace measurement
