#pragma once
// A logo turning on a drum at the top right of the screen: a frameless,
// translucent, stay-on-top window that draws the picture's columns where the
// drum puts them, ten frames a second. It hides while the user switches or
// moves this program's windows or points at it, and shows again when things
// are quiet. The screen behind it is not copied (Wayland forbids it): the
// window draws only the drum, over a transparent background.
#include "print_engine/logo_drum.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace print_engine {

class frmLumo_AnimatedLogo : public QWidget {
    Q_OBJECT
public:
    // Ends a running logo, then starts one with the picture.
    static void LoadLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QImage& PictureLogo);
    // Ends the logo; harmless when none runs.
    static void UnloadLogo();
    // The running logo window; null when none runs.
    static frmLumo_AnimatedLogo* instance();

    int32_t X() const { return m_x; }
    const QImage& frame() const { return m_frame; }
    LogoAngles angles() const { return m_angles; }
    QTimer tmrLogo;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    frmLumo_AnimatedLogo(int16_t AngleX, int16_t AngleY, int16_t Speed, const QImage& PictureLogo);
    void tmrLogo_Timer();
    void ComposeFrame();

    QImage m_logo;
    QImage m_frame;
    LogoAngles m_angles;
    int32_t m_speed = 0;
    int32_t m_x = 0;
    LogoState m_state;
};

} // namespace print_engine
