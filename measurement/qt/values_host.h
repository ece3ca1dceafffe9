#pragma once
// What the value window and the point-table commands need of the main
// window. The main window implements it; tests and the demo host use fakes.
#include <QPoint>

namespace measurement {

class ResultView;

class ValuesHost {
public:
    virtual ~ValuesHost() = default;
    // The value window became active (true) or inactive: its toolbar buttons
    // and the Edit, Rows and Plane menus follow.
    virtual void ActivateToolbarValues(bool active) = 0;
    // The Edit menu mnuEdit, popped up at a screen position.
    virtual void PopupEditMenu(QPoint globalPos) = 0;
    // The Plane menu mnuPlane, popped up at a screen position.
    virtual void PopupPlaneMenu(QPoint globalPos) = 0;
    // Boxes and result labels that InitGlobalVariable writes after a Rows command.
    virtual ResultView& Results() = 0;
    // The graphic window frmGraphic goes away (its picture no longer matches the points).
    virtual void UnloadGraphic() = 0;
    // The point table may have changed (any cell, row, size): results of
    // another point set must no longer be shown (measurement::PointsChanged).
    virtual void TableChanged() = 0;
};

} // namespace measurement
