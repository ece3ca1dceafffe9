/*
 * Builds a dialog that shows all header data at once: the drawing frame with its AZ and WZ
 * options, one frame holding all sixteen part and equipment boxes, the three file-information
 * boxes and the path of the global data file. The constructor lays the widgets out, makes every
 * line edit read-only, then calls Load and sets the file label. ShowData fills the boxes from
 * m_m.Header through the helpers of the drawing, part and file-info forms. InitLanguage replaces
 * the design captions, which start with '#', with looked-up texts.
 */
#include "measurement/qt/frmGlobalData.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmPart.h"
#include "measurement/qt/header_form.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

namespace measurement {

namespace {

// Same layout as kPartFields: box name, design caption and length limit; the change-state box
// takes two characters.
const HeaderField kDrawingFields[] = {{"MatNr", "#Material-/Rohteil-Nr.", 50}, {"MatBez", "#Bezeichnung", 50},
                                      {"ZngBen", "#Benennung", 50},            {"ZngNr", "#Zeichnungs-Nr.", 50},
                                      {"ZngASt", "#Ä-Stand", 2},               {"Knd", "#Kunde", 50}};

// Drawing labels and options with their GetDrawingText caption numbers.
const std::pair<const char*, int> kDrawingTexts[] = {{"lblMatNr", 2}, {"lblMatBez", 3}, {"lblZngBen", 5}, {"lblZngNr", 6},
                                                     {"lblZngASt", 7}, {"optAZ", 8},    {"optWZ", 9},      {"lblKnd", 11}};

} // namespace

frmGlobalData::frmGlobalData(MeasurementContext& m, const std::string& globalDataFile, QWidget* parent)
   
    : HeaderDialog(m, parent, "frmGlobalData", "#frmGlobalData")
{
    auto* layout = new QGridLayout(this);

    // 6 is the number of entries in kDrawingFields, so a field added there needs this count raised
    // too.
    QGroupBox* drawing = AddFieldFrame(this, "fraZeichnungsdaten", "#Zeichnungsdaten", kDrawingFields, 6);
    AddDrawingOptions(drawing, optAZ, optWZ);
    layout->addWidget(drawing, 0, 0);

    auto* parts = new QGridLayout;
    // With a frame name, all sixteen part boxes go into that one frame at row 0 of the nested
    // grid; that grid fills column 1 across three rows of the main grid.
    AddPartFrames(this, parts, 0, "fraTeileMeßmittel", "#Teile- und Meßmitteldaten");
    layout->addLayout(parts, 0, 1, 3, 1);

    auto* info = new QGroupBox(QStringLiteral("#Dateiinfo"), this);
    info->setObjectName(QStringLiteral("fraDateiinfo"));
    auto* infoGrid = new QGridLayout(info);
    // ShowData passes these three boxes to ShowFileInfo.
    Datei_Info_Txt = AddFileInfoBoxes(info, infoGrid, {"lblTitle", "lblCommentOne", "lblCommentTwo"}, 50);
    layout->addWidget(info, 1, 0);

    auto* fileRow = new QGridLayout;
    auto* fix = platform::plainLabel(this, QStringLiteral("#File:"));
    fix->setObjectName(QStringLiteral("lblGlobalDataFileFix"));
    lblGlobalDataFile = platform::plainLabel(this);
    lblGlobalDataFile->setObjectName(QStringLiteral("lblGlobalDataFile"));
    // The path is a label, not a line edit, so the read-only loop below leaves it alone; mouse
    // selection still lets it be copied.
    lblGlobalDataFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileRow->addWidget(fix, 0, 0);
    fileRow->addWidget(lblGlobalDataFile, 0, 1);
    fileRow->setColumnStretch(1, 1);
    layout->addLayout(fileRow, 2, 0, Qt::AlignTop);

    AddButtons(layout, 3, false);

    // The boxes show; they are not edited here.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: palette(button); }"));
    }
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Width is 10500 twips; the height comes from the layout.
    resize(platform::units::TwipsToPixels(10500), sizeHint().height());

    Load();
    SetGlobalDataFile(globalDataFile);
}

void frmGlobalData::ShowData()
{
    ShowDrawingData(this, m_m.Header.Drawing);
    ShowPartData(this, m_m.Header.Part);
    ShowFileInfo(Datei_Info_Txt, m_m.Header);
}

void frmGlobalData::SetGlobalDataFile(const std::string& path)
{
    // Only the shown text is lower-cased.
    lblGlobalDataFile->setText(qstr(path).toLower());
}

void frmGlobalData::InitLanguage()
{
    setWindowTitle(qstr(common::GetGlobalDataText(1)));
    SetCaption(this, "lblGlobalDataFileFix", common::GetCommonText(50));
    SetCaption(this, "fraZeichnungsdaten", common::GetDrawingText(0));
    for (const auto& [control, number] : kDrawingTexts)
        SetCaption(this, control, common::GetDrawingText(static_cast<int16_t>(number)));
    SetCaption(this, "fraTeileMeßmittel", common::GetPartText(300));
    // False gives the part labels their captions without the box tooltips that frmPart adds.
    SetPartTexts(this, false);
    SetCaption(this, "fraDateiinfo", common::GetFileInfoText(10));
    SetCaption(this, "lblTitle", common::GetFileInfoText(11));
    SetCaption(this, "lblCommentOne", common::GetFileInfoText(12));
    SetCaption(this, "lblCommentTwo", common::GetFileInfoText(13));
    btnOK->setCaption(qstr(common::GetCommonText(1)));
}

} // namespace measurement
