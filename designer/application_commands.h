#pragma once
// The main window's menus and toolbar as data: which text names each item,
// how each toolbar button looks, and which menu handler it reaches.
#include "templates/TemplateDocument.h"

#include <cstdint>
#include <span>
#include <string>

namespace designer {

// Toolbar button styles of the common controls.
enum class ButtonStyle { Default, Check, ButtonGroup, Separator, Placeholder };

// The handlers a toolbar button reaches.
enum class Command {
    None,
    FileItem,   // mnuFileItem_Click(item)
    InsertItem, // mnuInsertItem_Click(item)
    ModeItem,   // mnuModeItem_Click(item)
    EditItem,   // mnuEditItem_Click(item)
    EndInsert,  // the insert flags cleared, default pointers
};

struct ToolbarButtonDef {
    int index; // 1-based
    ButtonStyle style;
    int image = 0;       // picture in imlAppEnabled, 0: none
    int16_t tip = 0;     // text id of the tool tip, 0: none
    Command command = Command::None;
    int item = 0;        // index handed to the menu handler
    int widthTwips = 0;  // placeholders
    bool pressed = false;
    bool enabled = true;
};

inline constexpr int kToolbarButtonCount = 22;
// Pictures in imlAppEnabled; picture 6 is given to no button.
inline constexpr int kToolbarImageCount = 13;

std::span<const ToolbarButtonDef> ToolbarButtons();
// Button `index` (1-based); nullptr outside 1 .. 22.
const ToolbarButtonDef* FindToolbarButton(int index);

// A menu title (item -1) or item and the text id of its caption.
struct MenuItemDef {
    const char* array; // "mnuFile" for the title, "mnuFileItem" for its items
    int index;         // -1: the menu title
    int16_t text;      // 0: a separator
};
// In menu bar order, each title followed by its items.
std::span<const MenuItemDef> MenuItems();

// "Sheetsmith -  [file]", the brackets empty while the template has no file.
std::string ApplicationCaption(const std::string& currentFileName);

// The tool tip every element of a kind inherits from its prototype (text
// boxes and labels share one); the bands have their own (301 to 303).
std::string ElementToolTip(templates::ElementKind kind);

// The message for a menu index without an item.
std::string MissingMenuItemMessage(int index);

} // namespace designer
