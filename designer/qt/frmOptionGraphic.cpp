/*
 * Builds the graphic's property dialog: a picture preview inside a fixed-size area, a border check
 * box, an application-graphic check box with two shape options, and an open button. Each handler
 * first edits the GraphicDialogState held by the dialog and then calls SyncPreview, which redraws
 * the preview and shows or hides controls from that state alone. Sync pushes the whole state into
 * the controls and runs once at the end of construction. A picture file comes in through the
 * platform file dialog and OpenGraphicFile. CheckOk refuses OK while GraphicShapeMissing holds and
 * only then checks the positions.
 */
#include "designer/qt/frmOptionGraphic.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/basLanguage.h"
#include "designer/qt/option_dialog_parts.h"
#include "platform/modal/modal.h"
#include "templates/qt/picture_loader_qt.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace designer {

using namespace option_parts;

frmOptionGraphic::frmOptionGraphic(std::shared_ptr<const platform::emf::Picture> sample, QWidget* parent)
    : OptionDialog(parent, "frmOptionGraphic", GetTextOptionGraphic, "imgOptionGraphic", NumberFields::Position),
      m_sample(std::move(sample))
{
    imgPicture = new QLabel(this);
    imgPicture->setObjectName("imgPicture");
    imgPicture->setAlignment(Qt::AlignCenter);
    imgSourceApplicationGraphic = new QLabel(this);
    imgSourceApplicationGraphic->setObjectName("imgSourceApplicationGraphic");
    // A 32 by 32 image of the sample picture; this label is parented to the dialog but is never
    // added to the Body grid and stays hidden.
    imgSourceApplicationGraphic->setPixmap(PictureImage(m_sample.get(), QSize(32, 32)));
    imgSourceApplicationGraphic->hide();
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    chkAppGraphic = CheckBox("chkAppGraphic", 11);
    optAppGraphicQuadrat = Option("optAppGraphicQuadrat", 12);
    optAppGraphicRechteck = Option("optAppGraphicRechteck", 13);
    btnOpen = IconButton("btnOpen", OpenPicture(), 0); // text 30 is the file filter, no tip

    auto* pictureArea = new QWidget(this);
    // Sized for the widest preview, Px of 2500 by 1250, plus 4 pixels for imgPicture's 2-pixel
    // offset on each side, so changing the preview size never changes the layout.
    pictureArea->setFixedSize(Px(2500) + 4, Px(1250) + 4);
    // Inside the area imgPicture is placed by setGeometry in SyncPreview, not by a layout.
    imgPicture->setParent(pictureArea);
    Body()->addWidget(btnOpen, 0, 0, Qt::AlignLeft);
    Body()->addWidget(pictureArea, 1, 0);
    Body()->addWidget(chkBorderStyle, 2, 0);
    Body()->addWidget(chkAppGraphic, 3, 0);
    Body()->addWidget(optAppGraphicQuadrat, 4, 0);
    Body()->addWidget(optAppGraphicRechteck, 5, 0);
    // The empty stretching row keeps the controls packed at the top.
    Body()->setRowStretch(6, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionGraphic::chkBorderStyle_Click);
    connect(chkAppGraphic, &QCheckBox::toggled, this, &frmOptionGraphic::chkAppGraphic_Click);
    connect(optAppGraphicQuadrat, &QRadioButton::toggled, this, &frmOptionGraphic::optAppGraphicQuadrat_Click);
    connect(optAppGraphicRechteck, &QRadioButton::toggled, this, &frmOptionGraphic::optAppGraphicRechteck_Click);
    connect(btnOpen, &ctlKELVA_Btn_09::Click, this, &frmOptionGraphic::btnOpen_Click);
    // The connections are made first, so the controls are filled from the default state only once
    // everything exists.
    Sync();
}

// Pushes the whole state into the controls; the handlers call only SyncPreview, because they
// change no more than the state it reads.
void frmOptionGraphic::Sync()
{
    const GraphicDialogState& s = Graphic();
    ShowChecked(chkBorderStyle, s.Border);
    ShowChecked(chkAppGraphic, s.AppGraphic);
    ShowOptions({{optAppGraphicQuadrat, s.shape == GraphicDialogState::Shape::Square},
                 {optAppGraphicRechteck, s.shape == GraphicDialogState::Shape::Rectangle}});
    SyncPositions(s.pos);
    SyncPreview();
}

void frmOptionGraphic::SyncPreview()
{
    const GraphicDialogState& s = Graphic();
    // The two shape options are only offered while the application graphic is chosen.
    optAppGraphicQuadrat->setVisible(s.AppGraphic);
    optAppGraphicRechteck->setVisible(s.AppGraphic);
    btnOpen->setEnabled(s.OpenEnabled);
    // Example: a square preview of 1250 gives a label of Px(1250) on each side, and the picture is
    // drawn 2 pixels smaller, leaving room for the frame.
    const QSize size(Px(s.PreviewWidth), Px(s.PreviewHeight));
    imgPicture->setGeometry(QRect(QPoint(2, 2), size));
    imgPicture->setFrameShape(s.Border ? QFrame::Box : QFrame::NoFrame);
    // Sample draws the application graphic, File draws the loaded picture, and any other preview
    // selects no picture.
    const platform::emf::Picture* picture = s.preview == GraphicDialogState::Preview::Sample ? m_sample.get()
                                            : s.preview == GraphicDialogState::Preview::File
                                                ? s.previewPicture.image.get()
                                                : nullptr;
    // Empty clears the label rather than drawing anything.
    if (s.preview == GraphicDialogState::Preview::Empty)
        imgPicture->setPixmap(QPixmap());
    else
        imgPicture->setPixmap(PictureImage(picture, size - QSize(2, 2)));
}

void frmOptionGraphic::chkBorderStyle_Click(bool checked)
{
    Graphic().Border = checked;
    SyncPreview();
}

void frmOptionGraphic::chkAppGraphic_Click(bool checked)
{
    SetAppGraphic(Graphic(), checked);
    SyncPreview();
}

void frmOptionGraphic::optAppGraphicQuadrat_Click(bool checked)
{
    // Positions the user has typed are read in before SelectSquare may change them, and
    // SyncPositions shows the result afterwards.
    ReadPositions(Graphic().pos);
    if (checked) {
        SelectSquare(Graphic());
    } else {
        // An unchecked square falls back to an empty 1250 by 1250 preview.
        Graphic().PreviewWidth = Graphic().PreviewHeight = 1250;
        Graphic().preview = GraphicDialogState::Preview::Empty;
    }
    SyncPositions(Graphic().pos);
    SyncPreview();
}

void frmOptionGraphic::optAppGraphicRechteck_Click(bool checked)
{
    if (checked) {
        SelectRectangle(Graphic());
    } else {
        // An unchecked rectangle falls back to an empty 2500 by 1250 preview.
        Graphic().PreviewWidth = 2500;
        Graphic().PreviewHeight = 1250;
        Graphic().preview = GraphicDialogState::Preview::Empty;
    }
    SyncPreview();
}

void frmOptionGraphic::btnOpen_Click()
{
    platform::FileDialogRequest request;
    // The dialog opens with no file name filled in.
    request.fileName.clear();
    request.filter = GetTextOptionGraphic(30);
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_PATHMUSTEXIST;
    const platform::FileDialogResult r = platform::openFileDialog(request);
    if (r.cancelled)
        return; // the name chosen before stays
    std::string error;
    // OpenGraphicFile fills `error` with the message to show when it refuses the file.
    if (!OpenGraphicFile(Graphic(), r.fileName, templates::PlatformPictureLoader(), error)) {
        // Refused with a word: the earlier file and preview stay.
        platform::messageBox(error, platform::vbExclamation);
        return;
    }
    SyncPreview();
}

// The check boxes and options have already written the state in their handlers, so only the
// position fields are left to read.
void frmOptionGraphic::ReadFields() { ReadPositions(Graphic().pos); }

bool frmOptionGraphic::CheckOk()
{
    // A missing shape blocks OK with message text 40 before the positions are looked at.
    if (GraphicShapeMissing(Graphic())) {
        platform::messageBox(GetTextOptionGraphic(40), platform::vbCritical);
        return false;
    }
    return CheckPositionsOk(Graphic().pos);
}

} // namespace designer
