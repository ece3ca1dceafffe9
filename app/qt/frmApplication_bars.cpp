// The main window's bars: menus, toolbars and bands built from their tables,
// their states and lookups.
#include "app/qt/frmApplication.h"

#include "app/modRegistry.h"
#include "app/modShellEx.h"
#include "app/qt/application_tables.h"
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
#include "common/modLanguage.h"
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
#include "platform/qt/colors.h"
#include "platform/qt/grid_widget.h"
#include "platform/qt/toolbar_table.h"
#include "preview_control/PrintPreviewEmf.h"
#include "report/graphic_settings.h"
#include "report/qt/frmGraphic.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "platform/qt/plain_text.h"
#include "platform/os/version_info.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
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

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

namespace app {

using common::GetMenuText;
using common::GetApplicationText;
using namespace tables;

// ---- building ---------------------------------------------------------------

void frmApplication::CreateMenus()
{
    // The menu arrays whose items go to a click handler with their index.
    static const std::map<QString, void (frmApplication::*)(int)> kMenuClicks = {
        {"mnuFileItem", &frmApplication::mnuFileItem_Click},     {"mnuEditItem", &frmApplication::mnuEditItem_Click},
        {"mnuRowItem", &frmApplication::mnuRowItem_Click},       {"mnuPlaneItem", &frmApplication::mnuPlaneItem_Click},
        {"mnuViewItem", &frmApplication::mnuViewItem_Click},     {"mnuGlobalItem", &frmApplication::mnuGlobalItem_Click},
        {"mnuExtrasItem", &frmApplication::mnuExtrasItem_Click}, {"mnuWindowItem", &frmApplication::mnuWindowItem_Click},
        {"mnuInfoItem", &frmApplication::mnuInfoItem_Click},
    };
    // Each table entry becomes one QMenu. Its items are filed in m_items by array name and index,
    // so MenuItem can look them up by the names the rest of the program uses.
    for (const MenuDef& def : menuDefinitions()) {
        // The "PopUp" menu is a free-standing context menu owned by the window, not a menu-bar
        // entry. Every other menu is added to the bar untitled and gets its caption on the next
        // lines.
        QMenu* menu = def.name == std::string("PopUp") ? new QMenu(this) : menuBar()->addMenu(QString());
        menu->setObjectName(def.name);
        menu->setTitle(QString::fromUtf8(def.caption));
        // The menu's own action carries the menu name, the same object that MenuItem(name) returns
        // for a negative index.
        menu->menuAction()->setObjectName(def.name);
        menu->menuAction()->setProperty("HelpContextID", def.helpTopic);
        // Key and mouse events of every menu pass through this window's eventFilter first.
        menu->installEventFilter(this);
        m_menus[def.name] = menu;
        // Items go into `target`. That is the menu itself until a "PopUpSubItem" with index 0
        // opens the "Ändern" sub-menu, and the menu again once a later "PopUpItem" arrives.
        QMenu* target = menu;
        for (const ItemDef& item : def.items) {
            const QString array = item.array;
            // The recent-file entries and their separator are put in just before the Exit item, so
            // they sit between the last file command and Exit.
            if (array == "mnuFileItemExit") {
                // The entries are 1-based, from 1 to RecentFiles::Count. All start hidden and
                // carry the caption RecentFiles gives for their slot at build time.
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
                // The separator is filed under index -1, so MenuItem("mnuLastFileItemBar") finds
                // it through the item map.
                m_items["mnuLastFileItemBar"][-1] = bar;
            }
            QAction* action = nullptr;
            // The first sub-item creates the sub-menu. The following "PopUpSubItem" rows fill it
            // until a "PopUpItem" resets `target`.
            if (array == "PopUpSubItem" && item.index == 0)
                target = menu->addMenu(QString::fromUtf8("Ändern"));
            // "PopUpItem" 0 stands for the sub-menu itself and has no action of its own. Its slot
            // is reserved as null and replaced with the sub-menu's action once the first sub-item
            // is added.
            if (array == "PopUpItem" && item.index == 0) {
                m_items[array][0] = nullptr; // the sub-menu's own action, set below
                continue;
            }
            if (array == "PopUpItem")
                target = menu;
            // A "-" caption yields a separator, which is still named and filed like any other
            // item.
            if (std::string(item.caption) == "-")
                action = target->addSeparator();
            else
                action = target->addAction(QString::fromUtf8(item.caption));
            if (array == "PopUpSubItem" && target != menu)
                m_items["PopUpItem"][0] = target->menuAction();
            // For example, array "mnuFileItem" with index 4 gets the name "mnuFileItem(4)". An
            // item with a negative index is named by its array alone.
            action->setObjectName(item.index < 0 ? array : QString("%1(%2)").arg(array).arg(item.index));
            if (item.shortcut)
                action->setShortcut(QKeySequence(item.shortcut));
            action->setProperty("HelpContextID", item.helpTopic);
            action->setEnabled(item.enabled);
            // A second row with the same array and index replaces the first one in the lookup map,
            // though both actions stay in the menu.
            m_items[array][item.index] = action;
            const int index = item.index;
            // Exit has its own handler. Arrays listed in kMenuClicks get their index passed on,
            // and the pop-up items go to the graphic window. Rows of any other array are built but
            // trigger nothing.
            if (array == "mnuFileItemExit")
                connect(action, &QAction::triggered, this, [this] { mnuFileItemExit_Click(); });
            else if (const auto click = kMenuClicks.find(array); click != kMenuClicks.end())
                connect(action, &QAction::triggered, this, [this, index, handler = click->second] {
                    (this->*handler)(index);
                });
            else if (array == "PopUpItem" || array == "PopUpSubItem")
                connect(action, &QAction::triggered, this, [this, index, sub = array == "PopUpSubItem"] {
                    // While the graphic window is not loaded, Graphic() is null and pop-up clicks
                    // are dropped.
                    if (report::frmGraphic* graphic = Graphic())
                        sub ? graphic->PopUpSubItem_Click(index) : graphic->PopUpItem_Click(index);
                });
        }
    }
    // The separator added last to the Window menu marks where FillWindowMenu puts the list of
    // child windows. That list is rebuilt every time the menu is about to open.
    QMenu* window = m_menus["mnuWindow"];
    m_windowListSeparator = window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, &frmApplication::FillWindowMenu);
}

void frmApplication::CreateToolbars()
{
    // The order here fixes the order of the rows at the top: application bar, values band, graphic
    // top, graphic left.
    for (const char* name : {"tbrAppFile", "tbrGraphicValues", "tbrGraphicTop", "tbrGraphicLeft"}) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setIconSize(QSize(16, 16));
        bar->setMovable(false);
        // A break before every bar except the first puts each toolbar on its own row.
        if (!m_toolbars.empty())
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolbars[name] = bar;
    }
    connect(m_toolbars["tbrAppFile"], &QToolBar::actionTriggered, this, [this](QAction* a) {
        // Only actions that Materialise tagged with an "Index" property above 0 are passed on.
        // Widget actions such as the progress strip have no property, read as 0 and are ignored.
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
    // The status box is not put on a toolbar here. InitToolbarApplication hosts it in placeholder
    // button 26.
    lblStatus = platform::plainLabel(picStatus);
    lblStatus->setObjectName("lblStatus");
    statusLayout->addWidget(lblStatus);
    // The progress strip may stretch horizontally but keeps a fixed height. It is appended after
    // the application bar's last button.
    picContainerPGB = new common::ProgressStrip(this);
    picContainerPGB->setObjectName("picContainerPGB");
    picContainerPGB->setMinimumSize(120, 20);
    picContainerPGB->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    lblImportFileFix = platform::plainLabel(this);
    lblImportFileFix->setObjectName("lblImportFileFix");
    lblImportFile = platform::plainLabel(this);
    lblImportFile->setObjectName("lblImportFile");
    // The fixed caption takes its natural width, and the import-file name gets stretch 1, so it
    // takes the rest of the status bar.
    statusBar()->addWidget(lblImportFileFix);
    statusBar()->addWidget(lblImportFile, 1);

    // Both bands need the toolbars created above. CreateValueBand adds directly to
    // "tbrGraphicValues". CreateTopBand only builds the boxes that InitToolbarGraphicTop places
    // later.
    CreateValueBand();
    CreateTopBand();
}

namespace {

// With a width the label becomes a right-aligned sunken value panel at least that wide. Without
// one it stays a plain label, used for the icons.
QLabel* newLabel(QWidget* parent, const QString& name, std::map<QString, QLabel*>& labels, int width = 0)
{
    auto* label = platform::plainLabel(parent);
    label->setObjectName(name);
    if (width > 0) {
        label->setMinimumWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // Every label is filed by object name, so Label(), SetResultIcons and the pixmap lookups can
    // find it. A repeated name replaces the earlier entry.
    labels[name] = label;
    return label;
}

// A label at least `width` wide that shows a text of `textWidth` pixels whole.
QLabel* newWholeTextLabel(QWidget* parent, const QString& name, std::map<QString, QLabel*>& labels, int width,
                          const std::function<int(const QFontMetrics&)>& textWidth)
{
    // The indent is half the advance of an "x" in the label's own font.
    QLabel* label = newLabel(parent, name, labels, width);
    // The indent a framed label keeps on its aligned side by itself, made
    // explicit so that it counts.
    label->setIndent(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    const QMargins margins = label->contentsMargins();
    // Everything beside the text is added up: both frame edges, the contents margins, twice the
    // margin, the indent and 2 pixels spare. For example, frame 2 with no margins and indent 4
    // gives 2·2+0+0+0+4+2 = 10. A 90-pixel text then needs 100 pixels, unless `width` is larger.
    const int around = 2 * label->frameWidth() + margins.left() + margins.right() + 2 * label->margin() +
                       label->indent() + 2;
    label->setMinimumWidth(std::max(width, textWidth(label->fontMetrics()) + around));
    return label;
}

// A result label holds every text the evaluation lets through whole: at
// least as wide as its longest result text in digits, the widest
// characters a number shows. What is wider shows as "-----".
QLabel* newResultLabel(QWidget* parent, const QString& name, std::map<QString, QLabel*>& labels, int width)
{
    return newWholeTextLabel(parent, name, labels, width, [](const QFontMetrics& metrics) {
        // The sample is ResultPlaceChars zeros. If ResultPlaceChars were 8 and a "0" were 7 pixels
        // wide, the text part would be 56 pixels before the frame allowance is added.
        return metrics.horizontalAdvance(QString(static_cast<int>(measurement::ResultPlaceChars), QLatin1Char('0')));
    });
}

// The field gets a fixed width and right-aligned text, as used for the nominal values and the
// magnification.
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
    // Each nominal field is preceded by its icon label "img…", which SetResultIcons later fills by
    // name.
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
    // Each result gets an icon "img<name>" and a value label "lbl<name>" at least 64 pixels wide.
    // The names must match those in kResultIcons, because SetResultIcons looks them up with at().
    for (const char* pair : {"ActDiam", "MaxDiam", "MinDiam", "Round", "EnvelopingDiam", "FittingInDiam"}) {
        const std::string icon = std::string("img") + pair;
        const std::string label = std::string("lbl") + pair;
        result->addWidget(newLabel(picResult, qs(icon), m_labels));
        result->addWidget(newResultLabel(picResult, qs(label), m_labels, 64));
    }
    // The two boxes are plain widgets on the values toolbar, not table buttons, so the values
    // toolbar has no ToolbarButton entries.
    m_toolbars["tbrGraphicValues"]->addWidget(picNomValues);
    m_toolbars["tbrGraphicValues"]->addWidget(picResult);
}

void frmApplication::CreateTopBand()
{
    // The scale combo, magnification field and scroll bar start as children of the window. Further
    // down they are moved into the scale box.
    cboScale = new QComboBox(this);
    cboScale->setObjectName("cboScale");
    txtMagnification = newField(this, "txtMagnification", 50);
    vscMagnification = new QScrollBar(Qt::Vertical, this);
    vscMagnification->setObjectName("vscMagnification");
    // The magnification scroll bar allows values from 1 to 10000.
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
        // The read-out icons get their picture at once. Their value labels are sized by
        // ReadOutPlace, at least 124 pixels.
        m_labels[QString("img") + pair]->setPixmap(ReadOutImage(picture));
        // The coordinate box takes its width with the view bars shown, so
        // these labels keep their place beside them.
        coord->addWidget(newWholeTextLabel(picCoordSys, QString("lbl") + pair, m_labels, 124, ReadOutPlace));
    }

    auto* centre = new QWidget(this);
    // The object name contains an umlaut, so lookups by name must use the same UTF-8 spelling.
    centre->setObjectName(QString::fromUtf8("picHüllPferch"));
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(8, 1, 2, 1);
    centreLayout->addWidget(newLabel(centre, "imgEnvelopingDiamXY", m_labels));
    centreLayout->addWidget(newResultLabel(centre, "lblEnvelopingX", m_labels, 56));
    centreLayout->addWidget(newResultLabel(centre, "lblEnvelopingY", m_labels, 56));
    centreLayout->addWidget(newLabel(centre, "imgFittingInDiamXY", m_labels));
    centreLayout->addWidget(newResultLabel(centre, "lblFittingInX", m_labels, 56));
    centreLayout->addWidget(newResultLabel(centre, "lblFittingInY", m_labels, 56));
    // These three boxes are kept for InitToolbarGraphicTop. It hosts the coordinate and scale
    // boxes in placeholder slots and appends the centre box.
    m_coordSys = picCoordSys;
    m_centre = centre;
    m_scaleBox = new QWidget(this);
    m_scaleBox->setObjectName("picScale");
    auto* scale = new QHBoxLayout(m_scaleBox);
    scale->setContentsMargins(2, 1, 2, 1);
    scale->setSpacing(0);
    // Once moved into the scale box, the three controls lay out side by side with no spacing.
    cboScale->setParent(m_scaleBox);
    txtMagnification->setParent(m_scaleBox);
    vscMagnification->setParent(m_scaleBox);
    scale->addWidget(cboScale);
    scale->addWidget(txtMagnification);
    scale->addWidget(vscMagnification);
}

// Each new slot starts as a separator described by common text 10. The builders then change style,
// image and width through Button().
ToolbarButton& frmApplication::AddButton(const QString& toolbar, int index, const QString& key)
{
    ToolbarButton button;
    button.Index = index;
    button.Key = key;
    button.Style = tbrSeparator;
    button.Description = qs(common::GetCommonText(10));
    auto& list = m_buttons[toolbar];
    list.push_back(button);
    // The reference points into the toolbar's vector, so it stays valid only until the next
    // AddButton on that toolbar. The builders use Button() afterwards for that reason.
    return list.back();
}

// Buttons become toolbar items in slot order. Call this once per toolbar, after the table is
// complete.
void frmApplication::Materialise(const QString& toolbar, ImageList images, const std::map<int, QWidget*>& hosts)
{
    std::vector<ToolbarButton>& buttons = m_buttons[toolbar];
    std::vector<platform::ToolbarItem> items;
    for (const ToolbarButton& button : buttons) {
        platform::ToolbarItem item;
        switch (button.Style) {
        case tbrSeparator: item.kind = platform::ToolbarItem::Separator; break;
        case tbrPlaceholder:
            item.kind = platform::ToolbarItem::Placeholder;
            // A placeholder must have a host widget under its Index; at() throws when none was
            // passed.
            item.widget = hosts.at(button.Index);
            // The host gets a fixed width: its size hint, or the slot's twips width converted by
            // pixels(), whichever is larger.
            item.widget->setFixedWidth(std::max(item.widget->sizeHint().width(), pixels(button.Width)));
            break;
        default:
            item.kind = button.Style == tbrCheck ? platform::ToolbarItem::Check : platform::ToolbarItem::Button;
            // Image 0 means the button has no icon.
            item.icon = button.Image > 0 ? ListIcon(images, button.Image) : QIcon();
            break;
        }
        items.push_back(std::move(item));
    }
    const std::vector<QAction*> actions = platform::AddToolbarItems(*m_toolbars.at(toolbar), items);
    // Actions are matched to slots by position, one for each item, in order.
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        ToolbarButton& button = buttons[k];
        button.action = actions[k];
        // The "Index" property drives the actionTriggered dispatch. An object name such as
        // "tbrAppFile(3)" lets the action be found by name.
        button.action->setProperty("Index", button.Index);
        button.action->setObjectName(QString("%1(%2)").arg(toolbar).arg(button.Index));
    }
}
void frmApplication::InitToolbarApplication()
{
    // All 27 slots are made first. Slots not named in kAppButtons and not 26 stay separators.
    for (int i = 1; i <= 27; ++i)
        AddButton("tbrAppFile", i, QString("Key%1").arg(i));
    for (const AppButton& b : kAppButtons) {
        ToolbarButton* button = Button("tbrAppFile", b.index);
        button->Style = tbrDefault;
        button->Image = b.image;
    }
    // Slot 26 becomes a 1200-twip placeholder holding the status box.
    ToolbarButton* status = Button("tbrAppFile", 26);
    status->Style = tbrPlaceholder;
    status->Width = 1200;
    Materialise("tbrAppFile", ImageList::AppFile, {{26, picStatus}});
    for (int index : kAppDisabledAtStart)
        Button("tbrAppFile", index)->action->setEnabled(false);
    // The progress strip follows the last slot and has no Index, so clicking it does nothing.
    m_toolbars["tbrAppFile"]->addWidget(picContainerPGB);
}

void frmApplication::InitToolbarGraphicTop()
{
    // The top bar has four slots: 1 hosts the scale box (1850 twips), 3 the coordinate box (4900
    // twips), and 2 and 4 stay separators.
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
    // There are 33 slots with empty keys. Only the slots in kLeftButtons become buttons.
    for (int i = 1; i <= 33; ++i)
        AddButton("tbrGraphicLeft", i, QString());
    int image = 0;
    for (const LeftButton& b : kLeftButtons) {
        ToolbarButton* button = Button("tbrGraphicLeft", b.index);
        button->Style = b.style;
        // Images are numbered 1, 2, 3… in table order, not by slot. The third table entry uses
        // image 3 whatever its slot index is, so the image list must follow the table's order.
        button->Image = ++image;
    }
    Materialise("tbrGraphicLeft", ImageList::GraphicLeft);
    // The graphic buttons stay disabled until ActivateToolbarGraphic(true).
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setEnabled(false);
    // The draw switches are not kept between runs, so every check button starts up
    // whatever "Remember GraphicButton" says.
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setChecked(false);
    QToolBar* left = m_toolbars["tbrGraphicLeft"];
    // The saved toolbar position picks the side. The top row is kept as built.
    const Qt::ToolBarArea side = dockingSide(AppSettings().PosToolbar);
    if (side != Qt::TopToolBarArea) {
        // removeToolBar also hides the bar, so it is shown again after being re-added on its new
        // side.
        removeToolBar(left);
        addToolBar(side, left);
        left->show();
    }
}

void frmApplication::InitToolbarGraphicValues()
{
    // Until a graphic is active, the result icons show their off images and the nominal fields
    // take no input.
    SetResultIcons(false);
    for (QLineEdit* field : {txtNomDiam, txtUT, txtOT})
        field->setEnabled(false);
}

void frmApplication::SetResultIcons(bool on)
{
    // The third argument picks the off image when `on` is false.
    for (const ResultIcon& icon : kResultIcons)
        m_labels.at(icon.name)->setPixmap(ListImage(ImageList::GraphicValues, icon.image, !on));
}

void frmApplication::InitToolbarsAndMenus()
{
    m_m.Document.Modified = false;
    // The window spans the full available width of the primary screen from the top-left corner and
    // keeps its current height.
    if (const QScreen* screen = QApplication::primaryScreen())
        setGeometry(QRect(0, 0, screen->availableGeometry().width(), height()));
    InitToolbarApplication();
    InitToolbarGraphicTop();
    InitToolbarGraphicLeft();
    InitToolbarGraphicValues();
    // The File print items 7 and 8 and Global item 2 start disabled. So do the Edit, Plane and Row
    // menus, until ActivateToolbarValues(true).
    for (auto [array, index] : {std::pair{"mnuFileItem", 7}, {"mnuFileItem", 8}, {"mnuGlobalItem", 2}})
        MenuItem(array, index)->setEnabled(false);
    for (const char* menu : {"mnuEdit", "mnuPlane", "mnuRow"})
        MenuItem(menu)->setEnabled(false);
    // A saved colour of 0 leaves the default background.
    if (AppSettings().BackColor != 0)
        SetBackColor(AppSettings().BackColor);
}

void frmApplication::SetLanguageTexts()
{
    setWindowTitle(qs(platform::programVersion().name));
    for (const AppButton& b : kAppButtons) {
        // Each table entry says whether its text comes from the application texts or the menu
        // texts. The same text becomes both the tooltip and the Description.
        const QString text = qs(b.application ? GetApplicationText(b.text) : GetMenuText(b.text));
        ToolbarButton* button = Button("tbrAppFile", b.index);
        button->action->setToolTip(text);
        button->Description = text;
    }
    // Placeholder 26 gets a Description but no tooltip.
    Button("tbrAppFile", 26)->Description = qs(GetMenuText(99));
    // Tips are given by control object name. A name with no matching child is skipped.
    for (const ControlTip& tip : kValueTips)
        for (const char* control : tip.controls)
            if (auto* w = findChild<QWidget*>(control))
                w->setToolTip(qs(GetMenuText(tip.id)));
    // kLeftTextOrder sets the order in which the left-bar texts are fetched. Each index takes the
    // text of its kLeftButtons entry.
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
    int missing = 0;
    for (const CaptionText& t : kMenuTexts) {
        const QString text = qs(GetMenuText(t.id));
        // Where the language file has no text the menu keeps the caption it
        // was built with, so Open and Exit stay within reach.
        if (text.isEmpty()) {
            // The count of missing texts goes to LanguageFileProblem at the end.
            ++missing;
            continue;
        }
        // A negative index names a whole menu and sets its title. Otherwise the item's text
        // changes.
        if (t.index < 0 && m_menus.count(t.array))
            m_menus[t.array]->setTitle(text);
        else
            MenuItem(t.array, t.index)->setText(text);
    }
    lblImportFileFix->setText(qs(GetMenuText(802)));
    lblImportFile->setText(QString());
    // The problem text is stored, not shown; LanguageProblem() hands it to the start-up.
    m_languageProblem = common::LanguageFileProblem(missing);
}

// ---- menu states --------------------------------------------------------------

void frmApplication::ActivateSave(bool on)
{
    // Save is File item 4 together with application button 3.
    MenuItem("mnuFileItem", 4)->setEnabled(on);
    Button("tbrAppFile", 3)->action->setEnabled(on);
}

void frmApplication::ActivateGraphic(bool on)
{
    // The graphic command is View item 10 together with application button 24.
    MenuItem("mnuViewItem", 10)->setEnabled(on);
    Button("tbrAppFile", 24)->action->setEnabled(on);
}

void frmApplication::ActivatePrintPreview(bool on)
{
    // File item 7 is also switched by ActivateToolbarGraphic, so whichever of the two runs last
    // sets it.
    MenuItem("mnuViewItem", 11)->setEnabled(on);
    MenuItem("mnuFileItem", 8)->setEnabled(on);
    MenuItem("mnuFileItem", 7)->setEnabled(on);
    Button("tbrAppFile", 5)->action->setEnabled(on);
    Button("tbrAppFile", 6)->action->setEnabled(on);
}

void frmApplication::ActivateToolbarValues(bool on)
{
    // Buttons 8 to 12, left button 32 and the Edit, Plane and Row menus follow the value window's
    // state together.
    for (int index : {8, 9, 10, 11, 12})
        Button("tbrAppFile", index)->action->setEnabled(on);
    Button("tbrGraphicLeft", 32)->action->setEnabled(on);
    for (const char* menu : {"mnuEdit", "mnuPlane", "mnuRow"})
        MenuItem(menu)->setEnabled(on);
}

void frmApplication::ActivateToolbarGraphic(bool on)
{
    // Only the table's buttons are switched; the separator slots are not touched.
    for (const LeftButton& b : kLeftButtons)
        Button("tbrGraphicLeft", b.index)->action->setEnabled(on);
    MenuItem("mnuFileItem", 7)->setEnabled(on);
    // The scale and view controls are hidden, not just disabled, while no graphic is active.
    for (QWidget* control : std::initializer_list<QWidget*>{txtMagnification, vscMagnification, cboScale, hscLeft, vscTop})
        control->setVisible(on);
    // The icons switch between their on and off images, and the nominal fields open for input only
    // while a graphic is active.
    SetResultIcons(on);
    for (QLineEdit* field : {txtNomDiam, txtUT, txtOT})
        field->setEnabled(on);
}

// ---- lookups ---------------------------------------------------------------------

QAction* frmApplication::MenuItem(const QString& array, int index) const
{
    // For a negative index the menu's own action wins. Without a menu of that name, the item map
    // is searched under that negative index, which is how "mnuLastFileItemBar" at -1 is found.
    if (index < 0) {
        if (auto menu = m_menus.find(array); menu != m_menus.end())
            return menu->second->menuAction();
    }
    auto items = m_items.find(array);
    if (items == m_items.end())
        return nullptr;
    // An unknown array or index gives null. Callers in this file use the result directly, so their
    // names must exist in the tables.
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
    // The index is 1-based: slot 1 is element 0. Anything outside 1 to the toolbar's count, or an
    // unknown toolbar, gives null.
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
    // An unknown toolbar counts as 0 buttons, and so does the values toolbar, which has no table.
    auto list = m_buttons.find(toolbar);
    return list == m_buttons.end() ? 0 : static_cast<int>(list->second.size());
}

QLabel* frmApplication::Label(const QString& name) const
{
    // The lookup covers only labels made through newLabel and its helpers. Any other name gives
    // null.
    auto label = m_labels.find(name);
    return label == m_labels.end() ? nullptr : label->second;
}

} // namespace app
