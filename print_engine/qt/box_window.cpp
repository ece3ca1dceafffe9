/*
 * Base dialog of the engine's boxes: it builds the strip and the picture, watches the strip so
 * that dragging it moves the window, and blocks every way of ending the dialog other than its
 * buttons.
 */
#include "print_engine/qt/box_window.h"

#include "print_engine/box_layout.h"
#include "print_engine/qt/box_parts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace print_engine {

BoxWindow::BoxWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    SetDesignFont(this);
    Label1 = MakeTitleStrip(this);
    Label1->installEventFilter(this);
    Image4 = MakeImage4(this);
}

void BoxWindow::PlaceStrip(int W)
{
    // The picture keeps its vertical place and moves only along x.
    Image4->move(kBoxFrame + TwipsToPixels(Image4Left(W)), Image4->y());
    Label1->resize(TwipsToPixels(TitleStripWidth(W)), Label1->height());
    Image4->raise();
}

bool BoxWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && DragsWindow(this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void BoxWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc is consumed here even without a cancel button, so QDialog never turns it into reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancel)
            m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// No close control: Alt+F4 and the window manager's close do nothing.
void BoxWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

// Left empty so that neither Esc nor a close request ends the dialog.
void BoxWindow::reject() {}

void BoxWindow::paintEvent(QPaintEvent*) { PaintBoxFrame(this); }

} // namespace print_engine
