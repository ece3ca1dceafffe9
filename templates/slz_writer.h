#pragma once
// The ".slz" template file writer: CRLF lines in Windows-1252, print-form
// values and write-form records in the one order both readers follow.
#include "templates/TemplateDocument.h"
#include "templates/slz_result.h"

#include <optional>
#include <string>

namespace templates {

// The file's bytes. Band sizes are printed with `decimal` (the locale's
// separator); everything else is fixed. A table's ForeColor outside 0 to
// 0xFFFFFF is set to 0 in the document first, as saving always did.
std::string SlzText(TemplateDocument& doc, char decimal);

// The characters of the document's texts that the file cannot hold (it is
// Windows-1252): each once, in order of appearance; saving writes '?' for them.
std::u32string SlzMissingCharacters(const TemplateDocument& doc);

// Writes the document to a temporary file in the target's folder and renames
// it over `path` only when every byte is written: a failed save leaves the
// old file whole. Band sizes use the application's decimal separator.
SlzResult SaveSLZ(TemplateDocument& doc, const std::string& path);

// The file part of Save as: nullopt is a cancelled dialog, which changes
// nothing; otherwise the document is saved to the chosen path, which becomes
// its CurrentFileName when the save succeeded.
SlzResult SaveAsSLZ(TemplateDocument& doc, const std::optional<std::string>& chosenPath);

} // namespace templates
