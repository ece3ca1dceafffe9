/*
 * Describes the main window's menus, toolbars, result icons and tooltips as constant tables, keyed
 * by control-array name and index. Texts are referred to by numeric ids of GetMenuText, or
 * GetApplicationText for marked buttons. Pictures are given as 1-based positions in the image
 * lists of app_icons, so a change to those lists' order must be matched here. All tables are
 * inline in the header, so every file that includes it shares one copy.
 */
#pragma once
// The main window's menu bar, toolbars, result icons and tooltips as
// tables: what frmApplication builds its bars from and names its texts by.
#include "app/qt/frmApplication.h"
#include "platform/units.h"

#include <QString>
#include <QToolBar>

#include <cstdint>
#include <string>
#include <vector>

namespace app::tables {

// Converts a std::string to a QString for the tables' captions and control names.
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// Twips to pixels at 96 dots per inch; the bars have always cut the fraction off.
inline int pixels(int twips) { return platform::units::TwipsToPixelsTruncated(twips); }

// ---- the menu bar -------------------------------------------------------

struct ItemDef {
    // The control-array name together with index identifies the item. An index of -1 marks a
    // control that is not part of an array, such as mnuFileItemExit, and a caption of "-" is a
    // separator row.
    const char* array;
    int index;
    const char* caption;
    const char* shortcut = nullptr;
    int helpTopic = 0;
    // Only "&Speichern" starts disabled, in its row of the file menu.
    bool enabled = true;
    bool visible = true;
};

struct MenuDef {
    const char* name;
    const char* caption;
    int helpTopic;
    std::vector<ItemDef> items;
};

inline const std::vector<MenuDef>& menuDefinitions()
{
    // The table is built once, on the first call, and gives the menu bar's order from left to
    // right; PopUp is the last entry, after the help menu.
    static const std::vector<MenuDef> menus{
        {"mnuFile", "&Datei", 2,
         {{"mnuFileItem", 0, "&Neu", nullptr, 61},
          {"mnuFileItem", 1, "Öff&nen...      *.ovx", nullptr, 12},
          {"mnuFileItem", 2, "Import..."},
          {"mnuFileItem", 3, "-"},
          {"mnuFileItem", 4, "&Speichern", nullptr, 41, false},
          {"mnuFileItem", 5, "Speichern &unter...", nullptr, 15},
          {"mnuFileItem", 6, "-"},
          {"mnuFileItem", 7, "&Drucken..."},
          {"mnuFileItem", 8, "Druckvorschau..."},
          {"mnuFileItem", 9, "Druckereinri&chtung...", nullptr, 16},
          {"mnuFileItem", 10, "-"},
          // the recent files are added after these rows
          {"mnuFileItemExit", -1, "&Ende", nullptr, 17}}},
        {"mnuEdit", "&Edit", 0,
         {{"mnuEditItem", 0, "Cut", "Ctrl+X"},
          {"mnuEditItem", 1, "Copy", "Ctrl+C"},
          {"mnuEditItem", 2, "Paste", "Ctrl+V"},
          {"mnuEditItem", 3, "Del"}}},
        {"mnuRow", "Rows", 0,
         {{"mnuRowItem", 0, "CutRow"},
          {"mnuRowItem", 1, "CopyRow"},
          {"mnuRowItem", 2, "PasteRow"},
          {"mnuRowItem", 3, "DelRow"},
          {"mnuRowItem", 4, "AddRow"}}},
        {"mnuPlane", "Plane", 0, {{"mnuPlaneItem", 0, "XY"}, {"mnuPlaneItem", 1, "YZ"}, {"mnuPlaneItem", 2, "ZX"}}},
        {"mnuView", "An&sicht", 0,
         {{"mnuViewItem", 0, "&Values"},
          {"mnuViewItem", 1, "-"},
          {"mnuViewItem", 2, "Glo&bal"},
          {"mnuViewItem", 3, "-"},
          {"mnuViewItem", 4, "&Absender"},
          {"mnuViewItem", 5, "&Zeichnung"},
          {"mnuViewItem", 6, "&Teil-Meßmittel"},
          {"mnuViewItem", 7, "-"},
          {"mnuViewItem", 8, "&Dateiinfo"},
          {"mnuViewItem", 9, "-"},
          {"mnuViewItem", 10, "&Graphic"},
          {"mnuViewItem", 11, "Druck&vorschau"}}},
        {"mnuGlobal", "Global", 0,
         {{"mnuGlobalItem", 0, "Load"},
          {"mnuGlobalItem", 1, "-"},
          {"mnuGlobalItem", 2, "Save"},
          {"mnuGlobalItem", 3, "Save as"}}},
        {"mnuExtras", "Extras", 48,
         {{"mnuExtrasItem", 0, "&Optionen", nullptr, 4},
          {"mnuExtrasItem", 1, "&Firma", nullptr, 68},
          {"mnuExtrasItem", 2, "-"},
          {"mnuExtrasItem", 3, "&Editor", nullptr, 20}}},
        {"mnuWindow", "&Fenster", 0,
         {{"mnuWindowItem", 0, "Über&lappend"},
          {"mnuWindowItem", 1, "&Nebeneinander"},
          {"mnuWindowItem", 2, "&Übereinander"},
          {"mnuWindowItem", 3, "&Symbole anordnen"}}},
        {"mnuInfo", "?", 6, {{"mnuInfoItem", 0, "&Hilfe", nullptr, 23}, {"mnuInfoItem", 1, "&Info", nullptr, 22}}},
        {"PopUp", "PopUp", 0,
         {{"PopUpItem", 0, "Ändern"},
          {"PopUpSubItem", 0, "Text"},
          {"PopUpSubItem", 1, "Schrift"},
          {"PopUpSubItem", 2, "Farbe"},
          {"PopUpItem", 1, "Löschen"}}},
    };
    return menus;
}

// Menu captions and item captions of the text routine: (array, index, GetMenuText id).
struct CaptionText {
    const char* array;
    int index;
    int16_t id;
};
// Index -1 names the menu's own caption. Separator rows, such as mnuFileItem 3, 6 and 10, have no
// entry, and PopUp has none at all, so its captions stay as written in menuDefinitions.
inline const CaptionText kMenuTexts[] = {
    {"mnuFile", -1, 200},     {"mnuFileItem", 0, 201},  {"mnuFileItem", 1, 202},   {"mnuFileItem", 2, 203},
    {"mnuFileItem", 4, 204},  {"mnuFileItem", 5, 205},  {"mnuFileItem", 7, 206},   {"mnuFileItem", 8, 207},
    {"mnuFileItem", 9, 208},  {"mnuFileItemExit", -1, 209},
    {"mnuEdit", -1, 250},     {"mnuEditItem", 0, 251},  {"mnuEditItem", 1, 252},   {"mnuEditItem", 2, 253},
    {"mnuEditItem", 3, 254},
    {"mnuRow", -1, 300},      {"mnuRowItem", 0, 301},   {"mnuRowItem", 1, 302},    {"mnuRowItem", 2, 303},
    {"mnuRowItem", 3, 304},   {"mnuRowItem", 4, 305},
    {"mnuPlane", -1, 350},    {"mnuPlaneItem", 0, 351}, {"mnuPlaneItem", 1, 352},  {"mnuPlaneItem", 2, 353},
    {"mnuView", -1, 400},     {"mnuViewItem", 0, 401},  {"mnuViewItem", 2, 402},   {"mnuViewItem", 4, 403},
    {"mnuViewItem", 5, 404},  {"mnuViewItem", 6, 405},  {"mnuViewItem", 8, 406},   {"mnuViewItem", 10, 407},
    {"mnuViewItem", 11, 408},
    {"mnuGlobal", -1, 450},   {"mnuGlobalItem", 0, 451}, {"mnuGlobalItem", 2, 452}, {"mnuGlobalItem", 3, 453},
    {"mnuExtras", -1, 500},   {"mnuExtrasItem", 0, 501}, {"mnuExtrasItem", 1, 502}, {"mnuExtrasItem", 3, 503},
    {"mnuWindow", -1, 600},   {"mnuWindowItem", 0, 601}, {"mnuWindowItem", 1, 602}, {"mnuWindowItem", 2, 603},
    {"mnuWindowItem", 3, 604},
    {"mnuInfo", -1, 650},     {"mnuInfoItem", 0, 651},  {"mnuInfoItem", 1, 652},
};

// ---- the toolbars ---------------------------------------------------------

// Command buttons of the application toolbar: button, picture, text (id of
// GetMenuText, or of GetApplicationText when `application`).
struct AppButton {
    // index is the button's number on the toolbar, and image is its 1-based picture in kAppFile.
    // For example, {8, 6, 11, true} shows picture 6 (Scissors) and takes its tooltip from
    // GetApplicationText id 11.
    int index;
    int image;
    int16_t text;
    bool application = false;
};
// In the order the text routine assigns them.
inline const AppButton kAppButtons[] = {
    {1, 1, 100},       {2, 2, 101},       {3, 3, 103},       {8, 6, 11, true},  {9, 7, 12, true},
    {10, 8, 13, true}, {11, 9, 14, true}, {12, 10, 15, true}, {14, 11, 104},    {15, 12, 105},
    {17, 13, 106},     {18, 14, 107},     {19, 15, 111},     {20, 16, 108},     {21, 17, 109},
    {22, 18, 110},     {24, 19, 114},     {5, 4, 115},       {6, 5, 116},
};
// These are button numbers, not pictures; button 3, for example, shows picture 3 (Disk).
inline const int kAppDisabledAtStart[] = {3, 5, 6, 8, 9, 10, 11, 12, 24};

// The 22 buttons of the left graphic toolbar in button order; pictures 1 to 22 in that order.
struct LeftButton {
    int index;
    int style;
    int16_t text;
};
// Entry n shows picture n of kGraphicLeft, so the list's 23rd picture is used by none of these
// rows. The style values are the frmApplication constants for check buttons and plain buttons.
inline const LeftButton kLeftButtons[] = {
    {1, tbrCheck, 133},  {2, tbrCheck, 134},  {3, tbrCheck, 131},  {4, tbrCheck, 132},   {6, tbrCheck, 135},
    {7, tbrCheck, 136},  {9, tbrCheck, 137},  {10, tbrCheck, 138}, {11, tbrCheck, 139},  {13, tbrCheck, 140},
    {14, tbrCheck, 141}, {15, tbrCheck, 142}, {17, tbrCheck, 147}, {18, tbrCheck, 165},  {19, tbrCheck, 148},
    {20, tbrCheck, 166}, {22, tbrCheck, 173}, {24, tbrDefault, 143}, {26, tbrDefault, 149}, {28, tbrCheck, 144},
    {30, tbrDefault, 145}, {32, tbrDefault, 146},
};
// The text routine's order differs from the button order only for 18 and 19.
inline const int kLeftTextOrder[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20, 22, 24, 26, 28, 30, 32};

// Result icons and their picture in imlGraphicValues.
struct ResultIcon {
    // name is the image control, and image is its 1-based picture in kGraphicValues. The XY
    // variants reuse pictures 8 and 9 of their plain counterparts.
    const char* name;
    int image;
};
inline const ResultIcon kResultIcons[] = {
    {"imgRound", 1}, {"imgNomDiam", 5},         {"imgUT", 6},           {"imgOT", 7},
    {"imgActDiam", 2}, {"imgMaxDiam", 3},       {"imgMinDiam", 4},      {"imgEnvelopingDiam", 8},
    {"imgFittingInDiam", 9}, {"imgEnvelopingDiamXY", 8}, {"imgFittingInDiamXY", 9},
};

// Tooltips of the value band and the top toolbar's controls: (controls, GetMenuText id).
struct ControlTip {
    // Every control listed receives the same tooltip, so an icon and the field or label beside it
    // read alike.
    std::vector<const char*> controls;
    int16_t id;
};
inline const ControlTip kValueTips[] = {
    {{"imgNomDiam", "txtNomDiam"}, 156},
    {{"imgUT", "txtUT"}, 157},
    {{"imgOT", "txtOT"}, 158},
    {{"imgRound", "lblRound"}, 159},
    {{"imgActDiam", "lblActDiam"}, 160},
    {{"imgMaxDiam", "lblMaxDiam"}, 161},
    {{"imgMinDiam", "lblMinDiam"}, 162},
    {{"imgEnvelopingDiam", "lblEnvelopingDiam"}, 163},
    {{"imgFittingInDiam", "lblFittingInDiam"}, 164},
    {{"imgEnvelopingDiamXY"}, 167},
    {{"lblEnvelopingX"}, 168},
    {{"lblEnvelopingY"}, 169},
    {{"imgFittingInDiamXY"}, 170},
    {{"lblFittingInX"}, 171},
    {{"lblFittingInY"}, 172},
};
inline const ControlTip kTopTips[] = {
    {{"cboScale"}, 95},      {{"txtMagnification"}, 96}, {{"imgLeftTop"}, 150}, {{"lblLeftTop"}, 151},
    {{"imgWidthHeight"}, 152}, {{"lblWidthHeight"}, 153}, {{"imgDiff"}, 154},    {{"lblDiff"}, 155},
};

// Values 2, 3 and 4 give the bottom, left and right areas; any other value, including 0 and 1,
// docks at the top.
inline Qt::ToolBarArea dockingSide(int posToolbar)
{
    switch (posToolbar) {
    case 2: return Qt::BottomToolBarArea;
    case 3: return Qt::LeftToolBarArea;
    case 4: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}


} // namespace app::tables
