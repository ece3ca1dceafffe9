#pragma once
// The Window menu's arrangements: cascading, tiling side by side, one above
// the other, and lining up minimised children at the bottom. The first three
// arrange the children that are not minimised above the icons, which stay in
// sight on top.
class QMdiArea;
class QMdiSubWindow;

namespace app {

// The shown children that are not minimised stacked from the top left, each a
// title bar's height further down and right, `active` (may be null) on top and
// still active. Each keeps its size unless the stair leaves it more room (a
// share of the area); none reaches past the area.
void Cascade(QMdiArea& area, QMdiSubWindow* active);
// Every child that is not minimised gets a column of the full height.
void TileSideBySide(QMdiArea& area);
// Every child that is not minimised gets a row of the full width.
void TileOneAboveTheOther(QMdiArea& area);
// Minimised children in a row along the bottom edge, left to right, on top.
void ArrangeIcons(QMdiArea& area);
// A child just made at its own size: the frame placed it at the size it had
// when it was added, which can leave it mostly below or right of the area.
// Moved, as little as needed, to lie wholly in the area where it fits, else
// with its top left corner in sight.
void KeepInTheArea(QMdiArea& area, QMdiSubWindow& child);

} // namespace app
