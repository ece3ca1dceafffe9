#include "app/qt/lumo_hand_off.h"

#include "platform/modal/modal.h"
#include "platform/os/version_info.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/page_printer.h"

namespace app {

void LumoHandOff::Report(const lumo::LumoResult& result)
{
    if (result.status == lumo::LumoResult::Failed)
        platform::messageBox(result.message, platform::vbExclamation | platform::vbOKOnly,
                             platform::programVersion().name);
    // A print into a PDF file the user did not name: say where it went.
    else if (!result.pdfFiles.empty())
        platform::messageBox(lumo::PdfFilesMessage(result.pdfFiles), platform::vbInformation | platform::vbOKOnly,
                             platform::programVersion().name);
}

void LumoHandOff::NameJobs()
{
    const std::string name = m_jobName ? m_jobName() : std::string();
    m_control.JobName(name.empty() ? platform::programVersion().name : name);
}

void LumoHandOff::Preview(std::int16_t pageCount, const std::vector<std::string>& files)
{
    NameJobs(); // the preview's print button prints too
    Report(m_control.Preview(pageCount, files));
}

void LumoHandOff::PrintDirect(std::int16_t pageCount, const std::vector<std::string>& files,
                              std::int16_t printFrom, std::int16_t printTo, bool showPrinterDialog)
{
    NameJobs();
    // The control asks only when given the boolean true.
    Report(m_control.PrintDirect(pageCount, files, printFrom, printTo, QVariant(showPrinterDialog)));
}

} // namespace app
