#pragma once
// The designer's open and save dialogs for templates, through the modal seam.
// File > Open is: if (auto path = GetOpenFileName(texts)) OpenSLZ(doc, *path, hooks);
// so a cancelled dialog leaves the document and CurrentFileName alone.
#include "templates/TemplateDocument.h"
#include "templates/slz_result.h"

#include <optional>
#include <string>

namespace templates {

// The dialog texts of the designer's text table (numbers 101, 102, 103, 213).
struct SlzDialogTexts {
    std::string defaultExt; // 101 "slz"
    std::string openTitle;  // 102
    std::string filter;     // 103, "Text|*.slz"
    std::string saveTitle;  // 213
};

// The open dialog, starting in the program folder: the chosen path, or
// nullopt when the user cancelled or the dialog failed.
std::optional<std::string> GetOpenFileName(const SlzDialogTexts& texts);

// Save as: the save dialog (asking before it overwrites a file), then the
// file part of SaveAsSLZ with the choice; cancelling changes nothing.
SlzResult SaveAsSLZ(TemplateDocument& doc, const SlzDialogTexts& texts);

} // namespace templates
