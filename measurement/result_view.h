#pragma once
#include <string>

namespace measurement {

// What the evaluation needs of the main window: its boxes and result labels
// by control name, its message boxes and its graphic. The main window
// implements it; tests use a fake.
class ResultView {
public:
    virtual ~ResultView() = default;

    // Sets a text box or a label: "txtNomDiam", "txtOT", "txtUT",
    // "txtMagnification", "lblActDiam", "lblMaxDiam", "lblMinDiam", "lblRound",
    // "lblEnvelopingDiam", "lblEnvelopingX", "lblEnvelopingY",
    // "lblFittingInDiam", "lblFittingInX", "lblFittingInY"; the value
    // window's plane label "lblEbene".
    virtual void SetText(const std::string& control, const std::string& text) = 0;
    // GetApplicationText(id) of the language file.
    virtual std::string ApplicationText(int id) = 0;
    // Exclamation message box with GetApplicationText(id), one OK button,
    // captioned with the program's title (ids 200, 201, 212).
    virtual void ShowMessage(int textId) = 0;
    // Exclamation message box with a failure's description.
    virtual void ShowFailure(const std::string& description) = 0;
    // A result label shows "-----" for a value too wide for it: the failure
    // box with the drawing's overflow message (graphic text 990). A view
    // without labels has nothing cut and says nothing.
    virtual void ShowTooWide();
    // The error dialog and log: ErrorMsg(true, module, procedure).
    virtual void ReportError(const std::string& module, const std::string& procedure,
                             const std::string& description) = 0;
    // Hourglass pointer for the whole program on (true) or back to default.
    virtual void SetBusy(bool busy) = 0;
    // DefApplicationGraphic, the graphic window's Redraw, the graphic
    // window shown as the active child, ActivateToolbarGraphic(true).
    virtual void ShowGraphic() = 0;
    // Three points only: the enveloping and fitting-in pictures get their
    // disabled images and graphic toolbar buttons 17 to 20 are disabled.
    virtual void DisableCircleControls() = 0;
};

} // namespace measurement
