/*
 * Maps each GraphicElement to the two ProgramSettings members that hold its line style and colour,
 * using a table of member pointers indexed by the enum's value. LookOf and SetLook use it to read
 * and write any element's look without a switch. AppSettings returns the one shared store, which
 * is built on its first call.
 */
#include "report/program_settings.h"

#include <cstddef>
#include <iterator>

namespace report {

namespace {

// Member pointers, applied with .* to whichever ProgramSettings the caller passes.
struct LookMembers {
    int16_t ProgramSettings::*style;
    int32_t ProgramSettings::*colour;
};

using S = ProgramSettings;

// In GraphicElement order.
constexpr LookMembers kLooks[] = {
    {&S::StyleLine, &S::ColorLine},
    {&S::StyleMiddleAxis, &S::ColorMiddleAxis},
    {&S::StyleCoordAxis, &S::ColorCoordAxis},
    {&S::StyleActDiam, &S::ColorActDiam},
    {&S::StyleMaxDiam, &S::ColorMaxDiam},
    {&S::StyleMinDiam, &S::ColorMinDiam},
    {&S::StyleNomDiam, &S::ColorNomDiam},
    {&S::StyleUpperTol, &S::ColorUpperTol},
    {&S::StyleLowerTol, &S::ColorLowerTol},
    {&S::StyleEnvelopingDiam, &S::ColorEnvelopingDiam},
    {&S::StyleFittingInDiam, &S::ColorFittingInDiam},
    {&S::StyleMiddleAxisEnveloping, &S::ColorMiddleAxisEnveloping},
    {&S::StyleMiddleAxisFittingIn, &S::ColorMiddleAxisFittingIn},
};
// Enforces one row per element; the order still has to be kept by hand.
static_assert(std::size(kLooks) == static_cast<std::size_t>(GraphicElement::Count));

// Precondition: the element must be below Count, because the index is not checked.
const LookMembers& membersOf(GraphicElement element) { return kLooks[static_cast<std::size_t>(element)]; }

} // namespace

ProgramSettings& AppSettings()
{
    // A function-local static, so it is created once, on first use.
    static ProgramSettings settings;
    return settings;
}

LineLook LookOf(const ProgramSettings& settings, GraphicElement element)
{
    const LookMembers& m = membersOf(element);
    return {settings.*m.style, settings.*m.colour};
}

void SetLook(ProgramSettings& settings, GraphicElement element, LineLook look)
{
    const LookMembers& m = membersOf(element);
    settings.*m.style = look.style;
    settings.*m.colour = look.colour;
}

} // namespace report
