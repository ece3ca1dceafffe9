/*
 * Checks that the argument-free CheckScreenResolution gives the same answer as the two-argument
 * form given the primary screen's size.
 */
#include "app/modScreenPath.h"
#include "app/qt/screen_check.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(ScreenCheck, UsesThePrimaryScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->size();
    EXPECT_EQ(app::CheckScreenResolution(), app::CheckScreenResolution(size.width(), size.height()));
}
