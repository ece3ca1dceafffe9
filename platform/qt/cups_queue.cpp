/*
 * Talks to CUPS directly. CupsQueueRefusal reads a queue's accepting-jobs and state-reasons
 * attributes. SubmitPdfToCups builds a CUPS option list and prints one file; a job id of 0 or
 * below becomes 0, paired with CUPS's last error text.
 */
#include "platform/qt/cups_queue.h"

#include <cups/cups.h>

namespace platform {

std::string CupsQueueRefusal(const std::string& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (!dest)
        return "CUPS does not know the queue (" + std::string(cupsLastErrorString()) + ")";
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    std::string refusal;
    // Only an explicit "false" counts as refusing, so a missing attribute leaves the result empty
    // and the queue counts as accepting.
    if (accepting && std::string(accepting) == "false") {
        const char* reason = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
        refusal = "the queue does not accept jobs";
        if (reason && *reason && std::string(reason) != "none")
            refusal += std::string(" (") + reason + ")";
    }
    // The destination is freed on both the refusing and the accepting path; the early return above
    // has nothing to free.
    cupsFreeDests(1, dest);
    return refusal;
}

CupsSubmission SubmitPdfToCups(const std::string& queue, const std::string& pdfFile, const std::string& title,
                               const std::vector<std::pair<std::string, std::string>>& options)
{
    cups_option_t* list = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    CupsSubmission result;
    result.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), pdfFile.c_str(), title.c_str(), count, list);
    if (result.jobId <= 0) {
        result.jobId = 0;
        const char* reason = cupsLastErrorString();
        result.error = reason && *reason ? reason : "the queue did not take the job";
    }
    cupsFreeOptions(count, list);
    return result;
}

} // namespace platform
