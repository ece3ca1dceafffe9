#pragma once
// The default printer's orientation as the canvas leaves it: opening a page
// with a given frame turns the printer to the frame's shape, and that stays in
// force for later printing and for pages that take the printer's own page.
namespace canvas {

constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscape = 2;

// Portrait unless the reference device's page is wider than high, until set.
int PrinterOrientation();
void SetPrinterOrientation(int orientation);
// Back to the reference device's own orientation (tests).
void ResetPrinterOrientation();

} // namespace canvas
