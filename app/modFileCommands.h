#pragma once
// The File menu of Ovalix (New, Open, Import, Save, Save as, Print, Preview,
// printer set-up), the recent-file items, the Global menu and the print
// dispatch by active child window. Plain C++: the main window, the report
// composer and the measurement files are reached through the interfaces
// below, so every command runs in tests with fakes.
#include "app/RecentFiles.h"
#include "measurement/file_view.h"
#include "measurement/measurement_state.h"
#include "measurement/modGlobalDataFile.h"
#include "measurement/result_view.h"
#include "report/modReportCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What the file commands need of the main window beyond the measurement
// views: its child windows, menu states and the graphic.
class FileCommandsWindow {
public:
    virtual ~FileCommandsWindow() = default;
    // Form name of the active child window: "frmGraphic", "frmValues", or
    // another name; "" when no child is open.
    virtual std::string ActiveChildForm() = 0;
    virtual void ActivateGraphic(bool on) = 0;
    virtual void ActivatePrintPreview(bool on) = 0;
    // The value window shown (not modal), or unloaded.
    virtual void ShowValueWindow() = 0;
    virtual void UnloadValueWindow() = 0;
    virtual void UnloadGraphicWindow() = 0;
    // Lets pending window messages be processed once.
    virtual void DoEvents() = 0;
    // Ends an edit of a point-table cell that is still open: commit writes the
    // typed value into the table (a command that keeps the table), otherwise
    // it is dropped (a command that replaces the table).
    virtual void EndCellEdit(bool commit) = 0;
    // What the nominal and tolerance fields show that is not yet stored is
    // stored now (a change marks the measurement modified), and an open cell
    // entry is checked. False, after the message, when one holds no number:
    // the command stops.
    virtual bool CommitFields() = 0;
    // New, Open, Import or a recent file replaced the measurement: windows
    // that show its header data show the new one.
    virtual void MeasurementReplaced() = 0;
};

// The report pipeline (report::PrintReport) with the preview control behind it.
class ReportComposer {
public:
    virtual ~ReportComposer() = default;
    // Composes the report of this kind from the template and prints it
    // (printer dialog first) or shows it in the modal preview. False when no
    // report was made; the composer has shown why.
    virtual bool PrintReport(report::ReportKind kind, const std::string& templateFile, bool printIt) = 0;
};

// File menu indexes.
enum FileItem : int {
    fileNew = 0,
    fileOpen = 1,
    fileImport = 2,
    fileSave = 4,
    fileSaveAs = 5,
    filePrint = 7,
    filePreview = 8,
    filePrinterSetup = 9,
};

class FileCommands {
public:
    // The window implements all three views. Folders and templates are read
    // from AppSettings() at each command, so option changes take effect at once.
    FileCommands(measurement::MeasurementContext& m, measurement::ResultView& resultView,
                 measurement::MeasurementFileView& fileView, FileCommandsWindow& window, ReportComposer& composer,
                 RecentFiles& recent);

    // The File menu: 0 New, 1 Open, 2 Import, 4 Save, 5 Save as, 7 Print,
    // 8 Preview, 9 printer set-up; other indexes do nothing.
    void mnuFileItem_Click(int index);
    // Recent-file item n (1 to 8): opens the file its caption names.
    void mnuLastFileItem_Click(int index);
    // The Global menu: 0 Load, 2 Save, 3 Save as. Header data that Load
    // changed mark the measurement modified.
    void mnuGlobalItem_Click(int index);

    // Opens a measurement file; on success it becomes the current file and
    // the first recent file. A failed read changes nothing.
    bool OpenFileByName(const std::string& fileName);
    // Asks for the number of points and sets up an empty point table. A
    // count the table cannot take is refused naming the range and asked
    // again; Cancel (or an empty answer) changes nothing.
    bool NewFile();

    // The three file dialogs: true with the chosen path in fileName; false
    // with fileName unchanged on cancel.
    static bool AskOpenFileName(const std::string& initialFolder, std::string& fileName);
    static bool AskSaveFileName(const std::string& initialFolder, std::string& fileName);
    static bool AskImportFileName(const std::string& initialFolder, std::string& fileName);

    // The closing question for a modified measurement, Yes/No/Cancel, after
    // the fields are committed: Yes saves it (asking for a name when it has
    // none). True when the measurement may be replaced: it was not modified,
    // the user said No, or it was saved; false on Cancel (or Escape), when
    // the save failed or was declined for characters the file cannot hold,
    // and when a field holds no number.
    bool SaveBeforeDiscard();

    // Writes the measurement to fileName; on success it becomes the current
    // file and Modified is cleared. The commands ask ConfirmCharacters first.
    bool SaveTo(const std::string& fileName);

    const std::string& CurrentTemplate() const { return m_currentTemplate; }
    const std::string& ImportFileName() const { return m_importFileName; }
    const measurement::GlobalDataMenu& GlobalMenu() const { return m_global; }

private:
    // When the file's Windows-1252 cannot hold some characters of the
    // measurement, asks whether to save them as '?': false on No, and then
    // nothing is written and the measurement stays modified.
    bool ConfirmCharacters() const;
    void FileNew();
    void FileOpen();
    void FileImport();
    void FileSave();
    void FileSaveAs();
    void PrintDispatch(bool printIt);
    void PrinterSetup();
    void OpenRecentFile(int index);
    // Reads a measurement file into a fresh measurement and adopts it only
    // when the whole file was read: a refused file changes nothing.
    bool ReplaceFromFile(const std::string& fileName);
    // What a newly opened or imported measurement starts from: settings and
    // results reset, no header lines or graphic texts, an empty point table,
    // nothing to save.
    measurement::MeasurementContext FreshMeasurement() const;
    void ShowValuesCaption(const std::string& path);

    measurement::MeasurementContext& m_m;
    measurement::ResultView& m_resultView;
    measurement::MeasurementFileView& m_fileView;
    FileCommandsWindow& m_window;
    ReportComposer& m_composer;
    RecentFiles& m_recent;

    std::string m_importFileName;
    std::string m_currentTemplate;
    measurement::GlobalDataMenu m_global;
};

} // namespace app
