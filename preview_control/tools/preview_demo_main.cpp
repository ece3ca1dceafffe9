// preview-demo [--grab PREFIX] FILE.emf…: opens the preview control on the
// given pages. With --grab it shows nothing: it writes PREFIX-100.png (zoom
// 100 %) and PREFIX-whole.png (whole page) of a 1280 x 900 window and ends.
//
// preview-demo --print QUEUE [--pages FROM-TO] FILE.emf…: prints the pages
// through the control as a host does (PrintDirect of all pages with the
// printer dialog), the dialog answered as a user would: that queue, pages
// FROM to TO when given, else all. A queue the system does not list is an
// error: the dialog offers no such printer. --print-default answers the
// dialog as it opens: the default printer, or with no printer at all the PDF
// file it suggests. Shows nothing; exits 0 when every page was accepted, and
// names the PDF files the control chose itself on stdout, as its windows
// tell the user; else exits 1 with the message on stderr.
#include "platform/modal/console_modal.h"
#include "platform/qt/modal_qt.h"
#include "preview_control/PrintPreviewEmf.h"
#include "preview_control/frmPreview.h"
#include "preview_control/page_printer.h"
#include "preview_control/preview_rules.h"

#include <QApplication>
#include <QPrinterInfo>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// The printer dialog answered as a user of the demo asked: the queue (none:
// the dialog's own choice) and the pages; messages are printed as a console
// tool prints them.
class PrintAnswers : public platform::ConsoleModal {
public:
    PrintAnswers(std::string queue, int from, int to) : m_queue(std::move(queue)), m_from(from), m_to(to) {}
    platform::PrinterResult choosePrinter(const platform::PrinterRequest& request) override
    {
        platform::PrinterResult answer{false, request.settings};
        if (!m_queue.empty()) {
            answer.settings.printerName = m_queue;
            answer.settings.outputFileName.clear();
        }
        answer.settings.fromPage = m_from;
        answer.settings.toPage = m_to;
        return answer;
    }

private:
    std::string m_queue;
    int m_from;
    int m_to;
};

// "FROM-TO" with 1 <= FROM <= TO; false for anything else.
bool parsePages(const std::string& text, int& from, int& to)
{
    char* end = nullptr;
    const long a = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '-')
        return false;
    const char* second = end + 1;
    const long b = std::strtol(second, &end, 10);
    if (end == second || *end != '\0' || a < 1 || b < a || b > 32767)
        return false;
    from = int(a);
    to = int(b);
    return true;
}

// The queue as the system lists it (CUPS takes its names in any letter case);
// empty, with the message on stderr, when it lists none of that name.
std::string listedQueue(const std::string& queue)
{
    const QStringList listed = QPrinterInfo::availablePrinterNames();
    for (const QString& name : listed)
        if (name.compare(QString::fromStdString(queue), Qt::CaseInsensitive) == 0)
            return name.toStdString();
    std::fprintf(stderr, "preview-demo: there is no printer queue \"%s\" (%s)\n", queue.c_str(),
                 listed.isEmpty() ? "the system lists no printer"
                                  : qPrintable(QStringLiteral("the system lists: ") + listed.join(QStringLiteral(", "))));
    return {};
}

// An empty queue: the printer dialog's own choice.
int printPages(const std::string& queue, int from, int to, const std::vector<std::string>& files)
{
    std::string printer;
    if (!queue.empty() && (printer = listedQueue(queue)).empty())
        return 1;
    PrintAnswers answers(printer, from, to);
    try {
        lumo::PrintPreviewEmf control;
        const short pages = static_cast<short>(files.size() - 1);
        const lumo::LumoResult result = control.PrintDirect(pages, files, 1, pages, QVariant(true));
        if (result.ok()) {
            if (!result.pdfFiles.empty())
                std::printf("%s\n", lumo::PdfFilesMessage(result.pdfFiles).c_str());
            return 0;
        }
        std::fprintf(stderr, "preview-demo: %s\n",
                     result.status == lumo::LumoResult::Cancelled ? "printing was cancelled" : result.message.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview-demo: %s\n", e.what());
    }
    return 1;
}

bool grab(lumo::frmPreview& window, const QString& file)
{
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "preview-demo: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string prefix;
    std::string queue;
    bool printing = false;
    int from = 0, to = 0;
    bool usage = false;
    std::vector<std::string> files{""}; // element 0 is not a page
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--grab" && i + 1 < argc)
            prefix = argv[++i];
        else if (arg == "--print" && i + 1 < argc) {
            printing = true;
            queue = argv[++i];
            usage |= queue.empty();
        } else if (arg == "--print-default")
            printing = true;
        else if (arg == "--pages" && i + 1 < argc)
            usage |= !parsePages(argv[++i], from, to);
        else
            files.push_back(arg);
    }
    usage |= (from > 0 && !printing) || (printing && !prefix.empty());
    if (usage || files.size() < 2 || files.size() > 32767) {
        std::fprintf(stderr, "usage: preview-demo [--grab PREFIX] FILE.emf...\n"
                             "       preview-demo --print QUEUE|--print-default [--pages FROM-TO] FILE.emf...\n");
        return 2;
    }
    if ((!prefix.empty() || printing) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const short pages = static_cast<short>(files.size() - 1);
    if (printing)
        return printPages(queue, from, to, files);

    if (prefix.empty()) {
        platform::installQtModalHandler();
        lumo::PrintPreviewEmf control;
        const lumo::LumoResult result = control.Preview(pages, files);
        if (!result.ok()) {
            std::fprintf(stderr, "preview-demo: %s\n", result.message.c_str());
            return 1;
        }
        return 0;
    }

    // Grabbing shows nothing: a message box is printed and answered, never left open.
    return platform::RunConsoleTool("preview-demo", [&] {
        const lumo::LumoResult result = lumo::PreparePreview(pages, files);
        if (!result.ok()) {
            std::fprintf(stderr, "preview-demo: %s\n", result.message.c_str());
            return 1;
        }
        lumo::frmPreview& window = lumo::frmPreview::instance();
        window.resize(1280, 900);
        window.Form_Resize();
        const QString base = QString::fromStdString(prefix);
        if (!grab(window, base + QStringLiteral("-100.png")))
            return 1;
        window.tbrPreview_ButtonClick(lumo::btnWholePage);
        if (!grab(window, base + QStringLiteral("-whole.png")))
            return 1;
        lumo::frmPreview::unload();
        return 0;
    });
}
