/*
 * Provides the conversion, font and small-picture helpers the property dialogs share, and the
 * OptionDialog frame they are built on. The frame lays out an optional white header with two texts
 * and a painted picture, a body grid that each dialog fills through Body(), an optional number
 * frame on the right, and the OK and Cancel buttons. Subclasses put their state into the controls
 * with Sync, copy typed numbers back with ReadFields, and judge them with CheckOk. OK runs
 * ReadFields, then CheckOk, and accepts only when the check passes.
 */
#include "designer/qt/frmOptionDialog.h"
#include "designer/qt/option_dialog_parts.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "platform/emf/player/painter_dc.h"
#include "platform/emf/player/picture.h"
#include "platform/modal/modal.h"
#include "platform/qt/colors.h"
#include "platform/qt/painted_icon.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace designer {

namespace option_parts {
namespace {

// Packs the template font for the platform font dialog; the signed colour is passed on as its
// unsigned bits.
platform::FontSpec SpecOf(const templates::FontStyle& f)
{
    return {f.FontName, f.FontSize, f.FontBold, f.FontItalic, f.FontUnderline, f.FontStrikethru,
            static_cast<std::uint32_t>(f.ForeColor)};
}

} // namespace

QString qs(const std::string& s) { return QString::fromStdString(s); }

QColor Colour(std::int32_t c) { return platform::qtColor(static_cast<std::uint32_t>(c)); }

// Sizes stored in twips become screen pixels by the platform's unit conversion.
int Px(int twips) { return platform::units::TwipsToPixels(twips); }

QFont FontOf(const templates::FontStyle& f)
{
    QFont font(qs(f.FontName));
    // A size of zero or below falls back to 8.25 points, so the QFont never gets a non-positive
    // size.
    font.setPointSizeF(f.FontSize > 0 ? f.FontSize : 8.25);
    font.setBold(f.FontBold);
    font.setItalic(f.FontItalic);
    font.setUnderline(f.FontUnderline);
    font.setStrikeOut(f.FontStrikethru);
    return font;
}

bool ChooseFont(templates::FontStyle& f)
{
    // The font dialog opens on the font's current face, size, style and colour.
    const platform::FontResult r = platform::fontDialog({SpecOf(f), 0x103});
    // On cancel every field of the font stays as it was. An accepted dialog overwrites all seven
    // fields below, colour included.
    if (r.cancelled)
        return false;
    f.FontBold = r.font.bold;
    f.FontItalic = r.font.italic;
    f.FontName = r.font.faceName;
    f.FontSize = static_cast<float>(r.font.size);
    f.ForeColor = static_cast<std::int32_t>(r.font.color);
    f.FontStrikethru = r.font.strikeOut;
    f.FontUnderline = r.font.underline;
    return true;
}

void ShowChecked(QAbstractButton* button, bool checked)
{
    // Signals are blocked, so showing a stored value does not run the box's toggled handler and
    // write the value back into the state.
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

void ShowOptions(std::initializer_list<std::pair<QRadioButton*, bool>> options)
{
    for (auto [o, on] : options) {
        const QSignalBlocker block(o);
        // A checked auto-exclusive radio button cannot be unchecked by setChecked(false), so
        // exclusivity is switched off around the change. The blocked signals keep option handlers
        // from seeing the in-between states.
        o->setAutoExclusive(false);
        o->setChecked(on);
        o->setAutoExclusive(true);
    }
}

QPixmap PictureImage(const platform::emf::Picture* picture, QSize size)
{
    QPixmap out(size);
    out.fill(Qt::white);
    // A null picture, an empty picture or a zero size all give a plain white pixmap. The size test
    // also keeps a painter from opening on a null pixmap.
    if (!picture || picture->kind == platform::emf::Picture::Empty || size.isEmpty())
        return out;
    QPainter p(&out);
    // The player is told the device is a 96 dpi page exactly the pixmap's size, with page and
    // printable area alike. The picture is then drawn into that whole rectangle, so a 32 × 32
    // request fills all 32 × 32 pixels.
    gdi::DeviceCaps caps;
    caps.dpiX = caps.dpiY = 96;
    caps.pageWidthPx = caps.printableWidthPx = size.width();
    caps.pageHeightPx = caps.printableHeightPx = size.height();
    platform::emf::PainterDC dc(p, caps);
    platform::emf::DrawPicture(dc, *picture, {0, 0, size.width(), size.height()});
    return out;
}

QImage FontPicture()
{
    // A bold dark blue serif "A", 13 pixels high, centred in the 16-pixel square.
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
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        // Index i picks column i % 2 and row i / 2. So red is at (2,2), green at (8,2), blue at
        // (2,8) and yellow at (8,8): a 2 × 2 block of 6-pixel squares inside the 12-pixel outline
        // drawn next.
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(2 + (i % 2) * 6, 2 + (i / 2) * 6, 6, 6), colours[i]);
        p.setPen(Qt::black);
        p.drawRect(QRectF(2, 2, 12, 12));
    });
}

QImage OpenPicture()
{
    return platform::paintedImage(16, [](QPainter& p) {
        // A folder outline with a tab: a raised edge from x 1 to 6, a step down at x 7, then the
        // body from y 6 to 14 across to x 15.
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

} // namespace option_parts

using namespace option_parts;

QImage OptionHeaderPicture(const QString& name)
{
    // A sheet with the kind's motif: the same page in every dialog, so the
    // header reads as the designer's.
    return platform::paintedImage(48, [name](QPainter& p) {
        // Every header starts from the same thin-edged white sheet at (2.5, 1), 11 wide and 14
        // high. Only the motif inside it changes.
        p.setPen(QPen(QColor(64, 64, 64), 0.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1, 11, 14));
        const QRectF area(4, 3, 8, 10);
        p.setPen(Qt::NoPen);
        const QColor accent(0, 84, 166);
        // The motif is chosen from the end of the object name. "imgOptionLabel" and
        // "imgOptionTextBox" draw text lines. Names that match none of the four endings fall
        // through to the band strips.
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
            // Five rules at y 3.5, 5.7, 7.9, 10.1 and 12.3 bound four rows. The last one matches
            // the 12.3 where the column rules end.
            for (int i = 0; i <= 4; ++i)
                p.drawLine(QPointF(4, 3.5 + i * 2.2), QPointF(12, 3.5 + i * 2.2));
            // Four column rules at x 4, 6.67, 9.33 and 12 split the 8-unit width into three
            // columns.
            for (int i = 0; i <= 3; ++i)
                p.drawLine(QPointF(4 + i * 8.0 / 3, 3.5), QPointF(4 + i * 8.0 / 3, 12.3));
        } else if (name.endsWith("Graphic")) {
            p.setBrush(QColor(120, 180, 240));
            // The blue sky is the motif area cut by 2 at the top and bottom, giving (4, 5) to (12,
            // 11). The green hill fills up to its bottom edge.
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
            // Head, detail and foot strips stacked down the sheet. For example, "imgOptionDetail"
            // gives which = 1, so only the middle strip is filled with the accent colour and the
            // other two are grey.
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
    // The object name is set first, so the widget can be found by it like any named window.
    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Text id 1 of the kind's own table is the window title.
    setWindowTitle(Text(1));
    auto* layout = new QVBoxLayout(this);
    // No margins at the top or sides, so the white header runs edge to edge. Only the button row
    // gets the 8-pixel bottom margin.
    layout->setContentsMargins(0, 0, 0, 8);

    // A null header picture, as the text box passes, builds no header at all. Picture1, both
    // description labels and imgHeader then stay null.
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
        // The header's object name also selects its painted motif, so the suffix of the name
        // passed in decides the picture.
        imgHeader->setPixmap(QPixmap::fromImage(OptionHeaderPicture(headerPicture)));
        imgHeader->setFixedSize(48, 48);
        head->addWidget(imgHeader);
        layout->addWidget(Picture1);
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        layout->addWidget(rule);
    }

    // The body grid takes all spare width (stretch 1). The number frame beside it keeps its own
    // size and sits at the top.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 8, 8, 0);
    m_body = new QGridLayout;
    middle->addLayout(m_body, 1);
    // NumberFields::None builds no frame. Every label and field pointer of the frame then stays
    // null, txtHeight included.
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
        // Position gives Left, Top, Width and Height in rows 0 to 3, the "mm" unit in row 4 and
        // the stretch in row 5. Height alone gives the height in row 0, the unit in row 1 and the
        // stretch in row 2.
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
        // Both buttons are sized from twip measures divided by the button control's own
        // twips-per-pixel factor, so OK and Cancel are always the same size.
        b->setFixedSize(1215 / ctlKELVA_Btn_09::kTwipsPerPixel, 375 / ctlKELVA_Btn_09::kTwipsPerPixel);
        return b;
    };
    btnOk = button("btnOk", 2);
    btnCancel = button("btnCancel", 3);
    // Marks Cancel as the button control's cancel button.
    btnCancel->setCancel(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // OK and Cancel are the button control's Click signals, not QDialog's own accept and reject
    // slots. So OK passes through btnOk_Click and its checks.
    connect(btnOk, &ctlKELVA_Btn_09::Click, this, &OptionDialog::btnOk_Click);
    connect(btnCancel, &ctlKELVA_Btn_09::Click, this, &OptionDialog::btnCancel_Click);
}

// Every caption, title and tip of the frame is looked up by id in the table function handed to the
// constructor.
QString OptionDialog::Text(std::int16_t id) const { return qs(m_texts(id)); }

void OptionDialog::btnOk_Click()
{
    // The typed fields go into the state first, so CheckOk judges what is on screen. A failed
    // check returns with the dialog still open and the read texts kept in the state.
    ReadFields();
    if (!CheckOk())
        return;
    accept(); // hidden, kept with its state
}

void OptionDialog::btnCancel_Click() { reject(); }

void OptionDialog::SyncPositions(const PositionFields& f)
{
    // txtLeft exists only in the Position layout, which creates Top and Width with it. txtHeight
    // is written without a test, so this needs a dialog built with a number frame.
    if (txtLeft) {
        txtLeft->setText(qs(f.Left.text));
        txtTop->setText(qs(f.Top.text));
        txtWidth->setText(qs(f.Width.text));
    }
    txtHeight->setText(qs(f.Height.text));
}

void OptionDialog::ReadPositions(PositionFields& f) const
{
    // All four fields are used without tests, so only dialogs built with NumberFields::Position
    // may call this.
    f.Left.text = txtLeft->text().toStdString();
    f.Top.text = txtTop->text().toStdString();
    f.Width.text = txtWidth->text().toStdString();
    f.Height.text = txtHeight->text().toStdString();
}

bool OptionDialog::CheckPositionsOk(const PositionFields& fields) const
{
    // An empty message means the positions are accepted. Otherwise the message is shown, and OK is
    // refused.
    const PositionRefusal refusal = RefusePositions(fields);
    if (refusal.message.empty())
        return true;
    platform::messageBox(refusal.message, platform::vbExclamation);
    // A position outside the band: the focus back on its field.
    QLineEdit* field = refusal.field == &fields.Left  ? txtLeft
                       : refusal.field == &fields.Top ? txtTop
                                                      : nullptr;
    // Only a refused Left or Top moves the focus. The field's text is selected so the next
    // keystroke replaces it; any other refusal leaves the focus where it is.
    if (field) {
        field->setFocus();
        field->selectAll();
    }
    return false;
}

ctlKELVA_Btn_09* OptionDialog::IconButton(const char* name, const QImage& picture, std::int16_t toolTip)
{
    // Icon buttons have a picture and a tooltip but no caption, at a fixed 28 × 26 pixels.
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
    // Parented to the dialog but not placed: each subclass adds its boxes and options to Body()
    // itself.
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

} // namespace designer
