/*
 * Builds the fixed demonstration print job step by step into the engine's global PrintJob. Each
 * engine call goes through Need, which throws a local Stop on the first failed Result, so the page
 * builders can chain calls without checking each one. BuildSamplePreview first sets orientation,
 * page size and margins, then adds the repeated page items, then the three pages. AddRepeats must
 * follow the margin setters because it reads them back. Only the first two pages end with a page
 * break, and the Stop caught there becomes the returned error.
 */
#include "designer/sample_preview.h"

#include "platform/units.h"
#include "print_engine/modLumo_Print.h"

#include <cmath>
#include <random>

namespace designer {
namespace {

using print_engine::EngineError;
using print_engine::PointArray;
using print_engine::Result;

// Red is the low byte, green the next and blue the one above it, e.g. Rgb(255, 255, 0) = 255 +
// 65280 = 65535, which is kYellow.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int32_t kRed = Rgb(255, 0, 0);
constexpr int32_t kGreen = Rgb(0, 255, 0);
constexpr int32_t kBlue = Rgb(0, 0, 255);
constexpr int32_t kYellow = Rgb(255, 255, 0);
constexpr int32_t kCyan = Rgb(0, 255, 255);
constexpr int32_t kMagenta = Rgb(255, 0, 255);
constexpr int32_t kWhite = Rgb(255, 255, 255);
constexpr int32_t kBlack = 0;

// Carries the job's first error out of the build.
struct Stop {
    // The engine's error is copied out unchanged, so the caller of BuildSamplePreview sees exactly
    // what the failing call reported.
    EngineError error;
};

// Used for calls whose Result carries no value; any failure leaves the current builder through the
// exception.
void Need(Result<> result)
{
    if (!result)
        throw Stop{result.error()};
}

// Returns the value moved out of a successful Result, such as the handle of a new item, so its
// fields can be set on the next line.
template <class T>
T Need(Result<T> result)
{
    if (!result)
        throw Stop{result.error()};
    return std::move(*result);
}

PointArray OnePoint(float x, float y)
{
    // The first index picks the coordinate (1 is x, 2 is y) and the second the point number, so
    // this array holds one point.
    PointArray points(1, 2, 1, 1);
    points.Set(1, 1, x);
    points.Set(2, 1, y);
    return points;
}

// Item, count, value; column 4 is the row format, one coloured first cell.
print_engine::TextArray SampleTable()
{
    // Columns 1 to 4 and rows 1 to 8. Row 1 holds the headings and rows 2 to 8 hold items 1 to 7,
    // e.g. row 8 is "Item 7", 21 and 875. Column 4 is filled only on row 3.
    print_engine::TextArray cells(1, 4, 1, 8);
    cells.Set(1, 1, "Item");
    cells.Set(2, 1, "Count");
    cells.Set(3, 1, "Value");
    for (int row = 2; row <= 8; ++row) {
        const int item = row - 1;
        cells.Set(1, row, "Item " + std::to_string(item));
        cells.Set(2, row, std::to_string(item * 3));
        cells.Set(3, row, std::to_string(item * 125));
    }
    cells.Set(4, 3, "1,0,65535,255");
    return cells;
}

void AddRepeats(print_engine::clsLumo_Print& job, const std::string& dateTime)
{
    // These read back the margins that BuildSamplePreview has already set, so this runs after the
    // setters.
    const float T = job.TopMargin(), PW = job.PrintableWidth(), L = job.LeftMargin(), R = job.RightMargin();
    const float PH = job.PrintableHeight(), B = job.BottomMargin();
    print_engine::clsLumo_Repeats& r = job.Repeats;
    Need(r.AddRectangle(kRed, 1, 0, T, PW - L - R, PH - B, 0, 1));
    Need(r.AddLabelEx("sample text", 130, 0, 190, 20, true, 0, kYellow, -100, "", 10, 10, 0, false, false, false, 5,
                      1, kBlue, 0, 1));
    Need(r.AddLabelEx("sample text", 40, 0, 90, 20, true, 0, kBlue, -100, "", 10, 10, 0, false, false, false, 5, 1,
                      kYellow, kRed, 5));
    Need(r.AddLabel(dateTime, 60, 16, 100, 25, false, 2, kRed, "courier", 0, true, true, false, false, 0, 0, 0, 0, 1));
    Need(r.AddLabel("page  &[Page]", 5, 3, 30, 15, false, 0, kRed, "", 10));
    Need(r.AddLabel("- &[Page] -", 150, 280, 170, 285, false, 1, kBlack, "", 0));
    Need(r.AddLabelEx("- &[Page] -", 125, 260, 150, 275, true, 0, kBlack, -200, "", 10, 10));
    Need(r.AddLine(0, 260, PW, 260, 1, kBlack));
    Need(r.AddRectangle(kMagenta, 2, 50, 261, 65, 270, kGreen, 3));
    Need(r.AddLabel("footer", 20, 260, 30, 265, false, 0, 0, "", 0));
    Need(r.AddPoint(OnePoint(120, 265), 10, kBlue));
}

void AddFirstPage(print_engine::clsLumo_Print& job)
{
    const float PW = job.PrintableWidth();
    auto p1 = Need(job.Labels.Add("", 100, 10, 140, 30, false));
    p1->BorderWidth = 5, p1->FillStyle = 7, p1->BorderColor = kWhite;
    auto p2 = Need(job.Labels.Add("qrew df fdg d", 5, 2, 30, 10, true));
    p2->Align = 1, p2->ForeColor = kGreen, p2->FontSize = 12;
    auto p3 = Need(job.Labels.Add("aWWWWWa aWWWWWWa", 0, 0, 30, 10, true));
    p3->BorderWidth = 5, p3->BorderColor = kRed, p3->FillStyle = 6, p3->FillColor = kYellow, p3->WordWrap = true;
    p3->Align = 1, p3->ForeColor = kBlue;
    auto p4 = Need(job.Labels.Add("text on the image", 42, -10, 65, 0, false));
    p4->FontSize = 10, p4->FontBold = true, p4->WordWrap = true, p4->ForeColor = kRed;
    // Its box comes only from the fields set after Add.
    auto p5 = Need(job.Labels.Add("sample text\r\nsample text sample text", 0, 0, 0, 0, true));
    p5->BorderWidth = 2, p5->BorderColor = kRed, p5->ForeColor = kGreen, p5->FontName = "times";
    p5->FillStyle = 0, p5->FillColor = kYellow, p5->Left = 25, p5->Top = 2, p5->Right = 80, p5->Bottom = 7;
    p5->Align = 0, p5->WordWrap = true;
    auto p6 = Need(job.Labels.Add("abc ABC", 0, 8, 7, 10, false));
    p6->BorderWidth = 1, p6->Align = 1;
    auto p7 = Need(job.Points.Add(OnePoint(100, 50), false));
    p7->Size = 20, p7->Color = kRed;
    auto p8 = Need(job.LabelsEx.Add("sample text", 20, 5, 90, 75, false));
    p8->Align = 40, p8->Angle = 500, p8->CellSpacing = 2, p8->BorderWidth = 2, p8->CharHeight = 20;
    p8->CharWidth = 15, p8->ForeColor = kYellow, p8->FillColor = kRed, p8->FillStyle = 2, p8->BorderColor = kCyan;
    auto p9 = Need(job.LabelsEx.Add("sample text", 120, -70, 190, 0, false));
    p9->Align = 40, p9->Angle = 500, p9->CellSpacing = 2, p9->BorderWidth = 2, p9->CharHeight = 20;
    p9->CharWidth = 15, p9->ForeColor = kBlue, p9->BorderColor = kYellow;
    auto p10 = Need(job.Rectangles.Add(100, -20, 110, -10, false));
    p10->FillColor = kYellow, p10->BorderWidth = 5, p10->FillStyle = 4, p10->BorderColor = kRed;
    auto p11 = Need(job.Rectangles.Add(130, -10, 140, 0, false));
    p11->FillColor = kRed, p11->FillStyle = 1, p11->BorderWidth = 5, p11->BorderColor = kYellow;
    auto p12 = Need(job.Tables.Add(SampleTable(), 1, 20, 2, 1, false));
    p12->TitleFontBold = true, p12->BodyForeColor = kBlue, p12->TitleHeight = 10, p12->TitleWordWrap = true;
    p12->FirstRowIsTitle = true, p12->BodyWordWrap = true, p12->ColumnSpacing = 2, p12->TotalColumns = 3;
    p12->BorderColor = kGreen;
    Need(p12->Columns.Add(22, 1, 0));
    Need(p12->Columns.Add(18, 1, 0));
    Need(p12->Columns.Add(18, 1, 2));
    Need(p12->Columns.Add(0, 0, 0));
    auto p13 = Need(job.Lines.Add(0, 1, PW, 1, false));
    p13->Color = kRed, p13->Size = 5;
    auto p14 = Need(job.Lines.Add(10, 0.6f, PW - 10, 0.6f, false));
    p14->Color = kBlue, p14->Size = 2;
    auto p15 = Need(job.Labels.Add("ttttew cx", 0, 5, 8, 8, false));
    p15->ForeColor = kYellow;
    Need(job.PageBreaks.Add());
}

void AddGraphPage(print_engine::clsLumo_Print& job)
{
    // Half the printable width, rounded to whole millimetres. With a width of 190 this gives m =
    // 95, and the title box spans x = 55 to 115.
    const int m = platform::units::Round(job.PrintableWidth()) / 2;
    auto title = Need(job.Labels.Add("Graph Sample", float(m - 40), 1, float(m + 20), 16, true));
    title->FontSize = 14, title->FontBold = true, title->FontUnderline = true, title->WordWrap = true;
    title->Align = 1, title->ForeColor = kRed;

    // A vertical axis at x = 5 from 10 to 120 and a horizontal one at y = 120 from 5 to 170. Each
    // has two short strokes meeting at its far end as an arrowhead, and all six are drawn with
    // size 4.
    const float axes[6][4] = {{5, 10, 5, 120},   {5, 10, 5.5f, 13},     {5, 10, 4.5f, 13},
                              {5, 120, 170, 120}, {167, 120.5f, 170, 120}, {167, 119.5f, 170, 120}};
    for (const auto& a : axes)
        Need(job.Lines.Add(a[0], a[1], a[2], a[3], true))->Size = 4;

    auto payments = Need(job.LabelsEx.Add("payments", 1.5f, 12, 4.5f, 30, true));
    payments->Angle = 900, payments->Align = 40, payments->CharHeight = 5, payments->CharWidth = 4;
    payments->ForeColor = kBlue;
    auto days = Need(job.LabelsEx.Add("days", 162, 121, 185, 125, true));
    days->CharHeight = 5, days->CharWidth = 4, days->ForeColor = kBlue;

    // Sixteen ticks at x = 5, 15, …, 155, each labelled in a box 6 wide. The vertical grid lines
    // sit 5 to the right of each tick, so the last one is at 160.
    for (int n = 0; n < 16; ++n) {
        const float x = float(5 + 10 * n);
        auto tick = Need(job.Labels.Add(std::to_string(n), x - 3, 121.5f, x + 3, 125, true));
        tick->Align = 1, tick->ForeColor = kBlue;
        Need(job.Lines.Add(x, 120, x, 120.6f, true));
        Need(job.Lines.Add(x + 5, 18, x + 5, 120.6f, true));
    }
    // Ten horizontal grid lines, at y = 20, 30, …, 110.
    for (int y = 20; y <= 110; y += 10)
        Need(job.Lines.Add(5, float(y), 162, float(y), true));

    // Fifteen bars at x = 12, 22, …, 152, each 5 wide and reaching down to just above the axis.
    // The rotated label above each bar shows 120 − h, its height over the axis at y = 120.
    for (int x = 12; x <= 152; x += 10) {
        const int h = BarHeight(x);
        auto bar = Need(job.Rectangles.Add(float(x) + 0.5f, float(h), float(x) + 5.5f, 119.8f, true));
        bar->FillColor = Rgb(180, 180, 200), bar->FillStyle = 7, bar->BorderColor = kBlue;
        auto value = Need(job.LabelsEx.Add(std::to_string(120 - h), float(x), float(h - 7), float(x + 6), float(h), true));
        value->Align = 296, value->Angle = 400, value->CharHeight = 7, value->CharWidth = 5, value->ForeColor = kRed;
    }

    // The parameter is a single, rounded after each step, as the point count depends on it.
    std::vector<std::pair<float, float>> curve;
    // x runs from 5.5 to 160.5 and y from 50 to 110 across the graph area, so the curve stays
    // above the axis.
    for (float t = 5.0f; t <= 20.5f; t = float(t + 0.005f))
        curve.emplace_back(float(10.0 * t - 44.5), float(30.0 * std::sin(double(t)) + 80.0));
    // Sized to the curve's point count. The engine's indices start at 1, hence k + 1 below.
    PointArray sine(1, 2, 1, int32_t(curve.size()));
    for (size_t k = 0; k < curve.size(); ++k) {
        sine.Set(1, int64_t(k + 1), curve[k].first);
        sine.Set(2, int64_t(k + 1), curve[k].second);
    }
    auto points = Need(job.Points.Add(sine, true));
    points->Size = 2, points->Color = Rgb(40, 77, 117);
    Need(job.PageBreaks.Add());
}

void AddLastPage(print_engine::clsLumo_Print& job)
{
    // No page break follows, so this stays the final page.
    auto label = Need(job.Labels.Add("da dkla", 0, 0, 50, 15, false));
    label->FontBold = true, label->FontItalic = true, label->FontSize = 45, label->FontUnderline = true;
    label->ForeColor = Rgb(204, 170, 255), label->FontName = "courier", label->Align = 256;
    Need(job.Lines.Add(150, 150, 10, 10, false))->Size = 10;
}

} // namespace

// Because the bar positions on the graph page are fixed, each bar gets the same height on every
// build.
int BarHeight(int x)
{
    // mt19937's sequence is fixed by the standard: the bars are the same everywhere.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(x));
    // The generator's first 32-bit output divided by 2^32 gives r in [0, 1). Scaled to 19 up to
    // just under 119, it rounds to 19 … 119.
    const double r = double(generator()) / 4294967296.0;
    return platform::units::Round(r * 100 + 19);
}

Result<> BuildSamplePreview(const std::string& dateTime)
{
    // The reference is taken only after NewJob, so every later call goes to the new job.
    print_engine::NewJob();
    print_engine::clsLumo_Print& job = *print_engine::PrintJob;
    try {
        Need(job.SetOrientation(1));
        job.SetPageSize(9);
        Need(job.SetBottomMargin(30));
        Need(job.SetLeftMargin(10));
        Need(job.SetRightMargin(10));
        Need(job.SetTopMargin(30));
        AddRepeats(job, dateTime);
        AddFirstPage(job);
        AddGraphPage(job);
        AddLastPage(job);
    } catch (const Stop& stop) {
        return stop.error;
    }
    // An empty Result means the whole document was built.
    return {};
}

} // namespace designer
