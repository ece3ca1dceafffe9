#pragma once
// The local PDF printer queue the printing tests print through, as
// scripts/test-printer.sh sets it up: a CUPS queue on the cups-pdf backend that
// turns every job into a PDF file in a known folder. Plain C++, for tests only.
#include <chrono>
#include <string>
#include <vector>

namespace kelva_test {

inline constexpr const char* kTestQueue = "KelvaTestPDF";

// Why the queue cannot be printed to here (the set-up script's reason, or
// that it has not run); empty when it is ready.
std::string TestQueueUnavailable();

// A job as the queue received it: its number, name and the copies asked for.
struct QueueJob {
    int id = 0;
    std::string name;
    int copies = 1;
    bool operator==(const QueueJob&) const = default;
};

// One test's use of the queue. Holds a lock that every test run on this
// machine takes, so no other test prints into the queue meanwhile, and knows
// the PDFs that were in the queue's folder before.
class QueueSession {
public:
    QueueSession();
    ~QueueSession();
    QueueSession(const QueueSession&) = delete;
    QueueSession& operator=(const QueueSession&) = delete;

    // The folder the queue writes into; empty when the queue is not set up.
    const std::string& Folder() const { return m_folder; }

    // Waits until at least `count` new PDFs are in the folder and the queue
    // has no job left, then gives every new one, in job order. Gives what is
    // there when the time is up.
    std::vector<std::string> WaitForPdfs(std::size_t count,
                                         std::chrono::seconds timeout = std::chrono::seconds(120)) const;

    // The jobs the queue received since the session began, in order (see
    // QueueJobs).
    std::vector<QueueJob> Jobs(std::string* error = nullptr) const;

private:
    int m_lock = -1;
    std::string m_folder;
    std::vector<std::string> m_before;
    int m_lastJobBefore = 0;
};

// Every job the queue has had (waiting, printing or done), in the order it
// received them; empty, with the reason in `error`, when CUPS cannot tell.
std::vector<QueueJob> QueueJobs(const std::string& queue, std::string* error = nullptr);

// The job number in the name of a PDF the queue wrote (cups-pdf names its
// files "<title>-job_<number>.pdf"); -1 when it has none.
long PdfJobNumber(const std::string& pdfFile);

// A cups-pdf queue a test makes for itself (a paper of its own, or one that
// rejects jobs) under a name no other run uses, writing into a folder of its
// own; removed with the object. Needs what the test queue needs: check
// TestQueueUnavailable() first, then Unavailable() for this queue.
class ExtraQueue {
public:
    enum class Jobs { Accepted, Rejected };
    // `what` becomes part of the name ("Letter" → "KelvaXtraLetter<pid>_<n>").
    ExtraQueue(const std::string& what, const std::string& pageSize, Jobs jobs = Jobs::Accepted);
    ~ExtraQueue();
    ExtraQueue(const ExtraQueue&) = delete;
    ExtraQueue& operator=(const ExtraQueue&) = delete;

    const std::string& Name() const { return m_name; }
    // Why the queue could not be made; empty when it is ready.
    const std::string& Unavailable() const { return m_unavailable; }
    // Waits until at least `count` PDFs are in its folder and it has no job
    // left; gives them in job order (what is there when the time is up).
    std::vector<std::string> WaitForPdfs(std::size_t count,
                                         std::chrono::seconds timeout = std::chrono::seconds(60)) const;
    // The PDFs in its folder now.
    std::vector<std::string> Pdfs() const;
    // Deletes the queue from CUPS now, as an administrator would (lpadmin -x),
    // keeping its folder for Pdfs(); empty, or why it failed.
    std::string Remove();

private:
    std::string m_name;
    std::string m_folder;
    std::string m_conf;
    std::string m_unavailable;
    bool m_removed = false;
};

struct PdfFacts {
    int pages = 0;
    double widthPt = 0;  // of the first page
    double heightPt = 0;
    std::string text;    // all pages, as pdftotext gives it
    std::string error;   // non-empty when the file could not be read
};

// What pdfinfo and pdftotext (poppler-utils) read from the file.
PdfFacts ReadPdf(const std::string& path);

// Where a word stands on the first page, in points from the upper left.
struct WordBox {
    bool found = false;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool upright() const { return xMax - xMin > yMax - yMin; } // reads across the page
};
WordBox FindWord(const std::string& path, const std::string& word);

} // namespace kelva_test
