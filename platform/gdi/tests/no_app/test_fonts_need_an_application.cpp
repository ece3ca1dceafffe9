// A binary without an application object: the GDI layer makes none behind
// the caller's back, and says what is missing instead of measuring.
#include "platform/gdi/font_engine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(FontsWithoutApplication, MeasuringStopsWithAMessageAndMakesNoApplication)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    gdi::LOGFONT f;
    f.height = -40;
    f.faceName = "Arial";
    EXPECT_DEATH(gdi::fontTextMetrics(f), "need a QGuiApplication: the program or test must create one");
    EXPECT_DEATH(gdi::requireGuiApplication(), "need a QGuiApplication");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}
