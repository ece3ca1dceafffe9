// The system printer over a real CUPS queue: the local PDF queue that
// scripts/test-printer.sh sets up. Skipped, with the reason, where CUPS
// cannot be used.
#include "platform/qt/system_printer.h"

#include "platform/gdi/device_context.h"
#include "platform/testing/test_queue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <algorithm>
#include <cstdlib>
#include <string>

#include <unistd.h>

using platform::SystemPrinter;

namespace {

// The queue's own PPD, as CUPS keeps it: the paper it prints on by default.
struct PpdPaper {
    std::string name;
    double widthPt = 0, heightPt = 0;
    double left = 0, bottom = 0, right = 0, top = 0; // imageable area, points from the lower left
};

PpdPaper defaultPaper(const std::string& ppdFile)
{
    std::ifstream in(ppdFile);
    std::map<std::string, std::string> lines;
    PpdPaper paper;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("*DefaultPageSize: ", 0) == 0)
            paper.name = line.substr(18);
        lines[line.substr(0, line.find(':'))] = line;
    }
    auto numbers = [&](const std::string& keyword) {
        for (const auto& [key, line] : lines)
            if (key.rfind(keyword + " " + paper.name + "/", 0) == 0 || key == keyword + " " + paper.name) {
                std::istringstream values(line.substr(line.find('"') + 1));
                std::vector<double> v;
                for (double x; values >> x;)
                    v.push_back(x);
                return v;
            }
        return std::vector<double>{};
    };
    const std::vector<double> dimension = numbers("*PaperDimension");
    const std::vector<double> area = numbers("*ImageableArea");
    if (dimension.size() == 2 && area.size() == 4) {
        paper.widthPt = dimension[0];
        paper.heightPt = dimension[1];
        paper.left = area[0];
        paper.bottom = area[1];
        paper.right = area[2];
        paper.top = area[3];
    }
    return paper;
}

class SystemPrinterQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string why = kelva_test::TestQueueUnavailable();
        if (!why.empty())
            GTEST_SKIP() << why;
    }
};

} // namespace

TEST_F(SystemPrinterQueue, ListsTheQueueAndSelectsItInAnyLetterCase)
{
    SystemPrinter printer;
    const std::vector<std::string> names = printer.printerNames();
    EXPECT_NE(std::find(names.begin(), names.end(), kelva_test::kTestQueue), names.end());
    EXPECT_FALSE(printer.isStandIn());
    for (const char* asked : {"kelvatestpdf", "KELVATESTPDF", "KelvaTestPDF"}) {
        ASSERT_TRUE(printer.selectPrinter(asked)) << asked;
        EXPECT_EQ(printer.deviceName(), kelva_test::kTestQueue);
    }
    EXPECT_FALSE(printer.selectPrinter("KelvaTestPDF-none"));
    EXPECT_EQ(printer.deviceName(), kelva_test::kTestQueue);
}

TEST_F(SystemPrinterQueue, PaperAndPrintableAreaComeFromTheQueuesPpd)
{
    const PpdPaper ppd = defaultPaper(std::string("/etc/cups/ppd/") + kelva_test::kTestQueue + ".ppd");
    ASSERT_EQ(ppd.name, "A4") << "the queue is set up with A4 as its default paper";
    ASSERT_GT(ppd.widthPt, 0);

    SystemPrinter printer;
    ASSERT_TRUE(printer.selectPrinter(kelva_test::kTestQueue));
    EXPECT_EQ(printer.paperSize(), 9);
    const platform::PrinterMetrics m = printer.metrics();
    ASSERT_GT(m.dpiX, 0);
    const auto px = [](double pt, int dpi) { return pt * dpi / 72.0; };
    // The PPD gives whole points; Qt takes the standard paper of that size in
    // millimetres: half a millimetre apart at most.
    const double paperSlack = 0.5 / 25.4 * m.dpiX;
    EXPECT_NEAR(m.paperWidth, px(ppd.widthPt, m.dpiX), paperSlack);
    EXPECT_NEAR(m.paperHeight, px(ppd.heightPt, m.dpiY), paperSlack);
    // The printable area is the PPD's imageable area, not Qt's default margins.
    EXPECT_NEAR(m.printableWidth, px(ppd.right - ppd.left, m.dpiX), paperSlack);
    EXPECT_NEAR(m.printableHeight, px(ppd.top - ppd.bottom, m.dpiY), paperSlack);
    EXPECT_NEAR(m.offsetX, px(ppd.left, m.dpiX), 2);
    EXPECT_NEAR(m.offsetY, px(ppd.heightPt - ppd.top, m.dpiY), 2);

    // Landscape and another paper: still the PPD's area, turned.
    ASSERT_TRUE(printer.setOrientation(platform::PrinterLandscape));
    const platform::PrinterMetrics turned = printer.metrics();
    EXPECT_EQ(turned.paperWidth, m.paperHeight);
    EXPECT_EQ(turned.printableWidth, m.printableHeight);
    EXPECT_EQ(turned.printableHeight, m.printableWidth);
    ASSERT_TRUE(printer.setOrientation(platform::PrinterPortrait));
    ASSERT_TRUE(printer.setPaperSize(8)); // A3
    const platform::PrinterMetrics a3 = printer.metrics();
    EXPECT_NEAR(a3.paperWidth, 297 / 25.4 * a3.dpiX, paperSlack);
    EXPECT_EQ(a3.printableWidth, a3.paperWidth) << "the PPD's A3 is printable to the edge";
}

// The queue's paper is A4 portrait: a landscape job comes out as a printer
// prints it, on the A4 sheet turned, its lines running along the long edge.
TEST_F(SystemPrinterQueue, PortraitAndLandscapeJobsComeOutAsPrinted)
{
    struct Case { int orientation; const char* word; bool upright; };
    const Case cases[] = {{platform::PrinterPortrait, "Hoch", true}, {platform::PrinterLandscape, "Quer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        kelva_test::QueueSession queue;
        SystemPrinter printer;
        ASSERT_TRUE(printer.selectPrinter(kelva_test::kTestQueue));
        ASSERT_TRUE(printer.setOrientation(c.orientation));
        ASSERT_TRUE(printer.beginDocument("kelva orientation").ok());
        printer.page().TextOut(printer.dpiX(), printer.dpiY(), c.word);
        ASSERT_TRUE(printer.endDocument().ok());

        const std::vector<std::string> pdfs = queue.WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1u);
        const kelva_test::PdfFacts pdf = kelva_test::ReadPdf(pdfs[0]);
        ASSERT_EQ(pdf.error, "");
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_NEAR(pdf.widthPt, 595, 1.5);
        EXPECT_NEAR(pdf.heightPt, 842, 1.5);
        const kelva_test::WordBox box = kelva_test::FindWord(pdfs[0], c.word);
        ASSERT_TRUE(box.found) << pdf.text;
        EXPECT_EQ(box.upright(), c.upright);
        // An inch from the top left corner of the page as the job saw it; the
        // landscape page's top left lies at the sheet's lower left.
        EXPECT_NEAR(box.xMin, 72, 8);
        EXPECT_NEAR(c.upright ? box.yMin : 842 - box.yMax, 72, 8);
    }
}

namespace {

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A second queue on the PDF backend, added for one test and removed with it.
class TemporaryQueue {
public:
    explicit TemporaryQueue(std::string name) : m_name(std::move(name))
    {
        m_added = Run("lpadmin -p " + m_name + " -E -v cups-pdf:/" + m_name +
                      " -P /etc/cups/ppd/" + kelva_test::kTestQueue + ".ppd");
    }
    ~TemporaryQueue() { Remove(); }
    bool Added() const { return m_added; }
    bool Remove()
    {
        if (!m_added)
            return true;
        m_added = !Run("lpadmin -x " + m_name);
        return !m_added;
    }

private:
    std::string m_name;
    bool m_added = false;
};

bool Lists(const SystemPrinter& printer, const std::string& name)
{
    const std::vector<std::string> names = printer.printerNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// The list follows the system while the program runs: a queue added after the
// printer object was made is listed and can be chosen; once removed it is
// gone, and choosing it is refused instead of printing elsewhere.
TEST_F(SystemPrinterQueue, AQueueAddedOrRemovedWhileRunningIsSeen)
{
    SystemPrinter printer;
    ASSERT_TRUE(printer.selectPrinter(kelva_test::kTestQueue));
    const std::string late = "KelvaXtraLate" + std::to_string(::getpid()); // sorts after the test queue
    ASSERT_FALSE(Lists(printer, late));
    TemporaryQueue queue(late);
    if (!queue.Added())
        GTEST_SKIP() << "lpadmin could not add a second queue (needs root and cupsd)";

    EXPECT_TRUE(Lists(printer, late));
    ASSERT_TRUE(printer.selectPrinter(late));
    EXPECT_EQ(printer.deviceName(), late);
    EXPECT_FALSE(printer.isStandIn());
    EXPECT_EQ(printer.paperSize(), 9) << "the new queue's own A4";

    ASSERT_TRUE(printer.selectPrinter(kelva_test::kTestQueue));
    ASSERT_TRUE(queue.Remove());
    EXPECT_FALSE(Lists(printer, late));
    EXPECT_FALSE(printer.selectPrinter(late));
    EXPECT_EQ(printer.deviceName(), kelva_test::kTestQueue);
}
