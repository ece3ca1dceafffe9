#pragma once
// The Window menu's arrangements that QMdiArea lacks: tiling side by side,
// one above the other, and lining up minimised children at the bottom.
class QMdiArea;

namespace app {

// Every child that is not minimised gets a column of the full height.
void TileSideBySide(QMdiArea& area);
// Every child that is not minimised gets a row of the full width.
void TileOneAboveTheOther(QMdiArea& area);
// Minimised children in a row along the bottom edge, left to right.
void ArrangeIcons(QMdiArea& area);

} // namespace app
