// Windows colours on the palette: plain COLORREFs and the system indices.
#include "platform/qt/colors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor role(QPalette::ColorGroup group, QPalette::ColorRole r) { return QGuiApplication::palette().color(group, r); }

} // namespace

// A palette whose roles all differ, so each index shows which role it took.
class SystemColorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        QPalette p;
        int shade = 10;
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int r = 0; r < QPalette::NColorRoles; ++r, shade += 3)
                p.setColor(g, QPalette::ColorRole(r), QColor(shade % 256, (shade * 7) % 256, (shade * 13) % 256));
        QGuiApplication::setPalette(p);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

// The indices on which the controls once disagreed, each on the role that
// plays its part in a Qt palette.
TEST_F(SystemColorTest, IndicesTakeTheirPaletteRole)
{
    const struct {
        unsigned index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } cases[] = {
        {0, QPalette::Active, QPalette::Button},           // scroll bar: the button face
        {3, QPalette::Inactive, QPalette::Highlight},      // inactive caption
        {6, QPalette::Active, QPalette::WindowText},       // window frame
        {12, QPalette::Active, QPalette::Dark},            // MDI workspace
        {17, QPalette::Disabled, QPalette::ButtonText},    // grey text
        {19, QPalette::Inactive, QPalette::WindowText},    // inactive caption text
        {5, QPalette::Active, QPalette::Base},             // window
        {15, QPalette::Active, QPalette::Button},          // button face
        {24, QPalette::Active, QPalette::ToolTipBase},     // info background
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(platform::systemColor(c.index));
        EXPECT_EQ(*platform::systemColor(c.index), role(c.group, c.role));
        EXPECT_EQ(platform::oleColor(0x80000000u | c.index), platform::systemColor(c.index));
    }
}

TEST_F(SystemColorTest, UnknownIndexOrTopBitsNameNoColour)
{
    EXPECT_FALSE(platform::systemColor(25));
    EXPECT_FALSE(platform::oleColor(0x80000019u));
    EXPECT_FALSE(platform::oleColor(0x01000000u));
    EXPECT_EQ(platform::oleColor(0x00336699u), QColor(0x99, 0x66, 0x33));
}
