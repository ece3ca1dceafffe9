#pragma once
// Sheetsmith's main window: the menus, the toolbar with its read-outs and
// progress strip, and the page view with the template being edited. The
// layout editor, the property dialogs and the printing commands fill in the
// handlers marked below; the frame itself decides only where they are called.
#include "designer/clsApplicationLog.h"
#include "designer/file_commands.h"
#include "designer/page_view.h"
#include "templates/TemplateDocument.h"
#include "designer/qt/layout_view.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class QWidget;

namespace common {
class ProgressStrip;
}
namespace platform::emf {
struct Picture;
}

namespace designer {

class frmAboutApplication;
class PropertyWindows;

class frmApplication : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its load step (log, toolbar, texts, page).
    explicit frmApplication(QWidget* parent = nullptr);
    ~frmApplication() override;

signals:
    // First thing the destructor does: whoever holds the window lets go of
    // it before its parts are torn down (and events about that are sent).
    void Destroying();
    // The window was closed for good: the program ends.
    void Unloaded();

public:
    // Another program destroyed the window's native window (a window
    // manager's or a tool's destroy instead of a close request): the window
    // is closed as the user closes it; kept after the save question, it
    // shows again in a new native window.
    void NativeWindowGone();

    // ---- menus and toolbar ---------------------------------------------------
    void mnuFileItem_Click(int index);
    void mnuInfoItem_Click(int index);
    void tbrApplication_ButtonClick(int index);
    // Layout editor: insert mode (0 text box .. 4 table) and the Mode menu
    // (0 design, 1 lock).
    virtual void mnuInsertItem_Click(int index);
    virtual void mnuModeItem_Click(int index);
    // Property dialogs: Edit > Properties (index 0).
    virtual void mnuEditItem_Click(int index);
    // The property windows while one was used (tests look into them).
    PropertyWindows* Properties() const { return m_properties; }

    // ---- the page view -------------------------------------------------------
    // The page from the current printer's paper (also written to the
    // template's page format), the band handles, read-outs "0, 0".
    void SetPageDef();
    // Bands, shadow and scroll bars for the window's size and the template's
    // margins and band heights.
    void Form_Resize();
    void GetMaxWidthHeight();
    const PageView& View() const { return m_view; }
    const BandLimits& Limits() const { return m_view.Limits; }
    // The layout editor on the page view (selection, modes, dragging).
    LayoutView& Layout() { return *m_layout; }

    // ---- the template and its state -----------------------------------------
    templates::TemplateDocument& Document() { return m_doc; }
    TemplateFiles& Files() { return m_files; }
    // Changes that reach the saved template mark it; New, Open and a save clear it.
    void SetModified(bool modified = true) { m_files.SetModified(modified); }
    bool IsModified() const { return m_files.Modified(); }
    // The template and its modified state, to be put back after a failure.
    struct Snapshot {
        templates::TemplateDocument doc;
        bool modified = false;
    };
    Snapshot TakeSnapshot() const { return {m_doc, m_files.Modified()}; }
    // Shows the template as the snapshot holds it; nothing happens when it
    // is unchanged.
    void Restore(const Snapshot& snapshot);
    clsApplicationLog& ApplicationLog() { return *m_log; }
    // A line in the application log; false when it could not be written.
    bool Log(const std::string& text) { return m_log->Log(text); }

    // ---- lookups for tests and the editor -------------------------------------
    // A menu item by array and index ("mnuFileItem", 4), a menu title with -1.
    QAction* MenuItem(const QString& array, int index = -1) const;
    QAction* ToolbarAction(int index) const; // 1-based; separators and placeholders too
    QToolBar* Toolbar() const { return tbrApplication; }
    // The about box while it is open, else nullptr.
    frmAboutApplication* AboutBox() const;

    // Controls by their names.
    QToolBar* tbrApplication = nullptr;
    QWidget* picContainerLTWH = nullptr;
    QLabel* lblLeftTop = nullptr;
    QLabel* lblWidthHeight = nullptr;
    common::ProgressStrip* picContainerPGB = nullptr;
    QFrame* picContainer = nullptr;
    QWidget* picSubContainer = nullptr;
    QFrame* picHead = nullptr;
    QFrame* picDetail = nullptr;
    QFrame* picFoot = nullptr;
    QWidget* shpFormularShadow = nullptr;
    QScrollBar* hscPicture = nullptr;
    QScrollBar* vscPicture = nullptr;
    // The sample picture of the application graphic and the band grid pattern.
    std::shared_ptr<const platform::emf::Picture> imgSourceApplicationGraphic;
    QImage imgGrid;

protected:
    // Page set-up and the sample preview (File items 3 and 4).
    virtual void ShowPrinterLayout();
    virtual void ShowSamplePreview();
    // The eight resize handles of each band, made after the page is laid out.
    virtual void CreateHandlesHead();
    virtual void CreateHandlesDetail();
    virtual void CreateHandlesFoot();

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    // Hidden and shown again in a native window of its own.
    void ShowInNewNativeWindow();
    void BuildMenus();
    void BuildPageView();
    void InitApplication();
    void InitToolbarApplication();
    void SetApplicationTexts();
    void SetCaption();
    void EndInsertMode();
    void LoadSamplePictures();
    WindowMetrics Metrics() const;
    void ShowView();
    void ShowScrollBar(QScrollBar* bar, const ScrollBar& state);
    void MovePage();
    void CreateLayoutEditor();
    void SyncLayout();
    void ApplyModeUi(const ModeUi& ui);

    templates::TemplateDocument m_doc;
    TemplateFiles m_files;
    std::unique_ptr<clsApplicationLog> m_log;
    PageView m_view;
    QWidget* m_client = nullptr;
    std::map<QString, QMenu*> m_menus;
    std::map<QString, std::map<int, QAction*>> m_items;
    std::map<int, QAction*> m_buttons;
    QActionGroup* m_insertGroup = nullptr;
    QPointer<frmAboutApplication> m_about;
    bool m_unloaded = false;
    // The save question of a close is open; the native window went meanwhile.
    bool m_asking = false;
    bool m_nativeGone = false;
    std::unique_ptr<LayoutView> m_layout;
    PropertyWindows* m_properties = nullptr; // Edit > Properties, made on first use
};

} // namespace designer
