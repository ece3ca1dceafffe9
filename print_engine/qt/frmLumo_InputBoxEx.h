#pragma once
// The engine's input box window: title strip, prompt, one entry line and two
// buttons (1 confirms, 2 cancels); a button ends it.
#include "platform/modal/modal.h"
#include "print_engine/qt/box_window.h"

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace print_engine {

class frmLumo_InputBoxEx : public BoxWindow {
    Q_OBJECT
public:
    explicit frmLumo_InputBoxEx(QWidget* parent = nullptr);

    // Fills the box for the request and places it; the caller then shows it
    // modally. The indices were checked by the caller.
    void Configure(const platform::CustomBoxRequest& request);
    // The text the box gives back; empty while no button was pressed.
    const std::string& getRetVal() const { return m_inputResult; }
    // The button that closed the box; 0 while none was pressed.
    int pressedButton() const { return m_pressedButton; }

    QLabel* Label2 = nullptr;
    QLineEdit* txtInputValue = nullptr;
    std::array<QPushButton*, 2> btn{}; // btn(1) is btn[0]

    // Selects the entry's text when it gets the focus; drags by the strip.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_Click(int index);

    std::string m_inputResult;
    int m_pressedButton = 0;
};

} // namespace print_engine
