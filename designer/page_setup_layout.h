#pragma once
// The arithmetic of the page set-up dialog: the scaled drawing of the
// printer's paper in the 100 mm preview box (paper, printable area,
// dimension lines with their ticks and labels, margin guide lines) and the
// margins being edited with the limits of their scroll bars. All lengths are
// preview millimetres; nothing here draws.
#include "designer/basPrinter.h"

#include <array>
#include <cstdint>
#include <string>

namespace designer {

struct PreviewLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool operator==(const PreviewLine&) const = default;
};
struct PreviewBox {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const PreviewBox&) const = default;
};
struct LabelSize {
    float Width = 0, Height = 0;
};
struct LabelPlace {
    float Left = 0, Top = 0;
    std::string Caption;
};

// The eight dimension labels, in this order everywhere.
enum DimensionLabel {
    lblPhysWidth,
    lblPrintWidth,
    lblPhysHeight,
    lblLeftPhysMargin,
    lblTopPhysMargin,
    lblBottomPhysMargin,
    lblPrintHeight,
    lblRightPhysMargin,
    kDimensionLabels
};

struct PageLayoutDrawing {
    int16_t PreviewScale = 1; // s: paper millimetres per preview millimetre
    PreviewBox shpPhysPaper;
    PreviewBox shpPrintPaper;
    int32_t dx = 0, dy = 0; // tick half-lengths
    PreviewLine linMeasLineTop, linMeasLineLeft, linMeasLineBottom;
    PreviewLine linMeasLineTopHelpStart, linMeasLineTopHelpLeft, linMeasLineTopHelpRight, linMeasLineTopHelpEnd;
    PreviewLine linMeasLineLeftHelpStart, linMeasLineLeftHelpEnd;
    PreviewLine linMeasLineBottomHelpStart, linMeasLineBottomHelpEnd;
    PreviewLine linMeasLineRightHelpStart, linMeasLineRightHelpTop, linMeasLineRightHelpBottom,
        linMeasLineRightHelpEnd;
    // Placed with the sizes their previous captions had; Caption is the new one.
    std::array<LabelPlace, kDimensionLabels> labels;
};

inline constexpr float kPreviewBoxSize = 100.0f; // mm, both sides

// The drawing of `paper` (millimetres) in a box of boxWidth × boxHeight.
// previous: each label's size with the caption it showed before this refresh.
// The scale is at least 1, so paper of a third of the box or less still draws.
PageLayoutDrawing RefreshPageLayout(const PhysicalMargins& paper,
                                    const std::array<LabelSize, kDimensionLabels>& previous,
                                    float boxWidth = kPreviewBoxSize, float boxHeight = kPreviewBoxSize);

enum MarginSide { SideLeft, SideTop, SideRight, SideBottom };

struct PageMargins {
    float Left = 0, Top = 0, Right = 0, Bottom = 0; // mm
    bool operator==(const PageMargins&) const = default;
};

// The margins of the open dialog. A margin keeps its exact value (12.5 mm
// stays 12.5) until its scroll bar moves it; a moved or clamped margin is a
// whole number of millimetres. Left + right stay below the printable width,
// top + bottom below the printable height.
class MarginEdit {
public:
    explicit MarginEdit(const PageMargins& margins) : m_initial(margins), m_margins(margins) {}

    // For a new printable area: every margin above its limit is set to it
    // (top, left, bottom, right in this order, each against the other's
    // current value) and counts as changed.
    void Fit(int32_t printWidth, int32_t printHeight);
    // The largest value the side's scroll bar takes now.
    int32_t Maximum(MarginSide side) const;
    // The side's scroll-bar value: its margin rounded halves to even.
    int32_t BarValue(MarginSide side) const;
    // A scroll-bar change: the margin takes the value (within 0 and Maximum).
    // A value equal to the bar's current one changes nothing.
    void Change(MarginSide side, int32_t value);

    float Value(MarginSide side) const;
    const PageMargins& Margins() const { return m_margins; }
    // True when OK would store other margins than the dialog was opened with.
    bool Changed() const { return m_margins != m_initial; }

    // The guide line of a margin, measured inward from the printable area.
    PreviewLine GuideLine(MarginSide side, const PageLayoutDrawing& drawing, const PhysicalMargins& paper) const;

private:
    float& At(MarginSide side);

    PageMargins m_initial;
    PageMargins m_margins;
    int32_t m_printWidth = 0;
    int32_t m_printHeight = 0;
};

} // namespace designer
