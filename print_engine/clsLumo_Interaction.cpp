/*
 * Checks the arguments of the engine's message and input boxes, packs them into a
 * platform::CustomBoxRequest and hands it to platform::customBox, which reports the button pressed
 * and any entry. The seven font-name properties live in one function-local static BoxFonts. Every
 * clsLumo_Interaction therefore reads and writes the same names, and setting a font through any
 * object changes it for all. Interaction() returns one instance for the whole process.
 */
#include "print_engine/clsLumo_Interaction.h"

#include "platform/modal/modal.h"

namespace print_engine {

namespace {

// Index checks of the two boxes: 0 or less means none, above `last` is refused.
Result<> CheckIndex(int16_t index, int last)
{
    // Only the upper bound is checked. Example: index 5 with last 4 gives error 13, "Argument must
    // be between 0 and 4".
    if (index > last)
        return EngineError{ErrTypeMismatch, "Argument must be between 0 and " + std::to_string(last)};
    return {};
}

// The shared, hidden instances of the two box windows, as far as the font
// properties reach them: the font name of each element.
struct BoxFonts {
    std::string msgTitle, msgButtons, msgText, inpTitle, inpButtons, inpText, inpTextBox;
};

BoxFonts& SharedFonts()
{
    // Every element starts with the design font until a setter changes it.
    static BoxFonts fonts{kBoxDesignFont, kBoxDesignFont, kBoxDesignFont, kBoxDesignFont,
                          kBoxDesignFont, kBoxDesignFont, kBoxDesignFont};
    return fonts;
}

// What both boxes ask alike.
platform::CustomBoxRequest Request(platform::CustomBoxKind kind, const std::string& Title, const std::string& Text,
                                   int16_t DefaultIdx, int16_t CancelIdx, int16_t wLeft, int16_t wTop, bool wTopMost)
{
    platform::CustomBoxRequest request;
    request.kind = kind;
    request.title = Title;
    request.text = Text;
    request.defaultIndex = DefaultIdx;
    request.cancelIndex = CancelIdx;
    request.left = wLeft;
    request.top = wTop;
    request.topMost = wTopMost;
    return request;
}

} // namespace

Result<int32_t> clsLumo_Interaction::ShowMsgBox(const std::string& Title, const std::string& Text,
                                                const std::string& btn1Caption, const std::string& btn2Caption,
                                                const std::string& btn3Caption, const std::string& btn4Caption,
                                                int32_t Img, int16_t DefaultIdx, int16_t CancelIdx, int16_t wLeft,
                                                int16_t wTop, bool wTopMost,
                                                std::shared_ptr<const platform::emf::Picture> CustomImg,
                                                int16_t AutoCloseButton, int16_t AutoCloseInterval) const
{
    // The order matters for which error is reported: the default index, then the cancel index,
    // then the all-empty captions.
    if (auto r = CheckIndex(DefaultIdx, 4); !r)
        return r.error();
    if (auto r = CheckIndex(CancelIdx, 4); !r)
        return r.error();
    platform::CustomBoxRequest request = Request(platform::CustomBoxKind::Message, Title, Text, DefaultIdx, CancelIdx,
                                                 wLeft, wTop, wTopMost);
    request.captions = {btn1Caption, btn2Caption, btn3Caption, btn4Caption};
    // This is the same refusal LayoutMsgBox makes, but it is made here before any window is
    // requested.
    if (ButtonPattern(request.captions) == "0000")
        return EngineError{ErrTypeMismatch, "Type mismatch"};
    request.picture = Img;
    request.customPicture = std::move(CustomImg);
    request.autoCloseButton = AutoCloseButton;
    request.autoCloseInterval = AutoCloseInterval;
    // The button number passes through int16_t before widening, so only its low 16 bits,
    // sign-extended, reach the caller.
    return int32_t{static_cast<int16_t>(platform::customBox(request).button)};
}

Result<std::string> clsLumo_Interaction::ShowInputBox(const std::string& Title, const std::string& Text,
                                                      const std::string& DefaultTextValue,
                                                      const std::string& DefaultValue, int16_t /*MaxTextLen*/,
                                                      const std::string& btn1Caption,
                                                      const std::string& btn2Caption, int16_t DefaultIdx,
                                                      int16_t CancelIdx, int16_t wLeft, int16_t wTop,
                                                      bool wTopMost) const
{
    if (auto r = CheckIndex(DefaultIdx, 2); !r)
        return r.error();
    if (auto r = CheckIndex(CancelIdx, 2); !r)
        return r.error();
    platform::CustomBoxRequest request = Request(platform::CustomBoxKind::Input, Title, Text, DefaultIdx, CancelIdx,
                                                 wLeft, wTop, wTopMost);
    // The input box has two buttons; slots 3 and 4 stay empty.
    request.captions = {btn1Caption, btn2Caption, {}, {}};
    request.picture = -1;
    request.defaultText = DefaultTextValue;
    request.defaultValue = DefaultValue;
    const platform::CustomBoxResult answer = platform::customBox(request);
    // DefaultTextValue only prefills the entry. DefaultValue is returned for any button but 1, and
    // for button 1 when the entry is empty.
    return InputBoxValue(answer.button, answer.entry, DefaultValue);
}

// Each getter and setter below reads or writes the shared BoxFonts, not state of this object.
std::string clsLumo_Interaction::msgTitleFont() const { return SharedFonts().msgTitle; }
void clsLumo_Interaction::SetmsgTitleFont(const std::string& sNewValue) { SharedFonts().msgTitle = sNewValue; }
std::string clsLumo_Interaction::msgButtonsFont() const { return SharedFonts().msgButtons; }
void clsLumo_Interaction::SetmsgButtonsFont(const std::string& sNewValue) { SharedFonts().msgButtons = sNewValue; }
std::string clsLumo_Interaction::msgTextFont() const { return SharedFonts().msgText; }
void clsLumo_Interaction::SetmsgTextFont(const std::string& sNewValue) { SharedFonts().msgText = sNewValue; }
std::string clsLumo_Interaction::inpTitleFont() const { return SharedFonts().inpTitle; }
void clsLumo_Interaction::SetinpTitleFont(const std::string& sNewValue) { SharedFonts().inpTitle = sNewValue; }
std::string clsLumo_Interaction::inpButtonsFont() const { return SharedFonts().inpButtons; }
void clsLumo_Interaction::SetinpButtonsFont(const std::string& sNewValue) { SharedFonts().inpButtons = sNewValue; }
std::string clsLumo_Interaction::inpTextFont() const { return SharedFonts().inpText; }
void clsLumo_Interaction::SetinpTextFont(const std::string& sNewValue) { SharedFonts().inpText = sNewValue; }
std::string clsLumo_Interaction::inpTextBoxFont() const { return SharedFonts().inpTextBox; }
void clsLumo_Interaction::SetinpTextBoxFont(const std::string& sNewValue) { SharedFonts().inpTextBox = sNewValue; }

// Constructed on the first call; C++ makes that initialisation run once even when several threads
// call at the same time.
clsLumo_Interaction& Interaction()
{
    static clsLumo_Interaction instance;
    return instance;
}

} // namespace print_engine
