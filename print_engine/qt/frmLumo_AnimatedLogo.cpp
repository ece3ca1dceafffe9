/*
 * Runs at most one logo window, reached through a file-level pointer. LoadLogo replaces any
 * running window and starts its 100 ms timer. Each tick passes a snapshot of the active window and
 * the cursor to LogoTick, which says hide, wait, show or draw. Drawing composes the drum into an
 * off-screen frame, requests a repaint and advances the angles, and paintEvent only copies that
 * frame.
 */
#include "print_engine/qt/frmLumo_AnimatedLogo.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>

namespace print_engine {

namespace {

// Only LoadLogo sets this and only UnloadLogo clears and deletes it.
frmLumo_AnimatedLogo* g_logo = nullptr;

// The active window of this program: which one, and where.
LogoView Look()
{
    LogoView view;
    // With no active window, foreground and rect keep their defaults; the cursor is filled in
    // either way. The rect stores right and bottom plus one because QRect's are inclusive: a
    // window 100 pixels wide at x 0 gives right 99, stored as 100.
    if (QWidget* active = QApplication::activeWindow()) {
        view.foreground = reinterpret_cast<uintptr_t>(active);
        const QRect r = active->frameGeometry();
        view.rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    const QPoint cursor = QCursor::pos();
    view.cursorX = cursor.x();
    view.cursorY = cursor.y();
    return view;
}

} // namespace

frmLumo_AnimatedLogo::frmLumo_AnimatedLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QImage& PictureLogo)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool
                           | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      m_logo(PictureLogo.convertToFormat(QImage::Format_ARGB32_Premultiplied)), m_angles{AngleX, AngleY},
      m_speed(Speed)
{
    setObjectName("frmLumo_AnimatedLogo");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without a primary screen the width passed to LogoLeft is 0.
    const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width() : 0;
    m_x = LogoLeft(screenWidth, m_logo.width());
    // The window is at least 1 × 1 even for an empty picture. m_frame takes this size, and
    // paintEvent copies it as it is.
    setGeometry(m_x, 0, std::max(1, m_logo.width()), std::max(1, m_logo.height()));
    m_frame = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_frame.fill(Qt::transparent);
    tmrLogo.setObjectName("tmrLogo");
    tmrLogo.setInterval(100);
    connect(&tmrLogo, &QTimer::timeout, this, &frmLumo_AnimatedLogo::tmrLogo_Timer);
}

void frmLumo_AnimatedLogo::LoadLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QImage& PictureLogo)
{
    UnloadLogo();
    g_logo = new frmLumo_AnimatedLogo(AngleX, AngleY, Speed, PictureLogo);
    g_logo->tmrLogo.start();
}

void frmLumo_AnimatedLogo::UnloadLogo()
{
    if (!g_logo)
        return;
    frmLumo_AnimatedLogo* logo = g_logo;
    // Cleared before stopping and deleting, so instance() is already null while the window is torn
    // down.
    g_logo = nullptr;
    logo->tmrLogo.stop();
    delete logo;
}

frmLumo_AnimatedLogo* frmLumo_AnimatedLogo::instance() { return g_logo; }

void frmLumo_AnimatedLogo::tmrLogo_Timer()
{
    const int32_t h = m_logo.height();
    // Hide and Wait return before composing, so the angles stay where they were. Show puts the
    // window at m_x on the top edge, raises it, and then draws like Draw.
    switch (LogoTick(m_state, Look(), m_x, h)) {
    case LogoStep::Hide:
        hide();
        return;
    case LogoStep::Wait:
        return;
    case LogoStep::Show:
        setGeometry(m_x, 0, width(), height());
        show();
        raise();
        break;
    case LogoStep::Draw:
        break;
    }
    ComposeFrame();
    update();
    // The angles advance only on ticks that drew a frame.
    m_angles = AdvanceAngles(m_angles, m_speed);
}

void frmLumo_AnimatedLogo::ComposeFrame()
{
    m_frame.fill(Qt::transparent);
    QPainter p(&m_frame);
    // Columns that land on one x darken each other, as AND-ing them did.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    const int32_t w = m_logo.width(), h = m_logo.height();
    // c is 1-based, so column c is the picture's slice at c - 1. Each 1-pixel slice goes where
    // LogoColumn places it, working from the last column to the first.
    for (int32_t c = w; c >= 1; --c) {
        const ColumnPlace at = LogoColumn(c, w, m_angles.AngleX, m_angles.AngleY);
        p.drawImage(QPoint(at.x, at.y), m_logo, QRect(c - 1, 0, 1, h));
    }
}

void frmLumo_AnimatedLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Source replaces the window's pixels, alpha included, so transparent parts of the frame stay
    // transparent instead of blending over earlier contents.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_frame);
}

} // namespace print_engine
