#pragma once
// A fresh library state, a scripted modal handler, recorded report pages and
// PDF print jobs in a scratch folder for each test of the control.
#include "platform/modal/modal_script.h"
#include "platform/tests/scratch_folder.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "preview_control/page_printer.h"
#include "preview_control/tests/sample_pages.h"

#include <QPrinter>

#include <filesystem>

namespace lumo_test {

class ControlTest : public ::testing::Test {
protected:
    ControlTest() : script([](const std::string& m) { ADD_FAILURE() << m; })
    {
        lumo::frmPreview::unload();
        lumo::libraryState() = {};
        lumo::setPrinterFactory([this](const platform::PrinterSettings& chosen, int job) {
            jobs.push_back({chosen, job});
            auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setOutputFileName(
                QString::fromStdString(scratch.file("job" + std::to_string(jobs.size()) + ".pdf")));
            return printer;
        });
    }
    ~ControlTest() override
    {
        lumo::frmPreview::unload();
        lumo::setPrinterFactory({});
        lumo::libraryState() = {};
    }

    std::vector<std::string> report(int pages) { return recordReport(scratch.path().string(), pages); }

    // Pages in the PDF of job k (1-based, in the order the jobs were made).
    int pdfPages(int k) const { return countPdfPages(scratch.file("job" + std::to_string(k) + ".pdf")); }

    static int countPdfPages(const std::string& file)
    {
        const std::string pdf = platform::test::readWholeFile(file);
        // Page objects, not the page tree ("/Type /Pages").
        int pages = 0;
        const std::string key = "/Type /Page";
        for (auto at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + key.size()))
            if (at + key.size() < pdf.size() && pdf[at + key.size()] != 's')
                ++pages;
        return pages;
    }

    struct Job {
        platform::PrinterSettings chosen;
        int number;
    };

    platform::test::ScratchFolder scratch;
    platform::ScriptedModal script;
    std::vector<Job> jobs;
};

} // namespace lumo_test
