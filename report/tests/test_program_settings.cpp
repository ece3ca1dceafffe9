// The line looks of the graphic elements are the settings' own members.
#include "report/program_settings.h"

#include <gtest/gtest.h>

using report::GraphicElement;

TEST(ProgramSettings, EachElementReadsAndWritesItsOwnStyleAndColour)
{
    report::ProgramSettings s;
    s.StyleLine = 2;
    s.ColorLine = 0x808080;
    s.StyleUpperTol = 3;
    s.ColorUpperTol = 0xFF;
    s.StyleMiddleAxisFittingIn = 4;
    s.ColorMiddleAxisFittingIn = 0x800000;
    EXPECT_EQ(report::LookOf(s, GraphicElement::Line), (report::LineLook{2, 0x808080}));
    EXPECT_EQ(report::LookOf(s, GraphicElement::UpperTol), (report::LineLook{3, 0xFF}));
    EXPECT_EQ(report::LookOf(s, GraphicElement::LowerTol), (report::LineLook{0, 0}));
    EXPECT_EQ(report::LookOf(s, GraphicElement::MiddleAxisFittingIn), (report::LineLook{4, 0x800000}));

    // Every element has a pair of its own: writing one changes no other.
    for (int e = 0; e < static_cast<int>(GraphicElement::Count); ++e) {
        report::ProgramSettings t;
        report::SetLook(t, GraphicElement(e), {1, 0x123456});
        for (int other = 0; other < static_cast<int>(GraphicElement::Count); ++other)
            EXPECT_EQ(report::LookOf(t, GraphicElement(other)),
                      (other == e ? report::LineLook{1, 0x123456} : report::LineLook{}))
                << e << " " << other;
        EXPECT_EQ(t.ColorNomPoint, 0);
    }
}
