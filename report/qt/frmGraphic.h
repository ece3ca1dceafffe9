#pragma once
// The graphic window: a child of the main window's multiple-document frame
// that shows the circle graphic. The graphic is drawn through the painter
// device context straight into the window's persistent picture, as a square
// of the smaller side, and painted from there. The user's texts on the
// graphic are picked, dragged and edited here.
#include "report/graphic_failure.h"
#include "report/graphic_texts.h"
#include "report/report_context.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QFrame;
class QLineEdit;
class QScrollBar;

namespace measurement {
struct MeasurementContext;
}

namespace report {

class frmOptionText;

// What the graphic window uses of the main window: its graphic controls
// (their handlers are the main window's) and two services. Any of them may be
// missing; the window then leaves that part out.
struct GraphicHost {
    QComboBox* cboScale = nullptr;
    QScrollBar* vscMagnification = nullptr;
    QLineEdit* txtMagnification = nullptr;
    QScrollBar* hscLeft = nullptr;
    QScrollBar* vscTop = nullptr;
    // Enables or disables the graphic toolbar and controls.
    std::function<void(bool on)> ActivateToolbarGraphic;
    // Shows the pop-up menu of the graphic texts at a screen position.
    std::function<void(QPoint globalPos)> PopUp;
};

// The picture box: shows the persistent picture and passes its mouse on.
class GraphicPicture : public QWidget {
    Q_OBJECT
public:
    explicit GraphicPicture(QWidget* parent);
    QImage Image; // the persistent picture; the clipboard copy takes it
    std::function<void(Qt::MouseButton button, QPointF px)> MouseDown;
    std::function<void(QPointF px)> MouseMove;
    std::function<void(Qt::MouseButton button, QPointF px)> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class frmGraphic : public QWidget {
    Q_OBJECT
public:
    frmGraphic(measurement::MeasurementContext& m, GraphicHost host, QWidget* parent = nullptr);

    // Run once by whoever creates the window, after it has its place in the frame.
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    // A close request: refused; the window is hidden and the graphic
    // controls switched off. True (cancel) always.
    bool Form_QueryUnload();
    void Form_Resize();
    void CheckMagnificationAndScale();
    void DefApplicationGraphic();
    // Draws the graphic into the window's picture and shows it; no file is
    // written. A failure is shown through the error dialog and leaves no
    // canvas open, the window showing the last picture. Results that do not
    // belong to the points of the table leave the picture white.
    void Redraw();

    // Toolbar button 26: a new text at the picture's top left in the current
    // view, then the graphic redrawn.
    // Adding, moving and changing texts marks the measurement modified.
    void AddGraphicText();
    // Pop-up menu of the graphic texts: item 1 "Löschen"; sub-items 0 "Text",
    // 1 "Schrift", 2 "Farbe". They work on the text picked last and redraw
    // the graphic.
    void PopUpItem_Click(int index);
    void PopUpSubItem_Click(int index);

    // Mouse handlers of the picture, positions in the picture's mm.
    void picGraphic_MouseDown(Qt::MouseButton button, float x, float y);
    void picGraphic_MouseMove(float x, float y);
    void picGraphic_MouseUp(Qt::MouseButton button, float x, float y);

    // The persistent picture (the size of the picture box, the graphic as a
    // square at its top left): what is painted, and what the clipboard gets.
    const QImage& Image() const;
    // Pixels of the picture box per mm.
    double PixelsPerMm() const;

    GraphicPicture* picGraphic = nullptr;
    QFrame* shpTextbox = nullptr;

    // Shows the font-size dialog modally; tests answer it instead.
    static std::function<void(frmOptionText& dialog)> ShowOptionText;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What this window draws: its measurement, the program's settings and
    // the graphic state of the program's graphic window.
    ReportContext Context() const;
    TextExtent MeasureText(const measurement::GraphicText& text) const;
    // How far the current view draws the texts from their stored places.
    TextShift CurrentShift() const;

    void PlaceFrame(const MmRect& frame);
    // The texts are saved with the measurement: a text that changed needs saving.
    void MarkIfChanged(const measurement::GraphicText& before, const measurement::GraphicText& after);
    // A new picture of the window's size with the graphic drawn in; false
    // (the picture unchanged) on a failure, shown when `show` is set.
    bool Paint(bool show);

    measurement::MeasurementContext& m_m;
    GraphicHost m_host;
    // The square last drawn (0.01 mm); 0 before the first drawing.
    int32_t m_drawnSide = 0;
    GraphicTextDrag m_drag;
    uint32_t m_dialogColor = 0; // the colour dialog starts from its own last colour
};

} // namespace report
