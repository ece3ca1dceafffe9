/*
 * Builds and runs the main window: the constructor hands the file commands hooks that reach back
 * into the window, builds menus, toolbar and page view, then runs the load step. Geometry goes one
 * way: the window's pixel sizes go to the page view in twips (Metrics, then m_view.FormResize),
 * the view computes rectangles, and ShowView turns them back into pixels on the widgets and tells
 * the layout editor where the page now lies (SyncLayout). Menu and toolbar clicks arrive as an
 * array name and an index and are dispatched on those; insert, mode and edit items pass on to the
 * layout editor. Closing asks the file commands whether to discard changes, and a native window
 * destroyed during that question is remembered until it is answered.
 */
#include "designer/qt/frmApplication.h"
#include "designer/qt/property_windows.h"

#include "common/qt/frmErrMsg.h"
#include "common/qt/modProgress.h"
#include "common/qt/progress_strip.h"
#include "designer/application_commands.h"
#include "designer/basLanguage.h"
#include "designer/page_paper.h"
#include "designer/qt/basHelp.h"
#include "designer/qt/designer_pictures.h"
#include "designer/qt/frmAboutApplication.h"
#include "platform/emf/player/picture.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "platform/qt/toolbar_table.h"
#include "platform/os/version_info.h"
#include "common/locations.h"
#include "templates/qt/picture_loader_qt.h"
#include "platform/qt/plain_text.h"
#include "platform/units.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolBar>

#include <cmath>
#include <utility>

namespace designer {
namespace {

// Every pixel-to-twips conversion in this window multiplies by this one factor, so view metrics
// and widget sizes agree.
constexpr double kTwipsPerPixel = platform::units::kTwipsPerPixel;
// What one click on a scroll arrow moves the page: 15 pixels.
constexpr int kScrollSmallChange = 225;

// QString::fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Halves away from zero: a 25 mm margin (94.5 pixels) has always put the page at 95.
int Pixels(double twips) { return platform::units::TwipsToPixelsHalfAway(twips); }

// Each of the four values is rounded on its own, so a rectangle's right edge in pixels can differ
// by one from the rounded twips sum of Left and Width; neighbouring bands may then overlap by a
// row.
QRect PixelRect(const TwipsRect& r)
{
    return QRect(Pixels(r.Left), Pixels(r.Top), Pixels(r.Width), Pixels(r.Height));
}

// ("mnuFileItem", 4) gives "mnuFileItem(4)"; a negative index gives the array name alone, which is
// what menu titles use.
QString ItemName(const char* array, int index)
{
    return index < 0 ? QString(array) : QString("%1(%2)").arg(array).arg(index);
}

// The band is a child of the page with no geometry yet; ShowView places it. Without
// setAutoFillBackground the white Window colour would not be painted.
QFrame* NewBand(QWidget* page, const char* name)
{
    auto* band = new QFrame(page);
    band->setObjectName(name);
    band->setFrameShape(QFrame::Box);
    band->setLineWidth(1);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(160, 160, 160));
    band->setPalette(palette);
    band->setAutoFillBackground(true);
    return band;
}

// Esc in a menu opened from the menu bar closes it and leaves the menu
// bar too, so that the arrow keys reach the page again instead of walking
// the menu bar.
class EscLeavesMenuBar : public QObject {
public:
    using QObject::QObject;

protected:
    // Only a plain Esc is taken; any other key, or Esc with a modifier, returns false and reaches
    // the menu as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        // Hiding the menu here and returning true keeps the menu's own Esc handling from running,
        // which would leave the menu bar active.
        static_cast<QMenu*>(watched)->hide();
        return true;
    }
};

} // namespace

// The hooks are given in order: a maker of read hooks, two after-change callbacks (the second also
// re-reads the page from the paper), and an error reporter. They use m_layout and picContainerPGB,
// which the body creates later, so they are usable only once construction has finished.
frmApplication::frmApplication(QWidget* parent)
    : QMainWindow(parent),
      m_files(m_doc, TemplateFiles::Hooks{
                         [this] {
                             templates::SlzReadHooks hooks = templates::DesignerReadHooks(templates::PlatformPictureLoader());
                             hooks.ShowProgress = [](int percent, const std::string& text) {
                                 // The percent is narrowed to int16_t for the progress display.
                                 common::ShowProgress(static_cast<int16_t>(percent), text);
                             };
                             hooks.ClearProgress = [this] { picContainerPGB->clear(); };
                             hooks.ApplyPageFormat = ApplyPageFormatToPrinter;
                             return hooks;
                         },
                         [this] {
                             m_layout->Rebuild();
                             Form_Resize();
                         },
                         [this] {
                             m_layout->Rebuild();
                             SetPageDef();
                             Form_Resize();
                         },
                         [](const std::string& procedure, const std::string& message) {
                             // Errors go out with number 0 and the program version's name.
                             common::ErrorMsg(true, "frmApplication", procedure,
                                              common::ErrorRecord{0, platform::programVersion().name, message});
                         }})
{
    // Object names let widgets and actions be found by name, as tests do.
    setObjectName("frmApplication");
    setWindowIcon(ProgramIcon());
    m_client = new QWidget(this);
    m_client->setObjectName("frmApplicationClient");
    setCentralWidget(m_client);
    // Menus and page view must exist before Form_Load, which fills their texts and lays out the
    // page.
    BuildMenus();
    BuildPageView();
    resize(1024, 768);
    Form_Load();
}

frmApplication::~frmApplication()
{
    // Emitted before any member is destroyed, so receivers still see a whole window.
    emit Destroying();
    // The strip dies with the window: the progress display must not draw into it.
    if (!m_unloaded)
        common::SetProgressStrip(nullptr, common::kSheetsmithStripTwips);
}

// ---- design time -------------------------------------------------------------

void frmApplication::BuildMenus()
{
    // Items attach to the menu of the most recent title entry, so MenuItems() must start with a
    // title (index < 0) or this stays null.
    QMenu* menu = nullptr;
    // One filter serves all menus; it is owned by the window.
    auto* escape = new EscLeavesMenuBar(this);
    for (const MenuItemDef& def : MenuItems()) {
        if (def.index < 0) {
            menu = menuBar()->addMenu(QString());
            menu->installEventFilter(escape);
            menu->setObjectName(def.array);
            menu->menuAction()->setObjectName(def.array);
            m_menus[def.array] = menu;
            continue;
        }
        // Text 0 marks a separator; it is still named and stored in m_items, so indexes count
        // separators too.
        QAction* item = def.text == 0 ? menu->addSeparator() : menu->addAction(QString());
        item->setObjectName(ItemName(def.array, def.index));
        // Design and Lock carry check marks.
        item->setCheckable(QString(def.array) == "mnuModeItem");
        // A repeated array and index would replace the earlier action in the lookup.
        m_items[def.array][def.index] = item;
        const QString array(def.array);
        const int index = def.index;
        // Array and index are captured by value; any array other than the four named ones goes to
        // the Info handler.
        connect(item, &QAction::triggered, this, [this, array, index] {
            if (array == "mnuFileItem")
                mnuFileItem_Click(index);
            else if (array == "mnuEditItem")
                mnuEditItem_Click(index);
            else if (array == "mnuInsertItem")
                mnuInsertItem_Click(index);
            else if (array == "mnuModeItem")
                mnuModeItem_Click(index);
            else
                mnuInfoItem_Click(index);
        });
    }
}

void frmApplication::BuildPageView()
{
    // The toolbar is a plain child of the client widget, not a QMainWindow toolbar; Form_Resize
    // sets its geometry by hand.
    tbrApplication = new QToolBar(m_client);
    tbrApplication->setObjectName("tbrApplication");
    tbrApplication->setIconSize(QSize(16, 16));
    tbrApplication->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The read-outs and the progress strip are parented to the toolbar and become placeholder
    // widgets in InitToolbarApplication.
    picContainerLTWH = new QWidget(tbrApplication);
    picContainerLTWH->setObjectName("picContainerLTWH");
    auto* readouts = new QHBoxLayout(picContainerLTWH);
    readouts->setContentsMargins(4, 0, 4, 0);
    lblLeftTop = platform::plainLabel(picContainerLTWH);
    lblLeftTop->setObjectName("lblLeftTop");
    lblWidthHeight = platform::plainLabel(picContainerLTWH);
    lblWidthHeight->setObjectName("lblWidthHeight");
    // Stretch 1 for both: the two labels share the container's width equally.
    readouts->addWidget(lblLeftTop, 1);
    readouts->addWidget(lblWidthHeight, 1);
    picContainerPGB = new common::ProgressStrip(tbrApplication);

    // picContainer is the grey area; picSubContainer, with the shadow and the three bands, is
    // moved inside it to scroll the page.
    picContainer = new QFrame(m_client);
    picContainer->setObjectName("picContainer");
    picContainer->setFrameShape(QFrame::NoFrame);
    QPalette frame = picContainer->palette();
    frame.setColor(QPalette::Window, QColor(0xA0, 0xA0, 0xA0));
    picContainer->setPalette(frame);
    picContainer->setAutoFillBackground(true);
    // The page takes the focus when an element is clicked, for the arrow keys.
    picContainer->setFocusPolicy(Qt::ClickFocus);
    picSubContainer = new QWidget(picContainer);
    picSubContainer->setObjectName("picSubContainer");
    shpFormularShadow = new QWidget(picSubContainer);
    shpFormularShadow->setObjectName("shpFormularShadow");
    QPalette shadow = shpFormularShadow->palette();
    shadow.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    shpFormularShadow->setPalette(shadow);
    shpFormularShadow->setAutoFillBackground(true);
    picHead = NewBand(picSubContainer, "picHead");
    picDetail = NewBand(picSubContainer, "picDetail");
    picFoot = NewBand(picSubContainer, "picFoot");
    // Rounded to pixels, neighbouring bands may share a row: the head's and
    // the foot's handles on their edges stay above the detail band.
    picDetail->stackUnder(picHead);

    // Both bars stay hidden until ShowScrollBar applies the view's Visible flag.
    hscPicture = new QScrollBar(Qt::Horizontal, m_client);
    hscPicture->setObjectName("hscPicture");
    vscPicture = new QScrollBar(Qt::Vertical, m_client);
    vscPicture->setObjectName("vscPicture");
    for (QScrollBar* bar : {hscPicture, vscPicture}) {
        bar->setSingleStep(kScrollSmallChange);
        bar->hide();
    }
    // Change and scroll alike: the page follows the thumb while it is dragged.
    connect(hscPicture, &QScrollBar::valueChanged, this, [this](int value) {
        // The view updates its offsets first; MovePage then reads the new sub-container rectangle
        // from it.
        m_view.hscPicture_Change(value);
        MovePage();
    });
    connect(vscPicture, &QScrollBar::valueChanged, this, [this](int value) {
        m_view.vscPicture_Change(value);
        MovePage();
    });
}

// ---- load and unload -------------------------------------------------------------

void frmApplication::Form_Load()
{
    // Registered first so progress during loading draws in the strip; Form_Unload and the
    // destructor unregister it.
    common::SetProgressStrip(picContainerPGB, common::kSheetsmithStripTwips);
    m_log = std::make_unique<clsApplicationLog>();
    m_log->Logging(true, 1);
    // Needs m_log: a failed picture load is written to the log.
    LoadSamplePictures();
    InitApplication();
    SetApplicationTexts();
    // Default band heights in twips, set before the layout editor and the first page layout so
    // both use them.
    m_doc.picHead.Height = 1500;
    m_doc.picFoot.Height = 500;
    // The layout editor must exist before SetPageDef, whose handle creation goes through m_layout.
    CreateLayoutEditor();
    SetPageDef();
    m_doc.VersionString = platform::programVersion().versionText();
}

void frmApplication::Form_Unload()
{
    // Unregistered before anything else, so no progress draws into a strip that is about to die.
    common::SetProgressStrip(nullptr, common::kSheetsmithStripTwips);
    if (m_about)
        m_about->close();
    m_log->Logging(false);
    // Makes the destructor skip unregistering the strip again and makes any later close accepted
    // without asking.
    m_unloaded = true;
    emit Unloaded();
}

void frmApplication::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    // On a close after unload the question is not asked again.
    bool discard = false;
    {
        // m_asking is true only while the question is open and is restored when the scope ends,
        // even on an exception; NativeWindowGone reads it.
        const QScopedValueRollback<bool> asking(m_asking, true);
        discard = m_files.QueryDiscard();
    }
    if (!discard) {
        // Declined: the window stays open; std::exchange reads and clears the flag in one step.
        event->ignore();
        // The native window went while the question was open: the window
        // shows again in a new one once this close event has been left (its
        // QWindow cannot be replaced while it delivers the event).
        if (std::exchange(m_nativeGone, false))
            QMetaObject::invokeMethod(this, &frmApplication::ShowInNewNativeWindow, Qt::QueuedConnection);
        return;
    }
    Form_Unload();
    event->accept();
}

void frmApplication::NativeWindowGone()
{
    if (m_unloaded)
        return;
    // A close under way waits for its save question: a second close would
    // count as accepted at once and take the window, and with it the
    // question, away unanswered. The answer decides.
    if (m_asking) {
        m_nativeGone = true;
        return;
    }
    // close() returns false when closeEvent ignored the close (the user kept the changes), so the
    // window needs a new native window now.
    if (!close())
        ShowInNewNativeWindow();
}

void frmApplication::ShowInNewNativeWindow()
{
    if (m_unloaded)
        return;
    // The old native window cannot be shown again.
    hide();
    // destroy() drops the native window; the following show() creates a fresh one.
    destroy();
    show();
}

void frmApplication::LoadSamplePictures()
{
    // Loaded into a temporary and moved in only on success, so a failed load leaves
    // imgSourceApplicationGraphic empty and logs the error.
    auto sample = std::make_shared<platform::emf::Picture>();
    std::string error;
    const std::string path = locations::JoinPath(platform::programFolder(), "ApplicationGraphic.emf");
    if (platform::emf::LoadPicture(path, *sample, error))
        imgSourceApplicationGraphic = std::move(sample);
    else
        m_log->Log(error);
    imgGrid = GridPattern();
}

void frmApplication::InitApplication()
{
    InitToolbarApplication();
    // Edit > Properties and Mode > Lock start disabled; ApplyModeUi enables them when the editor
    // allows.
    MenuItem("mnuEditItem", 0)->setEnabled(false);
    MenuItem("mnuModeItem", 1)->setEnabled(false);
}

void frmApplication::InitToolbarApplication()
{
    m_insertGroup = new QActionGroup(this);
    // Exclusive: checking one insert button unchecks the others in the group.
    m_insertGroup->setExclusive(true);
    const auto& defs = ToolbarButtons();
    std::vector<platform::ToolbarItem> items;
    for (const ToolbarButtonDef& def : defs) {
        platform::ToolbarItem item;
        switch (def.style) {
        case ButtonStyle::Separator: item.kind = platform::ToolbarItem::Separator; break;
        case ButtonStyle::Placeholder:
            item.kind = platform::ToolbarItem::Placeholder;
            // The placeholder with index 19 gets the read-outs, any other placeholder the progress
            // strip; widths come from twips.
            item.widget = def.index == 19 ? picContainerLTWH : static_cast<QWidget*>(picContainerPGB);
            item.widget->setFixedWidth(Pixels(def.widthTwips));
            break;
        default:
            // Default is a push button; every other remaining style, ButtonGroup included, is
            // checkable.
            item.kind = def.style == ButtonStyle::Default ? platform::ToolbarItem::Button : platform::ToolbarItem::Check;
            item.icon = ToolbarIcon(def.image);
            break;
        }
        items.push_back(std::move(item));
    }
    const std::vector<QAction*> actions = platform::AddToolbarItems(*tbrApplication, items);
    // Actions are matched to definitions by position, one per item in the same order.
    for (std::size_t k = 0; k < actions.size(); ++k) {
        const ToolbarButtonDef& def = defs[k];
        QAction* action = actions[k];
        if (def.style != ButtonStyle::Separator && def.style != ButtonStyle::Placeholder) {
            if (def.style == ButtonStyle::ButtonGroup)
                m_insertGroup->addAction(action);
            action->setChecked(def.pressed);
            action->setEnabled(def.enabled);
            const int index = def.index;
            connect(action, &QAction::triggered, this, [this, index] { tbrApplication_ButtonClick(index); });
        }
        // Separators and placeholders are named and stored too, so every index can be looked up.
        action->setObjectName(QString("Key%1").arg(def.index));
        action->setProperty("Index", def.index);
        m_buttons[def.index] = action;
    }
    // A fixed height keeps the toolbar's height, which SetPageDef and Metrics use as the page's
    // top offset, from changing with the window.
    tbrApplication->setFixedHeight(tbrApplication->sizeHint().height());
}

void frmApplication::SetApplicationTexts()
{
    SetCaption();
    for (const MenuItemDef& def : MenuItems()) {
        // Separators have no text; every other entry's title or item must exist, as at() throws
        // otherwise.
        if (def.text == 0)
            continue;
        const QString text = qs(GetTextApplication(def.text));
        if (def.index < 0)
            m_menus.at(def.array)->setTitle(text);
        else
            MenuItem(def.array, def.index)->setText(text);
    }
    for (const ToolbarButtonDef& def : ToolbarButtons())
        if (def.tip != 0)
            m_buttons.at(def.index)->setToolTip(qs(GetTextApplication(def.tip)));
    picHead->setToolTip(qs(GetTextApplication(301)));
    picDetail->setToolTip(qs(GetTextApplication(302)));
    picFoot->setToolTip(qs(GetTextApplication(303)));
}

void frmApplication::Restore(const Snapshot& snapshot)
{
    // The modified flag is applied even when the document is unchanged.
    SetModified(snapshot.modified);
    // Equal documents skip the rebuild and relayout.
    if (m_doc == snapshot.doc)
        return;
    m_doc = snapshot.doc;
    m_layout->Rebuild();
    Form_Resize();
    SetCaption();
}

void frmApplication::SetCaption() { setWindowTitle(qs(ApplicationCaption(m_doc.CurrentFileName))); }

// ---- menus and toolbar --------------------------------------------------------------

void frmApplication::mnuFileItem_Click(int index)
{
    switch (index) {
    case 0: m_files.New(); break;
    case 1: m_files.Open(); break;
    case 3:
        // Page set-up may change the paper, so the page is re-read from it and laid out again.
        ShowPrinterLayout();
        SetPageDef();
        Form_Resize();
        break;
    case 4: ShowSamplePreview(); break;
    case 5: break; // Print has no action of its own
    case 7: m_files.Save(); break;
    case 8: m_files.SaveAs(); break;
    // Returns at once: after a close that went through, the window is unloaded and its caption no
    // longer matters.
    case 10: close(); return;
    default: platform::messageBox(MissingMenuItemMessage(index), platform::vbExclamation); break;
    }
    // Any other item may have changed the file name, so the caption is refreshed afterwards.
    SetCaption();
}

void frmApplication::mnuInfoItem_Click(int index)
{
    switch (index) {
    case 0: ShowHelp(1); break;
    case 2:
        // One box, brought forward when it is open already.
        if (!m_about)
            m_about = new frmAboutApplication(this);
        m_about->show();
        m_about->raise();
        m_about->activateWindow();
        break;
    default: platform::messageBox(MissingMenuItemMessage(index), platform::vbExclamation); break;
    }
}

void frmApplication::tbrApplication_ButtonClick(int index)
{
    // An index with no definition is ignored.
    const ToolbarButtonDef* def = FindToolbarButton(index);
    if (!def)
        return;
    switch (def->command) {
    case Command::FileItem: mnuFileItem_Click(def->item); break;
    case Command::InsertItem: mnuInsertItem_Click(def->item); break;
    case Command::ModeItem: mnuModeItem_Click(def->item); break;
    case Command::EditItem: mnuEditItem_Click(def->item); break;
    case Command::EndInsert: EndInsertMode(); break;
    case Command::None: break;
    }
}

void frmApplication::EndInsertMode()
{
    // Clears the insert flags and the bands' insert cursors.
    m_doc.insertFlags = {};
    for (QWidget* band : {picHead, picDetail, picFoot})
        band->unsetCursor();
    // The editor ends the insert mode through this button too.
    m_buttons.at(8)->setChecked(true);
}

// ---- the layout editor ---------------------------------------------------------------

void frmApplication::CreateLayoutEditor()
{
    // The frame hands the editor the widgets it works on and the callbacks through which it
    // reaches back into this window.
    LayoutFrame frame;
    frame.window = this;
    frame.client = m_client;
    frame.page = picContainer;
    frame.bands = {picHead, picDetail, picFoot};
    frame.lblLeftTop = lblLeftTop;
    frame.lblWidthHeight = lblWidthHeight;
    frame.log = [this](const std::string& text) { Log(text); };
    // Checking alone would not run the command, so the click handler is called as well.
    frame.pressEndInsert = [this] {
        m_buttons.at(8)->setChecked(true);
        tbrApplication_ButtonClick(8);
    };
    frame.formResize = [this] { Form_Resize(); };
    frame.setModified = [this] { SetModified(); };
    frame.applyModeUi = [this](const ModeUi& ui) { ApplyModeUi(ui); };
    frame.message = [](const std::string& text) { platform::messageBox(text, platform::vbExclamation); };
    frame.toolTip = [](templates::ElementKind kind) { return ElementToolTip(kind); };
    // Null when the sample picture failed to load.
    frame.samplePicture = imgSourceApplicationGraphic;
    m_layout = std::make_unique<LayoutView>(m_doc, std::move(frame), kTwipsPerPixel);
}

void frmApplication::ApplyModeUi(const ModeUi& ui)
{
    // Toolbar buttons and the matching menu items are set from the same flags, so both stay
    // consistent.
    for (int button : {8, 9, 11, 10, 12})
        m_buttons.at(button)->setEnabled(ui.insertEnabled);
    m_buttons.at(15)->setEnabled(ui.lockEnabled);
    m_buttons.at(17)->setEnabled(ui.propertiesEnabled);
    m_menus.at("mnuInsert")->menuAction()->setEnabled(ui.insertEnabled);
    MenuItem("mnuEditItem", 0)->setEnabled(ui.propertiesEnabled);
    MenuItem("mnuModeItem", 1)->setEnabled(ui.lockEnabled);
    MenuItem("mnuModeItem", 0)->setChecked(ui.designChecked);
    MenuItem("mnuModeItem", 1)->setChecked(ui.lockChecked);
    m_buttons.at(14)->setChecked(ui.designChecked);
    m_buttons.at(15)->setChecked(ui.lockChecked);
}

void frmApplication::mnuInsertItem_Click(int index) { m_layout->Editor().mnuInsertItem_Click(index); }
void frmApplication::mnuModeItem_Click(int index) { m_layout->Editor().mnuModeItem_Click(index); }
void frmApplication::CreateHandlesHead() { m_layout->Editor().CreateHandles(0); }
void frmApplication::CreateHandlesDetail() { m_layout->Editor().CreateHandles(1); }
void frmApplication::CreateHandlesFoot() { m_layout->Editor().CreateHandles(2); }

void frmApplication::keyPressEvent(QKeyEvent* event)
{
    // Every key goes to the layout editor and is accepted, so none reaches the parent.
    m_layout->KeyDown(event->key(), event->modifiers());
    event->accept();
}

// The property dialogs.
void frmApplication::mnuEditItem_Click(int index)
{
    // Only Properties (index 0) has an action; the windows are made on first use and kept.
    if (index != 0)
        return;
    if (!m_properties)
        m_properties = new PropertyWindows(*this);
    EditProperties(*m_properties);
}

// ---- the page view -----------------------------------------------------------------

void frmApplication::SetPageDef()
{
    m_doc.Page = CurrentPaper();
    // The toolbar's height in twips is passed as the page's top offset.
    m_view.SetPageDef(m_doc.Page.PageWidth, m_doc.Page.PageHeight, tbrApplication->height() * kTwipsPerPixel);
    // The page is shown before the band handles are made, as those need the laid-out bands.
    ShowView();
    CreateHandlesHead();
    CreateHandlesDetail();
    CreateHandlesFoot();
    lblLeftTop->setText("0, 0");
    lblWidthHeight->setText("0, 0");
    GetMaxWidthHeight();
}

void frmApplication::GetMaxWidthHeight() { m_view.GetMaxWidthHeight(); }

void frmApplication::Form_Resize()
{
    // The toolbar spans the client's full width at its top.
    tbrApplication->setGeometry(0, 0, m_client->width(), tbrApplication->height());
    m_view.FormResize(Metrics(), m_doc);
    // The view first computes the layout, then writes the band sizes back into the document, then
    // the widgets follow.
    m_view.WriteBandSizes(m_doc);
    ShowView();
}

void frmApplication::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first; the page layout follows every resize.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

WindowMetrics frmApplication::Metrics() const
{
    WindowMetrics m;
    m.InnerWidth = m_client->width() * kTwipsPerPixel;
    m.InnerHeight = m_client->height() * kTwipsPerPixel;
    m.OuterHeight = frameGeometry().height() * kTwipsPerPixel;
    m.ToolbarHeight = tbrApplication->height() * kTwipsPerPixel;
    m.ToolbarLeft = tbrApplication->x() * kTwipsPerPixel;
    // Scroll bar sizes come from sizeHint, which holds while the bars are still hidden.
    m.VScrollWidth = vscPicture->sizeHint().width() * kTwipsPerPixel;
    m.HScrollHeight = hscPicture->sizeHint().height() * kTwipsPerPixel;
    return m;
}

void frmApplication::ShowView()
{
    // The container is placed before the sub-container that moves inside it.
    picContainer->setGeometry(PixelRect(m_view.picContainer));
    MovePage();
    picHead->setGeometry(PixelRect(m_view.picHead));
    picDetail->setGeometry(PixelRect(m_view.picDetail));
    picFoot->setGeometry(PixelRect(m_view.picFoot));
    shpFormularShadow->setGeometry(PixelRect(m_view.shpFormularShadow));
    // Kept below the bands, which share its parent.
    shpFormularShadow->lower();
    ShowScrollBar(hscPicture, m_view.hscPicture);
    ShowScrollBar(vscPicture, m_view.vscPicture);
    SyncLayout();
}

void frmApplication::ShowScrollBar(QScrollBar* bar, const ScrollBar& state)
{
    // Without the blocker, setting range and value would emit valueChanged and feed the value back
    // into the view.
    const QSignalBlocker quiet(bar);
    // The range is set before the value, so the value is not clamped by the old range: with an old
    // maximum of 0, a value of 300 would become 0.
    bar->setRange(state.Min, state.Max);
    bar->setPageStep(state.LargeChange);
    bar->setValue(state.Value);
    bar->setGeometry(PixelRect(state.geometry));
    bar->setVisible(state.Visible);
    bar->raise();
}

void frmApplication::MovePage()
{
    // Only the sub-container moves; the bands and shadow inside it move along.
    picSubContainer->setGeometry(PixelRect(m_view.picSubContainer));
    SyncLayout();
}

void frmApplication::SyncLayout()
{
    // Null until CreateLayoutEditor has run; resizes before that only place widgets.
    if (!m_layout)
        return;
    auto edges = [](const TwipsRect& r) {
        // Left, top, width and height become edges in twips: Left 100 and Width 200 give a right
        // edge of 300.
        return OverlayRect{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
    };
    m_layout->PageLaidOut(edges(m_view.picContainer),
                          {edges(m_view.picHead), edges(m_view.picDetail), edges(m_view.picFoot)},
                          float(m_view.hscPicture.Value), float(m_view.vscPicture.Value), m_view.Limits);
}

// ---- lookups ---------------------------------------------------------------------------

QAction* frmApplication::MenuItem(const QString& array, int index) const
{
    // A negative index asks for the menu's title action; an unknown array or index gives nullptr,
    // not an exception.
    if (index < 0) {
        const auto menu = m_menus.find(array);
        return menu == m_menus.end() ? nullptr : menu->second->menuAction();
    }
    const auto items = m_items.find(array);
    if (items == m_items.end())
        return nullptr;
    const auto item = items->second.find(index);
    return item == items->second.end() ? nullptr : item->second;
}

// Null whenever the box has closed and deleted itself.
frmAboutApplication* frmApplication::AboutBox() const { return m_about; }

QAction* frmApplication::ToolbarAction(int index) const
{
    // Unknown indexes give nullptr.
    const auto button = m_buttons.find(index);
    return button == m_buttons.end() ? nullptr : button->second;
}

} // namespace designer
