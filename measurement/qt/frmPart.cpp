/*
 * Defines the sixteen part and measuring-equipment fields and the helpers that frmPart and
 * frmGlobalData share to build, fill and caption them. PartField maps a field index to its
 * PartData member, so the loops over kPartFields can read and write the struct by index. The order
 * of kPartFields and of PartField's list must therefore match. frmPart edits the fields: ShowData
 * fills the boxes from m_m.Header.Part, and TakeData copies them back and reports whether anything
 * changed.
 */
#include "measurement/qt/frmPart.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/qt/header_form.h"
#include "platform/units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace measurement {

const std::array<HeaderField, 16> kPartFields = {{
    {"DokuPflicht", "#Doku.Pflicht", 1},
    {"Hersteller", "#Hersteller", 80},
    {"AuftrNr", "#Auftrag Nr.", 20},
    {"AuftrGeber", "#Auftraggeber", 80},
    {"KndNr", "#Kundennr.", 20},
    {"TeilNr", "#Teil Nr.", 20},
    {"PrfGrund", "#Prüfgrund", 80},
    {"PrfBegin", "#Prüfbeginn", 10},
    {"PrfEnd", "#Prüfende", 10},
    {"Bem", "#Bemerkung", 80},
    {"PrfEinr", "#Prüfeinr. Nr.", 20},
    {"PrfBez", "#Bezeichnung", 80},
    {"WSNr", "#Werkstück Nr.", 4},
    {"ProgNr", "#Programm Nr.", 4},
    {"MesNr", "#Messung Nr.", 4},
    {"ElemNr", "#Element Nr.", 4},
}};

namespace {

// The first ten fields are part data, the last six equipment data.
constexpr int kPartCount = 10;

} // namespace

std::string& PartField(PartData& d, int i)
{
    // i must lie in 0..15; entry i here belongs to entry i of kPartFields.
    std::string* const fields[] = {&d.DokuPflicht, &d.Hersteller, &d.AuftrNr, &d.AuftrGeber, &d.KndNr, &d.TeilNr,
                                   &d.PrfGrund,    &d.PrfBegin,   &d.PrfEnd,  &d.Bem,        &d.PrfEinr, &d.PrfBez,
                                   &d.WSNr,        &d.ProgNr,     &d.MesNr,   &d.ElemNr};
    return *fields[i];
}

void AddPartFrames(QWidget* form, QGridLayout* layout, int row, const char* oneFrame, const char* oneCaption)
{
    if (oneFrame) {
        // One frame at row, column 0, holding all sixteen boxes under oneCaption.
        layout->addWidget(AddFieldFrame(form, oneFrame, oneCaption, kPartFields.data(), 16), row, 0);
        return;
    }
    // Two frames: the first ten fields at row, the remaining six at row + 1.
    layout->addWidget(AddFieldFrame(form, "fraTeiledaten", "#Teiledaten", kPartFields.data(), kPartCount), row, 0);
    layout->addWidget(
        AddFieldFrame(form, "fraMessmittel", "#Meßmitteldaten", kPartFields.data() + kPartCount, 16 - kPartCount),
        row + 1, 0);
}

void ShowPartData(QWidget* form, PartData& d)
{
    for (int i = 0; i < 16; ++i)
        FieldBox(form, kPartFields[i].name)->setText(qstr(PartField(d, i)));
}

void SetPartTexts(QWidget* form, bool withTips)
{
    // Labels: 302..311 and 313..318; boxes: 322..331 and 333..338.
    for (int i = 0; i < 16; ++i) {
        // Example: i = 0 gives 2, so label 302 and tooltip 322; i = 9 gives 311; i = 10 jumps to
        // 13, so label 313. The skipped 312 and 332 are the caption and tooltip of fraMessmittel,
        // set in InitLanguage.
        const int offset = i < kPartCount ? 2 + i : 3 + i;
        // Labels are found as "lbl" plus the field name, tooltips go to "txt" plus the field name.
        const std::string label = std::string("lbl") + kPartFields[i].name;
        SetCaption(form, label.c_str(), common::GetPartText(static_cast<int16_t>(300 + offset)));
        if (withTips) {
            const std::string box = std::string("txt") + kPartFields[i].name;
            SetToolTip(form, box.c_str(), common::GetPartText(static_cast<int16_t>(320 + offset)));
        }
    }
}

frmPart::frmPart(MeasurementContext& m, QWidget* parent)
    : HeaderDialog(m, parent, "frmPart", "#Teiledaten / Meßmitteldaten")
{
    auto* layout = new QGridLayout(this);
    AddPartFrames(this, layout, 0);
    AddButtons(layout, 2, true);
    // Width is 7500 twips; the height comes from the layout.
    resize(platform::units::TwipsToPixels(7500), sizeHint().height());

    Load();
}

void frmPart::ShowData()
{
    ShowPartData(this, m_m.Header.Part);
}

void frmPart::InitLanguage()
{
    setWindowTitle(qstr(common::GetPartText(300)));
    SetCaption(this, "fraTeiledaten", common::GetPartText(301));
    SetToolTip(this, "fraTeiledaten", common::GetPartText(321));
    SetCaption(this, "fraMessmittel", common::GetPartText(312));
    SetToolTip(this, "fraMessmittel", common::GetPartText(332));
    SetPartTexts(this, true);
    SetOkCancelTexts(btnOK, btnCancel);
}

bool frmPart::TakeData()
{
    // A copy of the old values is kept, so the result is true only when at least one of the
    // sixteen fields now differs.
    const PartData before = m_m.Header.Part;
    for (int i = 0; i < 16; ++i)
        PartField(m_m.Header.Part, i) = sstr(FieldBox(this, kPartFields[i].name)->text());
    return m_m.Header.Part != before;
}

} // namespace measurement
