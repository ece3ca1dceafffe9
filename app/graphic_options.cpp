/*
 * Copies the graphic-related members of Settings into the graphic's own settings object. The
 * scalar options are copied one by one, then the thirteen line looks go through a table of
 * element, style and colour. ApplyGraphicOptions runs this from the application settings into the
 * graphic's shared copy.
 */
#include "app/graphic_options.h"

#include "app/Settings.h"
#include "app/modRegistry.h"
#include "report/graphic_settings.h"

#include <iterator>

namespace app {

void CopyGraphicOptions(const Settings& s, report::GraphicSettings& g)
{
    g.PrinterDrawWith = s.PrinterDrawWith;
    g.PointDistance = s.PointDistance;
    g.CoordAxisMiddle = s.CoordAxisMiddle;
    g.Manual = s.Manual;
    g.TransValue = s.TransValue;
    g.LeftTop = s.LeftTop;
    g.WidthHeight = s.WidthHeight;
    g.DiffX = s.DiffX;
    g.DiffY = s.DiffY;
    using E = report::GraphicElement;
    const struct {
        E element;
        int16_t style;
        int32_t colour;
    } looks[] = {
        {E::Line, s.StyleLine, s.ColorLine},
        {E::MiddleAxis, s.StyleMiddleAxis, s.ColorMiddleAxis},
        {E::CoordAxis, s.StyleCoordAxis, s.ColorCoordAxis},
        {E::ActDiam, s.StyleActDiam, s.ColorActDiam},
        {E::MaxDiam, s.StyleMaxDiam, s.ColorMaxDiam},
        {E::MinDiam, s.StyleMinDiam, s.ColorMinDiam},
        {E::NomDiam, s.StyleNomDiam, s.ColorNomDiam},
        {E::UpperTol, s.StyleUpperTol, s.ColorUpperTol},
        {E::LowerTol, s.StyleLowerTol, s.ColorLowerTol},
        {E::EnvelopingDiam, s.StyleEnvelopingDiam, s.ColorEnvelopingDiam},
        {E::FittingInDiam, s.StyleFittingInDiam, s.ColorFittingInDiam},
        {E::MiddleAxisEnveloping, s.StyleMiddleAxisEnveloping, s.ColorMiddleAxisEnveloping},
        {E::MiddleAxisFittingIn, s.StyleMiddleAxisFittingIn, s.ColorMiddleAxisFittingIn},
    };
    // Requires one row per GraphicElement, so adding an element without a row here stops
    // compilation.
    static_assert(std::size(looks) == static_cast<size_t>(E::Count));
    // g.look returns the element's slot, and each row overwrites it with a LineLook built from the
    // row's style and colour.
    for (const auto& look : looks)
        g.look(look.element) = report::LineLook{look.style, look.colour};
}

void ApplyGraphicOptions()
{
    CopyGraphicOptions(AppSettings(), report::GraphicOptions());
}

} // namespace app
