#pragma once
#include "measurement/GlobalData.h"
#include "measurement/GraphicText.h"
#include "platform/widgets/grid_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace measurement {

struct MeasurementSettings {
    std::string Plane;          // "XY", "YZ" or "ZX"; anything else is no plane
    int16_t Magnification = 0;  // 1 or more once InitGlobalVariable has run
    float Scale = 0;
    float NomDiam = 0;
    float UpperTol = 0;
    float LowerTol = 0;
};

// Results of the last evaluation. A value that was not computed is NaN, one
// too large for its 32-bit field infinite; both show as "-----". Radii are
// measured from the centre of the least-squares circle (CentreU, CentreV),
// the enveloping and fitting-in centres are plane coordinates.
struct CircleResults {
    float ActDiam;
    float MeanRadius;
    float MaxRadius;
    float MinRadius;
    float Roundness;
    float CentreU;
    float CentreV;
    float EnvelopingDiam;
    float FittingInDiam;
    float EnvelopingX;
    float EnvelopingY;
    float FittingInX;
    float FittingInY;

    CircleResults() { Reset(); }
    // Every value "not computed".
    void Reset();
};

// A value to show: computed and within the 32-bit range.
bool IsComputed(float value);

struct DocumentState {
    std::string CurrentFileTitle;
    std::string CurrentFilePath;
    bool Modified = false;
    std::string CurrentFile;
    std::vector<std::string> HeaderLines; // of an imported VDA-FS file
};

// Point-table columns of a plane's first (u) and second (v) coordinate.
struct PlaneColumns {
    int u;
    int v;
};
// "XY" → X, Y; "YZ" → Y, Z; "ZX" → X, Z. Exact, case-sensitive names.
std::optional<PlaneColumns> ColumnsOfPlane(const std::string& plane);

// The point set that results were computed from: the point table's revision
// and the plane.
struct ResultsSource {
    std::uint64_t TableRevision = 0;
    std::string Plane;
};

// The state of the one open measurement, alive for the whole run.
struct MeasurementContext {
    MeasurementSettings Settings;
    CircleResults Results;
    // What Results belong to; nothing before the first evaluation.
    std::optional<ResultsSource> Evaluated;
    DocumentState Document;
    GlobalData Header;
    GraphicTextList GraphicTexts;
    // The point table: row 0 headers, column 0 labels, columns 1-6 X Y Z I J K.
    platform::GridModel PointTable{1, 7};
};

// The program's one measurement. Tests reset it with `Measurement() = MeasurementContext{}`.
MeasurementContext& Measurement();

// The graphic texts of Measurement() become one empty element.
void ClearGraphicTexts();

// The results belong to the point table and the plane as they are now (some
// of them may still be "not computed").
bool ResultsFitPoints(const MeasurementContext& m);
// The evaluation's mark: what it writes into Results belongs to the current points.
void TakeResultsForCurrentPoints(MeasurementContext& m);
// The change notification of the point set: any change of the point table
// (a cell, a row command, a paste, a drop) or of the plane ends here. When
// the results were computed from other points, they become "not computed",
// so nothing shows or prints them as the table's; true when a computed
// value was dropped, so that whoever shows results shows "-----" now.
bool PointsChanged(MeasurementContext& m);

} // namespace measurement
