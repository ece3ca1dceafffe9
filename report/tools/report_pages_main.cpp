// report-pages MEASUREMENT.ovx graphic|values OUTDIR
// Opens and evaluates the measurement, composes the report with the default
// template of that kind (from the program folder) and writes the pages to
// OUTDIR as page-1.emf, page-2.emf, … instead of handing them to the
// preview control; prints the page count. The graphic report shows the
// circle graphic with its circles, axes and legend.
#include "measurement/modEvaluation.h"
#include "measurement/modOvalixFile.h"
#include "platform/console_modal.h"
#include "platform/program_folder.h"
#include "platform/temp_file.h"
#include "report/graphic_settings.h"
#include "report/modApplicationGraphic.h"
#include "report/modCoordSys.h"
#include "report/modGraphicState.h"
#include "report/modReportCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The evaluation's window calls: messages go to standard error.
class ConsoleView : public measurement::ResultView {
public:
    void SetText(const std::string&, const std::string&) override {}
    std::string ApplicationText(int id) override { return "text " + std::to_string(id); }
    void ShowMessage(int id) override
    {
        std::cerr << "evaluation message " << id << "\n";
        failed = true;
    }
    void ShowFailure(const std::string& description) override
    {
        std::cerr << description << "\n";
        failed = true;
    }
    void ReportError(const std::string& module, const std::string& procedure, const std::string& d) override
    {
        std::cerr << module << "." << procedure << ": " << d << "\n";
    }
    void SetBusy(bool) override {}
    void ShowGraphic() override {}
    void DisableCircleControls() override {}
    bool failed = false;
};

// Copies the pages to the output folder.
class CopyPages : public report::PreviewHandOff {
public:
    explicit CopyPages(std::filesystem::path dir) : m_dir(std::move(dir)) {}
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        for (int k = 1; k <= count; ++k)
            std::filesystem::copy_file(files[k], m_dir / ("page-" + std::to_string(k) + ".emf"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        Preview(count, files);
    }

private:
    std::filesystem::path m_dir;
};

// The graphic as the print command draws it, with the elements an inspector
// looks at switched on, into `file`. The empty name (and a message) when it
// cannot be drawn: the report then has an empty square.
std::string DrawApplicationGraphic(const std::string& file)
{
    using report::GraphicElement;
    report::DrawFlags& f = report::Graphic().Flags;
    f.ConnectionLine = f.MiddleAxis = f.CoordAxis = f.NomDiam = f.UT = f.OT = true;
    f.EnvelopingDiam = f.FittingInDiam = f.Legend = true;
    report::GraphicSettings& o = report::GraphicOptions();
    o.look(GraphicElement::Line) = {0, 0x800000};          // dark blue profile
    o.look(GraphicElement::MiddleAxis) = {3, 0x808080};
    o.look(GraphicElement::UpperTol) = {1, 0x0000C0};      // red tolerance band
    o.look(GraphicElement::LowerTol) = {1, 0x0000C0};
    o.look(GraphicElement::EnvelopingDiam) = {0, 0x008000};
    o.look(GraphicElement::FittingInDiam) = {0, 0x008080};
    o.PrintGraphicMode = true;
    report::GetAutomaticDeviceCoordSysEMF();
    std::string error;
    if (file.empty() || !report::WriteApplicationGraphic(file, error)) {
        std::cerr << "application graphic: " << (file.empty() ? "no temporary file" : error) << "\n";
        return {};
    }
    return file;
}

int Run(char** argv, const std::string& kind)
{
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    measurement::MeasurementContext& m = measurement::Measurement();
    std::string error;
    if (!in || !measurement::ReadOvalixBytes(bytes.str(), m, error)) {
        std::cerr << "report-pages: " << argv[1] << ": " << (error.empty() ? "cannot be read" : error) << "\n";
        return 1;
    }
    ConsoleView view;
    measurement::CalculateResults(m, view);
    std::error_code ec;
    std::filesystem::create_directories(argv[3], ec);

    report::ReportSettings settings; // the program's defaults
    // A sample sender, so the head reads as it will with real company data.
    settings.Company = "Muster Messtechnik GmbH";
    settings.Street = "Industriestraße 12";
    settings.Place = "70565 Stuttgart";
    settings.Tel = "0711 123456-0";
    settings.Auditor = "M. Beispiel";
    settings.Division = "Qualitätssicherung";
    settings.PrintValueCart = true;
    report::ReportJob job;
    job.Kind = kind == "graphic" ? report::ReportKind::Graphic : report::ReportKind::Values;
    job.TemplateFile = platform::programFolder()
                       + (kind == "graphic" ? "/Ovalix-Graphic-Template.slz" : "/Ovalix-Value-Template.slz");
    const bool drawGraphic = job.Kind == report::ReportKind::Graphic;
    const platform::TempFile graphic{drawGraphic ? platform::createTempFile("~P_", ".emf") : std::string()};
    if (drawGraphic)
        job.AppGraphicFile = DrawApplicationGraphic(graphic.path());
    report::frmSheetsmith holder;
    CopyPages copy(argv[3]);
    const report::ComposeResult result = report::PrintReport(holder, job, {m, settings, report::LocalNow()}, copy);
    if (!result.ok) {
        std::cerr << "report-pages: " << result.message << "\n";
        return 1;
    }
    std::cout << result.pages << "\n";
    if (view.failed) {
        std::cerr << "report-pages: the measurement cannot be evaluated\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc == 4 ? argv[2] : "";
    if (kind != "graphic" && kind != "values") {
        std::cerr << "usage: report-pages MEASUREMENT.ovx graphic|values OUTDIR\n";
        return 2;
    }
    // A message box (a cell that is no number, a template that cannot be
    // read) is printed and answered; the tool then ends with its reason.
    return platform::RunConsoleTool("report-pages", [&] { return Run(argv, kind); });
}
