#pragma once
// The preview window: one page at a time with zoom, paging, saving and
// printing. One window per thread, loaded on first use and unloaded by its
// close command; the control's methods reach it through instance().
#include "preview_control/page_printer.h"
#include "preview_control/preview_rules.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;
class QWidget;

namespace lumo {

class frmPreview : public QDialog {
    Q_OBJECT
public:
    // The thread's window, loaded (built and initialised) when it is not.
    static frmPreview& instance();
    static bool isLoaded();
    // Destroys the thread's window; the next instance() loads it afresh.
    static void unload();

    // Runs the command of toolbar button `index` (1..23).
    void tbrPreview_ButtonClick(int index);
    // Draws the page holder at the zoom into the zoomed page box at (left, top) mm.
    void ZoomPicture(int left, int top);
    void Form_Resize();
    void InitLanguage();
    // Loads page p, draws it and lays out; false with the message when the
    // page file cannot be loaded (then nothing changes).
    bool ShowPage(int p, std::string& error);
    // The first-page command that Preview runs; false as ShowPage.
    bool FirstPage(std::string& error);
    void SetPageCountLabel(short pageCount);
    void ShowPageArea();
    bool unloadRequested() const { return m_unloadRequested; }

    // What tests and the demo look at.
    float zoomFactor() const { return m_ZoomFactor; }
    int shownPage() const { return m_ShownPage; }
    QAction* button(int index) const;
    QLineEdit* pageBox() const { return txtShowPage; }
    QComboBox* zoomList() const { return cboScale; }
    QLabel* pageCountLabel() const { return lblPages; }
    QWidget* zoomedPage() const;
    QScrollBar* horizontalBar() const { return hsb; }
    QScrollBar* verticalBar() const { return vsb; }
    QWidget* pageArea() const { return picScrollContainer; }
    const PageHolder& pageHolder() const { return m_ImgOrig; }
    // PrintDirect prints through the page holder of the hidden window.
    PageHolder& printHolder() { return m_ImgOrig; }
    // The image the zoomed page is drawn into; kept while its size stays.
    const QImage& zoomImage() const { return m_zoomImage; }
    double pixelsPerMm() const { return m_pxPerMm; }
    // The zoomed page box in mm, relative to the page area.
    RectMm zoomedBoxMm() const { return {m_boxLeft, m_boxTop, m_boxWidth, m_boxHeight}; }

    void reject() override; // the window's close button and Escape end Preview like command 20

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    frmPreview();
    void Form_Load();
    void InitToolbarPreview();
    void cboScale_Click();
    void txtShowPage_KeyPress();
    void hsb_Change(int value);
    void vsb_Change(int value);
    void SetNavButtons(NavButtons buttons);
    NavButtons NavButtonsNow() const;
    void SetPageBox(int p);
    void SaveShownPage();
    void PrintCurrentPage();
    void ZoomAndLayout();
    int px(double mm) const;
    double mm(int px) const;
    void placeBox();

    QToolBar* tbrPreview = nullptr;
    QFrame* fraPageFromPages = nullptr;
    QLabel* lblPage = nullptr;
    QLineEdit* txtShowPage = nullptr;
    QLabel* lblPageOfPages = nullptr;
    QLabel* lblPages = nullptr;
    QComboBox* cboScale = nullptr;
    QWidget* picScrollContainer = nullptr;
    QLabel* PicZoom = nullptr;
    QScrollBar* vsb = nullptr;
    QScrollBar* hsb = nullptr;
    std::array<QAction*, kToolbarButtonCount + 1> m_buttons{}; // by index 1..23

    PageHolder m_ImgOrig;
    // Drawn into again while the zoomed page keeps its size: a fresh
    // full-page image each time costs its allocation and page faults.
    QImage m_zoomImage;
    float m_ZoomFactor = 1.0f;
    // The factor of the last redraw, which a zoom beyond the pixel cap keeps.
    float m_drawnZoom = 1.0f;
    int m_ShownPage = 0;
    double m_pxPerMm = 96 / 25.4;
    double m_boxLeft = 0, m_boxTop = 0, m_boxWidth = 0, m_boxHeight = 0;
    bool m_unloadRequested = false;
    bool m_loading = true;
};

} // namespace lumo
