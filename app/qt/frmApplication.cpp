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
#include "preview_control/PrintPreviewEmf.h"
#include "report/graphic_settings.h"
#include "report/modGraphicState.h"
#include "report/qt/frmGraphic.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "platform/os/temp_file.h"
#include "platform/os/version_info.h"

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

using common::GetApplicationText;
using common::GetMenuText;
using namespace tables;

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
    m_handOff = std::make_unique<LumoHandOff>(*PrintPreviewEmf, [this] {
        const std::string program = platform::programVersion().name;
        const std::string& title = m_m.Document.CurrentFileTitle;
        return title.empty() ? program : program + " - " + title;
    });
    m_reportPages = std::make_unique<ReportPages>(report::ReportContext{m_m, AppSettings(), report::Graphic()}, *m_handOff);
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
}

// ---- child windows ----------------------------------------------------------------

QMdiSubWindow* frmApplication::ValueWindow()
{
    if (m_valueWindow)
        return m_valueWindow;
    QWidget* widget = new measurement::frmValues(m_m, this);
    m_valueWindow = m_mdi->addSubWindow(widget);
    m_valueWindow->installEventFilter(this);
    m_valueWindow->setWindowTitle(widget->windowTitle().isEmpty() ? qs(GetApplicationText(1))
                                                                 : widget->windowTitle());
    m_valueWindow->resize(560, 420);
    KeepInTheArea(*m_mdi, *m_valueWindow);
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
    m_graphicWindow->installEventFilter(this);
    m_graphicWindow->resize(480, 480);
    KeepInTheArea(*m_mdi, *m_graphicWindow);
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
    SetActiveChild(window);
}

void frmApplication::SetActiveChild(QMdiSubWindow* window)
{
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
    if (now == "frmGraphic") {
        ActivateToolbarGraphic(true);
        // Back on a graphic whose points changed meanwhile: they are evaluated
        // again, once the activation is over (the evaluation may ask and show).
        if (!measurement::ResultsFitPoints(m_m))
            QMetaObject::invokeMethod(this, [this] {
                if (Graphic() && !measurement::ResultsFitPoints(m_m)) {
                    measurement::CalculateResults(m_m, *this);
                    ActivatePrintPreview(true);
                }
            }, Qt::QueuedConnection);
    } else if (now == "frmValues") {
        ActivateToolbarValues(true);
    }
}

void frmApplication::ChildLeft(QMdiSubWindow* child)
{
    if (child != m_activeChild)
        return;
    // The child the user saw last before it takes over, as the frame does when
    // an active child goes; with none left, no child is active.
    QMdiSubWindow* next = nullptr;
    const QList<QMdiSubWindow*> order = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.rbegin(); it != order.rend() && !next; ++it)
        if (*it != child && !(*it)->isHidden())
            next = *it;
    // Taken over before the frame is told: activating the next child while a
    // maximised one goes hides the leaving child again, which must find it
    // no longer active rather than start the hand-over anew.
    SetActiveChild(next);
    if (next)
        m_mdi->setActiveSubWindow(next);
}

QMdiSubWindow* frmApplication::ShownActiveChild() const
{
    return m_activeChild && !m_activeChild->isHidden() ? m_activeChild.data() : nullptr;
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
    if (name == "lblGlobalDataFile") {
        // Kept also while the overview is not loaded: it shows the file when it opens.
        m_headers->SetGlobalDataFile(text);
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
    if (busy && !m_busyCursor)
        m_busyCursor.emplace(Qt::WaitCursor);
    else if (!busy)
        m_busyCursor.reset();
}

void frmApplication::ShowGraphic()
{
    QMdiSubWindow* graphic = GraphicWindow(true);
    Graphic()->DefApplicationGraphic();
    Graphic()->Redraw();
    // Shown again after a hide, it may lie where the area no longer reaches (the
    // main window made smaller meanwhile): it comes back where the user sees it.
    const bool wasHidden = graphic->isHidden();
    graphic->show();
    if (wasHidden && !graphic->isMaximized())
        KeepInTheArea(*m_mdi, *graphic);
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
    if (!m_graphicWindow)
        return;
    // Its controls go off before it goes: afterwards nothing names the window that was active.
    ChildLeft(m_graphicWindow);
    delete m_graphicWindow;
}

void frmApplication::TableChanged()
{
    if (!measurement::PointsChanged(m_m))
        return;
    measurement::ShowResults(m_m.Results, *this);
    RedrawGraphic();
}

// ---- GraphicWindowServices -----------------------------------------------------------

void frmApplication::RedrawGraphic()
{
    if (report::frmGraphic* graphic = Graphic())
        graphic->Redraw();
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
    const QMdiSubWindow* child = ShownActiveChild();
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

void frmApplication::ActivateGraphicWindow()
{
    if (m_graphicWindow && m_graphicWindow->isVisible() && m_mdi->activeSubWindow() != m_graphicWindow)
        m_mdi->setActiveSubWindow(m_graphicWindow);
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
    // A field or a cell entry that holds no number is reported and goes back
    // to its value: it never keeps the program open.
    if (measurement::frmValues* values = Values())
        values->DropInvalidEntry();
    if (m_graphicControls)
        m_graphicControls->CommitFieldsForClosing();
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

bool frmApplication::CommitFields()
{
    // A cell entry that is no number stops the command as a field does.
    if (measurement::frmValues* values = Values(); values && !values->CheckOpenEntry())
        return false;
    return !m_graphicControls || m_graphicControls->CommitFields();
}

void frmApplication::MeasurementReplaced()
{
    m_headers->MeasurementReplaced();
}

void frmApplication::DoEvents()
{
    QCoreApplication::processEvents();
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
    m_mdi->setBackground(platform::qtColor(static_cast<uint32_t>(colour)));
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
    // A child hidden on purpose (not with the frame) hands the activity on. The
    // frame hides a child for a moment while it maximises, restores or minimises
    // it, also inside a hand-over: only a child still hidden once that is over
    // has left. The cast fails on a child being destroyed, whose going is
    // handled where it is deleted.
    if (event->type() == QEvent::Hide)
        if (auto* child = qobject_cast<QMdiSubWindow*>(watched); child && child == m_activeChild)
            QMetaObject::invokeMethod(
                this,
                [this, left = QPointer<QMdiSubWindow>(child)] {
                    if (left && left == m_activeChild && left->isHidden())
                        ChildLeft(left);
                },
                Qt::QueuedConnection);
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
        // Saves killed in an earlier run left temporaries beside the files the user works on;
        // a file saved under a new name is not among the recent ones, but its folder may be.
        std::vector<std::string> folders = m_recent.Folders();
        folders.insert(folders.end(), {AppSettings().PathSave, AppSettings().PathGlobal});
        platform::removeStaleTemporariesIn(folders, {".ovx", ".gda"});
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
