/*
 * Holds the designer's fixed toolbar and menu tables and builds a few texts from the language
 * lookup. ToolbarButtons and MenuItems return read-only views of the two constant tables, and
 * FindToolbarButton maps a 1-based button index onto the toolbar table. The caption and tooltip
 * builders fetch their words through GetTextApplication, while the missing-item message is fixed
 * German text.
 */
#include "designer/application_commands.h"

#include "designer/basLanguage.h"

#include <array>

namespace designer {
namespace {

using enum ButtonStyle;
using enum Command;

// The first field of each listed entry equals its 1-based position, which FindToolbarButton relies
// on when it indexes with index - 1.
constexpr std::array<ToolbarButtonDef, kToolbarButtonCount> kButtons{{
    {1, Default, 1, 201, FileItem, 0},
    {2, Separator},
    {3, Default, 2, 202, FileItem, 1},
    {4, Default, 3, 203, FileItem, 7},
    {5, Separator},
    {6, Default, 4, 204, FileItem, 4},
    {7, Separator},
    {8, ButtonGroup, 5, 205, EndInsert, 0, 0, true},
    {9, ButtonGroup, 7, 206, InsertItem, 1},
    {10, ButtonGroup, 8, 207, InsertItem, 2},
    {11, ButtonGroup, 9, 208, InsertItem, 3},
    {12, ButtonGroup, 10, 209, InsertItem, 4},
    {13, Separator},
    {14, Check, 11, 210, ModeItem, 0},
    {15, Check, 12, 211, ModeItem, 1, 0, false, false},
    {16, Separator},
    {17, Default, 13, 212, EditItem, 0, 0, false, false},
    {18, Separator},
    {19, Placeholder, 0, 0, None, 0, 3500},
    {20, Separator},
    {21, Placeholder, 0, 0, None, 0, 3000},
    {22, Separator},
}};

// Items are told apart by name plus the second field, which is -1 for each top-level menu and
// counts up from 0 within each item name.
constexpr MenuItemDef kMenuItems[] = {
    {"mnuFile", -1, 10},    {"mnuFileItem", 0, 11},  {"mnuFileItem", 1, 12},  {"mnuFileItem", 2, 0},
    {"mnuFileItem", 3, 17}, {"mnuFileItem", 4, 16},  {"mnuFileItem", 5, 18},  {"mnuFileItem", 6, 0},
    {"mnuFileItem", 7, 13}, {"mnuFileItem", 8, 14},  {"mnuFileItem", 9, 0},   {"mnuFileItem", 10, 15},
    {"mnuEdit", -1, 20},    {"mnuEditItem", 0, 21},  {"mnuInsert", -1, 30},   {"mnuInsertItem", 0, 31},
    {"mnuInsertItem", 1, 32}, {"mnuInsertItem", 2, 33}, {"mnuInsertItem", 3, 34}, {"mnuInsertItem", 4, 35},
    {"mnuMode", -1, 40},    {"mnuModeItem", 0, 41},  {"mnuModeItem", 1, 42},  {"mnuInfo", -1, 50},
    {"mnuInfoItem", 0, 51}, {"mnuInfoItem", 1, 0},   {"mnuInfoItem", 2, 52},
};

} // namespace

std::span<const ToolbarButtonDef> ToolbarButtons() { return kButtons; }

const ToolbarButtonDef* FindToolbarButton(int index)
{
    // Returns nullptr for 0, negatives and anything past the table size instead of indexing
    // outside it; e.g. 3 gives kButtons[2].
    if (index < 1 || index > kToolbarButtonCount)
        return nullptr;
    return &kButtons[static_cast<std::size_t>(index - 1)];
}

std::span<const MenuItemDef> MenuItems() { return kMenuItems; }

std::string ApplicationCaption(const std::string& currentFileName)
{
    // E.g. the file name a.lay gives text 1 followed by " -  [a.lay]", with two blanks after the
    // dash.
    return GetTextApplication(1) + " -  [" + currentFileName + "]";
}

std::string ElementToolTip(templates::ElementKind kind)
{
    switch (kind) {
    case templates::ElementKind::Text:
    // Text and Label share text 311; any other kind falls through to the empty string below.
    case templates::ElementKind::Label: return GetTextApplication(311);
    case templates::ElementKind::Graphic: return GetTextApplication(312);
    case templates::ElementKind::Line: return GetTextApplication(313);
    case templates::ElementKind::Table: return GetTextApplication(314);
    }
    return {};
}

std::string MissingMenuItemMessage(int index)
{
    // Not read from the language file, so it is the same in every language; e.g. 5 gives "Button 5
    // im Menü >MnuApp< nicht vorhanden."
    return "Button " + std::to_string(index) + " im Menü >MnuApp< nicht vorhanden.";
}

} // namespace designer
