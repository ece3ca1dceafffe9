#include "designer/page_view.h"

#include "platform/units.h"
#include "templates/TemplateDocument.h"

#include <algorithm>
#include <cmath>

namespace designer {
namespace {

// The frame stops showing the horizontal bar once the window is this much wider.
constexpr double kHorizontalAllowance = 1000;
constexpr double kVerticalRangeAllowance = 1400;
constexpr double kVerticalAllowance = 17;
constexpr double kHorizontalShortening = 100;

bool Drawable(double width, double height) { return width >= 0 && height >= 0; }

} // namespace

int ScrollMax(double range)
{
    return std::max(0, platform::units::Round(range));
}

int LargeChangeFor(int max) { return std::max(1, max / 10); }

void PageView::SetPageDef(double paperWidth, double paperHeight, double toolbarHeight)
{
    picContainer.Height = paperHeight + 2 * kPageGap;
    picContainer.Width = paperWidth + 2 * kPageGap;
    picContainer.Left = kPageFrameOffset;
    picContainer.Top = toolbarHeight + kPageFrameOffset;
    picSubContainer = {0, 0, picContainer.Width - kPageGap, picContainer.Height - kPageGap};
    // The page is back at 0, so the bars are too.
    hscPicture.Value = hscPicture.Min;
    vscPicture.Value = vscPicture.Min;
    GetMaxWidthHeight();
}

bool PageView::FormResize(const WindowMetrics& window, const templates::TemplateDocument& doc)
{
    bool complete = true;
    auto step = [&complete](bool possible, auto&& apply) {
        if (possible)
            apply();
        else
            complete = false;
    };
    const double left = doc.MarginLeft * kTwipsPerMM;
    const double width = picSubContainer.Width - (doc.MarginLeft + doc.MarginRight) * kTwipsPerMM - kPageGap;
    const double height = PrintableHeight(doc);
    const double headHeight = doc.picHead.Height;
    const double footHeight = doc.picFoot.Height;

    step(Drawable(width, headHeight), [&] { picHead = {left, doc.MarginTop * kTwipsPerMM, width, headHeight}; });
    step(Drawable(width, footHeight),
         [&] { picFoot = {left, picHead.Top + height - footHeight, width, footHeight}; });
    double detailHeight = height - (headHeight + footHeight);
    // Head and foot filling the page leave the detail band the float noise of
    // the millimetre conversions (3.6E-12 in the file): that is none.
    if (std::fabs(detailHeight) < 1e-6)
        detailHeight = 0;
    step(Drawable(width, detailHeight),
         [&] { picDetail = {left, picHead.Top + picHead.Height, width, detailHeight}; });

    GetMaxWidthHeight();
    // The band handles stop where the band dialogs do: the editor takes the
    // detail band's elements as they are when a handle is pressed.
    Limits.MaxBandHeightHead = static_cast<float>(BandRoom(doc, true));
    Limits.MaxBandHeightFoot = static_cast<float>(BandRoom(doc, false));
    SetScrollBars(window);

    const double vHeight = window.InnerHeight - window.ToolbarHeight -
                           (hscPicture.Visible ? window.HScrollHeight : 0);
    step(Drawable(window.VScrollWidth, vHeight), [&] {
        vscPicture.geometry = {window.InnerWidth - window.VScrollWidth, window.ToolbarHeight, window.VScrollWidth,
                               vHeight};
    });
    const double hWidth = window.InnerWidth - (vscPicture.Visible ? window.VScrollWidth : kHorizontalShortening);
    step(Drawable(hWidth, window.HScrollHeight), [&] {
        hscPicture.geometry = {window.ToolbarLeft, window.InnerHeight - window.HScrollHeight, hWidth,
                               window.HScrollHeight};
    });
    step(Drawable(width, height), [&] {
        shpFormularShadow = {doc.MarginLeft * kTwipsPerMM + kTwipsPerMM, doc.MarginTop * kTwipsPerMM + kTwipsPerMM,
                             width, height};
    });
    return complete;
}

double PageView::PrintableHeight(const templates::TemplateDocument& doc) const
{
    return picSubContainer.Height - (doc.MarginTop + doc.MarginBottom) * kTwipsPerMM - kPageGap;
}

std::int32_t PageView::BandRoom(const templates::TemplateDocument& doc, bool head) const
{
    const double other = head ? doc.picFoot.Height : doc.picHead.Height;
    return static_cast<std::int32_t>(std::floor(PrintableHeight(doc) - other - kMinDetailHeight));
}

std::optional<std::int32_t> PageView::MaxBandHeight(const templates::TemplateDocument& doc, bool head) const
{
    const double height = head ? doc.picHead.Height : doc.picFoot.Height;
    return static_cast<std::int32_t>(
        std::floor(BandHeightLimit(BandRoom(doc, head), height, DetailElementsBottom(doc))));
}

void PageView::GetMaxWidthHeight()
{
    Limits.MaxElementWidth = static_cast<float>(picDetail.Width);
    Limits.MaxHeightHead = static_cast<float>(picHead.Height);
    Limits.MaxHeightFoot = static_cast<float>(picFoot.Height);
    Limits.MaxHeightDetail = static_cast<float>(picDetail.Height);
}

void PageView::WriteBandSizes(templates::TemplateDocument& doc) const
{
    doc.picHead.Width = static_cast<float>(picHead.Width);
    doc.picDetail.Width = static_cast<float>(picDetail.Width);
    doc.picFoot.Width = static_cast<float>(picFoot.Width);
    doc.picDetail.Height = static_cast<float>(picDetail.Height);
}

void PageView::SetScrollBars(const WindowMetrics& window)
{
    // A bar whose page fits is hidden with the page scrolled back; otherwise
    // its range follows the window and a position past the end is pulled in.
    auto fit = [this](ScrollBar& bar, bool fits, double range, void (PageView::*change)(int)) {
        if (fits) {
            (this->*change)(bar.Min);
            bar.Visible = false;
            return;
        }
        bar.Visible = true;
        bar.Min = 0;
        bar.Max = ScrollMax(range);
        bar.LargeChange = LargeChangeFor(bar.Max);
        if (bar.Value > bar.Max)
            (this->*change)(bar.Max);
    };
    // The two tests take different inputs: the inner width, but the outer height.
    bool hFits = window.InnerWidth - kHorizontalAllowance > picContainer.Width;
    bool vFits = window.OuterHeight - kVerticalAllowance > picContainer.Height;
    double hRange = picSubContainer.Width - window.InnerWidth + kHorizontalAllowance;
    double vRange = picSubContainer.Height - (window.InnerHeight - kVerticalRangeAllowance);
    // Those allowances guess the frame around the page; what the client area
    // really shows beside the other bar decides whether the page's far edges
    // can be reached (a tall window hid the foot band without a bar).
    auto hMissing = [&](bool vShown) {
        return picContainer.Left + picSubContainer.Width - (window.InnerWidth - (vShown ? window.VScrollWidth : 0));
    };
    auto vMissing = [&](bool hShown) {
        return picContainer.Top + picSubContainer.Height -
               (window.InnerHeight - (hShown ? window.HScrollHeight : 0));
    };
    for (int pass = 0; pass < 2; ++pass) {
        vFits = vFits && vMissing(!hFits) <= 0;
        hFits = hFits && hMissing(!vFits) <= 0;
    }
    hRange = std::max(hRange, hMissing(!vFits));
    vRange = std::max(vRange, vMissing(!hFits));
    fit(hscPicture, hFits, hRange, &PageView::hscPicture_Change);
    fit(vscPicture, vFits, vRange, &PageView::vscPicture_Change);
}

void PageView::hscPicture_Change(int value)
{
    hscPicture.Value = value;
    picSubContainer.Left = -value;
}

void PageView::vscPicture_Change(int value)
{
    vscPicture.Value = value;
    picSubContainer.Top = -value;
}

} // namespace designer
