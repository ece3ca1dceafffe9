#pragma once
// The result view of the console tools: there is no window, so captions,
// the hourglass and the graphic calls do nothing, and every message becomes
// a line of text for the tool to print.
#include "measurement/result_view.h"

#include <string>

namespace measurement {

class ConsoleResultView : public ResultView {
public:
    std::string messages;   // one line a message
    bool failed = false;    // a numbered message or a failure (not an error-log line)
    bool evaluated = false; // the evaluation reached its graphic

    void SetText(const std::string&, const std::string&) override {}
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int textId) override;
    void ShowFailure(const std::string& description) override;
    // The tools print numbers whole in their own form: nothing is cut.
    void ShowTooWide() override {}
    void ReportError(const std::string& module, const std::string& procedure,
                     const std::string& description) override;
    void SetBusy(bool) override {}
    void ShowGraphic() override { evaluated = true; }
    void DisableCircleControls() override {}
};

} // namespace measurement
