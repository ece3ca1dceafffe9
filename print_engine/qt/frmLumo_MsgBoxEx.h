#pragma once
// The engine's message box window: a title strip that drags the window, the
// message, an icon, up to four buttons and a timer that can answer by itself.
// Only a button (or the timer) ends it.
#include "platform/modal/modal.h"
#include "print_engine/qt/box_window.h"

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

namespace print_engine {

class frmLumo_MsgBoxEx : public BoxWindow {
    Q_OBJECT
public:
    explicit frmLumo_MsgBoxEx(QWidget* parent = nullptr);

    // Fills and lays the box out for the request, plays the icon's sound and
    // arms the timer; the caller then shows it modally. The arguments were
    // checked by the caller.
    void Configure(const platform::CustomBoxRequest& request);
    // The button that closed the box; 0 while none was pressed.
    int16_t getButton() const { return m_pressedButton; }

    QLabel* Label2 = nullptr;
    QLabel* Picture1 = nullptr;
    std::array<QPushButton*, 4> btn{}; // btn(1) is btn[0]
    QTimer* tmrAutoClose = nullptr;

private:
    void btn_Click(int index);
    void tmrAutoClose_Timer();

    int16_t m_pressedButton = 0;
};

} // namespace print_engine
