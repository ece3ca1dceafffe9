#pragma once
// Jobs handed to a CUPS queue ourselves: Qt's CUPS engine drops the result of
// its submission, so a queue that refuses a job would go unnoticed.
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Why the queue takes no job now (it rejects jobs, or CUPS does not know it);
// empty when it accepts them.
std::string CupsQueueRefusal(const std::string& queue);

struct CupsSubmission {
    int jobId = 0;     // above 0 when the queue took the job
    std::string error; // CUPS's own reason otherwise
    bool ok() const { return jobId > 0; }
};

// Sends the PDF file to the queue as one job named `title`, with the
// options given (media, copies, sides, ...). The file is read before this
// returns, so the caller may delete it then.
CupsSubmission SubmitPdfToCups(const std::string& queue, const std::string& pdfFile, const std::string& title,
                               const std::vector<std::pair<std::string, std::string>>& options);

} // namespace platform
