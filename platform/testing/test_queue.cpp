/*
 * Supports tests that print through CUPS to cups-pdf queues and read back the PDFs written.
 * QueueSession holds a machine-wide file lock for its lifetime, notes the PDFs and the newest job
 * id already present, and later reports only newer ones. ExtraQueue creates a queue with its own
 * output folder through lpadmin and removes both on destruction. Shell tools run through popen
 * with single-quoted arguments; job lists come from an IPP Get-Jobs request.
 */
#include "platform/testing/test_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <stdlib.h>

#include <cups/cups.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelva_test {

namespace {

namespace fs = std::filesystem;

// Every test run on the machine shares the one queue and its one settings file.
constexpr const char* kLockFile = "/tmp/kelva-test-printer.lock";
// The test queue's cups-pdf settings file; its "Out " line names the folder its PDFs land in.
const std::string kPdfConf = std::string("/etc/cups/cups-pdf-") + kTestQueue + ".conf";

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string value(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    return {};
}

std::string shellQuoted(const std::string& path)
{
    std::string out = "'";
    for (char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a command of this file's own making and gives its standard output.
std::string run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = ::pclose(pipe);
    if (status)
        *status = rc;
    return out;
}

std::vector<std::string> pdfsIn(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The number after `key` in `text`, e.g. "Pages:" in pdfinfo's output.
double numberAfter(const std::string& text, const std::string& key, std::size_t from = 0)
{
    const std::size_t at = text.find(key, from);
    // A missing key gives 0; strtod skips the spaces after the key, e.g. "Pages:      3" gives 3.
    return at == std::string::npos ? 0 : std::strtod(text.c_str() + at + key.size(), nullptr);
}

bool queueIdle(const std::string& queue = kTestQueue)
{
    int status = 0;
    const std::string pending = run("lpstat -o " + shellQuoted(queue) + " 2>/dev/null", &status);
    // lpstat -o lists one line per pending job; only a successful call with blank output counts as
    // idle, so a failing lpstat never reads as idle.
    return status == 0 && pending.find_first_not_of(" \n") == std::string::npos;
}

// The new PDFs of a queue's folder once `count` are there and read whole.
std::vector<std::string> waitForPdfs(const std::string& folder, const std::vector<std::string>& before,
                                     const std::string& queue, std::size_t count, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> fresh;
    for (;;) {
        fresh.clear();
        for (const std::string& file : pdfsIn(folder))
            if (!std::binary_search(before.begin(), before.end(), file))
                fresh.push_back(file);
        // cups-pdf writes the file while the job runs: a file counts once
        // its job has left the queue and the PDF reads whole.
        bool complete = fresh.size() >= count && queueIdle(queue);
        for (std::size_t i = 0; complete && i < fresh.size(); ++i)
            complete = ReadPdf(fresh[i]).error.empty();
        // At the deadline whatever is there is returned, so callers must check the count.
        if (complete || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Ordered by the job number in the file name so the result follows print order, not name
    // order.
    std::sort(fresh.begin(), fresh.end(),
              [](const std::string& a, const std::string& b) { return PdfJobNumber(a) < PdfJobNumber(b); });
    return fresh;
}

} // namespace

long PdfJobNumber(const std::string& pdfFile)
{
    const std::size_t at = pdfFile.rfind("job_");
    // Reads the digits after the last "job_", e.g. "x-job_42.pdf" gives 42; a name without "job_"
    // gives -1.
    return at == std::string::npos ? -1 : std::strtol(pdfFile.c_str() + at + 4, nullptr, 10);
}

std::vector<QueueJob> QueueJobs(const std::string& queue, std::string* error)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "job-name", "copies"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::vector<QueueJob> jobs;
    // IPP statuses up to OK_CONFLICTING are successes; a higher one, or no response, yields an
    // empty list with the reason.
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        if (error)
            *error = std::string("CUPS lists no jobs of ") + queue + ": " + cupsLastErrorString();
        ippDelete(response);
        return jobs;
    }
    // Each job is a group of its own; a job without "copies" has one.
    QueueJob job;
    // Ends the job being gathered, keeping it only if it had a positive id, then resets it so the
    // next group starts clean.
    const auto close = [&] {
        if (job.id > 0)
            jobs.push_back(job);
        job = {};
    };
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // A group separator or an attribute outside a job group ends the current job; the last job
        // is closed after the loop.
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
            close();
            continue;
        }
        const std::string name = ippGetName(a);
        if (name == "job-id")
            job.id = ippGetInteger(a, 0);
        else if (name == "copies")
            job.copies = ippGetInteger(a, 0);
        else if (name == "job-name")
            job.name = ippGetString(a, 0, nullptr) ? ippGetString(a, 0, nullptr) : "";
    }
    close();
    ippDelete(response);
    std::sort(jobs.begin(), jobs.end(), [](const QueueJob& a, const QueueJob& b) { return a.id < b.id; });
    return jobs;
}

std::string TestQueueUnavailable()
{
    const std::string state = readFile(KELVA_TEST_PRINTER_STATE);
    if (state.empty())
        return "the test printer queue is not set up here (./test.sh runs scripts/test-printer.sh)";
    if (value(state, "status=") != "ready")
        return "the test printer queue is unavailable: " + value(state, "reason=");
    if (value(readFile(kPdfConf), "Out ").empty())
        return kPdfConf + " names no output folder";
    return {};
}

QueueSession::QueueSession()
{
    // The exclusive flock blocks until other runs release the lock, which is held until the
    // destructor closes the descriptor; if the file cannot be opened, the session runs unlocked.
    m_lock = ::open(kLockFile, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lock >= 0)
        ::flock(m_lock, LOCK_EX);
    // Read under the lock: another run's set-up may have pointed the queue elsewhere.
    m_folder = value(readFile(kPdfConf), "Out ");
    if (!m_folder.empty())
        m_before = pdfsIn(m_folder);
    // Jobs with ids up to this one are filtered out by Jobs.
    if (const std::vector<QueueJob> had = QueueJobs(kTestQueue); !had.empty())
        m_lastJobBefore = had.back().id;
}

QueueSession::~QueueSession()
{
    // Jobs still in the queue would land in the next test's session.
    for (int i = 0; i < 300 && !queueIdle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // After at most 300 tries of 200 ms, about a minute, the lock is released whether or not the
    // queue drained.
    if (m_lock >= 0)
        ::close(m_lock);
}

std::vector<std::string> QueueSession::WaitForPdfs(std::size_t count, std::chrono::seconds timeout) const
{
    return waitForPdfs(m_folder, m_before, kTestQueue, count, timeout);
}

std::vector<QueueJob> QueueSession::Jobs(std::string* error) const
{
    std::vector<QueueJob> jobs = QueueJobs(kTestQueue, error);
    std::erase_if(jobs, [this](const QueueJob& job) { return job.id <= m_lastJobBefore; });
    return jobs;
}

ExtraQueue::ExtraQueue(const std::string& what, const std::string& pageSize, Jobs jobs)
{
    // Counts the queues this process made; together with the process id this keeps names apart,
    // e.g. what "Dup" in process 4711 gives KelvaXtraDup4711_1, then _2.
    static int made = 0;
    // Named to sort after the test queue: a print dialog without a default
    // printer opens on the first queue, and tests running beside this one
    // expect that to be the test queue, not one made and deleted meanwhile.
    m_name = "KelvaXtra" + what + std::to_string(::getpid()) + "_" + std::to_string(++made);
    if (m_unavailable = TestQueueUnavailable(); !m_unavailable.empty())
        return;
    // mkdtemp replaces the six X in place; on failure the queue stays unavailable and the
    // destructor has no folder to remove.
    std::string folder = (fs::temp_directory_path() / "kelva-queue-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        m_unavailable = "no folder for the queue " + m_name;
        return;
    }
    m_folder = folder;
    // cups-pdf writes as the job's user, not as the test.
    fs::permissions(m_folder, fs::perms::all | fs::perms::sticky_bit);
    m_conf = "/etc/cups/cups-pdf-" + m_name + ".conf";
    {
        std::ofstream conf(m_conf);
        conf << "Out " << m_folder << "\nAnonDirName " << m_folder << "\n";
        // Checked inside the block, before the stream closes; clearing m_conf keeps the destructor
        // from unlinking a file this object did not write.
        if (!conf) {
            m_unavailable = m_conf + " cannot be written";
            m_conf.clear();
            return;
        }
    }
    int status = 0;
    // A failing job is aborted rather than stopping the queue, and stderr is captured so it can
    // become the reason.
    const std::string added =
        run("lpadmin -p " + shellQuoted(m_name) + " -E -v " + shellQuoted("cups-pdf:/" + m_name) +
                " -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -o " + shellQuoted("PageSize=" + pageSize) +
                " -o printer-error-policy=abort-job -o pdftops-renderer-default=pdftocairo 2>&1",
            &status);
    if (status != 0) {
        m_unavailable = "lpadmin could not add " + m_name + ": " + added;
        return;
    }
    // A Rejected queue exists but refuses new jobs; the comma runs cupsreject first and then tests
    // its status.
    if (jobs == Jobs::Rejected && (run("cupsreject " + shellQuoted(m_name) + " 2>&1", &status), status != 0))
        m_unavailable = "cupsreject failed for " + m_name;
}

ExtraQueue::~ExtraQueue()
{
    // Waits at most 150 tries of 200 ms, about 30 s, for the queue to drain; an unavailable or
    // already removed queue is not waited on.
    for (int i = 0; i < 150 && m_unavailable.empty() && !m_removed && !queueIdle(m_name); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Runs even when set-up failed part way, with its errors discarded, so a partly made queue
    // does not outlive the object.
    if (!m_removed)
        run("lpadmin -x " + shellQuoted(m_name) + " 2>/dev/null");
    if (!m_conf.empty())
        ::unlink(m_conf.c_str());
    std::error_code ec;
    if (!m_folder.empty())
        fs::remove_all(m_folder, ec);
}

std::vector<std::string> ExtraQueue::WaitForPdfs(std::size_t count, std::chrono::seconds timeout) const
{
    return waitForPdfs(m_folder, {}, m_name, count, timeout);
}

std::vector<std::string> ExtraQueue::Pdfs() const { return pdfsIn(m_folder); }

// On success m_removed stops the destructor from waiting on or deleting the queue again; an
// unavailable queue returns its reason unchanged.
std::string ExtraQueue::Remove()
{
    if (!m_unavailable.empty())
        return m_unavailable;
    int status = 0;
    const std::string said = run("lpadmin -x " + shellQuoted(m_name) + " 2>&1", &status);
    if (status != 0)
        return "lpadmin could not delete " + m_name + ": " + said;
    m_removed = true;
    return {};
}

PdfFacts ReadPdf(const std::string& path)
{
    PdfFacts facts;
    int status = 0;
    const std::string info = run("pdfinfo " + shellQuoted(path) + " 2>&1", &status);
    if (status != 0) {
        facts.error = info.empty() ? "pdfinfo failed" : info;
        return facts;
    }
    facts.pages = int(numberAfter(info, "Pages:"));
    const std::size_t size = info.find("Page size:");
    if (size != std::string::npos) {
        char* end = nullptr;
        // strtod reads the width after "Page size:" and leaves end before the "x", e.g. "612 x 792
        // pts" gives 612 and 792.
        facts.widthPt = std::strtod(info.c_str() + size + 10, &end);
        facts.heightPt = numberAfter(end, "x");
    }
    // Zero pages counts as an error, so waitForPdfs keeps waiting on such a file.
    if (facts.pages == 0)
        facts.error = "no pages: " + info;
    facts.text = run("pdftotext -layout " + shellQuoted(path) + " - 2>/dev/null");
    return facts;
}

WordBox FindWord(const std::string& path, const std::string& word)
{
    // Only page 1 is searched; -bbox writes each word as an element carrying its box in points.
    const std::string boxes = run("pdftotext -f 1 -l 1 -bbox " + shellQuoted(path) + " - 2>/dev/null");
    WordBox box;
    const std::size_t end = boxes.find(">" + word + "</word>");
    // The element is the last "<word " before the first match of the word's text, and the four
    // coordinates are read from there on.
    const std::size_t at = end == std::string::npos ? end : boxes.rfind("<word ", end);
    if (at == std::string::npos)
        return box;
    box.found = true;
    box.xMin = numberAfter(boxes, "xMin=\"", at);
    box.yMin = numberAfter(boxes, "yMin=\"", at);
    box.xMax = numberAfter(boxes, "xMax=\"", at);
    box.yMax = numberAfter(boxes, "yMax=\"", at);
    return box;
}

} // namespace kelva_test
