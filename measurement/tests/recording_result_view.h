#pragma once
// The main window's boxes and result labels as the evaluation writes them,
// and what else it asked the window for (messages, failures, errors).
#include "measurement/modEvaluation.h"

#include <map>
#include <string>
#include <vector>

namespace measurement::testing {

struct RecordingResultView : ResultView {
    std::map<std::string, std::string> texts;
    std::vector<std::string> events;
    void SetText(const std::string& control, const std::string& text) override { texts[control] = text; }
    std::string ApplicationText(int) override { return {}; }
    void ShowMessage(int id) override { events.push_back("message " + std::to_string(id)); }
    void ShowFailure(const std::string& d) override { events.push_back(d); }
    void ReportError(const std::string&, const std::string& p, const std::string&) override { events.push_back(p); }
    void SetBusy(bool) override {}
    void ShowGraphic() override {}
    void DisableCircleControls() override {}
};

} // namespace measurement::testing
