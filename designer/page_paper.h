#pragma once
// The page the designer lays out: the current printer's paper.
#include "templates/TemplateDocument.h"
#include "templates/paper_codes.h"

#include <optional>
#include <string>

namespace designer {

// Orientation, paper code and size in twips of the current printer's paper.
templates::PageFormat CurrentPaper();

// The template reader's printer hook: gives orientation and paper code to
// the current printer and answers the page size it then has.
std::optional<templates::PageSizeTwips> ApplyPageFormatToPrinter(int orientation, int paperSize, std::string& error);

} // namespace designer
