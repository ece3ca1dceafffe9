#pragma once
// The main window of Ovalix: a multiple-document frame holding the value
// window and the graphic window, with the menu bar, the four toolbars, the
// result panel and the progress strip. It is the ResultView of the
// evaluation and the MeasurementFileView of the measurement files.
#include "app/RecentFiles.h"
#include "app/modFileCommands.h"
#include "app/qt/app_icons.h"
#include "app/qt/graphic_controls_qt.h"
#include "measurement/file_view.h"
#include "measurement/qt/values_host.h"
#include "measurement/result_view.h"
#include "platform/qt/override_cursor.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QScrollBar;
class QToolBar;
class QWidget;

namespace common {
class ProgressStrip;
}
namespace lumo {
class PrintPreviewEmf;
}
namespace measurement {
struct MeasurementContext;
class HeaderWindows;
class frmValues;
}
namespace report {
class frmGraphic;
}

namespace app {

class LumoHandOff;
class ReportPages;

// Common-controls toolbar button styles.
enum ButtonStyle { tbrDefault = 0, tbrCheck = 1, tbrSeparator = 3, tbrPlaceholder = 4 };

// One toolbar button: its action carries enabled, checked, tooltip; the rest is kept here.
struct ToolbarButton {
    int Index = 0;
    QString Key;
    int Style = tbrSeparator;
    int Image = 0;
    int Width = 0; // placeholders, twips
    QString Description;
    QAction* action = nullptr;
};

class frmApplication : public QMainWindow,
                       public measurement::ResultView,
                       public measurement::MeasurementFileView,
                       public measurement::ValuesHost,
                       public GraphicWindowServices,
                       public FileCommandsWindow {
    Q_OBJECT
public:
    explicit frmApplication(measurement::MeasurementContext& m, QWidget* parent = nullptr);
    ~frmApplication() override;

    // The load step; `arguments` are the command-line words without the
    // program. False when the user chose to end on the screen-size question.
    bool MDIForm_Load(const std::vector<std::string>& arguments);

    // Menu and toolbar states.
    void ActivateSave(bool on) override;
    void ActivateGraphic(bool on) override;
    void ActivatePrintPreview(bool on) override;
    void ActivateToolbarValues(bool on) override;
    void ActivateToolbarGraphic(bool on);

    // Toolbar builders.
    void InitToolbarApplication();
    void InitToolbarGraphicTop();
    void InitToolbarGraphicLeft();
    void InitToolbarGraphicValues();

    // Menu and toolbar commands.
    void tbrAppFile_ButtonClick(int index);
    void tbrGraphicLeft_ButtonClick(int index);
    // Recomputes the graphic's coordinate system and redraws it.
    void BtnRefreshGraphic();
    // The handlers of the graphic controls.
    GraphicControls& GraphicControlHandlers() { return *m_graphicControls; }
    void mnuFileItem_Click(int index);
    void mnuLastFileItem_Click(int index);
    void mnuViewItem_Click(int index);
    void mnuInfoItem_Click(int index);
    void mnuExtrasItem_Click(int index);
    void mnuWindowItem_Click(int index);
    void mnuEditItem_Click(int index);
    void mnuRowItem_Click(int index);
    void mnuPlaneItem_Click(int index);
    void mnuGlobalItem_Click(int index);
    void mnuFileItemExit_Click();

    // Opens a measurement file as the current file and records it in the recent files.
    void OpenFileByName(const std::string& fileName);
    // The File and Global menus' commands and the print dispatch.
    FileCommands& Files() { return *m_files; }

    // The decimal-separator question, asked until "," or "." is typed; Cancel takes ".".
    void AskDecimalSeparator();

    // Closing request from any source; true keeps the window open.
    bool MDIForm_QueryUnload();

    // A menu item by its array name and index ("mnuFileItem", 4), or a menu
    // ("mnuEdit", -1); null when there is none.
    QAction* MenuItem(const QString& array, int index = -1) const;
    QMenu* Menu(const QString& name) const;
    // Button `index` (1-based) of a toolbar by name ("tbrAppFile").
    ToolbarButton* Button(const QString& toolbar, int index);
    QToolBar* Toolbar(const QString& name) const;
    int ButtonCount(const QString& toolbar) const;

    QMdiArea* MdiArea() const { return m_mdi; }
    // The value window as a child of the frame; created on first use.
    QMdiSubWindow* ValueWindow();
    measurement::frmValues* Values();
    // The graphic window; null before its first use and after it was unloaded.
    report::frmGraphic* Graphic() const;
    // The preview control the report pages hand their page files to.
    lumo::PrintPreviewEmf* PrintPreviewEmf = nullptr;

    // ResultView
    void SetText(const std::string& control, const std::string& text) override;
    std::string ApplicationText(int id) override;
    void ShowMessage(int textId) override;
    void ShowFailure(const std::string& description) override;
    void ReportError(const std::string& module, const std::string& procedure,
                     const std::string& description) override;
    void SetBusy(bool busy) override;
    void ShowGraphic() override;
    void DisableCircleControls() override;
    // MeasurementFileView
    void SetMagnification(int16_t value) override;
    void SetGlobalDatas() override;
    void EnableGlobalSave() override;
    // ValuesHost
    void PopupEditMenu(QPoint globalPos) override;
    void PopupPlaneMenu(QPoint globalPos) override;
    measurement::ResultView& Results() override { return *this; }
    void UnloadGraphic() override;
    // The points or the plane changed: results of other points show "-----"
    // and the graphic goes white until the points are evaluated again.
    void TableChanged() override;
    // GraphicWindowServices
    void RedrawGraphic() override;
    void ClearGraphicPicture() override;
    void CheckMagnificationAndScale() override;
    QImage GraphicImage() override;
    QString ActiveChildName() override;
    std::string GridClipText() override;
    void AddGraphicText() override;
    void ActivateGraphicWindow() override;
    // FileCommandsWindow
    std::string ActiveChildForm() override { return ActiveChildName().toStdString(); }
    void ShowValueWindow() override;
    void UnloadValueWindow() override;
    void UnloadGraphicWindow() override { UnloadGraphic(); }
    void DoEvents() override;
    void EndCellEdit(bool commit) override;
    bool CommitFields() override;
    void MeasurementReplaced() override;

    // The editor that Extras > Editor starts: $OVALIX_EDITOR, else the desktop's.
    static std::vector<std::string> EditorCommand();

    // Controls by their system names.
    common::ProgressStrip* picContainerPGB = nullptr;
    QWidget* picStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblImportFileFix = nullptr;
    QLabel* lblImportFile = nullptr;
    QComboBox* cboScale = nullptr;
    QLineEdit* txtMagnification = nullptr;
    QScrollBar* vscMagnification = nullptr;
    QScrollBar* hscLeft = nullptr;
    QScrollBar* vscTop = nullptr;
    QLineEdit* txtNomDiam = nullptr;
    QLineEdit* txtUT = nullptr;
    QLineEdit* txtOT = nullptr;
    // Result icons and labels by name ("imgRound", "lblRound", ...).
    QLabel* Label(const QString& name) const;

    measurement::MeasurementContext& Context() { return m_m; }
    app::RecentFiles& Recent() { return m_recent; }
    // What kept the language file from giving the main window its texts
    // (a German sentence naming the file), or "": the start says it once.
    const std::string& LanguageProblem() const { return m_languageProblem; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolbars();
    void CreateValueBand();
    void CreateTopBand();
    void InitToolbarsAndMenus();
    void SetLanguageTexts();
    void RefreshRecentFiles();
    void FillWindowMenu();
    void ChildActivated(QMdiSubWindow* window);
    // Switches the controls of the child that was active off and those of `window` on.
    void SetActiveChild(QMdiSubWindow* window);
    // `child` is hidden or goes: when it was the active one, the next shown child takes over.
    void ChildLeft(QMdiSubWindow* child);
    // The active child when it is on screen (shown or an icon), else null.
    QMdiSubWindow* ShownActiveChild() const;
    void ShowOptions();
    void SetBackColor(int32_t colour);
    void SetResultIcons(bool on);
    ToolbarButton& AddButton(const QString& toolbar, int index, const QString& key);
    // Puts the buttons of a builder's table onto the toolbar.
    void Materialise(const QString& toolbar, ImageList images, const std::map<int, QWidget*>& hosts = {});
    QMdiSubWindow* GraphicWindow(bool create);

    measurement::MeasurementContext& m_m;
    RecentFiles m_recent;
    std::string m_languageProblem;
    QMdiArea* m_mdi = nullptr;
    std::map<QString, QMenu*> m_menus;
    std::map<QString, std::map<int, QAction*>> m_items;
    std::map<QString, QToolBar*> m_toolbars;
    std::map<QString, std::vector<ToolbarButton>> m_buttons;
    std::map<QString, QLabel*> m_labels;
    QWidget* m_coordSys = nullptr;
    QWidget* m_centre = nullptr;
    QWidget* m_scaleBox = nullptr;
    std::optional<platform::OverrideCursor> m_busyCursor;
    std::unique_ptr<measurement::HeaderWindows> m_headers;
    QPointer<QMdiSubWindow> m_valueWindow;
    QPointer<QMdiSubWindow> m_graphicWindow;
    QPointer<QMdiSubWindow> m_activeChild;
    QAction* m_windowListSeparator = nullptr;
    std::vector<QAction*> m_windowListItems;
    GraphicControls* m_graphicControls = nullptr;
    std::unique_ptr<LumoHandOff> m_handOff;
    std::unique_ptr<ReportPages> m_reportPages;
    std::unique_ptr<FileCommands> m_files;
    QPointer<QDialog> m_options;
};

} // namespace app
