/*
 * Checks the designer's fixed command tables and the strings built from them. Each toolbar and
 * menu entry is walked, and its caption or tip id is resolved through GetTextApplication, so every
 * entry must match a row of the text table. Captions, a message and element tool tips are compared
 * with exact German strings, blanks included.
 */
#include "designer/application_commands.h"

#include "designer/basLanguage.h"

#include <gtest/gtest.h>

#include <set>

using namespace designer;

TEST(Toolbar, StylesPicturesAndTips)
{
    ASSERT_EQ(ToolbarButtons().size(), 22u);
    std::set<int> images;
    for (const ToolbarButtonDef& def : ToolbarButtons()) {
        // Separators and placeholders are the only styles without a picture or a tip; every other
        // style needs both, and the next two checks test that both ways.
        const bool used = def.style != ButtonStyle::Separator && def.style != ButtonStyle::Placeholder;
        EXPECT_EQ(def.image != 0, used) << def.index;
        EXPECT_EQ(!GetTextApplication(def.tip).empty(), used) << def.index;
        if (used)
            images.insert(def.image);
        // Indices 8 to 12 form the one button group, and 8 is its only pressed member; only 15 and
        // 17 start disabled.
        const bool group = def.index >= 8 && def.index <= 12;
        EXPECT_EQ(def.style == ButtonStyle::ButtonGroup, group) << def.index;
        EXPECT_EQ(def.pressed, def.index == 8) << def.index;
        EXPECT_EQ(def.enabled, def.index != 15 && def.index != 17) << def.index;
    }
    EXPECT_EQ(images, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13})); // picture 6 is unused
    EXPECT_EQ(FindToolbarButton(14)->style, ButtonStyle::Check);
    EXPECT_EQ(FindToolbarButton(15)->style, ButtonStyle::Check);
    EXPECT_EQ(FindToolbarButton(19)->widthTwips, 3500);
    EXPECT_EQ(FindToolbarButton(21)->widthTwips, 3000);
    EXPECT_EQ(GetTextApplication(FindToolbarButton(17)->tip), "Elementeigenschaften ändern...");
}

TEST(Menus, CaptionsAndSeparators)
{
    std::set<std::string> separators;
    // A text id of 0 marks a separator, recorded as array name plus index, e.g. mnuFileItem2;
    // every other entry must resolve to a non-empty caption.
    for (const MenuItemDef& def : MenuItems())
        if (def.text == 0)
            separators.insert(std::string(def.array) + std::to_string(def.index));
        else
            EXPECT_FALSE(GetTextApplication(def.text).empty()) << def.array << def.index;
    EXPECT_EQ(separators, (std::set<std::string>{"mnuFileItem2", "mnuFileItem6", "mnuFileItem9", "mnuInfoItem1"}));
    EXPECT_EQ(MenuItems().size(), 27u);
}

TEST(Caption, ProgramNameAndFileInBrackets)
{
    // An empty path still keeps the two blanks after the dash and the empty brackets.
    EXPECT_EQ(ApplicationCaption(""), "Sheetsmith -  []");
    EXPECT_EQ(ApplicationCaption("/home/a/Vorlage.slz"), "Sheetsmith -  [/home/a/Vorlage.slz]");
}

TEST(Messages, MissingMenuItem)
{
    EXPECT_EQ(MissingMenuItemMessage(11), "Button 11 im Menü >MnuApp< nicht vorhanden.");
}

TEST(ToolTips, ElementKinds)
{
    using templates::ElementKind;
    // Text and Label share one tip.
    EXPECT_EQ(ElementToolTip(ElementKind::Text), "Textelement...");
    EXPECT_EQ(ElementToolTip(ElementKind::Label), "Textelement...");
    EXPECT_EQ(ElementToolTip(ElementKind::Graphic), "Bildelement...");
    EXPECT_EQ(ElementToolTip(ElementKind::Line), "Linienelement...");
    EXPECT_EQ(ElementToolTip(ElementKind::Table), "Tabellenelement...");
}
