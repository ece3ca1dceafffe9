#pragma once
// The template holder of Ovalix: the one page template the report is
// composed from. Never shown; the report code reads its document.
#include "report/modPlaceholder.h"
#include "templates/TemplateDocument.h"
#include "templates/slz_reader.h"

#include <string>

namespace report {

class frmSheetsmith {
public:
    templates::TemplateDocument Template;

    // Empties the template (counters and margins 0, the prototypes stay);
    // always false.
    bool GenerateNew();

    // Reads the template; graphic elements tagged "ApplicationGraphic" get
    // `appGraphicFile` (may be empty), label captions are resolved through
    // the placeholders. A failed read, or a version the reader does not
    // support, leaves the template as it was and returns the reader's
    // message: the report stops there.
    templates::SlzResult OpenSLZ(const std::string& fileName, const std::string& appGraphicFile,
                                 const PlaceholderSources& sources,
                                 templates::PictureLoader load = templates::RecordPicturePath);
};

} // namespace report
