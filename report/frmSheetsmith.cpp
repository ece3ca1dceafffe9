#include "report/frmSheetsmith.h"

namespace report {

bool frmSheetsmith::GenerateNew() { return Template.GenerateNew(); }

templates::SlzResult frmSheetsmith::OpenSLZ(const std::string& fileName, const std::string& appGraphicFile,
                                            const PlaceholderSources& sources, templates::PictureLoader load)
{
    // A value's placeholder stays in the template until its page is drawn, so
    // the page knows the text for a number, to be shown whole or not at all.
    const auto resolve = [&sources](const std::string& caption) {
        return IsValuePlaceholder(caption) ? caption : ResolvePlaceholder(caption, sources);
    };
    return templates::OpenSLZ(Template, fileName, templates::OvalixReadHooks(appGraphicFile, resolve, std::move(load)));
}

} // namespace report
