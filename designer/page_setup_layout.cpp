/*
 * Computes the page setup dialog's preview: the physical paper scaled and centred in a box, the
 * printable area inside it, four dimension lines with ticks, and captions for the eight measures.
 * MarginEdit keeps the four margins inside the printable width and height and draws each margin's
 * guide line inside the printable rectangle. RefreshPageLayout offsets some labels by their sizes
 * from the previous drawing, so the host passes back the label sizes it last measured. GuideLine
 * reads the scale and the printable rectangle from a drawing made by RefreshPageLayout from the
 * same PhysicalMargins.
 */
#include "designer/page_setup_layout.h"

#include <algorithm>
#include <cmath>

namespace designer {
namespace {

// Halves to the even neighbour, as every rounding of the dialog.
double RoundEven(double value) { return std::nearbyint(value); }

PreviewLine Line(double x1, double y1, double x2, double y2)
{
    return {float(x1), float(y1), float(x2), float(y2)};
}

} // namespace

PageLayoutDrawing RefreshPageLayout(const PhysicalMargins& p, const std::array<LabelSize, kDimensionLabels>& previous,
                                    float boxWidth, float boxHeight)
{
    PageLayoutDrawing d;
    // The longer side sets the scale so that this side fills about two thirds of the box: a
    // PhysHeight of 16838 in a box 3000 high gives 16838 / 2000 = 8.419, rounded to 8.
    const double scale = p.PhysHeight > p.PhysWidth ? RoundEven(p.PhysHeight / (boxHeight / 1.5))
                                                    : RoundEven(p.PhysWidth / (boxWidth / 1.5));
    // Paper of a third of the box or less would round the scale to 0.
    d.PreviewScale = int16_t(std::clamp(scale, 1.0, 32767.0));
    const double s = d.PreviewScale;

    // PT and PL centre the scaled paper in the box; AL and AT then move in by the physical
    // margins.
    const double PT = (boxHeight - p.PhysHeight / s) / 2;
    const double PL = (boxWidth - p.PhysWidth / s) / 2;
    const double PW = p.PhysWidth / s;
    const double PH = p.PhysHeight / s;
    d.shpPhysPaper = {float(PL), float(PT), float(PW), float(PH)};

    const double AW = p.PrintWidth / s;
    const double AH = p.PrintHeight / s;
    const double AL = p.PhysMarginLeft / s + PL;
    const double AT = p.PhysMarginTop / s + PT;
    d.shpPrintPaper = {float(AL), float(AT), float(AW), float(AH)};

    // dx and dy are half the unprintable width and height at preview scale, used as tick
    // half-length and line spacing: a PhysHeight of 16838 and a PrintHeight of 16438 at scale 8
    // give 400 / 2 / 8 = 25.
    d.dy = int32_t(RoundEven((p.PhysHeight - p.PrintHeight) / 2.0 / s));
    d.dx = int32_t(RoundEven((p.PhysWidth - p.PrintWidth) / 2.0 / s));
    const double dx = d.dx, dy = d.dy;
    // The x where the right unprintable strip starts, at the printable area's right edge.
    const double rightStrip = PL + PW - p.PhysMarginRight / s;

    // Top dimension with the labels above it.
    const double yT = AT - 2 * dy;
    d.linMeasLineTop = Line(PL, yT, PL + PW, yT);
    d.linMeasLineTopHelpStart = Line(PL, yT - dy, PL, yT + dy);
    d.linMeasLineTopHelpLeft = Line(AL, yT - dy, AL, yT + dy);
    d.linMeasLineTopHelpRight = Line(rightStrip, yT - dy, rightStrip, yT + dy);
    d.linMeasLineTopHelpEnd = Line(PL + PW, yT - dy, PL + PW, yT + dy);
    auto place = [&](DimensionLabel label, double left, double top) {
        d.labels[label].Left = float(left);
        d.labels[label].Top = float(top);
    };
    place(lblLeftPhysMargin, PL, yT - dy - previous[lblLeftPhysMargin].Height);
    place(lblRightPhysMargin, rightStrip, yT - dy - previous[lblRightPhysMargin].Height);
    place(lblPrintWidth, AL + AW / 2, yT - dy - previous[lblLeftPhysMargin].Height);

    // Right dimension: ticks only.
    const double xR = PL + PW + 2 * dx;
    d.linMeasLineRightHelpStart = Line(xR - dx, PT, xR + dx, PT);
    d.linMeasLineRightHelpTop = Line(xR - dx, AT, xR + dx, AT);
    d.linMeasLineRightHelpBottom = Line(xR - dx, AT + AH, xR + dx, AT + AH);
    d.linMeasLineRightHelpEnd = Line(xR - dx, PT + PH, xR + dx, PT + PH);
    place(lblTopPhysMargin, xR + 2 * dx, PT);
    place(lblBottomPhysMargin, xR + 2 * dx, AT + AH);
    place(lblPrintHeight, xR + 2 * dx, AT + AH / 2);

    // Left dimension.
    const double xL = PL - 2 * dx;
    d.linMeasLineLeft = Line(xL, PT, xL, PT + PH);
    d.linMeasLineLeftHelpStart = Line(xL - dx, PT, xL + dx, PT);
    d.linMeasLineLeftHelpEnd = Line(xL - dx, PT + PH, xL + dx, PT + PH);
    // Moves the label left by its previous width, so its right edge ends 2 dx left of the line.
    place(lblPhysHeight, xL - 2 * dx - previous[lblPhysHeight].Width, AT + AH / 2);

    // Bottom dimension.
    const double yB = PT + PH + 2 * dy;
    d.linMeasLineBottom = Line(PL, yB, PL + PW, yB);
    d.linMeasLineBottomHelpStart = Line(PL, yB - dy, PL, yB + dy);
    d.linMeasLineBottomHelpEnd = Line(PL + PW, yB - dy, PL + PW, yB + dy);
    place(lblPhysWidth, AL + AW / 2, yB - dy + previous[lblPhysWidth].Height);

    const std::pair<DimensionLabel, int32_t> captions[] = {
        {lblPhysHeight, p.PhysHeight},         {lblTopPhysMargin, p.PhysMarginTop},
        {lblBottomPhysMargin, p.PhysMarginBottom}, {lblPrintHeight, p.PrintHeight},
        {lblPhysWidth, p.PhysWidth},           {lblLeftPhysMargin, p.PhysMarginLeft},
        {lblRightPhysMargin, p.PhysMarginRight}, {lblPrintWidth, p.PrintWidth},
    };
    for (const auto& [label, value] : captions)
        d.labels[label].Caption = std::to_string(value);
    return d;
}

float& MarginEdit::At(MarginSide side)
{
    switch (side) {
    case SideLeft: return m_margins.Left;
    case SideTop: return m_margins.Top;
    case SideRight: return m_margins.Right;
    // Covers SideBottom and any other value.
    default: return m_margins.Bottom;
    }
}

float MarginEdit::Value(MarginSide side) const { return const_cast<MarginEdit*>(this)->At(side); }

int32_t MarginEdit::Maximum(MarginSide side) const
{
    const bool horizontal = side == SideLeft || side == SideRight;
    const int32_t extent = horizontal ? m_printWidth : m_printHeight;
    const MarginSide opposite = side == SideLeft    ? SideRight
                                : side == SideRight ? SideLeft
                                : side == SideTop   ? SideBottom
                                                    : SideTop;
    // The largest whole value that keeps the pair below the extent.
    const double room = std::ceil(double(extent) - std::max(0.0f, Value(opposite))) - 1;
    // The result stays in 0 to 32767, even when the opposite margin already takes up the whole
    // extent.
    return int32_t(std::clamp(room, 0.0, 32767.0));
}

int32_t MarginEdit::BarValue(MarginSide side) const
{
    return std::clamp(int32_t(RoundEven(Value(side))), 0, Maximum(side));
}

void MarginEdit::Fit(int32_t printWidth, int32_t printHeight)
{
    m_printWidth = printWidth;
    m_printHeight = printHeight;
    // Each Maximum depends on the opposite margin's current value, so Top and Left are checked
    // against an unfitted Bottom and Right, and those are then checked against the fitted ones.
    for (MarginSide side : {SideTop, SideLeft, SideBottom, SideRight}) {
        float& margin = At(side);
        if (margin < 0)
            margin = 0;
        else if (margin > float(Maximum(side)))
            margin = float(Maximum(side));
    }
}

void MarginEdit::Change(MarginSide side, int32_t value)
{
    // A value equal to the rounded bar position returns early, so a margin of 250.4 with the bar
    // at 250 keeps its fraction.
    if (value == BarValue(side))
        return;
    At(side) = float(std::clamp(value, 0, Maximum(side)));
}

PreviewLine MarginEdit::GuideLine(MarginSide side, const PageLayoutDrawing& d, const PhysicalMargins& p) const
{
    const double s = d.PreviewScale;
    const double AL = d.shpPrintPaper.Left, AT = d.shpPrintPaper.Top;
    const double width = p.PrintWidth / s, height = p.PrintHeight / s;
    // Margins run inward from the printable rectangle's edges, divided by the same preview scale
    // as the drawing.
    const double margin = Value(side) / s;
    switch (side) {
    case SideLeft: return Line(AL + margin, AT, AL + margin, AT + height);
    case SideRight: return Line(AL + width - margin, AT, AL + width - margin, AT + height);
    case SideTop: return Line(AL, AT + margin, AL + width, AT + margin);
    default: return Line(AL, AT + height - margin, AL + width, AT + height - margin);
    }
}

} // namespace designer
