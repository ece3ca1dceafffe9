// The File, Global and Extras menus of the main window driven through its
// menu items, down to the real measurement files, report pages and the
// LumoEmf control. A binary of its own: the preview and the company dialog
// run modal loops, which cannot run after a test whose window ended the
// application.
#include "app/qt/frmCompany.h"
#include "app/qt/frmFilePath.h"
#include "app/qt/frmGraphicOption.h"
#include "app/qt/frmOption.h"
#include "app/tests/qt_wiring/reporting_window_fixture.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/modTextLookup.h"
#include "measurement/qt/frmValues.h"
#include "platform/qt/grid_widget.h"
#include "platform/testing/image_checks.h"
#include "platform/testing/modal_windows.h"
#include "platform/testing/screenshots.h"
#include "platform/testing/test_queue.h"
#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "report/graphic_settings.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string sample(const char* name) { return platform::programFolder() + "/samples/" + name; }

// A measurement of `points` points on a 40 mm circle with a small lobing,
// written in the layout of the shipped sample (its header data kept).
void writeMeasurement(const std::string& path, int points)
{
    std::ifstream in(sample("bearing_seat_d40.ovx"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const int samplePoints = std::stoi(lines.at(1));
    std::ofstream out(path, std::ios::binary);
    out << lines[0] << '\n' << ' ' << points << " \r\n" << lines[2] << '\n';
    for (int k = 0; k < points; ++k) {
        const double a = 2 * M_PI * k / points;
        const double r = 20.0 + 0.004 * std::cos(3 * a) + 0.0015 * std::sin(7 * a);
        char row[96];
        std::snprintf(row, sizeof row, "%.4f|%.4f|12.5000|0|0|1\r\n", r * std::cos(a), r * std::sin(a));
        out << row;
    }
    for (std::size_t i = 3 + static_cast<std::size_t>(samplePoints); i < lines.size(); ++i)
        out << lines[i] << '\n';
}

class FileWiring : public ReportingWindowTest {
protected:
    void trigger(const char* array, int index) { m_window->MenuItem(array, index)->trigger(); }

    // Page files the report left behind ("~P_…").
    std::vector<std::string> leftPages() const
    {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(m_tmp))
            if (entry.path().filename().string().rfind("~P_", 0) == 0)
                left.push_back(entry.path().string());
        return left;
    }


    // The printer dialog answered with printing into a PDF file, kept in the
    // KELVA_SCREENSHOTS folder when that is set.
    std::string answerPrinterWithPdf(const std::string& name)
    {
        platform::PrinterSettings printer;
        printer.outputFileName = kelva_test::screenshotPath(QString::fromStdString(name));
        if (printer.outputFileName.empty())
            printer.outputFileName = m_folder.file(name);
        m_script->answerPrinter(printer);
        return printer.outputFileName;
    }

};

TEST_F(FileWiring, NewFromTheMenuGivesLabelledRows)
{
    app::frmApplication& w = load();
    m_script->answerInput("3", common::GetApplicationText(202));
    trigger("mnuFileItem", 0);
    const measurement::MeasurementContext& m = measurement::Measurement();
    ASSERT_EQ(m.PointTable.Rows(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(m.PointTable.TextMatrix(row, 0), "Punkt  " + std::to_string(row));
        EXPECT_EQ(m.PointTable.TextMatrix(row, 1), "");
    }
    EXPECT_TRUE(m.Document.Modified);
    EXPECT_EQ(child("frmValues")->windowTitle().toStdString(), common::GetApplicationText(1));
    EXPECT_FALSE(item("mnuFileItem", 4));
    EXPECT_TRUE(item("mnuViewItem", 10));
    EXPECT_FALSE(item("mnuFileItem", 8));
    EXPECT_EQ(w.Values()->vsfInputTable->model()->rowCount(), 3); // shown below the header
}

TEST_F(FileWiring, NewAnsweredWithoutANumberKeepsTheValueWindow)
{
    load();
    m_script->answerInput("2");
    trigger("mnuFileItem", 0);
    for (const char* answer : {"0", "abc"}) {
        m_script->answerMessageBox(platform::vbNo); // the new table is not saved
        m_script->answerInput(answer);
        m_script->answerMessageBox(platform::vbOK, "32766").cancel(platform::DialogKind::InputBox);
        trigger("mnuFileItem", 0);
        EXPECT_NE(child("frmValues"), nullptr) << answer;
        EXPECT_EQ(measurement::Measurement().PointTable.Rows(), 3) << answer;
    }
}

// A count the table cannot take is refused naming the range; the count typed
// next sets up the table.
TEST_F(FileWiring, NewAsksAgainAfterACountTheTableCannotTake)
{
    app::frmApplication& w = load();
    m_script->answerInput("100000")
        .answerMessageBox(platform::vbOK, common::FillInText(common::GetApplicationText(205), {"1", "32766"}))
        .answerInput("4");
    trigger("mnuFileItem", 0);
    EXPECT_EQ(measurement::Measurement().PointTable.Rows(), 5);
    EXPECT_TRUE(measurement::Measurement().Document.Modified);
    ASSERT_NE(child("frmValues"), nullptr);
    EXPECT_EQ(w.Values()->vsfInputTable->model()->rowCount(), 4);
}

TEST_F(FileWiring, OpenAndRecentFilesFromTheMenu)
{
    app::frmApplication& w = load();
    const std::string first = sample("bearing_seat_d40.ovx");
    const std::string second = sample("shaft_d25_oval.ovx");
    m_script->answerOpenFile(first);
    trigger("mnuFileItem", 1);
    w.OpenFileByName(second);
    const measurement::DocumentState& doc = measurement::Measurement().Document;
    EXPECT_EQ(doc.CurrentFile, second);
    EXPECT_EQ(w.MenuItem("mnuLastFileItem", 1)->text().toStdString(), "&1 " + second);
    EXPECT_EQ(w.MenuItem("mnuLastFileItem", 2)->text().toStdString(), "&2 " + first);

    trigger("mnuLastFileItem", 2);
    EXPECT_EQ(doc.CurrentFile, first);
    EXPECT_EQ(measurement::Measurement().PointTable.Rows(), 37);
    EXPECT_EQ(w.Values()->vsfInputTable->model()->rowCount(), 36);
    EXPECT_TRUE(child("frmValues")->windowTitle().endsWith(QString::fromStdString(first).toLower()));
    // The recent list keeps its order.
    EXPECT_EQ(w.MenuItem("mnuLastFileItem", 1)->text().toStdString(), "&1 " + second);
    EXPECT_TRUE(item("mnuFileItem", 4));
}

TEST_F(FileWiring, ImportFromTheMenuThenSaveAsksForAName)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    const platform::GridModel& table = measurement::Measurement().PointTable;
    std::string before = table.TextMatrix(1, 1);
    for (const char* imported : {"ring_d30.asc", "pin_d18.txt", "flange_d50.vda"}) {
        m_script->answerOpenFile(sample(imported));
        trigger("mnuFileItem", 2);
        EXPECT_GT(table.Rows(), 3) << imported;
        EXPECT_NE(table.TextMatrix(1, 1), before) << imported << ": the first point is the imported one";
        before = table.TextMatrix(1, 1);
        EXPECT_GT(w.Values()->vsfInputTable->model()->rowCount(), 2) << imported;
        EXPECT_EQ(w.Files().ImportFileName(), sample(imported));
        EXPECT_TRUE(item("mnuFileItem", 4)) << imported;
    }
    // The imported points are not the opened file's: Save asks for a name.
    EXPECT_EQ(measurement::Measurement().Document.CurrentFile, "");
    m_script->cancel(platform::DialogKind::SaveFile);
    trigger("mnuFileItem", 4);
}

TEST_F(FileWiring, SaveAsThenSaveWritesTheChosenFile)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bore_d62_yz.ovx"));
    measurement::Measurement().Document.Modified = true;
    const std::string copy = m_folder.file("copy.ovx");
    m_script->answerSaveFile(copy);
    trigger("mnuFileItem", 5);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(measurement::Measurement().Document.Modified);
    EXPECT_EQ(measurement::Measurement().Document.CurrentFile, copy);
    fs::remove(copy);
    trigger("mnuFileItem", 4); // Save: no dialog, the same file
    EXPECT_TRUE(fs::exists(copy));
}

TEST_F(FileWiring, PreviewOfTheValueReportHandsPagesToTheControl)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    app::AppSettings().PrintValueCart = true; // Options > Werte: cartesian values
    w.mnuViewItem_Click(10);
    w.mnuViewItem_Click(0);
    ASSERT_EQ(w.ActiveChildForm(), "frmValues");
    lumo::libraryState().PageCount = 0;
    QString pages;
    kelva_test::onNextModal("frmPreview", [&](QWidget& preview) {
        pages = static_cast<lumo::frmPreview&>(preview).pageCountLabel()->text();
        preview.resize(900, 700);
        kelva_test::grabAndKeep(preview, "ovalix_preview.png");
        // Under Xvfb the whole screen: the preview over the main window.
        kelva_test::keepScreen(preview, "ovalix_screen_preview.png");
        // While the preview is open the page files exist.
        EXPECT_FALSE(leftPages().empty());
    });
    w.mnuViewItem_Click(11); // View > Druckvorschau: the same as File > Preview
    EXPECT_GE(lumo::libraryState().PageCount, 1);
    EXPECT_FALSE(pages.isEmpty());
    EXPECT_TRUE(leftPages().empty());
    EXPECT_EQ(w.Files().CurrentTemplate(), app::AppSettings().PathFileValueTemplate);
}

TEST_F(FileWiring, PrintOfAHundredPointsToPdfThroughTheControl)
{
    app::frmApplication& w = load();
    const std::string measurementFile = m_folder.file("hundred.ovx");
    writeMeasurement(measurementFile, 100);
    w.OpenFileByName(measurementFile);
    ASSERT_EQ(measurement::Measurement().PointTable.Rows(), 101);
    app::AppSettings().PrintValueCart = true; // Options > Werte: cartesian values
    // View > Graphic evaluates and enables printing; back on the value window the
    // toolbar's Print button prints the value report (File > Print follows the graphic window).
    w.mnuViewItem_Click(10);
    w.mnuViewItem_Click(0);
    ASSERT_EQ(w.ActiveChildForm(), "frmValues");
    ASSERT_TRUE(button("tbrAppFile", 5));

    const std::string pdf = answerPrinterWithPdf("value_report.pdf");
    w.Button("tbrAppFile", 5)->action->trigger();

    // The file the user named holds every page of the report, one document;
    // no numbered files beside it.
    const short pages = lumo::libraryState().PageCount;
    ASSERT_GE(pages, 2) << "100 points fill more than one table page";
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    const kelva_test::PdfFacts facts = kelva_test::ReadPdf(pdf);
    ASSERT_TRUE(facts.error.empty()) << facts.error;
    EXPECT_EQ(facts.pages, pages);
    EXPECT_FALSE(fs::exists(pdf.substr(0, pdf.size() - 4) + "-2.pdf"));
    EXPECT_TRUE(leftPages().empty());
}

// The same report through a real CUPS queue (scripts/test-printer.sh), the
// printer chosen in the dialog as a user does; the queue's PDFs are read back.
TEST_F(FileWiring, PrintOfAHundredPointsThroughTheTestQueue)
{
    const std::string why = kelva_test::TestQueueUnavailable();
    if (!why.empty())
        GTEST_SKIP() << why;
    app::frmApplication& w = load();
    const std::string measurementFile = m_folder.file("hundred.ovx");
    writeMeasurement(measurementFile, 100);
    w.OpenFileByName(measurementFile);
    app::AppSettings().PrintValueCart = true;
    w.mnuViewItem_Click(10);
    w.mnuViewItem_Click(0);
    ASSERT_EQ(w.ActiveChildForm(), "frmValues");

    kelva_test::QueueSession queue;
    platform::PrinterSettings printer;
    printer.printerName = kelva_test::kTestQueue;
    m_script->answerPrinter(printer);
    w.Button("tbrAppFile", 5)->action->trigger();
    EXPECT_EQ(m_script->pending(), 0u);
    const short pages = lumo::libraryState().PageCount;
    ASSERT_EQ(pages, 3) << "100 points: the head page and two table pages";

    // One job a page, as the preview control prints.
    const std::vector<std::string> pdfs = queue.WaitForPdfs(std::size_t(pages));
    ASSERT_EQ(pdfs.size(), std::size_t(pages));
    std::string text;
    for (const std::string& file : pdfs) {
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(file);
        ASSERT_EQ(pdf.error, "") << file;
        EXPECT_EQ(pdf.pages, 1) << file;
        EXPECT_NEAR(pdf.widthPt, 595, 1.5) << file << ": A4";
        EXPECT_NEAR(pdf.heightPt, 842, 1.5) << file << ": A4";
        text += pdf.text;
    }
    // The table's columns as one line: the first point is (20.004, 0.000).
    std::string words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words += word + ' ';
    EXPECT_NE(words.find("Kunde: Maschinenbau Weber GmbH"), std::string::npos) << text;
    EXPECT_NE(words.find("Punkt 1 20.004 0.000 "), std::string::npos) << text;
    EXPECT_TRUE(leftPages().empty());
}

TEST_F(FileWiring, GraphicReportPrintsFromTheMenuAndLeavesNoTemporaryFile)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    w.mnuViewItem_Click(10);
    ASSERT_EQ(w.ActiveChildForm(), "frmGraphic");
    ASSERT_TRUE(item("mnuFileItem", 7));
    const std::string pdf = answerPrinterWithPdf("graphic_report.pdf");
    trigger("mnuFileItem", 7);
    EXPECT_EQ(lumo::libraryState().PageCount, 1);
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_EQ(w.Files().CurrentTemplate(), app::AppSettings().PathFileGraphicTemplate);
    // The graphic file and the page are gone.
    EXPECT_TRUE(leftPages().empty());
}

TEST_F(FileWiring, PrintCancelledInThePrinterDialogPrintsNothingAndCleansUp)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    w.mnuViewItem_Click(0);
    m_script->cancel(platform::DialogKind::Printer);
    w.tbrAppFile_ButtonClick(5);
    EXPECT_TRUE(leftPages().empty());
}

TEST_F(FileWiring, PrintWithAnUnreadableTemplateSaysWhy)
{
    app::frmApplication& w = load();
    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    w.mnuViewItem_Click(0);
    app::AppSettings().PathFileValueTemplate = m_folder.file("missing.slz");
    m_script->answerMessageBox(platform::vbOK, "missing.slz");
    w.tbrAppFile_ButtonClick(6);
    EXPECT_TRUE(leftPages().empty());
}

TEST_F(FileWiring, PrinterSetUpStoresTheOrientation)
{
    load();
    platform::PrinterSettings landscape;
    landscape.orientation = platform::PageOrientation::Landscape;
    m_script->answerPrinter(landscape);
    trigger("mnuFileItem", 9);
    EXPECT_EQ(app::AppSettings().PrinterOrientation, 2);
    EXPECT_EQ(stored("General\\", "Printer Orientation"), "2");
}

TEST_F(FileWiring, GlobalSaveAsWritesTheHeaderData)
{
    load();
    const std::string file = m_folder.file("header.gda");
    m_script->answerSaveFile(file);
    trigger("mnuGlobalItem", 3);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(item("mnuGlobalItem", 2));
}

TEST_F(FileWiring, OptionsAreModelessAndTheirOkReachesTheGraphic)
{
    app::frmApplication& w = load();
    trigger("mnuExtrasItem", 0);
    auto* options = w.findChild<app::frmOption*>("frmOption");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(options->isModal());
    trigger("mnuExtrasItem", 0); // a second click brings the same dialog forward
    EXPECT_EQ(w.findChildren<app::frmOption*>().size(), 1);
    kelva_test::grabAndKeep(*options, "ovalix_options.png");
    EXPECT_LE(options->tabOption->tabBar()->sizeHint().width(), options->tabOption->width()) << "every tab shows";

    options->txtPrinterDrawWith->setText("4");
    options->btnOK->click();
    EXPECT_EQ(app::AppSettings().PrinterDrawWith, 4);
    EXPECT_EQ(stored("Options\\Print\\", "Printer DrawWith"), "4");
    EXPECT_EQ(report::AppSettings().PrinterDrawWith, 4); // the graphic draws with it from now on
    EXPECT_FALSE(options->isVisible());
}

TEST_F(FileWiring, CompanyIsModalAndItsOkStores)
{
    load();
    kelva_test::onNextModal("frmCompany", [](QWidget& dialog) {
        kelva_test::grabAndKeep(dialog, "ovalix_company.png");
        auto& company = static_cast<app::frmCompany&>(dialog);
        company.txtCompany->setText("Messlabor Nord");
        company.btnOK->click();
    });
    trigger("mnuExtrasItem", 1);
    EXPECT_EQ(app::AppSettings().Company, "Messlabor Nord");
    EXPECT_EQ(stored("Company\\", "Company"), "Messlabor Nord");
}

// KELVA_SCREENSHOTS=<folder>: the graphic options, the folder chooser and the
// main window with a measurement, its graphic and the value window.
// The dialogs and the main window drawn with their controls, texts and
// graphic (not blank), at the size they were given.
TEST_F(FileWiring, DialogAndWindowScreenshots)
{
    app::frmApplication& w = load();
    {
        app::frmGraphicOption options(&w);
        options.show();
        const QImage image = kelva_test::grabAndKeep(options, "ovalix_graphic_options.png");
        EXPECT_EQ(image.size(), options.size() * options.devicePixelRatio());
        EXPECT_GT(kelva_test::distinctColours(image), 4);
    }
    int chooserColours = 0;
    kelva_test::onNextModal("frmFilePath", [&](QWidget& chooser) {
        chooserColours = kelva_test::distinctColours(kelva_test::grabAndKeep(chooser, "ovalix_folder_chooser.png"));
    });
    app::frmFilePath chooser(&w);
    std::string folder = platform::programFolder();
    bool confirmed = false;
    chooser.GetPath(folder, folder, confirmed);

    w.OpenFileByName(sample("bearing_seat_d40.ovx"));
    w.mnuViewItem_Click(10);
    kelva_test::keepScreen(w, "ovalix_screen_untiled.png");
    EXPECT_GT(chooserColours, 4);
    w.resize(1200, 800);
    w.mnuWindowItem_Click(1);
    const QImage graphic = kelva_test::grabAndKeep(w, "ovalix_main_graphic.png");
    EXPECT_EQ(graphic.size(), QSize(1200, 800) * w.devicePixelRatio());
    EXPECT_GT(kelva_test::distinctColours(graphic), 8);
    w.mnuViewItem_Click(0);
    const QImage values = kelva_test::grabAndKeep(w, "ovalix_main_values.png");
    EXPECT_GT(kelva_test::distinctColours(values), 4);
    EXPECT_NE(values, graphic) << "the value window did not come to the front";
    kelva_test::keepScreen(w, "ovalix_screen_main.png");
}

} // namespace
