// report-pages FILE graphic|values OUTDIR [PLANE]
// Opens and evaluates the measurement and makes the report of that kind the
// way the program's Preview makes it (the same pipeline, the program's
// default settings and templates), but writes the pages to OUTDIR as
// page-1.emf, page-2.emf, … instead of showing them; prints the page count.
// FILE is a measurement file (last extension .ovx, or no ".vda", ".asc" or
// ".txt" in its name; measurement::IsImportFileName), or an import file read
// as File > Import reads it, with its messages printed and exit code 1 when
// it is refused. PLANE (XY, YZ or ZX) is the plane chosen in the plane
// menu: an import file brings none, so XY unless given; for a measurement
// file it replaces the file's plane.
// The graphic report shows what an inspector switches on in the graphic
// toolbar: profile, axes, nominal and tolerance circles, enveloping and
// fitting-in circles, legend. With SOURCE_DATE_EPOCH set, the report's date
// and time are that moment, so two runs give the same pages.
#include "app/modRegistry.h"
#include "app/report_pages.h"
#include "measurement/console_result_view.h"
#include "measurement/measurement_state.h"
#include "measurement/modEvaluation.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "measurement/value_lines.h"
#include "platform/modal/console_modal.h"
#include "platform/os/file_read.h"
#include "platform/os/temp_file.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"

#include <QGuiApplication>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace {

// Writes the pages into the output folder, each whole or not at all: a
// full disk leaves a page that was there as it was. Like the program's own
// page files, the pages are not forced to the disk one by one, so the
// tool's pages per second are the program's. The first failure stops the
// copying and is named with the page's path and the system's reason.
class CopyPages : public report::PreviewHandOff {
public:
    explicit CopyPages(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        for (int k = 1; k <= count && failure.empty(); ++k) {
            const std::string target = (m_dir / ("page-" + std::to_string(k) + ".emf")).string();
            std::string bytes, error;
            const platform::FileReadResult read = platform::readWholeFile(files[k], kMaxPageBytes, bytes);
            if (!read.ok())
                failure = "the page " + files[k] + " cannot be read" + (read.reason.empty() ? "" : ": " + read.reason);
            else if (!platform::writeFileAtomically(target, {bytes}, false, &error))
                failure = "cannot write " + target + ": " + error;
            else
                pages = k;
        }
    }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        Preview(count, files);
    }
    int pages = 0;
    std::string failure;

private:
    static constexpr std::uint64_t kMaxPageBytes = std::uint64_t(1) << 31;
    std::filesystem::path m_dir;
};

// The main window as the importer needs it: no window, only its error dialog.
class ConsoleFileView : public measurement::WindowlessFileView {
public:
    void ReportError(const std::string& module, const std::string& procedure, const std::string& description) override
    {
        std::cerr << module << "." << procedure << ": " << description << "\n";
    }
};

// The measurement of the file, read as File > Open or File > Import reads
// it; false when it was refused, its reason printed.
bool ReadMeasurement(const std::string& fileName, measurement::MeasurementContext& m)
{
    if (measurement::IsImportFileName(fileName)) {
        ConsoleFileView view;
        if (measurement::Import(m, view, fileName)) {
            // A fresh measurement takes the points: nominal values and tolerances are still to be given.
            m.Settings.Magnification = 1;
            m.Settings.Scale = 1.0f;
            return true;
        }
        std::cerr << "report-pages: " << fileName << ": the file is not imported\n";
        return false;
    }
    std::string bytes;
    std::string error;
    if (!measurement::ReadFileBytes(fileName, bytes, error) || !measurement::ReadOvalixBytes(bytes, m, error)) {
        std::cerr << "report-pages: " << fileName << ": " << error << "\n";
        return false;
    }
    return true;
}

void PressInspectionButtons(report::GraphicState& graphic)
{
    report::DrawFlags& f = graphic.Flags;
    f.ConnectionLine = f.MiddleAxis = f.CoordAxis = f.NomDiam = f.UT = f.OT = true;
    f.EnvelopingDiam = f.FittingInDiam = f.Legend = true;
}

int Run(char** argv, const std::string& kind, const std::string& plane)
{
    measurement::MeasurementContext m;
    if (!ReadMeasurement(argv[1], m))
        return 1;
    if (!plane.empty())
        m.Settings.Plane = plane;
    else if (measurement::IsImportFileName(argv[1]))
        m.Settings.Plane = "XY";
    measurement::ConsoleResultView view;
    measurement::CalculateResults(m, view);
    std::cerr << view.messages;
    std::error_code ec;
    std::filesystem::create_directories(argv[3], ec);

    app::SetDefaultProfile();
    report::GraphicState graphicView;
    PressInspectionButtons(graphicView);
    const report::ReportContext context{m, app::AppSettings(), graphicView};
    report::DefineDeviceCoordSysEMF(context);
    CopyPages copy(argv[3]);
    app::ReportPages pages(context, copy);
    std::string failure;
    pages.ShowFailure = [&](const std::string& message) { failure = message; };
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        const std::time_t at = std::strtoll(epoch, nullptr, 10);
        std::tm local{};
        if (localtime_r(&at, &local))
            pages.FixedTime = local;
    }
    const bool graphic = kind == "graphic";
    const app::Settings& s = app::AppSettings();
    if (!pages.PrintReport(graphic ? report::ReportKind::Graphic : report::ReportKind::Values,
                           graphic ? s.PathFileGraphicTemplate : s.PathFileValueTemplate, false)) {
        std::cerr << "report-pages: " << (failure.empty() ? "no report was made" : failure) << "\n";
        return 1;
    }
    if (!copy.failure.empty()) {
        std::cerr << "report-pages: " << copy.failure << "\n";
        return 1;
    }
    std::cout << copy.pages << "\n";
    if (view.failed) {
        std::cerr << "report-pages: the measurement cannot be evaluated\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc == 4 || argc == 5 ? argv[2] : "";
    const std::string plane = argc == 5 ? argv[4] : "";
    if ((kind != "graphic" && kind != "values") || (argc == 5 && !measurement::ColumnsOfPlane(plane))) {
        std::cerr << "usage: report-pages FILE graphic|values OUTDIR [XY|YZ|ZX]\n"
                     "  FILE: a measurement file (.ovx) or an import file (.vda, .asc, .txt)\n";
        return 2;
    }
    // The pages' texts are measured with the fonts they are drawn with.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A message box (a cell that is no number, a template that cannot be
    // read) is printed and answered; the tool then ends with its reason.
    return platform::RunConsoleTool("report-pages", [&] { return Run(argv, kind, plane); });
}
