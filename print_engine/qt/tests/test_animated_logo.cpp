// The animated logo window: LoadLogo brings up a stay-on-top window at the
// screen's top right that draws the turning picture; UnloadLogo removes it.
#include "print_engine/qt/frmLumo_AnimatedLogo.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace print_engine;

namespace {

QImage StripedLogo()
{
    QImage logo(64, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    for (int x = 0; x < 64; x += 8)
        p.fillRect(x, 0, 4, 20, Qt::darkBlue);
    return logo;
}

QWidget* LogoWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmLumo_AnimatedLogo")
            return w;
    return nullptr;
}

} // namespace

TEST(AnimatedLogo, UnloadWithoutLoadIsHarmless)
{
    frmLumo_AnimatedLogo::UnloadLogo();
    frmLumo_AnimatedLogo::UnloadLogo();
    EXPECT_EQ(LogoWindow(), nullptr);
    EXPECT_EQ(frmLumo_AnimatedLogo::instance(), nullptr);
}

TEST(AnimatedLogo, LoadShowsAStayOnTopWindowThatTurnsAndUnloadRemovesIt)
{
    // The cursor away from the logo's corner, so the logo may show.
    QCursor::setPos(10, 500);
    frmLumo_AnimatedLogo::LoadLogo(0, 0, 10, StripedLogo());
    QWidget* window = LogoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 3000));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    EXPECT_EQ(window->geometry(), QRect(screenWidth - 43, 0, 64, 20)); // 64 / 1.5 = 42.7 → 43

    frmLumo_AnimatedLogo* logo = frmLumo_AnimatedLogo::instance();
    ASSERT_EQ(logo, window);
    EXPECT_EQ(logo->tmrLogo.interval(), 100);
    // Frames move on: the phases advance by Speed and the drawing changes.
    const LogoAngles first = logo->angles();
    const QImage before = logo->frame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logo->angles().AngleX >= first.AngleX + 20; }, 3000));
    EXPECT_NE(logo->frame(), before);
    // The drum squeezes the stripes into its width: nothing right of 2a = 40.
    const QImage frame = logo->frame();
    int inked = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qAlpha(frame.pixel(x, y)) > 0) {
                ++inked;
                EXPECT_LE(x, 40);
            }
    EXPECT_GT(inked, 100);

    frmLumo_AnimatedLogo::UnloadLogo();
    EXPECT_EQ(LogoWindow(), nullptr);
    EXPECT_EQ(frmLumo_AnimatedLogo::instance(), nullptr);
}

TEST(AnimatedLogo, ASecondLoadReplacesTheFirstLogo)
{
    frmLumo_AnimatedLogo::LoadLogo(0, 0, 5, StripedLogo());
    frmLumo_AnimatedLogo::LoadLogo(90, 0, 5, StripedLogo().scaled(32, 10));
    int logos = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        logos += w->objectName() == "frmLumo_AnimatedLogo";
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(frmLumo_AnimatedLogo::instance()->width(), 32);
    frmLumo_AnimatedLogo::UnloadLogo();
    EXPECT_EQ(LogoWindow(), nullptr);
}
