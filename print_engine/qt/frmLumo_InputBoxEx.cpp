/*
 * Builds the input box on BoxWindow. The constructor places the prompt, the entry and two buttons
 * in twips, and Configure fills them from the request and sizes and places the window. A click
 * records the button number and InputBoxValue's result, then hides the window. The event filter
 * selects the entry's text whenever it gets the focus.
 */
#include "print_engine/qt/frmLumo_InputBoxEx.h"

#include "platform/qt/plain_text.h"
#include "print_engine/box_layout.h"
#include "print_engine/qt/box_parts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace print_engine {

frmLumo_InputBoxEx::frmLumo_InputBoxEx(QWidget* parent) : BoxWindow(parent)
{
    setObjectName("frmLumo_InputBoxEx");
    Label2 = platform::plainLabel(this);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(Label2, 105, 360, 4100, 1170);
    txtInputValue = new QLineEdit(this);
    txtInputValue->setObjectName("txtInputValue");
    PlaceTwips(txtInputValue, 67, 1680, 5370, 270);
    txtInputValue->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        btn[i] = new QPushButton(this);
        btn[i]->setObjectName(QString("btn(%1)").arg(i + 1));
        // The buttons are stacked at x 4320 with tops at 360 and 765 twips.
        PlaceTwips(btn[i], 4320, i == 0 ? 360 : 765, kMsgBoxButtonWidth, kMsgBoxButtonHeight);
        connect(btn[i], &QPushButton::clicked, this, [this, i] { btn_Click(i + 1); });
    }
    setTabOrder(txtInputValue, btn[0]);
    setTabOrder(btn[0], btn[1]);
    txtInputValue->setFocus();
}

void frmLumo_InputBoxEx::Configure(const platform::CustomBoxRequest& r)
{
    // An index outside 1–2 leaves no default button, and likewise no cancel button.
    if (r.defaultIndex >= 1 && r.defaultIndex <= 2)
        btn[r.defaultIndex - 1]->setDefault(true);
    SetCancelButton(r.cancelIndex >= 1 && r.cancelIndex <= 2 ? btn[r.cancelIndex - 1] : nullptr);
    Label1->setText(" " + QString::fromStdString(r.title));
    Label2->setText(QString::fromStdString(r.text));
    txtInputValue->setText(QString::fromStdString(r.defaultText));
    // The default value is kept in the entry's "Tag" property, where btn_Click reads it back for
    // InputBoxValue.
    txtInputValue->setProperty("Tag", QString::fromStdString(r.defaultValue));
    for (int i = 0; i < 2; ++i)
        btn[i]->setText(QString::fromStdString(r.captions[i]));
    // Its design client area inside the frame.
    const int W = kInputBoxWidth + 2 * kBoxFrame * 15, H = kInputBoxHeight + 2 * kBoxFrame * 15;
    PlaceStrip(W);
    PlaceBox(this, W, H, r);
}

void frmLumo_InputBoxEx::btn_Click(int index)
{
    m_pressedButton = index;
    // The result comes from the pressed button, the typed text and the stored default value.
    m_inputResult = InputBoxValue(index, txtInputValue->text().toStdString(),
                                  txtInputValue->property("Tag").toString().toStdString());
    hide();
}

bool frmLumo_InputBoxEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtInputValue && event->type() == QEvent::FocusIn)
        // After the focus change's own handling, which would place the cursor.
        QTimer::singleShot(0, txtInputValue, [edit = txtInputValue] { edit->selectAll(); });
    // Every event still goes on to BoxWindow, which handles dragging by the strip.
    return BoxWindow::eventFilter(watched, event);
}

} // namespace print_engine
