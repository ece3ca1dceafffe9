#pragma once
#include <cstdint>
#include <string>

namespace measurement {

// What the measurement file, the global data file and the importers need of
// the main window: captions, the save command, the magnification bar, the
// header windows and the error dialog. The main window implements it; tests
// use a fake.
class MeasurementFileView {
public:
    virtual ~MeasurementFileView() = default;

    // Sets a caption: "frmValues" (the value window), "lblEbene" (its plane
    // label), "lblImportFile" (the imported file in the status area),
    // "lblGlobalDataFile" (the global data file in frmGlobalData).
    virtual void SetText(const std::string& control, const std::string& text) = 0;
    // Hourglass pointer for the whole program on (true) or back to default.
    virtual void SetBusy(bool busy) = 0;
    // ActivateSave: File > Save and its toolbar button.
    virtual void ActivateSave(bool enable) = 0;
    // Value of the magnification scroll bar vscMagnification (1 to 10000);
    // its change handler redraws the graphic.
    virtual void SetMagnification(int16_t value) = 0;
    // SetGlobalDatas: the header windows show GlobalData again.
    virtual void SetGlobalDatas() = 0;
    // Enables Global > Save (mnuGlobalItem(2)).
    virtual void EnableGlobalSave() = 0;
    // The error dialog and log: ErrorMsg(true, module, procedure).
    virtual void ReportError(const std::string& module, const std::string& procedure,
                             const std::string& description) = 0;
};

// A view with no window behind it (tools, benchmarks): captions, pointer and
// menus go nowhere; where its errors go is the user's to say.
class WindowlessFileView : public MeasurementFileView {
public:
    void SetText(const std::string&, const std::string&) override {}
    void SetBusy(bool) override {}
    void ActivateSave(bool) override {}
    void SetMagnification(int16_t) override {}
    void SetGlobalDatas() override {}
    void EnableGlobalSave() override {}
};

} // namespace measurement
