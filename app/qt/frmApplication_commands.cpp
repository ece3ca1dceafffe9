// The main window's commands: what each menu item and toolbar button does.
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
#include "report/qt/frmGraphic.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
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

using common::GetMenuText;
using common::GetApplicationText;
using namespace tables;

// ---- commands ------------------------------------------------------------------------

void frmApplication::tbrAppFile_ButtonClick(int index)
{
    // Toolbar indices not listed here, such as 4, 7, 13, 16 and 23, do nothing. Each listed index
    // runs the same code as its menu item.
    switch (index) {
    case 1: mnuFileItem_Click(0); break;
    case 2: mnuFileItem_Click(1); break;
    case 3: mnuFileItem_Click(4); break;
    case 5: mnuFileItem_Click(7); break;
    case 6: mnuFileItem_Click(8); break;
    // Buttons 8 to 12 map onto row commands 0 to 4 in order, so button 10 calls
    // mnuRowItem_Click(2).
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
    // When Button finds no button, or the button has no action, the graphic controls are told the
    // button is unchecked.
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
    // For the other file commands the value window is left as it is, and the file handler does the
    // work in every case.
    m_files->mnuFileItem_Click(index);
}

void frmApplication::mnuLastFileItem_Click(int index)
{
    // Opening a recent file is also a read, so the value window is created first, just as for open
    // and import.
    ValueWindow();
    m_files->mnuLastFileItem_Click(index);
}

void frmApplication::mnuEditItem_Click(int index)
{
    // Edit commands need the value window. When Values() returns none, the command is dropped
    // without a message.
    if (measurement::frmValues* values = Values())
        measurement::mnuEditItem_Click(*values, index);
}

void frmApplication::mnuRowItem_Click(int index)
{
    // Row commands also get the main window, so the measurement module can act on it as well as on
    // the values.
    if (measurement::frmValues* values = Values())
        measurement::mnuRowItem_Click(*values, *this, index);
}

void frmApplication::mnuPlaneItem_Click(int index)
{
    measurement::mnuPlaneItem_Click(m_m, *this, index);
    // Another plane is another point set.
    TableChanged();
}

void frmApplication::mnuGlobalItem_Click(int index)
{
    // Global-data commands go straight to the file handler, without creating the value window
    // first.
    m_files->mnuGlobalItem_Click(index);
}

void frmApplication::mnuViewItem_Click(int index)
{
    // A failure inside a View command ends it silently.
    try {
        switch (index) {
        case 0:
            // ValueWindow may return no window. The values toolbar is activated even then.
            if (QMdiSubWindow* values = ValueWindow()) {
                values->show();
                m_mdi->setActiveSubWindow(values);
                values->widget()->setFocus();
            }
            ActivateToolbarValues(true);
            break;
        case 2: m_headers->Show(m_headers->GlobalDataWindow()); break;
        case 4:
            // Without header lines the sender-data window is not opened, and an information text
            // is shown instead.
            if (m_m.Document.HeaderLines.empty())
                platform::messageBox(common::GetMiscText(100), platform::vbInformation | platform::vbOKOnly);
            else
                m_headers->Show(m_headers->Absenderdaten());
            break;
        case 5: m_headers->Show(m_headers->Drawing()); break;
        case 6: m_headers->Show(m_headers->Part()); break;
        case 8: m_headers->Show(m_headers->DateiInfo()); break;
        case 10:
            // Results are calculated again before the print preview is switched on, so the preview
            // is built from the current data.
            measurement::CalculateResults(m_m, *this);
            ActivatePrintPreview(true);
            break;
        // Index 11 runs file command 8, the same command as toolbar button 6.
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
    // A non-empty OVALIX_EDITOR comes first. Qt splits it with shell-like quoting, so "kate --new"
    // becomes the program "kate" and the argument "--new". A value that splits into no words falls
    // through to the search below.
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
        // Each name is looked up in the executable search path. The first one found is returned
        // alone, as a full path with no arguments.
        const QString path = QStandardPaths::findExecutable(editor);
        if (!path.isEmpty())
            return {path.toStdString()};
    }
    // An empty result means neither the variable nor any listed editor was found, and the caller
    // reports that.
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
        // The first word is the program and the rest are its arguments; no file name is added.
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
    // Cascading also gets the shown active child, while the other arrangements take only the area.
    case 0: Cascade(*m_mdi, ShownActiveChild()); break;
    case 1: TileSideBySide(*m_mdi); break;
    case 2: TileOneAboveTheOther(*m_mdi); break;
    case 3: ArrangeIcons(*m_mdi); break;
    default: break;
    }
}

void frmApplication::FillWindowMenu()
{
    // The entries from the last fill are removed and scheduled for deletion first, so refilling
    // never duplicates them.
    QMenu* menu = m_menus["mnuWindow"];
    for (QAction* item : m_windowListItems)
        menu->removeAction(item), item->deleteLater();
    m_windowListItems.clear();
    int n = 0;
    for (QMdiSubWindow* child : m_mdi->subWindowList()) {
        // A hidden child is out of use until it is shown again: choosing it would show nothing.
        if (child->isHidden())
            continue;
        // Numbering counts only shown children. With children A (hidden), B and C the entries read
        // "&1 B" and "&2 C", which makes the digits keyboard accelerators.
        QAction* item = menu->addAction(QString("&%1 %2").arg(++n).arg(child->windowTitle()));
        item->setCheckable(true);
        item->setChecked(child == m_activeChild);
        // Choosing an entry activates its child directly. The check mark shows the child that was
        // active when the menu was filled.
        connect(item, &QAction::triggered, this, [this, child] { m_mdi->setActiveSubWindow(child); });
        m_windowListItems.push_back(item);
    }
    // The separator for the window list is shown only when at least one entry was added.
    m_windowListSeparator->setVisible(n > 0);
}

void frmApplication::RefreshRecentFiles()
{
    // Items 1 to RecentFiles::Count always exist. Each takes its caption and visibility from
    // m_recent, so unused slots are hidden rather than removed.
    for (int n = 1; n <= RecentFiles::Count; ++n) {
        QAction* item = MenuItem("mnuLastFileItem", n);
        item->setText(qs(m_recent.Caption(n)));
        item->setVisible(m_recent.Visible(n));
    }
    // The separator bar of the recent-file list is shown or hidden on its own, as m_recent
    // decides.
    MenuItem("mnuLastFileItemBar")->setVisible(m_recent.BarVisible());
}

} // namespace app
