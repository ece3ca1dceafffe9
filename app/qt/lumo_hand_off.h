#pragma once
// Report pages handed to the window's LumoEmf control: Preview shows its
// modal preview window, PrintDirect prints through its print path. A failure
// of the control is shown; a cancelled printer dialog is not. The jobs are
// named by jobName when it is given, so queues list them by the measurement.
#include "report/modPageComposer.h"

#include <functional>
#include <string>

namespace lumo {
class PrintPreviewEmf;
struct LumoResult;
}

namespace app {

class LumoHandOff : public report::PreviewHandOff {
public:
    explicit LumoHandOff(lumo::PrintPreviewEmf& control, std::function<std::string()> jobName = {})
        : m_control(control), m_jobName(std::move(jobName))
    {
    }

    void Preview(std::int16_t pageCount, const std::vector<std::string>& files) override;
    void PrintDirect(std::int16_t pageCount, const std::vector<std::string>& files, std::int16_t printFrom,
                     std::int16_t printTo, bool showPrinterDialog) override;

private:
    void Report(const lumo::LumoResult& result);
    void NameJobs();

    lumo::PrintPreviewEmf& m_control;
    std::function<std::string()> m_jobName;
};

} // namespace app
