#pragma once
// What the engine's two box windows share: a fixed frame without a system
// title bar or close control, the title strip "Label1" that drags the
// window, the small picture "Image4" at its right end, and Esc pressing the
// cancel button (nothing without one). Only a button ends the box.
#include <QDialog>

class QLabel;
class QPushButton;

namespace print_engine {

class BoxWindow : public QDialog {
public:
    QLabel* Label1 = nullptr;
    QLabel* Image4 = nullptr;

    // Drags the window by its title strip.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // Builds the strip and the picture in the design font.
    explicit BoxWindow(QWidget* parent);
    // The strip and the picture for a window of outer width W (twips).
    void PlaceStrip(int W);
    // The button that Esc presses; null for none.
    void SetCancelButton(QPushButton* button) { m_cancel = button; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_cancel = nullptr;
};

} // namespace print_engine
