// The printer dialog's choice applied to the current printer, and the
// printer's paper measured in a unit.
#include "designer/basPrinter.h"

#include "platform/gdi/fake/fake_printer.h"
#include "platform/modal/modal_script.h"
#include "platform/printing/paper_codes.h"

#include <gtest/gtest.h>

using designer::PhysicalMargins;

namespace {

// Builds metrics with equal horizontal and vertical dpi; the parameter order differs from the
// aggregate's, which takes printable size before the left and top offsets.
platform::PrinterMetrics Metrics(int dpi, int width, int height, int left, int top, int printWidth, int printHeight)
{
    return {dpi, dpi, width, height, printWidth, printHeight, left, top};
}

} // namespace

TEST(PhysicalMargins, UnitsConvertEachValueOnItsOwn)
{
    struct Case {
        const char* what;
        platform::PrinterMetrics metrics;
        int16_t unit;
        PhysicalMargins expected;
    };
    // Expected values are sheet width and height, printable width and height, then the top,
    // bottom, left and right strips. Units are 1 mm, 2 cm, 3 pixels, 4 twips and 5 inches.
    const Case cases[] = {
        // 4960 × 2.4 ÷ 56.7 = 209.95, 7016 × 2.4 ÷ 56.7 = 296.97.
        {"A4 at 600 dpi in mm", Metrics(600, 4960, 7016, 0, 0, 4960, 7016), 1, {210, 297, 210, 297, 0, 0, 0, 0}},
        {"bottom strip in pixels", Metrics(600, 4960, 7016, 50, 100, 4860, 6814), 3,
         {4960, 7016, 4860, 6814, 100, 102, 50, 50}},
        // 100 px = 4.23 mm → 4, 102 px = 4.32 → 4, 6814 px = 288.4 → 288: 4 + 288 + 4 ≠ 297.
        {"rounded strips need not add up", Metrics(600, 4960, 7016, 50, 100, 4860, 6814), 1,
         {210, 297, 206, 288, 4, 4, 2, 2}},
        {"centimetres", Metrics(600, 4960, 7016, 0, 0, 4960, 7016), 2, {21, 30, 21, 30, 0, 0, 0, 0}},
        {"twips", Metrics(600, 600, 300, 0, 0, 600, 300), 4, {1440, 720, 1440, 720, 0, 0, 0, 0}},
        {"inches", Metrics(600, 1200, 2400, 0, 0, 1200, 2400), 5, {2, 4, 2, 4, 0, 0, 0, 0}},
        // 2.5 and 3.5 inches at 15 twips a pixel: halves go to the even neighbour.
        {"halves to even", Metrics(96, 240, 336, 0, 0, 240, 336), 5, {2, 4, 2, 4, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designer::PhysicalMarginsOf(c.metrics, c.unit), c.expected) << c.what;
}

TEST(PhysicalMargins, ReadFromTheCurrentPrinter)
{
    platform::FakePrinter printer;
    // The fake's sheet reads 7016 pixels high and 210 mm wide, so the unprintable strips are the
    // only values set here.
    printer.setUnprintable(0, 100, 0, 102);
    int32_t w = 0, h = 0, pw = 0, ph = 0, top = 0, bottom = 0, left = 0, right = 0;
    designer::GetPhysicalMargins(w, h, pw, ph, top, bottom, left, right, designer::UnitPixels);
    EXPECT_EQ(h, 7016);
    EXPECT_EQ(ph, 6814);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(bottom, 102);
    EXPECT_EQ(designer::GetPhysicalMargins(designer::UnitMillimetres).PhysWidth, 210);
}

// Each test starts with two listed printers and an empty call log, so only the calls the dialog
// causes are compared.
class PrinterDialogTest : public ::testing::Test {
protected:
    PrinterDialogTest()
    {
        printer.setPrinterNames({"Office Laser", "Plotter"});
        printer.clearCalls();
    }
    // Matches the printer's starting state; orientation keeps its default, which the call log
    // shows as 1.
    platform::PrinterSettings Current() const
    {
        platform::PrinterSettings s;
        s.printerName = "Office Laser";
        s.copies = 1;
        s.paperSize = 9;
        s.duplex = platform::DuplexSimplex;
        return s;
    }

    platform::FakePrinter printer;
    // Any complaint the script raises, such as an unexpected dialog, becomes a test failure.
    platform::ScriptedModal script{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(PrinterDialogTest, OpensThePrintDialogOnTheCurrentPrinter)
{
    // Landscape and paper 8 are set first so the request can be seen to carry the printer's
    // current values, not defaults.
    ASSERT_TRUE(printer.setOrientation(platform::PrinterLandscape));
    ASSERT_TRUE(printer.setPaperSize(8));
    printer.clearCalls();
    script.cancel(platform::DialogKind::Printer);
    EXPECT_FALSE(designer::ShowPrinterDialog(nullptr, platform::PD_PRINTSETUP));
    ASSERT_EQ(script.asked().size(), 1u);
    const auto& request = std::get<platform::PrinterRequest>(script.asked()[0].request);
    // The full dialog, never the page set-up variant.
    EXPECT_EQ(request.flags & platform::PD_PRINTSETUP, 0);
    EXPECT_EQ(request.settings.printerName, "Office Laser");
    EXPECT_EQ(request.settings.orientation, platform::PageOrientation::Landscape);
    EXPECT_EQ(request.settings.paperSize, 8);
    EXPECT_EQ(request.settings.duplex, platform::DuplexSimplex);
    // Cancel changes nothing.
    EXPECT_TRUE(printer.calls().empty());
}

TEST_F(PrinterDialogTest, ChoiceIsAppliedSettingBySetting)
{
    struct Case {
        const char* what;
        platform::PrinterSettings answer;
        std::vector<std::string> calls;
    };
    platform::PrinterSettings unchanged = Current();
    platform::PrinterSettings other = Current();
    other.printerName = "PLOTTER";
    other.copies = 3;
    other.duplex = platform::DuplexVertical;
    other.orientation = platform::PageOrientation::Landscape;
    other.paperSize = 8;
    platform::PrinterSettings sameInOtherCase = Current();
    sameInOtherCase.printerName = "office laser";
    platform::PrinterSettings custom = Current();
    custom.paperSize = platform::PaperCodeUser; // a 123 × 77 mm sheet
    // Each call string names a setter and its value; duplex 1 and 2 are the simplex and vertical
    // constants.
    const Case cases[] = {
        {"unchanged: written back, not selected anew", unchanged,
         {"setCopies 1", "setDuplex 1", "setOrientation 1", "setPaperSize 9"}},
        {"names compare without case", sameInOtherCase,
         {"setCopies 1", "setDuplex 1", "setOrientation 1", "setPaperSize 9"}},
        {"another printer", other,
         {"selectPrinter Plotter", "setCopies 3", "setDuplex 2", "setOrientation 2", "setPaperSize 8"}},
        {"custom paper refused, the rest applied", custom,
         {"setCopies 1", "setDuplex 1", "setOrientation 1", "setPaperSize 256 refused"}},
    };
    for (const Case& c : cases) {
        // The printer is reset before every case so each call log starts from Office Laser,
        // portrait and paper 9.
        printer.selectPrinter("Office Laser");
        printer.setOrientation(1);
        printer.setPaperSize(9);
        printer.clearCalls();
        script.answerPrinter(c.answer);
        EXPECT_TRUE(designer::ShowPrinterDialog(nullptr, platform::PD_PRINTSETUP)) << c.what;
        EXPECT_EQ(printer.calls(), c.calls) << c.what;
    }
    // The custom case runs last, so this reads the state it left: the refused 256 did not replace
    // 9.
    EXPECT_EQ(printer.paperSize(), 9) << "the refused custom paper keeps the code";
}

TEST_F(PrinterDialogTest, RefusedOrientationKeepsItsValueAndTheOthersApply)
{
    // A refused setter leaves its old value while the later settings are still applied.
    printer.refuseOrientation(platform::PrinterLandscape);
    platform::PrinterSettings answer = Current();
    answer.orientation = platform::PageOrientation::Landscape;
    answer.paperSize = 8;
    script.answerPrinter(answer);
    EXPECT_TRUE(designer::ShowPrinterDialog(nullptr, 0));
    EXPECT_EQ(printer.orientation(), platform::PrinterPortrait);
    EXPECT_EQ(printer.paperSize(), 8);
}

// A printer removed between the dialog's list and its OK: the user hears of
// it and the printer in use keeps every setting; one added since the start
// is listed and taken.
TEST_F(PrinterDialogTest, APrinterThatVanishedIsReportedAndOneAddedIsTaken)
{
    platform::PrinterSettings gone = Current();
    gone.printerName = "Plotter";
    gone.copies = 4;
    // Plotter is dropped from the list after the fixture listed it, so the dialog's answer names a
    // printer that no longer exists.
    printer.setPrinterNames({"Office Laser"});
    printer.clearCalls();
    // The script expects exactly this message box, answered with OK; ShowPrinterDialog then
    // returns false and issues no printer call.
    script.answerPrinter(gone).answerMessageBox(platform::vbOK, designer::PrinterGoneMessage("Plotter"));
    EXPECT_FALSE(designer::ShowPrinterDialog(nullptr, platform::PD_PRINTSETUP));
    EXPECT_EQ(printer.deviceName(), "Office Laser");
    EXPECT_EQ(printer.copies(), 1);
    EXPECT_TRUE(printer.calls().empty());
    EXPECT_NE(designer::PrinterGoneMessage("Plotter").find("\"Plotter\""), std::string::npos);

    // A name listed only after the start is found on the fresh list and selected.
    printer.setPrinterNames({"Office Laser", "Neu im Netz"});
    platform::PrinterSettings added = Current();
    added.printerName = "Neu im Netz";
    script.answerPrinter(added);
    EXPECT_TRUE(designer::ShowPrinterDialog(nullptr, platform::PD_PRINTSETUP));
    EXPECT_EQ(printer.deviceName(), "Neu im Netz");

    // The dialog's file output names no printer: the one in use stays, unasked.
    platform::PrinterSettings file = Current();
    // An empty name leaves the printer in use selected and skips the name lookup.
    file.printerName.clear();
    script.answerPrinter(file);
    EXPECT_TRUE(designer::ShowPrinterDialog(nullptr, 0));
    EXPECT_EQ(printer.deviceName(), "Neu im Netz");
    // asked() accumulates over the test: three printer dialogs and one message box.
    EXPECT_EQ(script.asked().size(), 4u);
}
