#pragma once
// Drawing a report page: the template's text boxes, labels, pictures and
// lines into the page's canvas, and the table pages played in.
#include "report/modPlaceholder.h"
#include "templates/TemplateDocument.h"

#include <string>

class clsEnhMetaFile;

namespace report {

// Every text box, label, picture and line of head, detail and foot, in this
// order (text boxes, labels, pictures, lines within a band). Heights in
// 0.1 mm. False with a message at the first element that fails. A number
// placeholder whose value its box cannot hold on one line prints "-----"
// and sets *narrowed (when given).
bool CreateObjectsFromForm(clsEnhMetaFile& canvas, templates::TemplateDocument& doc, double headHeight,
                           double detailHeight, const PlaceholderSources& sources, std::string& error,
                           bool* narrowed = nullptr);

// One page into pageFile: the elements, then tablePageFile (when not empty)
// at every table's place. The frame is the template's page.
bool GeneratePreview(templates::TemplateDocument& doc, const std::string& pageFile, const std::string& tablePageFile,
                     const PlaceholderSources& sources, std::string& error, bool* narrowed = nullptr);

} // namespace report
