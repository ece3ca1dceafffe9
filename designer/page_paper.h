#pragma once
// The page the designer lays out: the current printer's paper. With no
// printer installed it is the virtual A4 sheet of the reference device.
#include "platform/printing/paper_codes.h"
#include "templates/TemplateDocument.h"

#include <optional>
#include <string>

namespace designer {

// Orientation, paper code and size in twips of the current printer's paper.
templates::PageFormat CurrentPaper();

// The template reader's printer hook: gives orientation and paper code to
// the current printer and answers its page size in twips. A setting the
// printer refuses fails the read and leaves the printer as it was.
std::optional<platform::PageSizeTwips> ApplyPageFormatToPrinter(int orientation, int paperSize, std::string& error);

} // namespace designer
