#pragma once
// The engine's print preview: one page of the current job at a time, drawn
// by the page renderer into a cached image at the screen's resolution, with
// zoom, scrolling, panning with the mouse, paging, go-to, information and
// printing. Only its own commands close it (close button, print); Esc and
// the window manager's close do not.
#include "print_engine/clsLumo_Print.h"
#include "print_engine/qt/window_hooks.h"

#include <QDialog>
#include <QImage>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;

namespace print_engine {

class frmLumo_Preview : public QDialog {
public:
    // Loads the window for the job: page 1, "all page", toolbar; nothing is
    // drawn before the first resize.
    explicit frmLumo_Preview(clsLumo_Print& job, QWidget* owner = nullptr);

    // The toolbar's sixteen buttons ("Key1" … "Key16").
    void InitToolbarPreview();
    // Redraw: zoom, page box, bars; draws the page unless zoom, page and box
    // are unchanged.
    void cboZoom_Click();
    // The command of toolbar button `index` (1 first, 2 previous, 4 next,
    // 5 last, 7 go to, 12 print, 14 information, 16 close).
    void tbToolBar_ButtonClick(int index);

    int CurrentPage() const { return m_currentPage; }
    int PageCount() const { return m_pageCount; }
    float Zoom() const { return m_zoom; }
    // Screen pixels per millimetre of the page box.
    double PixelsPerMm() const;
    // How many times a page was drawn (the cache spares the others).
    int DrawCount() const { return m_drawCount; }
    // The image the page is drawn into; kept while the page box keeps its size.
    const QImage& PageImage() const { return m_pageImage; }

    QToolBar* tbToolBar = nullptr;
    std::array<QAction*, 17> Buttons{}; // by index 1..16
    QLineEdit* txtPageOfPages = nullptr;
    QLineEdit* txtGoto = nullptr;
    DropDownCombo* cboZoom = nullptr;
    QWidget* picContainer = nullptr;
    QLabel* picPage = nullptr;
    QScrollBar* HS = nullptr;
    QScrollBar* VS = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // Esc does not close the preview

private:
    void Form_Resize();
    // True when the key was taken (it then goes no further).
    bool Form_KeyDown(QKeyEvent* event);
    void Scroll(QScrollBar* bar, int value);
    void HS_Change();
    void VS_Change();
    void picPage_MouseDown(QMouseEvent* event);
    void picPage_MouseMove(QMouseEvent* event);
    void picPage_MouseUp();
    void drawPage();
    void unload();
    void reportError(const EngineError& error);
    int px(double mm) const;
    double mm(double pixels) const;

    clsLumo_Print& m_job;
    OwnCloseOnly m_close;
    bool m_isInitialized = false;
    bool m_isPanning = false;
    bool m_unloaded = false;
    double m_grabX = 0, m_grabY = 0;
    int m_currentPage = 1;
    int m_pageCount = 0;
    float m_lastZoomSelection = 0;
    int m_lastPage = 0;
    float m_lastBoxWidth = 0, m_lastBoxHeight = 0;
    float m_paperWidth = 0, m_paperHeight = 0;
    int32_t m_offsetX = 0, m_offsetY = 0;
    float m_zoom = 0;
    // Page box, millimetres: its size and its place in the container.
    float m_boxWidth = 0, m_boxHeight = 0;
    float m_boxLeft = 0, m_boxTop = 0;
    int m_drawCount = 0;
    // Drawn into again while the page box keeps its size: a fresh full-page
    // image each time costs its allocation and page faults.
    QImage m_pageImage;
};

} // namespace print_engine
