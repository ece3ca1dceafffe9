/*
 * Builds the message box on BoxWindow. The constructor creates the message label, the icon label,
 * four buttons at their design places and the auto-close timer. Configure fills them and lets
 * LayoutMsgBox decide which buttons show, where they go and how big the window is. It then sets
 * the icon, beeps and arms the timer. A click or the timer stores the 1-based button number and
 * hides the window.
 */
#include "print_engine/qt/frmLumo_MsgBoxEx.h"

#include "platform/qt/plain_text.h"
#include "print_engine/box_layout.h"
#include "print_engine/qt/box_parts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace print_engine {

namespace {

// The design places of btn(1) … btn(4).
constexpr int kButtonLeft[4] = {315, 1500, 2700, 3900};

// "\r\n" is replaced first so that it becomes one break, not two: "a\r\nb\rc" turns into
// "a\nb\nc".
QString MultiLine(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

// The icon of Img 0 to 3; none for any other value.
QStyle::StandardPixmap IconOf(int img, bool& found)
{
    // Indexed by img: 0 critical, 1 question, 2 warning, 3 information. For other values found is
    // false and the returned pixmap is not used.
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                   QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    found = img >= 0 && img <= 3;
    return found ? icons[img] : QStyle::SP_MessageBoxInformation;
}

} // namespace

frmLumo_MsgBoxEx::frmLumo_MsgBoxEx(QWidget* parent) : BoxWindow(parent)
{
    setObjectName("frmLumo_MsgBoxEx");
    setFixedSize(TwipsToPixels(5310) + 2 * kBoxFrame, TwipsToPixels(1830) + 2 * kBoxFrame);
    Label2 = platform::plainLabel(this);
    Label2->setObjectName("Label2");
    // Without wrapping, adjustSize gives the text's natural size, which LayoutMsgBox needs in
    // order to size the box.
    Label2->setWordWrap(false);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label2, 795, 480, 480, 195);
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Picture1, 150, 415, 615, 615);
    for (int i = 0; i < 4; ++i) {
        btn[i] = new QPushButton(this);
        btn[i]->setObjectName(QString("btn(%1)").arg(i + 1));
        PlaceTwips(btn[i], kButtonLeft[i], 1140, kMsgBoxButtonWidth, kMsgBoxButtonHeight);
        connect(btn[i], &QPushButton::clicked, this, [this, i] { btn_Click(i + 1); });
    }
    tmrAutoClose = new QTimer(this);
    tmrAutoClose->setObjectName("tmrAutoClose");
    connect(tmrAutoClose, &QTimer::timeout, this, &frmLumo_MsgBoxEx::tmrAutoClose_Timer);
}

void frmLumo_MsgBoxEx::Configure(const platform::CustomBoxRequest& r)
{
    if (r.defaultIndex >= 1 && r.defaultIndex <= 4) {
        QPushButton* button = btn[r.defaultIndex - 1];
        button->setDefault(true);
        // First in the tab order, so it has the focus when the box opens.
        for (QPushButton* other : btn)
            if (other != button)
                setTabOrder(button, other);
        button->setFocus();
    }
    SetCancelButton(r.cancelIndex >= 1 && r.cancelIndex <= 4 ? btn[r.cancelIndex - 1] : nullptr);
    Label1->setText(" " + QString::fromStdString(r.title));
    Label2->setText(MultiLine(r.text));
    Label2->adjustSize();

    // Pixels are turned into twips at 15 each; a label 200 pixels wide goes in as 3000. The
    // layout's results come back in twips.
    auto layout = LayoutMsgBox(r.captions, Label2->width() * 15.0, Label2->height() * 15.0,
                               btn[0]->width() * 15.0);
    if (!layout)
        return; // the caller checked the captions
    for (int i = 0; i < 4; ++i) {
        btn[i]->setVisible(layout->shown[i]);
        if (layout->shown[i])
            btn[i]->move(kBoxFrame + TwipsToPixels(layout->left[i]), kBoxFrame + TwipsToPixels(layout->buttonTop));
        // Captions are set on hidden buttons too.
        btn[i]->setText(QString::fromStdString(r.captions[i]));
    }
    PlaceStrip(layout->Width);
    PlaceBox(this, layout->Width, layout->Height, r);

    bool hasIcon = false;
    const QStyle::StandardPixmap icon = IconOf(r.picture, hasIcon);
    if (hasIcon)
        Picture1->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(32, 32));
    else if (r.picture == 4)
        Picture1->setPixmap(QPixmap::fromImage(CustomPictureImage(r)));
    // One beep stands for the icon's sound and for the default sound; the
    // custom picture is silent.
    if (r.picture != 4)
        QApplication::beep();

    // The button number is stored as text and parsed on every tick. A value outside 1–4 makes each
    // tick do nothing, so only a click ends the box.
    tmrAutoClose->setProperty("Tag", QString::number(r.autoCloseButton));
    // A negative interval is clamped to 0, and the timer starts only for a positive one.
    tmrAutoClose->setInterval(std::max(0, r.autoCloseInterval));
    if (r.autoCloseInterval > 0)
        tmrAutoClose->start();
}

void frmLumo_MsgBoxEx::btn_Click(int index)
{
    // Stopped first so the timer cannot answer again after a click.
    tmrAutoClose->stop();
    m_pressedButton = static_cast<int16_t>(index);
    hide();
}

void frmLumo_MsgBoxEx::tmrAutoClose_Timer()
{
    bool ok = false;
    const int n = tmrAutoClose->property("Tag").toString().toInt(&ok);
    if (ok && n >= 1 && n <= 4)
        btn_Click(n);
}

} // namespace print_engine
