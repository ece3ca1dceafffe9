#pragma once
// The event handlers of the main window's graphic controls: the scale combo,
// the magnification box and bar, the nominal and tolerance fields, the two
// view bars and the left graphic toolbar. They bind to the main window's
// existing widgets; what they need of the main window and the graphic window
// comes through GraphicWindowServices.
#include "app/graphic_controls.h"
#include "report/graphic_view.h"

#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class QComboBox;
class QFontMetrics;
class QLabel;
class QScrollBar;
class QWidget;

namespace measurement {
struct MeasurementContext;
}

namespace app {

// The widest read-out its label shows whole, in pixels of the label's font:
// two numbers of seven significant digits with a sign, a point and a zero
// in front ("-0.1234567 x -0.1234567"). A wider read-out shows as "-----",
// never as some of its digits.
int ReadOutPlace(const QFontMetrics& metrics);

// The main window's and the graphic window's side of the controls.
class GraphicWindowServices {
public:
    virtual ~GraphicWindowServices() = default;
    // Redraw of the graphic window;
    // nothing while there is no graphic window.
    virtual void RedrawGraphic() = 0;
    // Empties the graphic window's picture before a redraw.
    virtual void ClearGraphicPicture() = 0;
    // CheckMagnificationAndScale of the graphic window.
    virtual void CheckMagnificationAndScale() = 0;
    // The picture the graphic window painted last; null when there is none.
    virtual QImage GraphicImage() = 0;
    // The object name of the main window's active child ("frmGraphic",
    // "frmValues"), empty when there is none.
    virtual QString ActiveChildName() = 0;
    // The point table's current selection as clip text (tabs between cells,
    // carriage returns between rows).
    virtual std::string GridClipText() = 0;
    // Button 26: a new graphic text at (0, 0), then a redraw.
    virtual void AddGraphicText() = 0;
    // The graphic window, when there is one, becomes the active child again
    // (its number fields are enabled only then).
    virtual void ActivateGraphicWindow() = 0;
};

// The controls of the main window the handlers bind to.
struct GraphicControlWidgets {
    QComboBox* cboScale = nullptr;
    QLineEdit* txtMagnification = nullptr;
    QScrollBar* vscMagnification = nullptr;
    QLineEdit* txtNomDiam = nullptr;
    QLineEdit* txtOT = nullptr;
    QLineEdit* txtUT = nullptr;
    QScrollBar* hscLeft = nullptr;
    QScrollBar* vscTop = nullptr;
    // The read-outs of the view rectangle.
    QLabel* lblLeftTop = nullptr;
    QLabel* lblWidthHeight = nullptr;
    QLabel* lblDiff = nullptr;
};

// Also the graphic's view of the main window (report::GraphicView) while it lives:
// the read-outs and the error dialog.
class GraphicControls : public QObject, public report::GraphicView {
public:
    // `window` parents the graphic options dialog.
    GraphicControls(const GraphicControlWidgets& widgets, measurement::MeasurementContext& m,
                    GraphicWindowServices& services, QWidget* window);
    ~GraphicControls() override;

    void cboScale_Click();
    void vscMagnification_Change();
    // Up, Down, Page Up, Page Down as their key codes 38, 40, 33, 34.
    void txtMagnification_KeyDown(int keyCode);
    // Enter (and leaving the box): the box's text becomes the bar's value.
    void txtMagnification_KeyPress();
    // The key that stays in a number field (0: none); the measurement is modified either way.
    int16_t NumberField_KeyPress(NumberField field, int16_t key);
    // Leaving a number field, or Enter in it, stores its value, or reports it
    // and takes the focus back.
    void NumberField_LostFocus(NumberField field);
    // What the number fields show that the user typed and was not yet stored
    // is stored now, before a command uses the values. False, after the
    // message and with the focus in the field, when a field holds no number.
    bool CommitFields();
    // Closing the program: as CommitFields, but a field that holds no number
    // is reported and shows its stored value again, so it never keeps the
    // program open.
    void CommitFieldsForClosing();
    void hscLeft_Change();
    void vscTop_Change();
    // Recomputes the coordinate system and redraws.
    void BtnRefreshGraphic();
    // A click on button `index` of tbrGraphicLeft; `pressed` is a check button's new state.
    void tbrGraphicLeft_ButtonClick(int index, bool pressed);

    QLineEdit* Field(NumberField field) const;

    // report::GraphicView
    void SetReadOuts(const std::string& leftTop, const std::string& widthHeight, const std::string& diff) override;
    void ReportError(const std::string& module, const std::string& procedure,
                     const report::GraphicFailure& failure) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control was left for another one: what its leaving does (a field's check).
    void ControlLeft(QObject* control);
    // Common text 60 with the exclamation icon; the focus goes back to `field`.
    void ReportInvalidField(QLineEdit* field);
    // The graphic window active and the focus in `field`, to correct its entry.
    void BackToField(QLineEdit* field);
    void ShowInvalidMessage();
    // The value the field stands for now: NomDiam, UpperTol or LowerTol.
    float& Stored(NumberField field);
    // Stores the field's value (a change marks the measurement modified);
    // false after the report when it is no number.
    bool CommitField(NumberField field);
    void ApplyNominalValues();
    void CopyToClipboard();
    void ShowGraphicOptions();

    GraphicControlWidgets m_w;
    measurement::MeasurementContext& m_m;
    GraphicWindowServices& m_services;
    QWidget* m_window;
    // While a field is reported and takes the focus back, no control counts as left.
    bool m_reporting = false;
    // The field that takes the focus back once the event that brought its report is over.
    QPointer<QLineEdit> m_takingBack;
};

} // namespace app
