#include "app/qt/frmApplication.h"

#include "app/modRegistry.h"
#include "app/modShellEx.h"
#include "app/report_pages.h"
#include "app/qt/app_icons.h"
#include "app/qt/frmAboutApplication.h"
#include "app/qt/frmCompany.h"
#include "app/qt/frmOption.h"
#include "app/qt/lumo_hand_off.h"
#include "app/qt/mdi_arrange.h"
#include "app/qt/screen_check.h"
#include "common/app_context.h"
#include "common/modErrorLog.h"
#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "common/qt/TranslateForm.h"
#include "common/qt/frmErrMsg.h"
#include "common/qt/modHelp.h"
#include "common/qt/modProgress.h"
#include "common/qt/progress_strip.h"
#include "measurement/modEvaluation.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/modOvalixFile.h"
#include "measurement/qt/frmAbsenderdaten.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmGlobalData.h"
#include "measurement/qt/frmPart.h"
#include "measurement/qt/frmValues.h"
#include "measurement/qt/header_windows.h"
#include "measurement/qt/modEditCommands.h"
#include "platform/qt/grid_widget.h"
#include "preview_control/PrintPreviewEmf.h"
#include "report/graphic_settings.h"
#include "report/qt/frmGraphic.h"
#include "platform/modal.h"
#include "platform/program_folder.h"
#include "platform/version_info.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <stdexcept>

namespace app {
namespace {

using common::GetApplicationText;
using common::GetMenuText;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Twips to pixels at 96 dots per inch.
int pixels(int twips) { return twips / 15; }

// ---- the menu bar -------------------------------------------------------

struct ItemDef {
    const char* array;
    int index;
    const char* caption;
    const char* shortcut = nullptr;
    int helpTopic = 0;
    bool enabled = true;
    bool visible = true;
};

struct MenuDef {
    const char* name;
    const char* caption;
    int helpTopic;
    std::vector<ItemDef> items;
};

const std::vector<MenuDef>& menuDefinitions()
{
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
const CaptionText kMenuTexts[] = {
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
    int index;
    int image;
    int16_t text;
    bool application = false;
};
// In the order the text routine assigns them.
const AppButton kAppButtons[] = {
    {1, 1, 100},       {2, 2, 101},       {3, 3, 103},       {8, 6, 11, true},  {9, 7, 12, true},
    {10, 8, 13, true}, {11, 9, 14, true}, {12, 10, 15, true}, {14, 11, 104},    {15, 12, 105},
    {17, 13, 106},     {18, 14, 107},     {19, 15, 111},     {20, 16, 108},     {21, 17, 109},
    {22, 18, 110},     {24, 19, 114},     {5, 4, 115},       {6, 5, 116},
};
const int kAppDisabledAtStart[] = {3, 5, 6, 8, 9, 10, 11, 12, 24};

// The 22 buttons of the left graphic toolbar in button order; pictures 1 to 22 in that order.
struct LeftButton {
    int index;
    int style;
    int16_t text;
};
const LeftButton kLeftButtons[] = {
    {1, tbrCheck, 133},  {2, tbrCheck, 134},  {3, tbrCheck, 131},  {4, tbrCheck, 132},   {6, tbrCheck, 135},
    {7, tbrCheck, 136},  {9, tbrCheck, 137},  {10, tbrCheck, 138}, {11, tbrCheck, 139},  {13, tbrCheck, 140},
    {14, tbrCheck, 141}, {15, tbrCheck, 142}, {17, tbrCheck, 147}, {18, tbrCheck, 165},  {19, tbrCheck, 148},
    {20, tbrCheck, 166}, {22, tbrCheck, 173}, {24, tbrDefault, 143}, {26, tbrDefault, 149}, {28, tbrCheck, 144},
    {30, tbrDefault, 145}, {32, tbrDefault, 146},
};
// The text routine's order differs from the button order only for 18 and 19.
const int kLeftTextOrder[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 20, 22, 24, 26, 28, 30, 32};

// Result icons and their picture in imlGraphicValues.
struct ResultIcon {
    const char* name;
    int image;
};
const ResultIcon kResultIcons[] = {
    {"imgRound", 1}, {"imgNomDiam", 5},         {"imgUT", 6},           {"imgOT", 7},
    {"imgActDiam", 2}, {"imgMaxDiam", 3},       {"imgMinDiam", 4},      {"imgEnvelopingDiam", 8},
    {"imgFittingInDiam", 9}, {"imgEnvelopingDiamXY", 8}, {"imgFittingInDiamXY", 9},
};

// Tooltips of the value band and the top toolbar's controls: (controls, GetMenuText id).
struct ControlTip {
    std::vector<const char*> controls;
    int16_t id;
};
const ControlTip kValueTips[] = {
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
const ControlTip kTopTips[] = {
    {{"cboScale"}, 95},      {{"txtMagnification"}, 96}, {{"imgLeftTop"}, 150}, {{"lblLeftTop"}, 151},
    {{"imgWidthHeight"}, 152}, {{"lblWidthHeight"}, 153}, {{"imgDiff"}, 154},    {{"lblDiff"}, 155},
};

Qt::ToolBarArea dockingSide(int posToolbar)
{
    switch (posToolbar) {
    case 2: return Qt::BottomToolBarArea;
    case 3: return Qt::LeftToolBarArea;
    case 4: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

} // namespace

// ===========================================================================

frmApplication::frmApplication(measurement::MeasurementContext& m, QWidget* parent) : QMainWindow(parent), m_m(m)
{
    setObjectName("frmApplication");
    setWindowTitle(qs(platform::programVersion().name));
    setWindowIcon(OvalixIcon());
    resize(1024, 740);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("MDIClient");
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmApplication::ChildActivated);
    CreateMenus();
    CreateToolbars();
    m_graphicControls = new GraphicControls(
        {cboScale, txtMagnification, vscMagnification, txtNomDiam, txtOT, txtUT, hscLeft, vscTop, Label("lblLeftTop"),
         Label("lblWidthHeight"), Label("lblDiff")},
        m_m, *this, this);
    m_headers = std::make_unique<measurement::HeaderWindows>(m_m, this);
    PrintPreviewEmf = new lumo::PrintPreviewEmf(this);
    PrintPreviewEmf->setObjectName("PrintPreviewEmf");
    PrintPreviewEmf->hide();
    m_recent.Changed = [this] { RefreshRecentFiles(); };
    m_handOff = std::make_unique<LumoHandOff>(*PrintPreviewEmf);
    m_reportPages = std::make_unique<ReportPages>(m_m, *m_handOff);
    m_files = std::make_unique<FileCommands>(m_m, *this, *this, *this, *m_reportPages, m_recent);
}

frmApplication::~frmApplication()
{
    // Its key and focus handlers call this window: they go first.
    delete std::exchange(m_graphicControls, nullptr);
    // The children go after this part of the window: their last signals must not reach it.
    m_mdi->disconnect(this);
    m_recent.Changed = nullptr;
    if (measurement::frmValues* values = Values())
        values->setHost(nullptr);
    delete m_mdi;
    common::SetProgressStrip(nullptr, common::kOvalixStripTwips);
    SetDrawFlagsReset({});
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// ---- building ---------------------------------------------------------------

void frmApplication::CreateMenus()
{
    for (const MenuDef& def : menuDefinitions()) {
        QMenu* menu = def.name == std::string("PopUp") ? new QMenu(this) : menuBar()->addMenu(QString());
        menu->setObjectName(def.name);
        menu->setTitle(QString::fromUtf8(def.caption));
        menu->menuAction()->setObjectName(def.name);
        menu->menuAction()->setProperty("HelpContextID", def.helpTopic);
        menu->installEventFilter(this);
        m_menus[def.name] = menu;
        QMenu* target = menu;
        for (const ItemDef& item : def.items) {
            const QString array = item.array;
            if (array == "mnuFileItemExit") {
                for (int n = 1; n <= RecentFiles::Count; ++n) {
                    QAction* recent = menu->addAction(qs(m_recent.Caption(n)));
                    recent->setObjectName(QString("mnuLastFileItem(%1)").arg(n));
                    recent->setVisible(false);
                    m_items["mnuLastFileItem"][n] = recent;
                    connect(recent, &QAction::triggered, this, [this, n] { mnuLastFileItem_Click(n); });
                }
                QAction* bar = menu->addSeparator();
                bar->setObjectName("mnuLastFileItemBar");
                bar->setVisible(false);
                m_items["mnuLastFileItemBar"][-1] = bar;
            }
            QAction* action = nullptr;
            if (array == "PopUpSubItem" && item.index == 0)
                target = menu->addMenu(QString::fromUtf8("Ändern"));
            if (array == "PopUpItem" && item.index == 0) {
                m_items[array][0] = nullptr; // the sub-menu's own action, set below
                continue;
            }
            if (array == "PopUpItem")
                target = menu;
            if (std::string(item.caption) == "-")
                action = target->addSeparator();
            else
                action = target->addAction(QString::fromUtf8(item.caption));
            if (array == "PopUpSubItem" && target != menu)
                m_items["PopUpItem"][0] = target->menuAction();
            action->setObjectName(item.index < 0 ? array : QString("%1(%2)").arg(array).arg(item.index));
            if (item.shortcut)
                action->setShortcut(QKeySequence(item.shortcut));
            action->setProperty("HelpContextID", item.helpTopic);
            action->setEnabled(item.enabled);
            m_items[array][item.index] = action;
            const int index = item.index;
            if (array == "mnuFileItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuFileItem_Click(index); });
            else if (array == "mnuFileItemExit")
                connect(action, &QAction::triggered, this, [this] { mnuFileItemExit_Click(); });
            else if (array == "mnuEditItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuEditItem_Click(index); });
            else if (array == "mnuRowItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuRowItem_Click(index); });
            else if (array == "mnuPlaneItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuPlaneItem_Click(index); });
            else if (array == "mnuViewItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuViewItem_Click(index); });
            else if (array == "mnuGlobalItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuGlobalItem_Click(index); });
            else if (array == "mnuExtrasItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuExtrasItem_Click(index); });
            else if (array == "mnuWindowItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuWindowItem_Click(index); });
            else if (array == "mnuInfoItem")
                connect(action, &QAction::triggered, this, [this, index] { mnuInfoItem_Click(index); });
            else if (array == "PopUpItem")
                connect(action, &QAction::triggered, this, [this, index] {
                    if (report::frmGraphic* graphic = Graphic())
                        graphic->PopUpItem_Click(index);
                });
            else if (array == "PopUpSubItem")
                connect(action, &QAction::triggered, this, [this, index] {
                    if (report::frmGraphic* graphic = Graphic())
                        graphic->PopUpSubItem_Click(index);
                });
        }
    }
    QMenu* window = m_menus["mnuWindow"];
    m_windowListSeparator = window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, &frmApplication::FillWindowMenu);
}

void frmApplication::CreateToolbars()
{
    for (const char* name : {"tbrAppFile", "tbrGraphicValues", "tbrGraphicTop", "tbrGraphicLeft"}) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        if (!m_toolbars.empty())
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolbars[name] = bar;
    }
    connect(m_toolbars["tbrAppFile"], &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (const int index = a->property("Index").toInt(); index > 0)
            tbrAppFile_ButtonClick(index);
    });
    connect(m_toolbars["tbrGraphicLeft"], &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (const int index = a->property("Index").toInt(); index > 0)
            tbrGraphicLeft_ButtonClick(index);
    });

    // The status box of the application toolbar and the progress strip.
    picStatus = new QWidget(this);
    picStatus->setObjectName("picStatus");
    auto* statusLayout = new QHBoxLayout(picStatus);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    lblStatus = new QLabel(picStatus);
    lblStatus->setObjectName("lblStatus");
    statusLayout->addWidget(lblStatus);
    picContainerPGB = new common::ProgressStrip(this);
    picContainerPGB->setObjectName("picContainerPGB");
    picContainerPGB->setMinimumSize(120, 20);
    picContainerPGB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    lblImportFileFix = new QLabel(this);
    lblImportFileFix->setObjectName("lblImportFileFix");
    lblImportFile = new QLabel(this);
    lblImportFile->setObjectName("lblImportFile");
    statusBar()->addWidget(lblImportFileFix);
    statusBar()->addWidget(lblImportFile, 1);

    CreateValueBand();
    CreateTopBand();
}

namespace {

QLabel* newLabel(QWidget* parent, const QString& name, std::map<QString, QLabel*>& labels, int width = 0)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (width > 0) {
        label->setMinimumWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    labels[name] = label;
    return label;
}

QLineEdit* newField(QWidget* parent, const char* name, int width)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFixedWidth(width);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

void frmApplication::CreateValueBand()
{
    auto* picNomValues = new QWidget(this);
    picNomValues->setObjectName("picNomValues");
    auto* nom = new QHBoxLayout(picNomValues);
    nom->setContentsMargins(2, 1, 8, 1);
    auto addField = [&](const char* icon, const char* name) {
        nom->addWidget(newLabel(picNomValues, icon, m_labels));
        QLineEdit* field = newField(picNomValues, name, 70);
        nom->addWidget(field);
        return field;
    };
    txtNomDiam = addField("imgNomDiam", "txtNomDiam");
    txtUT = addField("imgUT", "txtUT");
    txtOT = addField("imgOT", "txtOT");
    auto* picResult = new QWidget(this);
    picResult->setObjectName("picResult");
    auto* result = new QHBoxLayout(picResult);
    result->setContentsMargins(8, 1, 2, 1);
    for (const char* pair : {"ActDiam", "MaxDiam", "MinDiam", "Round", "EnvelopingDiam", "FittingInDiam"}) {
        const std::string icon = std::string("img") + pair;
        const std::string label = std::string("lbl") + pair;
        result->addWidget(newLabel(picResult, qs(icon), m_labels));
        result->addWidget(newLabel(picResult, qs(label), m_labels, 64));
    }
    m_toolbars["tbrGraphicValues"]->addWidget(picNomValues);
    m_toolbars["tbrGraphicValues"]->addWidget(picResult);
}

void frmApplication::CreateTopBand()
{
    cboScale = new QComboBox(this);
    cboScale->setObjectName("cboScale");
    txtMagnification = newField(this, "txtMagnification", 50);
    vscMagnification = new QScrollBar(Qt::Vertical, this);
    vscMagnification->setObjectName("vscMagnification");
    vscMagnification->setRange(1, 10000);
    vscMagnification->setFixedHeight(22);

    auto* picCoordSys = new QWidget(this);
    picCoordSys->setObjectName("picCoordSys");
    auto* coord = new QHBoxLayout(picCoordSys);
    coord->setContentsMargins(2, 1, 2, 1);
    hscLeft = new QScrollBar(Qt::Horizontal, picCoordSys);
    hscLeft->setObjectName("hscLeft");
    hscLeft->setFixedWidth(60);
    vscTop = new QScrollBar(Qt::Vertical, picCoordSys);
    vscTop->setObjectName("vscTop");
    vscTop->setFixedHeight(22);
    coord->addWidget(hscLeft);
    coord->addWidget(vscTop);
    const std::pair<const char*, ReadOut> readOuts[] = {
        {"LeftTop", ReadOut::LeftTop}, {"WidthHeight", ReadOut::WidthHeight}, {"Diff", ReadOut::Diff}};
    for (const auto& [pair, picture] : readOuts) {
        coord->addWidget(newLabel(picCoordSys, QString("img") + pair, m_labels));
        m_labels[QString("img") + pair]->setPixmap(ReadOutImage(picture));
        // Wide enough for two signed read-out numbers such as "-40.0113 / 40.0113".
        coord->addWidget(newLabel(picCoordSys, QString("lbl") + pair, m_labels, 124));
    }

    auto* centre = new QWidget(this);
    centre->setObjectName(QString::fromUtf8("picHüllPferch"));
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(8, 1, 2, 1);
    centreLayout->addWidget(newLabel(centre, "imgEnvelopingDiamXY", m_labels));
    centreLayout->addWidget(newLabel(centre, "lblEnvelopingX", m_labels, 56));
    centreLayout->addWidget(newLabel(centre, "lblEnvelopingY", m_labels, 56));
    centreLayout->addWidget(newLabel(centre, "imgFittingInDiamXY", m_labels));
    centreLayout->addWidget(newLabel(centre, "lblFittingInX", m_labels, 56));
    centreLayout->addWidget(newLabel(centre, "lblFittingInY", m_labels, 56));
    m_coordSys = picCoordSys;
    m_centre = centre;
    m_scaleBox = new QWidget(this);
    m_scaleBox->setObjectName("picScale");
    auto* scale = new QHBoxLayout(m_scaleBox);
    scale->setContentsMargins(2, 1, 2, 1);
    scale->setSpacing(0);
    cboScale->setParent(m_scaleBox);
    txtMagnification->setParent(m_scaleBox);
    vscMagnification->setParent(m_scaleBox);
    scale->addWidget(cboScale);
    scale->addWidget(txtMagnification);
    scale->addWidget(vscMagnification);
}

ToolbarButton& frmApplication::AddButton(const QString& toolbar, int index, const QString& key)
{
    ToolbarButton button;
    button.Index = index;
    button.Key = key;
    button.Style = tbrSeparator;
    button.Description = qs(common::GetCommonText(10));
    auto& list = m_buttons[toolbar];
    list.push_back(button);
    return list.back();
}

void frmApplication::Materialise(const QString& toolbar, ImageList images, const std::map<int, QWidget*>& hosts)
{
    QToolBar* bar = m_toolbars.at(toolbar);
    for (ToolbarButton& button : m_buttons[toolbar]) {
        switch (button.Style) {
        case tbrSeparator: button.action = bar->addSeparator(); break;
        case tbrPlaceholder: {
            QWidget* host = hosts.at(button.Index);
            host->setFixedWidth(std::max(host->sizeHint().width(), pixels(button.Width)));
            button.action = bar->addWidget(host);
            break;
        }
        default:
            button.action = bar->addAction(button.Image > 0 ? ListIcon(images, button.Image) : QIcon(), QString());
            button.action->setCheckable(button.Style == tbrCheck);
            break;
        }
        button.action->setProperty("Index", button.Index);
        button.action->setObjectName(QString("%1(%2)").arg(toolbar).arg(button.Index));
    }
}
void frmApplication::InitToolbarApplication()
{
    for (int i = 1; i <= 27; ++i)
        AddButton("tbrAppFile", i, QString("Key%1").arg(i));
    for (const AppButton& b : kAppButtons) {
        ToolbarButton* button = Button("tbrAppFile", b.index);
        button->Style = tbrDefault;
        button->Image = b.image;
    }
    ToolbarButton* status = Button("tbrAppFile", 26);
    status->Style = tbrPlaceholder;
    status->Width = 1200;
    Materialise("tbrAppFile", ImageList::AppFile, {{26, picStatus}});
    for (int index : kAppDisabledAtStart)
        Button("tbrAppFile", index)->action->setEnabled(false);
    m_toolbars["tbrAppFile"]->addWidget(picContainerPGB);
}

void frmApplication::InitToolbarGraphicTop()
{
    for (int i = 1; i <= 4; ++i)
        AddButton("tbrGraphicTop", i, QString("Key%1").arg(i));
    Button("tbrGraphicTop", 1)->Style = tbrPlaceholder;
    Button("tbrGraphicTop", 1)->Width = 1850;
    Button("tbrGraphicTop", 3)->Style = tbrPlaceholder;
    Button("tbrGraphicTop", 3)->Width = 4900;
    Materialise("tbrGraphicTop", ImageList::GraphicTop, {{1, m_scaleBox}, {3, m_coordSys}});
    // The centre box lines up after the coordinate box.
    m_toolbars["tbrGraphicTop"]->addWidget(m_centre);
}

void frmApplication::InitToolbarGraphicLeft()
{
    for (int i = 1; i <= 33; ++i)
        AddButton("tbrGraphicLeft", i, QString());
    int image = 0;
    for (const LeftButton& b : kLeftButtons) {
        ToolbarButton* button = Button("tbrGraphicLeft", b.index);
        button->Style = b.style;
        button->Image = ++image;
    }
    Materialise("tbrGraphicLeft", ImageList::GraphicLeft);
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setEnabled(false);
    // The draw switches are not kept between runs, so every check button starts up
    // whatever "Remember GraphicButton" says.
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setChecked(false);
    QToolBar* left = m_toolbars["tbrGraphicLeft"];
    const Qt::ToolBarArea side = dockingSide(AppSettings().PosToolbar);
    if (side != Qt::TopToolBarArea) {
        removeToolBar(left);
        addToolBar(side, left);
        left->show();
    }
}

void frmApplication::InitToolbarGraphicValues()
{
    SetResultIcons(false);
    for (QLineEdit* field : {txtNomDiam, txtUT, txtOT})
        field->setEnabled(false);
}

void frmApplication::SetResultIcons(bool on)
{
    for (const ResultIcon& icon : kResultIcons)
        m_labels.at(icon.name)->setPixmap(ListImage(ImageList::GraphicValues, icon.image, !on));
}

void frmApplication::InitToolbarsAndMenus()
{
    m_m.Document.Modified = false;
    if (const QScreen* screen = QApplication::primaryScreen())
        setGeometry(QRect(0, 0, screen->availableGeometry().width(), height()));
    InitToolbarApplication();
    InitToolbarGraphicTop();
    InitToolbarGraphicLeft();
    InitToolbarGraphicValues();
    for (auto [array, index] : {std::pair{"mnuFileItem", 7}, {"mnuFileItem", 8}, {"mnuGlobalItem", 2}})
        MenuItem(array, index)->setEnabled(false);
    for (const char* menu : {"mnuEdit", "mnuPlane", "mnuRow"})
        MenuItem(menu)->setEnabled(false);
    if (AppSettings().BackColor != 0)
        SetBackColor(AppSettings().BackColor);
}

void frmApplication::SetLanguageTexts()
{
    setWindowTitle(qs(platform::programVersion().name));
    for (const AppButton& b : kAppButtons) {
        const QString text = qs(b.application ? GetApplicationText(b.text) : GetMenuText(b.text));
        ToolbarButton* button = Button("tbrAppFile", b.index);
        button->action->setToolTip(text);
        button->Description = text;
    }
    Button("tbrAppFile", 26)->Description = qs(GetMenuText(99));
    for (const ControlTip& tip : kValueTips)
        for (const char* control : tip.controls)
            if (auto* w = findChild<QWidget*>(control))
                w->setToolTip(qs(GetMenuText(tip.id)));
    for (int index : kLeftTextOrder) {
        for (const LeftButton& b : kLeftButtons) {
            if (b.index != index)
                continue;
            const QString text = qs(GetMenuText(b.text));
            Button("tbrGraphicLeft", index)->action->setToolTip(text);
            Button("tbrGraphicLeft", index)->Description = text;
        }
    }
    Button("tbrGraphicTop", 1)->Description = qs(GetMenuText(97));
    Button("tbrGraphicTop", 3)->Description = qs(GetMenuText(98));
    for (const ControlTip& tip : kTopTips)
        for (const char* control : tip.controls)
            if (auto* w = findChild<QWidget*>(control))
                w->setToolTip(qs(GetMenuText(tip.id)));
    for (const CaptionText& t : kMenuTexts) {
        const QString text = qs(GetMenuText(t.id));
        if (t.index < 0 && m_menus.count(t.array))
            m_menus[t.array]->setTitle(text);
        else
            MenuItem(t.array, t.index)->setText(text);
    }
    lblImportFileFix->setText(qs(GetMenuText(802)));
    lblImportFile->setText(QString());
}

// ---- menu states --------------------------------------------------------------

void frmApplication::ActivateSave(bool on)
{
    MenuItem("mnuFileItem", 4)->setEnabled(on);
    Button("tbrAppFile", 3)->action->setEnabled(on);
}

void frmApplication::ActivateGraphic(bool on)
{
    MenuItem("mnuViewItem", 10)->setEnabled(on);
    Button("tbrAppFile", 24)->action->setEnabled(on);
}

void frmApplication::ActivatePrintPreview(bool on)
{
    MenuItem("mnuViewItem", 11)->setEnabled(on);
    MenuItem("mnuFileItem", 8)->setEnabled(on);
    MenuItem("mnuFileItem", 7)->setEnabled(on);
    Button("tbrAppFile", 5)->action->setEnabled(on);
    Button("tbrAppFile", 6)->action->setEnabled(on);
}

void frmApplication::ActivateToolbarValues(bool on)
{
    for (int index : {8, 9, 10, 11, 12})
        Button("tbrAppFile", index)->action->setEnabled(on);
    Button("tbrGraphicLeft", 32)->action->setEnabled(on);
    for (const char* menu : {"mnuEdit", "mnuPlane", "mnuRow"})
        MenuItem(menu)->setEnabled(on);
}

void frmApplication::ActivateToolbarGraphic(bool on)
{
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setEnabled(on);
    MenuItem("mnuFileItem", 7)->setEnabled(on);
    for (QWidget* control : std::initializer_list<QWidget*>{txtMagnification, vscMagnification, cboScale, hscLeft, vscTop})
        control->setVisible(on);
    SetResultIcons(on);
    for (QLineEdit* field : {txtNomDiam, txtUT, txtOT})
        field->setEnabled(on);
}

// ---- lookups ---------------------------------------------------------------------

QAction* frmApplication::MenuItem(const QString& array, int index) const
{
    if (index < 0) {
        if (auto menu = m_menus.find(array); menu != m_menus.end())
            return menu->second->menuAction();
    }
    auto items = m_items.find(array);
    if (items == m_items.end())
        return nullptr;
    auto item = items->second.find(index);
    return item == items->second.end() ? nullptr : item->second;
}

QMenu* frmApplication::Menu(const QString& name) const
{
    auto menu = m_menus.find(name);
    return menu == m_menus.end() ? nullptr : menu->second;
}

ToolbarButton* frmApplication::Button(const QString& toolbar, int index)
{
    auto list = m_buttons.find(toolbar);
    if (list == m_buttons.end() || index < 1 || index > static_cast<int>(list->second.size()))
        return nullptr;
    return &list->second[index - 1];
}

QToolBar* frmApplication::Toolbar(const QString& name) const
{
    auto bar = m_toolbars.find(name);
    return bar == m_toolbars.end() ? nullptr : bar->second;
}

int frmApplication::ButtonCount(const QString& toolbar) const
{
    auto list = m_buttons.find(toolbar);
    return list == m_buttons.end() ? 0 : static_cast<int>(list->second.size());
}

QLabel* frmApplication::Label(const QString& name) const
{
    auto label = m_labels.find(name);
    return label == m_labels.end() ? nullptr : label->second;
}

// ---- commands ------------------------------------------------------------------------

void frmApplication::tbrAppFile_ButtonClick(int index)
{
    switch (index) {
    case 1: mnuFileItem_Click(0); break;
    case 2: mnuFileItem_Click(1); break;
    case 3: mnuFileItem_Click(4); break;
    case 5: mnuFileItem_Click(7); break;
    case 6: mnuFileItem_Click(8); break;
    case 8: case 9: case 10: case 11: case 12: mnuRowItem_Click(index - 8); break;
    case 14: mnuExtrasItem_Click(0); break;
    case 15: mnuExtrasItem_Click(3); break;
    case 17: mnuViewItem_Click(0); break;
    case 18: mnuViewItem_Click(2); break;
    case 19: mnuViewItem_Click(4); break;
    case 20: mnuViewItem_Click(5); break;
    case 21: mnuViewItem_Click(6); break;
    case 22: mnuViewItem_Click(8); break;
    case 24: mnuViewItem_Click(10); break;
    default: break;
    }
}

void frmApplication::tbrGraphicLeft_ButtonClick(int index)
{
    const ToolbarButton* button = Button("tbrGraphicLeft", index);
    m_graphicControls->tbrGraphicLeft_ButtonClick(index, button && button->action && button->action->isChecked());
}

void frmApplication::BtnRefreshGraphic()
{
    m_graphicControls->BtnRefreshGraphic();
}

void frmApplication::mnuFileItem_Click(int index)
{
    // Loading the value window sets up an empty table: it must not follow a read.
    if (index == fileOpen || index == fileImport)
        ValueWindow();
    m_files->mnuFileItem_Click(index);
}

void frmApplication::mnuLastFileItem_Click(int index)
{
    ValueWindow();
    m_files->mnuLastFileItem_Click(index);
}

void frmApplication::mnuEditItem_Click(int index)
{
    if (measurement::frmValues* values = Values())
        measurement::mnuEditItem_Click(*values, index);
}

void frmApplication::mnuRowItem_Click(int index)
{
    if (measurement::frmValues* values = Values())
        measurement::mnuRowItem_Click(*values, *this, index);
}

void frmApplication::mnuPlaneItem_Click(int index)
{
    measurement::mnuPlaneItem_Click(m_m, *this, index);
}

void frmApplication::mnuGlobalItem_Click(int index)
{
    m_files->mnuGlobalItem_Click(index);
}

void frmApplication::mnuViewItem_Click(int index)
{
    // A failure inside a View command ends it silently.
    try {
        switch (index) {
        case 0:
            if (QMdiSubWindow* values = ValueWindow()) {
                values->show();
                m_mdi->setActiveSubWindow(values);
                values->widget()->setFocus();
            }
            ActivateToolbarValues(true);
            break;
        case 2: m_headers->Show(m_headers->GlobalDataWindow()); break;
        case 4:
            if (m_m.Document.HeaderLines.empty())
                platform::messageBox(common::GetMiscText(100), platform::vbInformation | platform::vbOKOnly);
            else
                m_headers->Show(m_headers->Absenderdaten());
            break;
        case 5: m_headers->Show(m_headers->Drawing()); break;
        case 6: m_headers->Show(m_headers->Part()); break;
        case 8: m_headers->Show(m_headers->DateiInfo()); break;
        case 10:
            measurement::CalculateResults(m_m, *this);
            ActivatePrintPreview(true);
            break;
        case 11: mnuFileItem_Click(8); break;
        default: break;
        }
    } catch (const std::exception&) {
    }
}

void frmApplication::mnuInfoItem_Click(int index)
{
    if (index == 0) {
        common::ShowHelp(1);
    } else if (index == 1) {
        frmAboutApplication about;
        about.exec();
    }
}

std::vector<std::string> frmApplication::EditorCommand()
{
    if (const char* configured = std::getenv("OVALIX_EDITOR"); configured && *configured) {
        std::vector<std::string> words;
        for (const QString& w : QProcess::splitCommand(QString::fromLocal8Bit(configured)))
            words.push_back(w.toStdString());
        if (!words.empty())
            return words;
    }
    // The desktop's own text editors, the commonest first.
    for (const char* editor : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                               "featherpad", "leafpad"}) {
        const QString path = QStandardPaths::findExecutable(editor);
        if (!path.isEmpty())
            return {path.toStdString()};
    }
    return {};
}

void frmApplication::mnuExtrasItem_Click(int index)
{
    switch (index) {
    case 0: ShowOptions(); break;
    case 1: {
        frmCompany company(this);
        company.exec();
        break;
    }
    case 3: {
        const std::vector<std::string> command = EditorCommand();
        QStringList arguments;
        for (size_t i = 1; i < command.size(); ++i)
            arguments << qs(command[i]);
        // Started directly, never through a shell; the program does not wait for it.
        if (command.empty() || !QProcess::startDetached(qs(command[0]), arguments))
            platform::messageBox("Der Texteditor konnte nicht gestartet werden." +
                                     (command.empty() ? std::string() : "\r\n\r\n" + command[0]),
                                 platform::vbExclamation, platform::programVersion().name);
        break;
    }
    default: break;
    }
}

void frmApplication::mnuWindowItem_Click(int index)
{
    switch (index) {
    case 0: m_mdi->cascadeSubWindows(); break;
    case 1: TileSideBySide(*m_mdi); break;
    case 2: TileOneAboveTheOther(*m_mdi); break;
    case 3: ArrangeIcons(*m_mdi); break;
    default: break;
    }
}

void frmApplication::FillWindowMenu()
{
    QMenu* menu = m_menus["mnuWindow"];
    for (QAction* item : m_windowListItems)
        menu->removeAction(item), item->deleteLater();
    m_windowListItems.clear();
    int n = 0;
    for (QMdiSubWindow* child : m_mdi->subWindowList()) {
        QAction* item = menu->addAction(QString("&%1 %2").arg(++n).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == m_mdi->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, child] { m_mdi->setActiveSubWindow(child); });
        m_windowListItems.push_back(item);
    }
    m_windowListSeparator->setVisible(n > 0);
}

void frmApplication::RefreshRecentFiles()
{
    for (int n = 1; n <= RecentFiles::Count; ++n) {
        QAction* item = MenuItem("mnuLastFileItem", n);
        item->setText(qs(m_recent.Caption(n)));
        item->setVisible(m_recent.Visible(n));
    }
    MenuItem("mnuLastFileItemBar")->setVisible(m_recent.BarVisible());
}

// ---- child windows ----------------------------------------------------------------

QMdiSubWindow* frmApplication::ValueWindow()
{
    if (m_valueWindow)
        return m_valueWindow;
    QWidget* widget = new measurement::frmValues(m_m, this);
    m_valueWindow = m_mdi->addSubWindow(widget);
    m_valueWindow->setWindowTitle(widget->windowTitle().isEmpty() ? qs(GetApplicationText(1))
                                                                 : widget->windowTitle());
    m_valueWindow->resize(560, 420);
    m_valueWindow->show();
    return m_valueWindow;
}

measurement::frmValues* frmApplication::Values()
{
    return m_valueWindow ? qobject_cast<measurement::frmValues*>(m_valueWindow->widget()) : nullptr;
}

QMdiSubWindow* frmApplication::GraphicWindow(bool create)
{
    if (m_graphicWindow || !create)
        return m_graphicWindow;
    report::GraphicHost host;
    host.cboScale = cboScale;
    host.vscMagnification = vscMagnification;
    host.txtMagnification = txtMagnification;
    host.hscLeft = hscLeft;
    host.vscTop = vscTop;
    host.ActivateToolbarGraphic = [this](bool on) { ActivateToolbarGraphic(on); };
    host.PopUp = [this](QPoint globalPos) { Menu("PopUp")->popup(globalPos); };
    auto* graphic = new report::frmGraphic(m_m, std::move(host));
    m_graphicWindow = m_mdi->addSubWindow(graphic);
    m_graphicWindow->resize(480, 480);
    graphic->Form_Load();
    return m_graphicWindow;
}

report::frmGraphic* frmApplication::Graphic() const
{
    return m_graphicWindow ? qobject_cast<report::frmGraphic*>(m_graphicWindow->widget()) : nullptr;
}

void frmApplication::ChildActivated(QMdiSubWindow* window)
{
    // Losing the focus to another program or a dialog is no change of the active child.
    if (!window && !m_mdi->subWindowList().isEmpty())
        return;
    if (window == m_activeChild)
        return;
    auto nameOf = [](QMdiSubWindow* w) { return w && w->widget() ? w->widget()->objectName() : QString(); };
    const QString before = nameOf(m_activeChild);
    if (before == "frmGraphic")
        ActivateToolbarGraphic(false);
    else if (before == "frmValues")
        ActivateToolbarValues(false);
    m_activeChild = window;
    const QString now = nameOf(window);
    if (now == "frmGraphic")
        ActivateToolbarGraphic(true);
    else if (now == "frmValues")
        ActivateToolbarValues(true);
}

// ---- ResultView and MeasurementFileView ---------------------------------------------

void frmApplication::SetText(const std::string& control, const std::string& text)
{
    const QString name = qs(control);
    const QString value = qs(text);
    if (name == "frmValues") {
        if (QMdiSubWindow* values = ValueWindow())
            values->setWindowTitle(value);
        return;
    }
    if (name == "frmGraphic") {
        if (QMdiSubWindow* graphic = GraphicWindow(false))
            graphic->widget()->setWindowTitle(value);
        return;
    }
    if (name == "lblEbene") {
        if (QMdiSubWindow* values = ValueWindow())
            if (auto* label = values->widget()->findChild<QLabel*>(name))
                label->setText(value);
        return;
    }
    if (auto* field = findChild<QLineEdit*>(name))
        field->setText(value);
    else if (auto* label = findChild<QLabel*>(name))
        label->setText(value);
}

std::string frmApplication::ApplicationText(int id)
{
    return GetApplicationText(static_cast<int16_t>(id));
}

void frmApplication::ShowMessage(int textId)
{
    platform::messageBox(GetApplicationText(static_cast<int16_t>(textId)), platform::vbExclamation,
                         platform::programVersion().name);
}

void frmApplication::ShowFailure(const std::string& description)
{
    platform::messageBox(description, platform::vbExclamation, platform::programVersion().name);
}

void frmApplication::ReportError(const std::string& module, const std::string& procedure,
                                 const std::string& description)
{
    common::ErrorMsg(true, module, procedure, common::ErrorRecord{0, "Ovalix", description});
}

void frmApplication::SetBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmApplication::ShowGraphic()
{
    QMdiSubWindow* graphic = GraphicWindow(true);
    Graphic()->DefApplicationGraphic();
    std::string file;
    bool deleteIt = true;
    Graphic()->CreateApplicationGraphic(file, deleteIt);
    graphic->show();
    m_mdi->setActiveSubWindow(graphic);
    ActivateToolbarGraphic(true);
}

void frmApplication::DisableCircleControls()
{
    for (const ResultIcon& icon : kResultIcons)
        if (icon.image >= 8)
            m_labels.at(icon.name)->setPixmap(ListImage(ImageList::GraphicValues, icon.image, true));
    for (int index = 17; index <= 20; ++index)
        Button("tbrGraphicLeft", index)->action->setEnabled(false);
}

void frmApplication::SetMagnification(int16_t value)
{
    vscMagnification->setValue(value);
}

void frmApplication::SetGlobalDatas()
{
    measurement::SetGlobalDatas(*m_headers);
}

void frmApplication::PopupEditMenu(QPoint globalPos)
{
    Menu("mnuEdit")->popup(globalPos);
}

void frmApplication::PopupPlaneMenu(QPoint globalPos)
{
    Menu("mnuPlane")->popup(globalPos);
}

void frmApplication::UnloadGraphic()
{
    if (m_graphicWindow)
        delete m_graphicWindow;
}

// ---- GraphicWindowServices -----------------------------------------------------------

void frmApplication::RedrawGraphic()
{
    if (report::frmGraphic* graphic = Graphic()) {
        std::string fileName;
        bool deleteIt = true;
        graphic->CreateApplicationGraphic(fileName, deleteIt);
    }
}

void frmApplication::ClearGraphicPicture()
{
    if (report::frmGraphic* graphic = Graphic()) {
        graphic->picGraphic->Image.fill(Qt::white);
        graphic->picGraphic->update();
    }
}

void frmApplication::CheckMagnificationAndScale()
{
    if (report::frmGraphic* graphic = Graphic())
        graphic->CheckMagnificationAndScale();
}

QImage frmApplication::GraphicImage()
{
    report::frmGraphic* graphic = Graphic();
    return graphic ? graphic->Image() : QImage();
}

QString frmApplication::ActiveChildName()
{
    const QMdiSubWindow* child = m_mdi->currentSubWindow();
    return child && child->widget() ? child->widget()->objectName() : QString();
}

std::string frmApplication::GridClipText()
{
    const measurement::frmValues* values = Values();
    return values ? values->vsfInputTable->Clip() : std::string();
}

void frmApplication::AddGraphicText()
{
    if (report::frmGraphic* graphic = Graphic())
        graphic->AddGraphicText();
}

void frmApplication::EnableGlobalSave()
{
    MenuItem("mnuGlobalItem", 2)->setEnabled(true);
}

// ---- opening, loading, closing ---------------------------------------------------------

void frmApplication::OpenFileByName(const std::string& fileName)
{
    // The value window first: loading it sets up an empty table, which must not follow the read.
    ValueWindow();
    m_files->OpenFileByName(fileName);
}

bool frmApplication::MDIForm_QueryUnload()
{
    // A save that fails or is cancelled keeps the program open, so the measurement is not lost.
    return !m_files->SaveBeforeDiscard();
}

// ---- file commands' window -----------------------------------------------------------

void frmApplication::ShowValueWindow()
{
    QMdiSubWindow* values = ValueWindow();
    Values()->vsfInputTable->Refresh();
    values->show();
}

void frmApplication::UnloadValueWindow()
{
    if (m_valueWindow) {
        if (measurement::frmValues* values = Values())
            values->setHost(nullptr);
        delete m_valueWindow;
    }
}

void frmApplication::EndCellEdit(bool commit)
{
    if (measurement::frmValues* values = Values())
        values->EndEdit(commit);
}

void frmApplication::DoEvents()
{
    QCoreApplication::processEvents();
}

std::string frmApplication::CreateApplicationGraphic(bool forReport)
{
    // The drawer clears the report mode once it has drawn.
    report::GraphicOptions().PrintGraphicMode = forReport;
    std::string file;
    if (report::frmGraphic* graphic = Graphic()) {
        bool deleteIt = false;
        graphic->CreateApplicationGraphic(file, deleteIt);
    }
    report::GraphicOptions().PrintGraphicMode = false;
    // A graphic that could not be drawn was reported by the window; no report without it.
    std::error_code ec;
    if (!file.empty() && std::filesystem::file_size(file, ec) == 0) {
        std::filesystem::remove(file, ec);
        file.clear();
    }
    return file;
}

void frmApplication::ShowOptions()
{
    // Modeless and owned by the main window; a second click brings it forward.
    if (!m_options) {
        OptionHooks hooks;
        hooks.BackColor = [this](int32_t colour) { SetBackColor(colour); };
        hooks.ToolbarSide = [this](int16_t side) {
            QToolBar* left = m_toolbars.at("tbrGraphicLeft");
            // The dialog shows the stored side when it opens: no reflow then.
            if (toolBarArea(left) == dockingSide(side))
                return;
            removeToolBar(left);
            addToolBar(dockingSide(side), left);
            left->show();
        };
        m_options = new frmOption(std::move(hooks), this);
        m_options->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_options->show();
    m_options->raise();
    m_options->activateWindow();
}

void frmApplication::SetBackColor(int32_t colour)
{
    // A Windows colour: red in the lowest byte.
    const auto c = static_cast<uint32_t>(colour);
    m_mdi->setBackground(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void frmApplication::mnuFileItemExit_Click()
{
    close();
}

void frmApplication::closeEvent(QCloseEvent* event)
{
    if (MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    common::CloseHelp();
    event->accept();
    QCoreApplication::exit(0);
}

bool frmApplication::eventFilter(QObject* watched, QEvent* event)
{
    // F1 on a highlighted menu item opens the help at the item's topic.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* item = menu->activeAction() ? menu->activeAction() : menu->menuAction();
            const int topic = item->property("HelpContextID").toInt();
            if (topic > 0)
                common::ShowHelp(static_cast<int16_t>(topic));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmApplication::AskDecimalSeparator()
{
    using common::GetStartText3;
    platform::InputBoxRequest request;
    request.prompt = GetStartText3(1) + GetStartText3(2);
    request.title = GetStartText3(3);
    for (;;) {
        const platform::InputBoxResult answer = platform::inputBox(request);
        // Cancel takes the point, so the question cannot hold the program at start-up.
        const std::string separator = answer.cancelled ? "." : answer.text;
        if (separator == "," || separator == ".") {
            AppContext().DecimalSeparator = separator;
            return;
        }
        platform::messageBox(GetStartText3(4), platform::vbExclamation, "Ovalix");
    }
}

bool frmApplication::MDIForm_Load(const std::vector<std::string>& arguments)
{
    common::TranslateForm(this);
    try {
        common::SetProgressStrip(picContainerPGB, common::kOvalixStripTwips);
        AppContext().IsNT = true;
        SetDrawFlagsReset([this] {
            report::DrawFlags& flags = report::Graphic().Flags;
            SwitchOffDrawFlags(flags);
            // Each check button shows its switch.
            for (const LeftButton& b : kLeftButtons)
                if (ToolbarButton* button = Button("tbrGraphicLeft", b.index); button && button->action)
                    if (const auto flag = DrawFlagOfButton(b.index))
                        button->action->setChecked(flags.*flag);
        });
        GetProfile();
        GetProfileLastFiles(m_recent);
        RefreshRecentFiles();
        if (!CheckScreenResolution()) {
            const int answer = platform::messageBox(common::GetStartText2(2),
                                                    platform::vbYesNo | platform::vbExclamation |
                                                        platform::vbDefaultButton2,
                                                    platform::programVersion().name);
            if (answer == platform::vbYes)
                return false;
        }
        AppContext().AppVersion = platform::programVersion().versionText();
        GetDecimalSeparator();
        AppContext().Language = 1;
        AppContext().ProductCode = "OVALIX";
        QDir::setCurrent(qs(platform::programFolder()));
        // The help file is found by the help module in the program folder when it is first asked for.
        InitToolbarsAndMenus();
        SetLanguageTexts();
        ActivateSave(false);
        ActivateGraphic(false);
        ActivatePrintPreview(false);
        if (AppContext().DecimalSeparator != "," && AppContext().DecimalSeparator != ".")
            AskDecimalSeparator();
        std::string file;
        if (RegisterFileTypesAndGetOpenFile(file, CommandLineText(arguments))) {
            OpenFileByName(file);
            // Like File > Open, so that a file opened from the command line can be evaluated.
            if (!m_m.Document.CurrentFilePath.empty())
                ActivateGraphic(true);
        }
        ValueWindow();
        Values()->vsfTmpTable.SetRows(0);
    } catch (const std::exception& e) {
        common::ErrorMsg(true, "frmApplication", "MDIForm_Load", common::ErrorRecord{0, "Ovalix", e.what()});
    }
    return true;
}

} // namespace app
