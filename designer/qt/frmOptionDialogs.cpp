/*
 * Builds the designer's property dialogs for text boxes, labels, lines, tables, graphics and bands
 * on one OptionDialog frame, with file-local helpers for fonts, colours, pixel sizes and small
 * painted pictures. Each dialog works on a state object. A click handler changes the state and
 * redraws the preview through SyncPreview, while Sync puts the whole state back into the controls
 * with their signals blocked. OK copies the typed number fields into the state with ReadFields and
 * lets CheckOk refuse with a message. Only then does it set DialogOK and accept; every rejection
 * clears DialogOK.
 */
#include "designer/qt/frmOptionDialogs.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/basLanguage.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/picture.h"
#include "platform/modal/modal.h"
#include "platform/qt/colors.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/painted_icon.h"
#include "platform/qt/plain_text.h"
#include "templates/qt/picture_loader_qt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace designer {
namespace {

// std::string to QString for every caption and field text.
QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor Colour(std::int32_t c) { return platform::qtColor(static_cast<std::uint32_t>(c)); }

// Twips to pixels at 15 twips per pixel, rounded to the nearest. For example, (2500 + 7) / 15 =
// 167 and (1250 + 7) / 15 = 83, while 22 twips give 1 pixel and 23 give 2.
int Px(int twips) { return (twips + 7) / 15; }

QFont FontOf(const templates::FontStyle& f)
{
    QFont font(qs(f.FontName));
    // A non-positive stored size falls back to 8.25 points, so the preview font is never sized at
    // zero.
    font.setPointSizeF(f.FontSize > 0 ? f.FontSize : 8.25);
    font.setBold(f.FontBold);
    font.setItalic(f.FontItalic);
    font.setUnderline(f.FontUnderline);
    font.setStrikeOut(f.FontStrikethru);
    return font;
}

// The template font in the form the platform font dialog expects, with the colour handed over as
// unsigned bits.
platform::FontSpec SpecOf(const templates::FontStyle& f)
{
    return {f.FontName, f.FontSize, f.FontBold, f.FontItalic, f.FontUnderline, f.FontStrikethru,
            static_cast<std::uint32_t>(f.ForeColor)};
}

// The font dialog's answer into the font; false when it was cancelled.
bool ChooseFont(templates::FontStyle& f)
{
    // The dialog opens on the font's current face, size, style and colour.
    const platform::FontResult r = platform::fontDialog({SpecOf(f), 0x103});
    if (r.cancelled)
        return false;
    // All seven fields are overwritten together, so face, size, styles and text colour always come
    // from the same choice.
    f.FontBold = r.font.bold;
    f.FontItalic = r.font.italic;
    f.FontName = r.font.faceName;
    f.FontSize = static_cast<float>(r.font.size);
    f.ForeColor = static_cast<std::int32_t>(r.font.color);
    f.FontStrikethru = r.font.strikeOut;
    f.FontUnderline = r.font.underline;
    return true;
}

// Without running handlers (the state already holds the value).
void ShowChecked(QAbstractButton* button, bool checked)
{
    // QSignalBlocker puts back the earlier blocking state when it goes out of scope, so a button
    // that was already blocked stays blocked.
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

void ShowOptions(std::initializer_list<std::pair<QRadioButton*, bool>> options)
{
    for (auto [o, on] : options) {
        const QSignalBlocker block(o);
        // A checked auto-exclusive radio button refuses setChecked(false). Switching exclusivity
        // off lets each option be set to exactly the state's value, one by one.
        o->setAutoExclusive(false);
        o->setChecked(on);
        o->setAutoExclusive(true);
    }
}

QPixmap PictureImage(const platform::emf::Picture* picture, QSize size)
{
    QPixmap out(size);
    out.fill(Qt::white);
    // A null picture, an empty picture or a zero size return the white fill. The size test also
    // keeps the painter off a null pixmap.
    if (!picture || picture->kind == platform::emf::Picture::Empty || size.isEmpty())
        return out;
    QPainter p(&out);
    // A 96 dpi device whose page and printable area are both the pixmap's size. The picture is
    // drawn into that full rectangle.
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = 96;
    caps.pageWidthPx = caps.printableWidthPx = size.width();
    caps.pageHeightPx = caps.printableHeightPx = size.height();
    platform::emf::PainterDC dc(p, caps);
    platform::emf::DrawPicture(dc, *picture, {0, 0, size.width(), size.height()});
    return out;
}

// 16 × 16 pictures of the icon buttons.
QImage FontPicture()
{
    // A bold, dark blue, 13-pixel serif "A" centred in the 16-pixel square.
    return platform::paintedImage(16, [](QPainter& p) {
        QFont f(QStringLiteral("Serif"));
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
    });
}

QImage ColourPicture()
{
    return platform::paintedImage(16, [](QPainter& p) {
        // Index i gives column i % 2 and row i / 2. Red lands at (2,2), green at (8,2), blue at
        // (2,8) and yellow at (8,8), all inside the 12-pixel outline.
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(2 + (i % 2) * 6, 2 + (i / 2) * 6, 6, 6), colours[i]);
        p.setPen(Qt::black);
        p.drawRect(QRectF(2, 2, 12, 12));
    });
}

QImage OpenPicture()
{
    return platform::paintedImage(16, [](QPainter& p) {
        // A folder with its tab raised from x 1 to 6 above the body, which spans y 6 to 14.
        QPainterPath folder;
        folder.moveTo(1, 4);
        folder.lineTo(6, 4);
        folder.lineTo(7, 6);
        folder.lineTo(15, 6);
        folder.lineTo(15, 14);
        folder.lineTo(1, 14);
        folder.closeSubpath();
        p.setPen(QColor(128, 96, 0));
        p.setBrush(QColor(255, 214, 90));
        p.drawPath(folder);
    });
}

} // namespace

QImage OptionHeaderPicture(const QString& name)
{
    // A sheet with the kind's motif: the same page in every dialog, so the
    // header reads as the designer's.
    return platform::paintedImage(48, [name](QPainter& p) {
        // The shared white sheet at (2.5, 1), 11 × 14, drawn with a 0.3-wide grey edge before the
        // motif.
        p.setPen(QPen(QColor(64, 64, 64), 0.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1, 11, 14));
        const QRectF area(4, 3, 8, 10);
        p.setPen(Qt::NoPen);
        const QColor accent(0, 84, 166);
        // The motif follows the end of the name. "Label" and "TextBox" share text lines; any other
        // ending outside the four tested falls to the band strips.
        if (name.endsWith("Label") || name.endsWith("TextBox")) {
            p.setPen(QPen(accent, 0.8));
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(4.5, 4.5 + i * 2.2), QPointF(i == 3 ? 9 : 11.5, 4.5 + i * 2.2));
        } else if (name.endsWith("Line")) {
            p.setPen(QPen(accent, 1.2));
            p.drawLine(QPointF(4.5, 12), QPointF(11.5, 4.5));
        } else if (name.endsWith("Table")) {
            p.setPen(QPen(accent, 0.4));
            p.fillRect(QRectF(4, 3.5, 8, 2), QColor(255, 255, 200));
            // Rules at y 3.5, 5.7, 7.9, 10.1 and 12.3 over a pale yellow header row. Column rules
            // at x 4, 6.67, 9.33 and 12 give three columns.
            for (int i = 0; i <= 4; ++i)
                p.drawLine(QPointF(4, 3.5 + i * 2.2), QPointF(12, 3.5 + i * 2.2));
            for (int i = 0; i <= 3; ++i)
                p.drawLine(QPointF(4 + i * 8.0 / 3, 3.5), QPointF(4 + i * 8.0 / 3, 12.3));
        } else if (name.endsWith("Graphic")) {
            p.setBrush(QColor(120, 180, 240));
            // The area shrunk by 2 at top and bottom, (4, 5) to (12, 11), is the sky. The hill
            // path then fills up to y 11.
            p.drawRect(area.adjusted(0, 2, 0, -2));
            p.setBrush(QColor(60, 140, 60));
            QPainterPath hill;
            hill.moveTo(4, 11);
            hill.lineTo(7, 7);
            hill.lineTo(9, 9);
            hill.lineTo(12, 6);
            hill.lineTo(12, 11);
            hill.closeSubpath();
            p.drawPath(hill);
        } else {
            // The bands: the head, detail or foot strip in colour.
            const int which = name.endsWith("Head") ? 0 : name.endsWith("Detail") ? 1 : 2;
            // The strips stand for head, detail and foot from top to bottom. "imgOptionHead" gives
            // which = 0, so only the top strip takes the accent colour.
            const QRectF strips[] = {{3.5, 2, 9, 2.5}, {3.5, 5, 9, 6}, {3.5, 11.5, 9, 2.5}};
            for (int i = 0; i < 3; ++i)
                p.fillRect(strips[i], i == which ? accent : QColor(220, 220, 220));
        }
    });
}

// ---- the common frame ---------------------------------------------------------------------

OptionDialog::OptionDialog(QWidget* parent, const char* name, TextTable texts, const char* headerPicture,
                           NumberFields fields)
    : QDialog(parent), m_texts(texts)
{
    // The object name names the window; the header name passed in below names and selects the
    // header picture.
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(Text(1));
    auto* layout = new QVBoxLayout(this);
    // Zero top and side margins let the white header span the whole width. The 8-pixel bottom
    // margin is for the button row.
    layout->setContentsMargins(0, 0, 0, 8);

    // A null header, as frmOptionTextBox passes, leaves Picture1, both description labels and
    // imgHeader null.
    if (headerPicture) {
        Picture1 = new QWidget(this);
        Picture1->setObjectName("Picture1");
        Picture1->setAutoFillBackground(true);
        QPalette white = Picture1->palette();
        white.setColor(QPalette::Window, Qt::white);
        Picture1->setPalette(white);
        auto* head = new QHBoxLayout(Picture1);
        auto* texts2 = new QVBoxLayout;
        lblDescriptionHead = platform::plainLabel(Picture1, Text(6));
        lblDescriptionHead->setObjectName("lblDescriptionHead");
        QFont bold = lblDescriptionHead->font();
        bold.setBold(true);
        lblDescriptionHead->setFont(bold);
        lblDescriptionFoot = platform::plainLabel(Picture1, Text(7));
        lblDescriptionFoot->setObjectName("lblDescriptionFoot");
        lblDescriptionFoot->setContentsMargins(12, 0, 0, 0);
        texts2->addWidget(lblDescriptionHead);
        texts2->addWidget(lblDescriptionFoot);
        head->addLayout(texts2, 1);
        imgHeader = new QLabel(Picture1);
        imgHeader->setObjectName(headerPicture);
        // The header's object name also chooses the painted motif, so a name such as
        // "imgOptionTable" gets the table sheet.
        imgHeader->setPixmap(QPixmap::fromImage(OptionHeaderPicture(headerPicture)));
        imgHeader->setFixedSize(48, 48);
        head->addWidget(imgHeader);
        layout->addWidget(Picture1);
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        layout->addWidget(rule);
    }

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 8, 8, 0);
    // The body grid gets stretch 1 and all the spare width. The number frame keeps its own size at
    // the top right.
    m_body = new QGridLayout;
    middle->addLayout(m_body, 1);
    // With NumberFields::None every frame label and field stays null, txtHeight too; code that
    // touches txtHeight must know the dialog has a frame.
    if (fields != NumberFields::None) {
        fraDimension = new QGroupBox(Text(20), this);
        fraDimension->setObjectName("fraDimension");
        auto* grid = new QGridLayout(fraDimension);
        auto field = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName,
                         std::int16_t id, int row) {
            label = platform::plainLabel(fraDimension, Text(id));
            label->setObjectName(labelName);
            edit = new QLineEdit(fraDimension);
            edit->setObjectName(editName);
            edit->setFixedWidth(60);
            edit->setAlignment(Qt::AlignRight);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
        };
        // Position fills rows 0 to 3 with Left, Top, Width and Height, puts "mm" in row 4 and
        // stretches row 5. Height alone uses row 0, the unit row 1 and the stretch row 2.
        int row = 0;
        if (fields == NumberFields::Position) {
            field(lblLeft, txtLeft, "lblLeft", "txtLeft", 21, row++);
            field(lblTop, txtTop, "lblTop", "txtTop", 22, row++);
            field(lblWidth, txtWidth, "lblWidth", "txtWidth", 23, row++);
        }
        field(lblHeight, txtHeight, "lblHeight", "txtHeight", 24, row++);
        lblUnit = platform::plainLabel(fraDimension, QStringLiteral("mm"));
        lblUnit->setObjectName("lblUnit");
        grid->addWidget(lblUnit, row, 1, Qt::AlignRight);
        grid->setRowStretch(row + 1, 1);
        middle->addWidget(fraDimension, 0, Qt::AlignTop);
    }
    layout->addLayout(middle, 1);

    auto button = [this](const char* objectName, std::int16_t caption) {
        auto* b = new ctlKELVA_Btn_09(this);
        b->setObjectName(objectName);
        b->setButtonStyle(kelva_btn::eOffice2003);
        b->setCaption(Text(caption));
        // Twip measures divided by the button control's twips-per-pixel factor, so OK and Cancel
        // share one fixed size.
        b->setFixedSize(1215 / ctlKELVA_Btn_09::kTwipsPerPixel, 375 / ctlKELVA_Btn_09::kTwipsPerPixel);
        return b;
    };
    btnOk = button("btnOk", 2);
    btnCancel = button("btnCancel", 3);
    btnCancel->setCancel(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // The buttons' Click signals go to the handlers below, so OK always passes through ReadFields
    // and CheckOk before accept.
    connect(btnOk, &ctlKELVA_Btn_09::Click, this, &OptionDialog::btnOk_Click);
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &OptionDialog::btnCancel_Click);
}

QString OptionDialog::Text(std::int16_t id) const { return qs(m_texts(id)); }

void OptionDialog::btnOk_Click()
{
    // The typed texts reach the state before the check, so CheckOk sees what is on screen. A
    // refusal returns with the dialog open.
    ReadFields();
    if (!CheckOk())
        return;
    // DialogOK is set only on this path, after the check has passed and just before accept.
    DialogOK = true;
    accept(); // hidden, kept with its state
}

void OptionDialog::btnCancel_Click() { reject(); }

// reject() is virtual in QDialog, so Cancel and QDialog's own closing both arrive here and clear
// DialogOK before the base ends the run.
void OptionDialog::reject()
{
    DialogOK = false;
    QDialog::reject();
}

void OptionDialog::SyncPositions(const PositionFields& f)
{
    // txtLeft exists only in the Position layout, together with Top and Width. txtHeight is
    // written unguarded, so the dialog must have a number frame.
    if (txtLeft) {
        txtLeft->setText(qs(f.Left.text));
        txtTop->setText(qs(f.Top.text));
        txtWidth->setText(qs(f.Width.text));
    }
    txtHeight->setText(qs(f.Height.text));
}

void OptionDialog::ReadPositions(PositionFields& f) const
{
    // All four fields are dereferenced, so only Position dialogs call this. Line, text, table and
    // graphic all use that layout.
    f.Left.text = txtLeft->text().toStdString();
    f.Top.text = txtTop->text().toStdString();
    f.Width.text = txtWidth->text().toStdString();
    f.Height.text = txtHeight->text().toStdString();
}

bool OptionDialog::CheckPositionsOk(const PositionFields& fields) const
{
    // Any refusal by CheckPositions shows the same value message, and OK stays refused.
    if (CheckPositions(fields))
        return true;
    platform::messageBox(GetTextValueMessage(1), platform::vbExclamation);
    return false;
}

ctlKELVA_Btn_09* OptionDialog::IconButton(const char* name, const QImage& picture, std::int16_t toolTip)
{
    // A picture, a tooltip from the kind's table and no caption, at a fixed 28 × 26 pixels.
    auto* b = new ctlKELVA_Btn_09(this);
    b->setObjectName(name);
    b->setButtonStyle(kelva_btn::eOffice2003);
    b->setPicture(kelva_btn::ButtonPicture::fromIcon(picture));
    b->setToolTip(Text(toolTip));
    b->setFixedSize(28, 26);
    return b;
}

QCheckBox* OptionDialog::CheckBox(const char* name, std::int16_t caption)
{
    // Parented to the dialog only; each dialog places its boxes in Body() itself.
    auto* c = new QCheckBox(Text(caption), this);
    c->setObjectName(name);
    return c;
}

QRadioButton* OptionDialog::Option(const char* name, std::int16_t caption)
{
    auto* o = new QRadioButton(Text(caption), this);
    o->setObjectName(name);
    return o;
}

// ---- text box and label ---------------------------------------------------------------------

frmOptionTextBase::frmOptionTextBase(QWidget* parent, const char* name, TextTable texts, const char* header,
                                     const char* preview, bool optionToolTips)
    : OptionDialog(parent, name, texts, header, NumberFields::Position)
{
    // The preview is an editable line edit. Typing into it changes the state's text, and its font,
    // colours, frame and alignment show the other settings.
    m_preview = new QLineEdit(this);
    m_preview->setObjectName(preview);
    // This class's Text(), which returns the state, hides every inherited Text(id), so the frame's
    // lookup has to be named in full.
    m_preview->setToolTip(OptionDialog::Text(40));
    m_preview->setMinimumSize(240, 60);
    m_preview->setAutoFillBackground(true);
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    optAlignmentLeft = Option("optAlignmentLeft", 11);
    optAlignmentCentre = Option("optAlignmentCentre", 12);
    optAlignmentRight = Option("optAlignmentRight", 13);
    // Only the label dialog passes true and gets alignment tooltips.
    if (optionToolTips) {
        optAlignmentLeft->setToolTip(OptionDialog::Text(32));
        optAlignmentCentre->setToolTip(OptionDialog::Text(33));
        optAlignmentRight->setToolTip(OptionDialog::Text(34));
    }
    btnFont = IconButton("btnFont", FontPicture(), 30);
    btnColor = IconButton("btnColor", ColourPicture(), 31);

    auto* tools = new QHBoxLayout;
    tools->addWidget(btnFont);
    tools->addWidget(btnColor);
    tools->addStretch();
    // Row 0 holds the font and colour buttons, row 1 the preview, row 2 the border box and row 3
    // the three alignment options, with the stretch in row 4.
    Body()->addLayout(tools, 0, 0, 1, 3);
    Body()->addWidget(m_preview, 1, 0, 1, 3);
    Body()->addWidget(chkBorderStyle, 2, 0, 1, 3);
    Body()->addWidget(optAlignmentLeft, 3, 0);
    Body()->addWidget(optAlignmentCentre, 3, 1);
    Body()->addWidget(optAlignmentRight, 3, 2);
    Body()->setRowStretch(4, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionTextBase::chkBorderStyle_Click);
    // toggled fires for the option switched off as well, so only the one switched on writes. State
    // value 0 is left, 1 right and 2 centre, which is why right is connected before centre.
    connect(optAlignmentLeft, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(0);
    });
    connect(optAlignmentRight, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(1);
    });
    connect(optAlignmentCentre, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optAlignment_Click(2);
    });
    // textEdited fires only for typing, not for setText, so SyncPreview can write the text without
    // this running again.
    connect(m_preview, &QLineEdit::textEdited, this, [this](const QString& t) { Text().Text = t.toStdString(); });
    connect(btnFont, &ctlKELVA_Btn_09::Click, this, &frmOptionTextBase::btnFont_Click);
    connect(btnColor, &ctlKELVA_Btn_09::Click, this, &frmOptionTextBase::btnColor_Click);
    // The preview first shows the state as constructed, before any Sync.
    SyncPreview();
}

// Alignment 1 checks the right option and 2 the centre, following the handlers' numbering. The
// preview is redrawn last, after the positions.
void frmOptionTextBase::Sync()
{
    const TextDialogState& s = Text();
    ShowChecked(chkBorderStyle, s.Border);
    ShowOptions({{optAlignmentLeft, s.Alignment == 0}, {optAlignmentRight, s.Alignment == 1},
                 {optAlignmentCentre, s.Alignment == 2}});
    SyncPositions(s.pos);
    SyncPreview();
}

void frmOptionTextBase::SyncPreview()
{
    const TextDialogState& s = Text();
    m_preview->setFont(FontOf(s.font));
    QPalette pal = m_preview->palette();
    pal.setColor(QPalette::Base, Colour(s.BackColor));
    pal.setColor(QPalette::Text, Colour(s.font.ForeColor));
    m_preview->setPalette(pal);
    m_preview->setFrame(s.Border);
    // Maps the state back: 1 is right, 2 is centred, and any other value is left. Each is also
    // centred vertically.
    m_preview->setAlignment((s.Alignment == 1 ? Qt::AlignRight : s.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
    // Setting the same text again would still reset the line edit, moving its cursor, so it is
    // replaced only when the state differs.
    if (m_preview->text() != qs(s.Text))
        m_preview->setText(qs(s.Text));
}

void frmOptionTextBase::chkBorderStyle_Click(bool checked)
{
    // Each handler writes the state first and then redraws from it, so the preview never shows a
    // value the state lacks.
    Text().Border = checked;
    SyncPreview();
}

void frmOptionTextBase::optAlignment_Click(int alignment)
{
    Text().Alignment = alignment;
    SyncPreview();
}

void frmOptionTextBase::btnFont_Click()
{
    // ChooseFont writes into the state directly; after a cancel it has changed nothing, and
    // nothing is redrawn.
    if (ChooseFont(Text().font))
        SyncPreview();
}

void frmOptionTextBase::btnColor_Click()
{
    // The colour dialog starts from the current back colour. A cancel keeps it and skips the
    // redraw.
    const platform::ColorResult r = platform::colorDialog({static_cast<std::uint32_t>(Text().BackColor), 0});
    if (r.cancelled)
        return;
    Text().BackColor = static_cast<std::int32_t>(r.color);
    SyncPreview();
}

void frmOptionTextBase::ReadFields()
{
    // The preview text is read again on OK, then the four position fields.
    Text().Text = m_preview->text().toStdString();
    ReadPositions(Text().pos);
}

bool frmOptionTextBase::CheckOk() { return CheckPositionsOk(Text().pos); }

// No header picture and no option tooltips: the text box dialog is built without a header.
frmOptionTextBox::frmOptionTextBox(QWidget* parent)
    : frmOptionTextBase(parent, "frmOptionTextBox", GetTextOptionTextBox, nullptr, "txtTextBox", false)
{
    // The public name refers to the same line edit the base created.
    txtTextBox = Preview();
}

frmOptionLabel::frmOptionLabel(QWidget* parent)
    : frmOptionTextBase(parent, "frmOptionLabel", GetTextOptionLabel, "imgOptionLabel", "txtLabel", true)
{
    txtLabel = Preview();
}

// ---- line -------------------------------------------------------------------------------------

frmOptionLine::frmOptionLine(QWidget* parent)
    : OptionDialog(parent, "frmOptionLine", GetTextOptionLine, "imgOptionLine", NumberFields::Position)
{
    // A frame filled with the line's colour stands for the line. The border box draws a box round
    // it.
    picLine = new QFrame(this);
    picLine->setObjectName("picLine");
    picLine->setMinimumSize(200, 40);
    picLine->setAutoFillBackground(true);
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    btnColor = IconButton("btnColor", ColourPicture(), 31);
    Body()->addWidget(btnColor, 0, 0, Qt::AlignLeft);
    Body()->addWidget(picLine, 1, 0);
    Body()->addWidget(chkBorderStyle, 2, 0);
    Body()->setRowStretch(3, 1);
    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionLine::chkBorderStyle_Click);
    connect(btnColor, &ctlKELVA_Btn_09::Click, this, &frmOptionLine::btnColor_Click);
    SyncPreview();
}

void frmOptionLine::Sync()
{
    ShowChecked(chkBorderStyle, Line().Border);
    SyncPositions(Line().pos);
    SyncPreview();
}

void frmOptionLine::SyncPreview()
{
    QPalette pal = picLine->palette();
    pal.setColor(QPalette::Window, Colour(Line().BackColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    picLine->setPalette(pal);
    // A set border gives a box frame; otherwise the frame is drawn without one.
    picLine->setFrameShape(Line().Border ? QFrame::Box : QFrame::NoFrame);
}

void frmOptionLine::chkBorderStyle_Click(bool checked)
{
    Line().Border = checked;
    SyncPreview();
}

void frmOptionLine::btnColor_Click()
{
    const platform::ColorResult r = platform::colorDialog({static_cast<std::uint32_t>(Line().BackColor), 0});
    if (r.cancelled)
        return;
    // Only an accepted colour reaches the state and the preview.
    Line().BackColor = static_cast<std::int32_t>(r.color);
    SyncPreview();
}

void frmOptionLine::ReadFields() { ReadPositions(Line().pos); }
bool frmOptionLine::CheckOk() { return CheckPositionsOk(Line().pos); }

// ---- table ----------------------------------------------------------------------------------

frmOptionTable::frmOptionTable(QWidget* parent)
    : OptionDialog(parent, "frmOptionTable", GetTextOptionTable, "imgOptionTable", NumberFields::Position)
{
    // The fixed rows and columns are set before the grid widget is built on m_grid. Sync below
    // then sets the fixed row from the state.
    m_grid.SetFixedRows(1);
    m_grid.SetFixedCols(0);
    vsfTable = new platform::GridWidget(m_grid, this);
    vsfTable->setObjectName("vsfTable");
    vsfTable->setMinimumSize(320, 150);
    // A preview: nothing to select or type into.
    vsfTable->setSelectionMode(QAbstractItemView::NoSelection);
    // With no focus the widget also never takes Enter or arrow keys from the fields.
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
    // The dialog filters the column field's keys. The destructor removes the filter.
    txtCols->installEventFilter(this);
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
    // Row 0 holds the font button, row 1 the grid across both columns, rows 2 and 3 the four boxes
    // and row 4 the column field, with the stretch in row 5.
    Body()->setRowStretch(5, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionTable::chkBorderStyle_Click);
    connect(chkFixRow, &QCheckBox::toggled, this, &frmOptionTable::chkFixRow_Click);
    connect(chkShowGridLines, &QCheckBox::toggled, this, &frmOptionTable::chkShowGridLines_Click);
    connect(chkAnzColsDefByApp, &QCheckBox::toggled, this, &frmOptionTable::chkAnzColsDefByApp_Click);
    connect(btnFont, &ctlKELVA_Btn_09::Click, this, &frmOptionTable::btnFont_Click);
    // Sync runs here because the grid starts empty; the first preview needs the whole state.
    Sync();
}

// Removes the filter installed on txtCols in the constructor.
frmOptionTable::~frmOptionTable() { txtCols->removeEventFilter(this); }

bool frmOptionTable::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter in the column field apply the count at once and are consumed, so they never
    // reach the dialog as an OK. Every other event goes to the base filter.
    if (watched == txtCols && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtCols_Enter();
            return true; // Enter in the field is no OK
        }
    }
    return OptionDialog::eventFilter(watched, event);
}

// The column field shows the stored text and is enabled only as ColsEnabled says. SetVarCols
// changes both of these.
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
    const TableDialogState& s = Table();
    // The preview always has 10 rows. Row 0 is the fixed header when FixRow is set.
    m_grid.SetCols(s.Cols());
    m_grid.SetRows(10);
    m_grid.SetFixedRows(s.FixRow ? 1 : 0);
    m_grid.SetRow(0);
    // ColWidth and Headers are indexed for each of Cols() columns, so they must hold at least that
    // many entries.
    for (int col = 0; col < s.Cols(); ++col) {
        m_grid.SetColWidth(col, s.ColWidth[static_cast<std::size_t>(col)]);
        m_grid.SetTextMatrix(0, col, s.Headers[static_cast<std::size_t>(col)]);
        // Every column gets the same right-centred alignment.
        m_grid.SetColAlignment(col, kColRightCentre);
    }
    vsfTable->SetGridFont(FontOf(s.font));
    vsfTable->SetForeColor(s.font.ForeColor);
    // The header row has its own colour, which btnFont_Click sets together with the body font.
    vsfTable->SetForeColorFixed(s.ForeColorFixed);
    vsfTable->SetBorderStyle(s.Border ? 1 : 0);
    // Body and header lines come from separate state calls, so a table can show lines in one but
    // not the other.
    vsfTable->SetGridLines(s.GridLinesBody());
    vsfTable->SetGridLinesFixed(s.GridLinesHeader());
    vsfTable->Refresh();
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
    // SetVarCols may change the column text and whether it can be edited, so the field is
    // refreshed from the state.
    SetVarCols(Table(), checked);
    txtCols->setText(qs(Table().ColsText));
    txtCols->setEnabled(Table().ColsEnabled);
    SyncPreview();
}

void frmOptionTable::txtCols_Enter()
{
    // The typed text is stored before EnterCols judges it, so it is kept in the state even when
    // refused.
    Table().ColsText = txtCols->text().toStdString();
    // A refused count shows a message and returns without redrawing, so the preview keeps the last
    // accepted column count.
    if (!EnterCols(Table())) {
        platform::messageBox("Kleinster Wert ist 3", platform::vbOKOnly);
        return;
    }
    SyncPreview();
}

void frmOptionTable::btnFont_Click()
{
    // Works on a copy, so a cancelled font dialog leaves the table's font untouched.
    templates::FontStyle f = Table().font;
    if (!ChooseFont(f))
        return;
    Table().font = f;
    // The chosen colour is used for the header row too, so both rows share one text colour after
    // each choice.
    Table().ForeColorFixed = f.ForeColor;
    SyncPreview();
}

void frmOptionTable::ReadFields()
{
    // OK stores the column text but does not run EnterCols; the column count changes only through
    // Enter.
    Table().ColsText = txtCols->text().toStdString();
    ReadPositions(Table().pos);
}

bool frmOptionTable::CheckOk() { return CheckPositionsOk(Table().pos); }

// ---- graphic ----------------------------------------------------------------------------------

frmOptionGraphic::frmOptionGraphic(std::shared_ptr<const platform::emf::Picture> sample, QWidget* parent)
    : OptionDialog(parent, "frmOptionGraphic", GetTextOptionGraphic, "imgOptionGraphic", NumberFields::Position),
      m_sample(std::move(sample))
{
    // imgPicture is not in the body grid. It sits inside pictureArea and is placed by setGeometry
    // in SyncPreview.
    imgPicture = new QLabel(this);
    imgPicture->setObjectName("imgPicture");
    imgPicture->setAlignment(Qt::AlignCenter);
    imgSourceApplicationGraphic = new QLabel(this);
    imgSourceApplicationGraphic->setObjectName("imgSourceApplicationGraphic");
    // A 32 × 32 copy of the sample picture, built once and kept hidden.
    imgSourceApplicationGraphic->setPixmap(PictureImage(m_sample.get(), QSize(32, 32)));
    imgSourceApplicationGraphic->hide();
    chkBorderStyle = CheckBox("chkBorderStyle", 10);
    chkAppGraphic = CheckBox("chkAppGraphic", 11);
    optAppGraphicQuadrat = Option("optAppGraphicQuadrat", 12);
    optAppGraphicRechteck = Option("optAppGraphicRechteck", 13);
    btnOpen = IconButton("btnOpen", OpenPicture(), 0); // text 30 is the file filter, no tip

    auto* pictureArea = new QWidget(this);
    // The area holds the widest preview plus a 2-pixel rim on each side: Px(2500) + 4 = 171 wide
    // and Px(1250) + 4 = 87 high.
    pictureArea->setFixedSize(Px(2500) + 4, Px(1250) + 4);
    imgPicture->setParent(pictureArea);
    Body()->addWidget(btnOpen, 0, 0, Qt::AlignLeft);
    Body()->addWidget(pictureArea, 1, 0);
    Body()->addWidget(chkBorderStyle, 2, 0);
    Body()->addWidget(chkAppGraphic, 3, 0);
    Body()->addWidget(optAppGraphicQuadrat, 4, 0);
    Body()->addWidget(optAppGraphicRechteck, 5, 0);
    // Rows 0 to 5 hold the open button, the picture area, the two boxes and the two shape options;
    // row 6 takes the stretch.
    Body()->setRowStretch(6, 1);

    connect(chkBorderStyle, &QCheckBox::toggled, this, &frmOptionGraphic::chkBorderStyle_Click);
    connect(chkAppGraphic, &QCheckBox::toggled, this, &frmOptionGraphic::chkAppGraphic_Click);
    connect(optAppGraphicQuadrat, &QRadioButton::toggled, this, &frmOptionGraphic::optAppGraphicQuadrat_Click);
    connect(optAppGraphicRechteck, &QRadioButton::toggled, this, &frmOptionGraphic::optAppGraphicRechteck_Click);
    connect(btnOpen, &ctlKELVA_Btn_09::Click, this, &frmOptionGraphic::btnOpen_Click);
    // Sync in the constructor shows the initial state, including which shape options are visible.
    Sync();
}

void frmOptionGraphic::Sync()
{
    const GraphicDialogState& s = Graphic();
    ShowChecked(chkBorderStyle, s.Border);
    ShowChecked(chkAppGraphic, s.AppGraphic);
    // Each option is checked exactly when the state's shape matches it; with no shape set, both
    // stay unchecked.
    ShowOptions({{optAppGraphicQuadrat, s.shape == GraphicDialogState::Shape::Square},
                 {optAppGraphicRechteck, s.shape == GraphicDialogState::Shape::Rectangle}});
    SyncPositions(s.pos);
    SyncPreview();
}

void frmOptionGraphic::SyncPreview()
{
    const GraphicDialogState& s = Graphic();
    // The shape options are shown only while the application graphic is chosen.
    optAppGraphicQuadrat->setVisible(s.AppGraphic);
    optAppGraphicRechteck->setVisible(s.AppGraphic);
    btnOpen->setEnabled(s.OpenEnabled);
    // A square at 1250 × 1250 twips becomes 83 × 83 pixels. A rectangle at 2500 × 1250 becomes 167
    // × 83 and just fits at (2, 2) inside the 171 × 87 area.
    const QSize size(Px(s.PreviewWidth), Px(s.PreviewHeight));
    imgPicture->setGeometry(QRect(QPoint(2, 2), size));
    imgPicture->setFrameShape(s.Border ? QFrame::Box : QFrame::NoFrame);
    // Sample shows the picture handed to the constructor, File the picture loaded from disk. Any
    // other kind gets no picture.
    const platform::emf::Picture* picture = s.preview == GraphicDialogState::Preview::Sample ? m_sample.get()
                                            : s.preview == GraphicDialogState::Preview::File
                                                ? s.previewPicture.image.get()
                                                : nullptr;
    // Empty clears the label. Any other kind draws 2 pixels smaller than the label, and a missing
    // picture still draws white.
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
    // SetAppGraphic decides the rest of the state; the preview then shows or hides the shape
    // options and sets the open button.
    SetAppGraphic(Graphic(), checked);
    SyncPreview();
}

void frmOptionGraphic::optAppGraphicQuadrat_Click(bool checked)
{
    // The typed positions are read before SelectSquare and written back after, so the fields show
    // whatever the square choice leaves in them.
    ReadPositions(Graphic().pos);
    if (checked) {
        SelectSquare(Graphic());
    } else {
        // Switching the square off resets the preview to 1250 × 1250 twips with no picture.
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
        // Switching the rectangle off resets the preview to 2500 × 1250 twips with no picture.
        Graphic().PreviewWidth = 2500;
        Graphic().PreviewHeight = 1250;
        Graphic().preview = GraphicDialogState::Preview::Empty;
    }
    SyncPreview();
}

void frmOptionGraphic::btnOpen_Click()
{
    platform::FileDialogRequest request;
    request.fileName.clear();
    request.filter = GetTextOptionGraphic(30);
    // The dialog accepts only an existing file in an existing path.
    request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_PATHMUSTEXIST;
    const platform::FileDialogResult r = platform::openFileDialog(request);
    if (r.cancelled)
        return; // the name chosen before stays
    std::string error;
    // The preview is redrawn only when ChooseGraphicFile accepts the file.
    if (ChooseGraphicFile(Graphic(), r.fileName, templates::PlatformPictureLoader(), error))
        SyncPreview();
}

void frmOptionGraphic::ReadFields() { ReadPositions(Graphic().pos); }

bool frmOptionGraphic::CheckOk()
{
    // The shape test runs before the positions, so a missing shape stops OK with its own critical
    // message first.
    if (GraphicShapeMissing(Graphic())) {
        platform::messageBox(GetTextOptionGraphic(40), platform::vbCritical);
        return false;
    }
    return CheckPositionsOk(Graphic().pos);
}

// ---- bands ------------------------------------------------------------------------------------

frmOptionBand::frmOptionBand(QWidget* parent, const char* name, TextTable texts, const char* header,
                             bool withHeight)
    : OptionDialog(parent, name, texts, header, withHeight ? NumberFields::Height : NumberFields::None),
      m_withHeight(withHeight)
{
    // The body holds the show-grid box alone. Head and foot also get the height field in the
    // frame.
    chkShowGrid = CheckBox("chkShowGrid", 10);
    Body()->addWidget(chkShowGrid, 0, 0, Qt::AlignTop);
    // The box has no handler: its state is read on OK.
    connect(chkShowGrid, &QCheckBox::toggled, this, [this](bool on) { Band().ShowGrid = on; });
}

void frmOptionBand::Sync()
{
    ShowChecked(chkShowGrid, Band().ShowGrid);
    // Detail has no number frame, so txtHeight is null there and is touched only when m_withHeight
    // is set.
    if (m_withHeight)
        txtHeight->setText(qs(Band().Height.text));
}

void frmOptionBand::ReadFields()
{
    // The box is read again on OK, so the state always matches the box when the dialog is
    // accepted.
    Band().ShowGrid = chkShowGrid->isChecked();
    if (m_withHeight)
        Band().Height.text = txtHeight->text().toStdString();
}

bool frmOptionBand::CheckOk()
{
    if (!m_withHeight)
        return true;
    // An empty text accepts the height. Otherwise the text itself is the warning, and the dialog
    // stays open.
    const std::string refusal = BandHeightRefusal(Band());
    if (refusal.empty())
        return true;
    platform::messageBox(refusal, platform::vbExclamation);
    return false;
}

// Head and foot take the height field; they differ only in texts and header picture.
frmOptionHead::frmOptionHead(QWidget* parent)
    : frmOptionBand(parent, "frmOptionHead", GetTextOptionHead, "imgOptionHead", true)
{
}
frmOptionFoot::frmOptionFoot(QWidget* parent)
    : frmOptionBand(parent, "frmOptionFoot", GetTextOptionFoot, "imgOptionFoot", true)
{
}
// Detail passes false, so its dialog has no number frame and its OK is never refused.
frmOptionDetail::frmOptionDetail(QWidget* parent)
    : frmOptionBand(parent, "frmOptionDetail", GetTextOptionDetail, "imgOptionDetail", false)
{
}

} // namespace designer
