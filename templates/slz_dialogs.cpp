/*
 * Builds file-dialog requests from the designer's dialog texts and runs them through the
 * platform's modal dialogs. The open dialog starts in the program folder and yields a path or
 * nothing. The save dialog starts in the home folder and hands its choice, or no name at all, to
 * the file-level SaveAsSLZ.
 */
#include "templates/slz_dialogs.h"

#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"
#include "templates/slz_writer.h"

#include <cstdlib>
#include <exception>

namespace templates {
namespace {

platform::FileDialogRequest Request(const SlzDialogTexts& texts, const std::string& title,
                                    const std::string& folder, int flags)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.initialFolder = folder;
    request.filter = texts.filter;
    request.defaultExt = texts.defaultExt;
    request.flags = flags;
    return request;
}

} // namespace

std::optional<std::string> GetOpenFileName(const SlzDialogTexts& texts)
{
    try {
        const auto result = platform::openFileDialog(Request(texts, texts.openTitle, platform::programFolder(), 0));
        // An empty file name is treated as a cancel, so callers never receive an empty path.
        if (result.cancelled || result.fileName.empty())
            return std::nullopt;
        return result.fileName;
    } catch (const std::exception&) {
        return std::nullopt; // a dialog that fails counts as cancelled
    }
}

SlzResult SaveAsSLZ(TemplateDocument& doc, const SlzDialogTexts& texts)
{
    // There is no drive C: here; the user's home folder is where a save starts.
    const char* home = std::getenv("HOME");
    const auto result = platform::saveFileDialog(
        Request(texts, texts.saveTitle, home ? home : "", platform::OFN_OVERWRITEPROMPT));
    // A cancelled save still calls the file-level SaveAsSLZ, with an empty optional, so that
    // overload decides what an unnamed save does.
    if (result.cancelled || result.fileName.empty())
        return SaveAsSLZ(doc, std::optional<std::string>());
    return SaveAsSLZ(doc, std::optional<std::string>(result.fileName));
}

} // namespace templates
