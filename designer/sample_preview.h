#pragma once
// The demonstration document of File > Preview: a fixed three-page job for
// the print engine (page furniture, labels and rotated labels, boxes, lines,
// points, a table, a bar graph with a sine curve) that shows what the engine
// draws. It does not depend on the template being edited.
#include "print_engine/engine_error.h"

#include <string>

namespace designer {

// Replaces the engine's PrintJob by a new job holding the whole document.
// dateTime is the text of the date label in the page head (the caller
// formats the current time in the user's regional form). The first error of
// the job (a page set-up value it refuses) ends the build and is returned;
// the job then holds what was added before it.
print_engine::Result<> BuildSamplePreview(const std::string& dateTime);

// The bar height of the graph page for bar position x: 19 to 119 mm, drawn
// from a generator seeded with x so that the document is the same each time.
int BarHeight(int x);

} // namespace designer
