#pragma once
// The engine's own message box and input box. Each call validates its
// arguments, then hands one box request to the modal seam
// (platform::customBox), whose handler shows frmLumo_MsgBoxEx or
// frmLumo_InputBoxEx (print_engine/qt) or, in tests, a scripted answer.
// The engine keeps one shared instance, Interaction().
#include "print_engine/box_layout.h"
#include "print_engine/engine_error.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::emf {
struct Picture;
}

namespace print_engine {

class clsLumo_Interaction {
public:
    // Shows a message with an icon and up to four buttons (an empty caption
    // hides its button) and returns the number (1 to 4) of the button that
    // closed the box. Img: 0 stop, 1 question, 2 exclamation, 3 information,
    // 4 CustomImg, any other value no icon. DefaultIdx/CancelIdx 0 or less:
    // none. wLeft, wTop in twips; both 0 centre the box on the desktop.
    // AutoCloseInterval > 0 presses AutoCloseButton after that many ms.
    // Error 13 when every caption is empty or an index is 5 or more; no box
    // is shown then.
    Result<int32_t> ShowMsgBox(const std::string& Title = "Attention", const std::string& Text = {},
                               const std::string& btn1Caption = "OK", const std::string& btn2Caption = {},
                               const std::string& btn3Caption = {}, const std::string& btn4Caption = {},
                               int32_t Img = 3, int16_t DefaultIdx = 1, int16_t CancelIdx = 0, int16_t wLeft = 0,
                               int16_t wTop = 0, bool wTopMost = false,
                               std::shared_ptr<const platform::emf::Picture> CustomImg = nullptr,
                               int16_t AutoCloseButton = 0, int16_t AutoCloseInterval = 0) const;

    // Asks for one line of text. Button 1 gives the entry, or DefaultValue
    // when it is empty; button 2 gives DefaultValue. MaxTextLen is accepted
    // and not used. Error 13 when an index is 3 or more.
    Result<std::string> ShowInputBox(const std::string& Title = "Attention", const std::string& Text = {},
                                     const std::string& DefaultTextValue = {}, const std::string& DefaultValue = {},
                                     int16_t MaxTextLen = 0, const std::string& btn1Caption = "OK",
                                     const std::string& btn2Caption = {}, int16_t DefaultIdx = 1,
                                     int16_t CancelIdx = 2, int16_t wLeft = 0, int16_t wTop = 0,
                                     bool wTopMost = false) const;

    // Font names of the elements of one shared, hidden instance of each box
    // window. A box that ShowMsgBox or ShowInputBox shows is built fresh with
    // the design fonts, so these do not reach it.
    std::string msgTitleFont() const;
    void SetmsgTitleFont(const std::string& sNewValue);
    std::string msgButtonsFont() const;
    void SetmsgButtonsFont(const std::string& sNewValue);
    std::string msgTextFont() const;
    void SetmsgTextFont(const std::string& sNewValue);
    std::string inpTitleFont() const;
    void SetinpTitleFont(const std::string& sNewValue);
    std::string inpButtonsFont() const;
    void SetinpButtonsFont(const std::string& sNewValue);
    std::string inpTextFont() const;
    void SetinpTextFont(const std::string& sNewValue);
    std::string inpTextBoxFont() const;
    void SetinpTextBoxFont(const std::string& sNewValue);
};

// The engine's one shared instance, created on first use.
clsLumo_Interaction& Interaction();

} // namespace print_engine
