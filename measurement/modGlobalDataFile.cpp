/*
 * Writes and reads the global data file, which holds only the header data, and carries out the
 * Global menu's Load, Save and Save as. Writing builds the whole text in a LineWriter first
 * (version line, header data, file info), and reading expects that same order, so the two must
 * change together. Reading fills a copy that replaces the data only after the whole file has been
 * parsed. Failures come back as exception texts, which the open and save commands show after
 * messages 13 and 20.
 */
#include "measurement/modGlobalDataFile.h"

#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "measurement/missing_characters.h"
#include "measurement/value_lines.h"
#include "platform/widgets/busy_scope.h"
#include "platform/modal/modal.h"
#include "platform/os/temp_file.h"
#include "platform/os/text_encoding.h"

namespace measurement {

namespace {

// The lowest file version that is read; a lower one throws UnsupportedVersion before any header
// data are read.
constexpr FileVersion FirstSupported{1, 2, 0};
constexpr int16_t MessageOpenFailed = 13;
constexpr int16_t MessageSaveFailed = 20;

// Every file message here uses the exclamation style and names the procedure it comes from.
void Report(int16_t number, std::string text, const char* procedure)
{
    common::ShowMessage(number, text, platform::vbExclamation, {}, procedure);
}

// A file written before the header data had their present layout.
class UnsupportedVersion : public FileFormatError {
public:
    // what() holds only the version as major.minor.revision; ReadGlobalDataBytes wraps it into the
    // full sentence.
    explicit UnsupportedVersion(const FileVersion& v)
        : FileFormatError(std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision))
    {
    }
};

void ReadFile(LineReader& in, GlobalData& data)
{
    const std::string& first = in.Line("die Versionszeile");
    const auto version = ParseVersionLine(first);
    if (!version)
        in.Fail("die Versionszeile \"" + platform::excerpt(first) + "\" enth\xC3\xA4lt keine Versionsnummer wie 2.5.2");
    if (*version < FirstSupported)
        throw UnsupportedVersion(*version);
    // The order must match FileLines: header data, then file info, then the end of the file.
    ReadHeaderData(in, data);
    ReadFileInfo(in, data);
    in.RequireEnd();
}

// The file's lines before they become Windows-1252.
LineWriter FileLines(const GlobalData& data)
{
    LineWriter out;
    // The version line comes first, where ReadFile looks for it.
    out.Raw(VersionLine());
    WriteHeaderData(out, data);
    WriteFileInfo(out, data);
    return out;
}

bool ConfirmCharacters(const GlobalData& data)
{
    // A false result makes the menu skip the save before anything is written.
    return SaveDespiteMissingCharacters(Cp1252File::GlobalData, GlobalDataFileMissingCharacters(data));
}

bool FileDialog(bool save, const std::string& initialFolder, std::string& FileName)
{
    platform::FileDialogRequest request;
    request.title = common::GetGlobalDataText(save ? 11 : 10);
    request.initialFolder = initialFolder;
    request.filter = common::GetGlobalDataText(2);
    request.filterIndex = 1;
    // OFN_OVERWRITEPROMPT asks before an existing file is replaced on save; opening also requires
    // the file to exist.
    request.flags = platform::OFN_PATHMUSTEXIST | platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT;
    if (save)
        request.defaultExt = common::GetGlobalDataText(3);
    else
        request.flags |= platform::OFN_FILEMUSTEXIST;
    const platform::FileDialogResult result =
        save ? platform::saveFileDialog(request) : platform::openFileDialog(request);
    // Cancelling leaves FileName untouched.
    if (result.cancelled)
        return false;
    FileName = result.fileName;
    return true;
}

} // namespace

bool GlobalDataFileBytes(const GlobalData& data, std::string& bytes, std::string& error)
{
    try {
        // Any exception thrown while the lines are built becomes the reason in error.
        bytes = FileLines(data).Bytes();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::u32string GlobalDataFileMissingCharacters(const GlobalData& data)
{
    try {
        return FileLines(data).Missing();
    } catch (const std::exception&) {
        return {}; // nothing to ask: the save itself reports why the file cannot be written
    }
}

bool ReadGlobalDataBytes(std::string_view bytes, GlobalData& data, std::string& error)
{
    try {
        // Parsing goes into a copy, so a throw at any line leaves data as it was; only a complete
        // read replaces it.
        GlobalData next = data;
        LineReader in(bytes);
        ReadFile(in, next);
        data = std::move(next);
        return true;
    } catch (const UnsupportedVersion& e) {
        error = std::string("Die Dateiversion ") + e.what() + " wird nicht unterst\xC3\xBCtzt.";
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool SaveGlobalDataFile(const GlobalData& data, MeasurementFileView& view, const std::string& FileName)
{
    platform::BusyScope busy(view);
    std::string bytes;
    std::string error;
    if (!GlobalDataFileBytes(data, bytes, error)) {
        // When the bytes cannot be built, the message is shown without a reason text.
        Report(MessageSaveFailed, {}, "SaveGlobalDataFile");
        return false;
    }
    if (!WriteFileWhole(FileName, bytes, error)) {
        // Why the file was not written (a write-protected file, a folder that
        // takes no new file) is said, as the user can do something about it.
        Report(MessageSaveFailed, MessageWithReason(MessageSaveFailed, error), "SaveGlobalDataFile");
        return false;
    }
    // The label shows the file, in lower case, only after the write has succeeded.
    view.SetText("lblGlobalDataFile", LowerCase(FileName));
    return true;
}

bool OpenGlobalDataFile(GlobalData& data, MeasurementFileView& view, const std::string& FileName)
{
    platform::BusyScope busy(view);
    std::string bytes;
    std::string error;
    // Either failure leaves the data unchanged, because ReadGlobalDataBytes commits only a
    // complete read.
    if (!ReadFileBytes(FileName, bytes, error) || !ReadGlobalDataBytes(bytes, data, error)) {
        // The reason (which line, what was wrong, too old a file) follows the message's own text.
        Report(MessageOpenFailed, MessageWithReason(MessageOpenFailed, error), "OpenGlobalDataFile");
        return false;
    }
    // The view shows the new header data before the file label changes.
    view.SetGlobalDatas();
    view.SetText("lblGlobalDataFile", LowerCase(FileName));
    return true;
}

bool GetOpenGlobalDataFileName(const std::string& initialFolder, std::string& FileName)
{
    return FileDialog(false, initialFolder, FileName);
}

bool GetSaveGlobalDataFileName(const std::string& initialFolder, std::string& FileName)
{
    return FileDialog(true, initialFolder, FileName);
}

void mnuGlobalItem_Click(int16_t Index, GlobalData& data, GlobalDataMenu& menu, MeasurementFileView& view)
{
    switch (Index) {
    case 0: {
        std::string name;
        // The name is remembered only after a successful load, so a failed Load keeps the previous
        // one.
        if (GetOpenGlobalDataFileName(menu.PathGlobal, name) && OpenGlobalDataFile(data, view, name)) {
            menu.GlobalDataFileName = name;
            view.EnableGlobalSave();
        }
        break;
    }
    case 2:
        // Save needs a name from an earlier Load or Save as; without one it does nothing.
        if (!menu.GlobalDataFileName.empty() && ConfirmCharacters(data))
            SaveGlobalDataFile(data, view, menu.GlobalDataFileName);
        break;
    case 3:
        // Asked before the file dialog, so that No leaves the file name alone too.
        if (ConfirmCharacters(data) && GetSaveGlobalDataFileName(menu.PathGlobal, menu.GlobalDataFileName)) {
            SaveGlobalDataFile(data, view, menu.GlobalDataFileName);
            view.EnableGlobalSave();
        }
        break;
    default:
        break;
    }
}

} // namespace measurement
