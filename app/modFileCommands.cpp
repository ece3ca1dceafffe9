#include "app/modFileCommands.h"

#include "app/modRegistry.h"
#include "common/clsString.h"
#include "common/modMessage.h"
#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "measurement/missing_characters.h"
#include "measurement/modEvaluation.h"
#include "measurement/modImport.h"
#include "measurement/modOvalixFile.h"
#include "measurement/value_lines.h"
#include "platform/widgets/busy_scope.h"
#include "platform/modal/modal.h"
#include "platform/os/version_info.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace app {

namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

using BusyScope = platform::BusyScope<measurement::MeasurementFileView>;

// The row count (points + header) must stay within 16 bits.
constexpr int16_t kMostPoints = INT16_MAX - 1;

// The number of points an answer asks for, rounded half to even; nothing
// when the table cannot take it.
std::optional<int16_t> PointCount(const std::string& answer)
{
    const std::optional<double> number = numtext::ToNumber(answer);
    const std::optional<int16_t> count = number ? numtext::CInt(*number) : std::nullopt;
    if (!count || *count < 1 || *count > kMostPoints)
        return std::nullopt;
    return count;
}

bool AskFile(bool save, const std::string& initialFolder, int filterId, int titleId, std::string& fileName)
{
    platform::FileDialogRequest request;
    request.initialFolder = initialFolder;
    request.filter = common::GetMenuText(static_cast<int16_t>(filterId));
    request.title = common::GetMenuText(static_cast<int16_t>(titleId));
    request.filterIndex = 1;
    request.flags = platform::OFN_PATHMUSTEXIST | platform::OFN_HIDEREADONLY | platform::OFN_OVERWRITEPROMPT;
    if (save) {
        // The default extension is the filter's text; the dialog needs the bare extension of its first pattern.
        const std::string filter = request.filter;
        const auto star = filter.find("*.");
        if (star != std::string::npos) {
            const auto end = filter.find_first_of("|;)", star);
            request.defaultExt = filter.substr(star + 2, end == std::string::npos ? end : end - star - 2);
        }
    } else {
        request.flags |= platform::OFN_FILEMUSTEXIST;
    }
    try {
        const platform::FileDialogResult result =
            save ? platform::saveFileDialog(request) : platform::openFileDialog(request);
        if (result.cancelled || result.fileName.empty())
            return false;
        fileName = result.fileName;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The main window as a file reader or importer sees it while it fills a
// measurement that is not yet the current one: failures are reported at
// once, everything else waits until the new measurement is adopted. Shown at
// once, a new magnification would redraw the old measurement's graphic.
class PendingView : public measurement::MeasurementFileView {
public:
    explicit PendingView(measurement::MeasurementFileView& view) : m_view(view) {}

    void SetText(const std::string& control, const std::string& text) override
    {
        m_calls.push_back([control, text](MeasurementFileView& v) { v.SetText(control, text); });
    }
    void SetBusy(bool busy) override { m_view.SetBusy(busy); }
    void ActivateSave(bool enable) override
    {
        m_calls.push_back([enable](MeasurementFileView& v) { v.ActivateSave(enable); });
    }
    void SetMagnification(int16_t value) override
    {
        m_calls.push_back([value](MeasurementFileView& v) { v.SetMagnification(value); });
    }
    void SetGlobalDatas() override
    {
        m_calls.push_back([](MeasurementFileView& v) { v.SetGlobalDatas(); });
    }
    void EnableGlobalSave() override
    {
        m_calls.push_back([](MeasurementFileView& v) { v.EnableGlobalSave(); });
    }
    void ReportError(const std::string& module, const std::string& procedure,
                     const std::string& description) override
    {
        m_view.ReportError(module, procedure, description);
    }

    // The waiting calls, in their order, on the real window.
    void Apply()
    {
        for (const auto& call : m_calls)
            call(m_view);
        m_calls.clear();
    }

private:
    measurement::MeasurementFileView& m_view;
    std::vector<std::function<void(MeasurementFileView&)>> m_calls;
};

} // namespace

FileCommands::FileCommands(measurement::MeasurementContext& m, measurement::ResultView& resultView,
                           measurement::MeasurementFileView& fileView, FileCommandsWindow& window,
                           ReportComposer& composer, RecentFiles& recent)
    : m_m(m), m_resultView(resultView), m_fileView(fileView), m_window(window), m_composer(composer),
      m_recent(recent)
{
}

bool FileCommands::AskOpenFileName(const std::string& initialFolder, std::string& fileName)
{
    return AskFile(false, initialFolder, 701, 700, fileName);
}

bool FileCommands::AskSaveFileName(const std::string& initialFolder, std::string& fileName)
{
    return AskFile(true, initialFolder, 703, 702, fileName);
}

bool FileCommands::AskImportFileName(const std::string& initialFolder, std::string& fileName)
{
    return AskFile(false, initialFolder, 706, 705, fileName);
}

void FileCommands::mnuFileItem_Click(int index)
{
    // Saving and printing take the value still being typed into a cell;
    // New, Open and Import drop it just before they replace the table.
    if (index == fileSave || index == fileSaveAs || index == filePrint || index == filePreview) {
        // The values the fields and the cell editor show are the ones saved
        // and printed; one that is no number stops the command.
        if (!m_window.CommitFields())
            return;
        m_window.EndCellEdit(true);
    }
    // A failure inside a command ends it silently; the scopes restore the cursor.
    try {
        switch (index) {
        case fileNew: FileNew(); break;
        case fileOpen: FileOpen(); break;
        case fileImport: FileImport(); break;
        case fileSave: FileSave(); break;
        case fileSaveAs: FileSaveAs(); break;
        case filePrint: PrintDispatch(true); break;
        case filePreview: PrintDispatch(false); break;
        case filePrinterSetup: PrinterSetup(); break;
        default: break;
        }
    } catch (const std::exception&) {
    }
}

void FileCommands::ShowValuesCaption(const std::string& path)
{
    const std::string file = path.empty() ? std::string() : std::string(10, ' ') + LowerCase(path);
    m_fileView.SetText("frmValues", common::GetApplicationText(1) + file);
    // The graphic window names the same file: it must not keep an old name
    // after New or Save as.
    m_fileView.SetText("frmGraphic", common::GetGraphicText(1) + std::string(10, ' ') + LowerCase(path));
}

bool FileCommands::SaveBeforeDiscard()
{
    // A value typed into a field counts as a change before the question.
    if (!m_window.CommitFields())
        return false;
    if (!m_m.Document.Modified)
        return true;
    std::string text;
    const int16_t answer = common::ShowMessage(36, text, platform::vbYesNoCancel | platform::vbQuestion);
    if (answer == platform::vbNo)
        return true;
    if (answer != platform::vbYes)
        return false; // Cancel, Escape or a closed box: everything stays as it was
    m_window.EndCellEdit(true);
    // No keeps the measurement, so a close or a replacement does not go ahead either.
    if (!ConfirmCharacters())
        return false;
    std::string fileName = m_m.Document.CurrentFile;
    if (fileName.empty() && !AskSaveFileName(AppSettings().PathSave, fileName))
        return false;
    return SaveTo(fileName);
}

bool FileCommands::ConfirmCharacters() const
{
    return measurement::SaveDespiteMissingCharacters(measurement::Cp1252File::Measurement,
                                                     measurement::OvalixFileMissingCharacters(m_m));
}

bool FileCommands::SaveTo(const std::string& fileName)
{
    BusyScope busy(m_fileView);
    if (!measurement::SaveOvalixFile(m_m, m_fileView, fileName))
        return false;
    m_m.Document.CurrentFile = fileName;
    m_m.Document.Modified = false;
    m_fileView.ActivateSave(true);
    return true;
}

bool FileCommands::NewFile()
{
    platform::InputBoxRequest request;
    request.prompt = common::GetApplicationText(202);
    request.title = platform::programVersion().name;
    request.defaultText = "3";
    std::optional<int16_t> count;
    while (!count) {
        const platform::InputBoxResult answer = platform::inputBox(request);
        // An empty answer is the input box's Cancel: no new table, no word.
        if (answer.cancelled || common::TrimBlanks(answer.text).empty())
            return false;
        count = PointCount(answer.text);
        if (!count) {
            platform::messageBox(
                common::FillInText(common::GetApplicationText(205), {"1", std::to_string(kMostPoints)}),
                platform::vbExclamation | platform::vbOKOnly);
            // Asked again with what was typed, to be corrected.
            request.defaultText = answer.text;
        }
    }

    m_window.EndCellEdit(false);
    m_m.Settings.Plane.clear();
    m_m.Document.CurrentFile.clear();
    // A new table belongs to no file: captions and the graphic name none.
    m_m.Document.CurrentFileTitle.clear();
    m_m.Document.CurrentFilePath.clear();
    m_fileView.SetText("lblEbene", m_m.Settings.Plane + common::GetApplicationText(3));
    platform::GridModel& table = m_m.PointTable;
    table.SetRows(1);
    table.SetRows(*count + 1);
    for (int row = 1; row <= *count; ++row)
        table.SetTextMatrix(row, 0, "Punkt  " + std::to_string(row));

    ShowValuesCaption({});
    m_fileView.ActivateSave(false);
    m_m.Document.Modified = true;
    return true;
}

void FileCommands::FileNew()
{
    if (!SaveBeforeDiscard())
        return;
    if (!NewFile())
        return;
    // The graphic goes before anything else is reset: it must not draw the empty table.
    m_window.UnloadGraphicWindow();
    m_window.ActivatePrintPreview(false);
    measurement::InitGlobalVariable(m_m, m_resultView, true);
    m_m.GraphicTexts.Clear();
    m_m.Document.HeaderLines.clear();
    m_window.ActivateGraphic(true);
    m_window.MeasurementReplaced();
    m_window.ShowValueWindow();
}

measurement::MeasurementContext FileCommands::FreshMeasurement() const
{
    measurement::MeasurementContext next;
    next.Settings = m_m.Settings;
    next.Settings.NomDiam = next.Settings.UpperTol = next.Settings.LowerTol = 0;
    next.Settings.Magnification = 1;
    next.Settings.Scale = 1.0f;
    next.Header = m_m.Header;
    next.Document = m_m.Document;
    next.Document.HeaderLines.clear();
    // The measurement it replaces was saved or its changes dropped: nothing of it is left to save.
    next.Document.Modified = false;
    next.GraphicTexts.Clear();
    next.PointTable = measurement::EmptyPointTableLike(m_m.PointTable);
    return next;
}

bool FileCommands::ReplaceFromFile(const std::string& fileName)
{
    measurement::MeasurementContext next = FreshMeasurement();
    PendingView pending(m_fileView);
    {
        BusyScope busy(m_fileView);
        if (!measurement::OpenOvalixFile(next, pending, fileName))
            return false;
    }
    m_window.EndCellEdit(false);
    m_window.ActivatePrintPreview(false);
    // The graphic of the measurement being discarded goes first: nothing may draw it any more.
    m_window.UnloadGraphicWindow();
    m_m = std::move(next);
    m_m.Document.CurrentFile = fileName;
    // What is shown now is the file as it is on disk.
    m_m.Document.Modified = false;
    pending.Apply();
    measurement::InitGlobalVariable(m_m, m_resultView, false);
    ShowValuesCaption(m_m.Document.CurrentFilePath);
    m_window.MeasurementReplaced();
    m_window.ShowValueWindow();
    return true;
}

bool FileCommands::OpenFileByName(const std::string& fileName)
{
    if (!ReplaceFromFile(fileName))
        return false;
    AddLastFiles(m_recent, fileName);
    SetProfileLastFiles(m_recent);
    return true;
}

void FileCommands::FileOpen()
{
    std::string fileName;
    if (!AskOpenFileName(AppSettings().PathOpen, fileName))
        return;
    if (!SaveBeforeDiscard())
        return;
    if (OpenFileByName(fileName))
        m_window.ActivateGraphic(true);
}

void FileCommands::FileImport()
{
    std::string fileName = m_importFileName;
    if (!AskImportFileName(AppSettings().PathImport, fileName))
        return;
    if (!SaveBeforeDiscard())
        return;
    m_importFileName = fileName;
    m_window.DoEvents();
    // Imported into a fresh measurement, adopted only when the whole file was read.
    measurement::MeasurementContext next = FreshMeasurement();
    PendingView pending(m_fileView);
    bool imported = false;
    {
        BusyScope busy(m_fileView);
        imported = measurement::Import(next, pending, m_importFileName);
    }
    if (!imported) {
        platform::messageBox(common::GetApplicationText(2000), platform::vbExclamation | platform::vbOKOnly);
        return;
    }
    m_window.EndCellEdit(false);
    m_window.UnloadGraphicWindow();
    m_m = std::move(next);
    pending.Apply();
    measurement::InitGlobalVariable(m_m, m_resultView, false);
    // The imported points are not the opened file's: Save asks for a name.
    m_m.Document.CurrentFile.clear();
    ShowValuesCaption(m_m.Document.CurrentFilePath);
    m_fileView.ActivateSave(true);
    m_window.ActivateGraphic(true);
    m_window.MeasurementReplaced();
    m_window.ShowValueWindow();
}

void FileCommands::FileSave()
{
    if (m_m.Document.CurrentFile.empty()) {
        FileSaveAs();
        return;
    }
    if (ConfirmCharacters())
        SaveTo(m_m.Document.CurrentFile);
}

void FileCommands::FileSaveAs()
{
    // Asked before the file dialog: No shows none and leaves name and caption alone.
    if (!ConfirmCharacters())
        return;
    std::string fileName;
    if (!AskSaveFileName(AppSettings().PathSave, fileName))
        return;
    if (SaveTo(fileName))
        ShowValuesCaption(fileName);
    else
        ShowValuesCaption({});
}

void FileCommands::PrintDispatch(bool printIt)
{
    const std::string child = m_window.ActiveChildForm();
    report::ReportKind kind = report::ReportKind::Graphic;
    if (child == "frmGraphic") {
        kind = report::ReportKind::Graphic;
        m_currentTemplate = AppSettings().PathFileGraphicTemplate;
    } else if (child == "frmValues") {
        kind = report::ReportKind::Values;
        m_currentTemplate = AppSettings().PathFileValueTemplate;
    } else {
        return;
    }
    // A report never prints the results of other points than the table's.
    if (kind == report::ReportKind::Graphic) {
        // The graphic is drawn from the results: the points are evaluated
        // again, and a failure (already reported) makes no report.
        if (!measurement::ResultsFitPoints(m_m) || !measurement::IsComputed(m_m.Results.ActDiam))
            measurement::CalculateResults(m_m, m_resultView);
        if (!measurement::ResultsFitPoints(m_m) || !measurement::IsComputed(m_m.Results.ActDiam))
            return;
    } else if (measurement::PointsChanged(m_m)) {
        measurement::ShowResults(m_m.Results, m_resultView);
    }
    BusyScope busy(m_fileView);
    m_composer.PrintReport(kind, m_currentTemplate, printIt);
}

void FileCommands::PrinterSetup()
{
    platform::PrinterRequest request;
    request.flags = platform::PD_PRINTSETUP;
    request.settings.orientation = AppSettings().PrinterOrientation == 2 ? platform::PageOrientation::Landscape
                                                                         : platform::PageOrientation::Portrait;
    const platform::PrinterResult result = platform::printerDialog(request);
    if (result.cancelled)
        return;
    AppSettings().PrinterOrientation = static_cast<int16_t>(result.settings.orientation);
    SetProfile();
}

void FileCommands::mnuLastFileItem_Click(int index)
{
    try {
        OpenRecentFile(index);
    } catch (const std::exception& failure) {
        m_fileView.ReportError("frmApplication", "mnuLastFileItem", failure.what());
    }
}

void FileCommands::OpenRecentFile(int index)
{
    const std::string caption = m_recent.Caption(index);
    if (caption.size() <= 3)
        return;
    if (!SaveBeforeDiscard())
        return;
    if (ReplaceFromFile(caption.substr(3)))
        m_window.ActivateGraphic(true);
}

void FileCommands::mnuGlobalItem_Click(int index)
{
    m_global.PathGlobal = AppSettings().PathGlobal;
    const measurement::GlobalData before = m_m.Header;
    measurement::mnuGlobalItem_Click(static_cast<int16_t>(index), m_m.Header, m_global, m_fileView);
    // Loaded header data are the measurement's now, and saved with it.
    if (m_m.Header != before)
        m_m.Document.Modified = true;
}

} // namespace app
