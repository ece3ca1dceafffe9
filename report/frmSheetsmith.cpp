#include "report/frmSheetsmith.h"

namespace report {

bool frmSheetsmith::GenerateNew() { return Template.GenerateNew(); }

templates::SlzResult frmSheetsmith::OpenSLZ(const std::string& fileName, const std::string& appGraphicFile,
                                            const PlaceholderSources& sources, templates::PictureLoader load)
{
    const auto resolve = [&sources](const std::string& caption) { return ResolvePlaceholder(caption, sources); };
    return templates::OpenSLZ(Template, fileName, templates::OvalixReadHooks(appGraphicFile, resolve, std::move(load)));
}

} // namespace report
