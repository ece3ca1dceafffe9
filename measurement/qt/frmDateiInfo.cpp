#include "measurement/qt/frmDateiInfo.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/measurement_state.h"
#include "measurement/qt/header_form.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <utility>

namespace measurement {

namespace {

constexpr int kBoxes = 3;

} // namespace

std::array<QLineEdit*, 3> AddFileInfoBoxes(QWidget* parent, QGridLayout* grid, const std::array<const char*, 3>& labels,
                                           int maxLength01)
{
    static const char* const captions[] = {"#Titel:", "#Kommentar:", "#Kommentar:"};
    std::array<QLineEdit*, 3> boxes{};
    for (int i = 0; i < kBoxes; ++i) {
        auto* label = platform::plainLabel(parent, QString::fromUtf8(captions[i]));
        label->setObjectName(QString::fromUtf8(labels[i]));
        boxes[i] = new QLineEdit(parent);
        boxes[i]->setObjectName(QStringLiteral("Datei_Info_Txt(%1)").arg(i));
        if (i < 2 && maxLength01 > 0)
            boxes[i]->setMaxLength(maxLength01);
        label->setBuddy(boxes[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    return boxes;
}

void ShowFileInfo(const std::array<QLineEdit*, 3>& boxes, const GlobalData& d)
{
    // A box beyond the last line is empty, also when it showed an earlier measurement's line.
    const int last = std::min<int>(d.FileInfoLast, kBoxes - 1);
    for (int i = 0; i < kBoxes; ++i)
        boxes[i]->setText(i <= last ? qstr(d.FileInfoLines[i]) : QString());
}

frmDateiInfo::frmDateiInfo(MeasurementContext& m, QWidget* parent)
    : HeaderDialog(m, parent, "frmDateiInfo", "#Datei-Info")
{
    auto* layout = new QGridLayout(this);
    auto* boxes = new QGridLayout;
    Datei_Info_Txt = AddFileInfoBoxes(this, boxes, {"lblTitle", "lblComment1", "lblComment2"}, 0);
    btnFilename = new QToolButton(this);
    btnFilename->setObjectName(QStringLiteral("btnFilename"));
    btnFilename->setText(QStringLiteral("..."));
    boxes->addWidget(btnFilename, 2, 2);
    layout->addLayout(boxes, 0, 0);
    AddButtons(layout, 1, true);
    // The path as the file was chosen: in another case it names another file.
    connect(btnFilename, &QToolButton::clicked, this,
            [this] { Datei_Info_Txt[2]->setText(qstr(m_m.Document.CurrentFile)); });
    resize(platform::units::TwipsToPixels(6000), sizeHint().height());

    Load();
}

void frmDateiInfo::ShowData()
{
    ShowFileInfo(Datei_Info_Txt, m_m.Header);
}

void frmDateiInfo::InitLanguage()
{
    setWindowTitle(qstr(common::GetFileInfoText(10)));
    SetCaption(this, "lblTitle", common::GetFileInfoText(11));
    SetCaption(this, "lblComment1", common::GetFileInfoText(12));
    SetCaption(this, "lblComment2", common::GetFileInfoText(13));
    SetOkCancelTexts(btnOK, btnCancel);
}

bool frmDateiInfo::TakeData()
{
    // Lines 3 to 10 that a file brought along stay, and with them their count.
    GlobalData& d = m_m.Header;
    // A line beyond the last one shows empty: only a text other than the one
    // shown is a change; empty lines made up to the third are none.
    const int last = d.FileInfoLast;
    bool changed = false;
    for (int i = 0; i < kBoxes; ++i) {
        std::string text = sstr(Datei_Info_Txt[i]->text());
        changed = changed || text != (i <= last ? d.FileInfoLines[i] : std::string());
        d.FileInfoLines[i] = std::move(text);
    }
    d.FileInfoLast = std::max<int16_t>(d.FileInfoLast, 2);
    return changed;
}

} // namespace measurement
