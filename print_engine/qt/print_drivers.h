#pragma once
// Previewing and printing a finished job. The job is the engine's current
// one (PrintJob): the windows and the page renderer draw from it and from
// the pages of its last pagination (PrintJob->Pages()).
#include "print_engine/clsLumo_Print.h"

class QWidget;

namespace print_engine {

// Paginates the job for the screen (with the pagination status window when
// ViewPaginateStatus is set) and shows the preview window modally over the
// owner; when the preview has closed, the owner is raised again. An error of
// pagination (18 for an empty job) is returned before any window shows.
Result<> PreviewDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ViewPaginateStatus = false);

// Prints the job on the program's current printer: with ShowPrinterWindow
// the print dialog comes first (its Cancel prints nothing), then the chosen
// pages, copies and passes with the printing status window, whose Stop ends
// the run. The owner is disabled meanwhile and enabled and raised at the end.
// Every error is reported to the user here and not passed on.
void PrintDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ShowPrinterWindow);

} // namespace print_engine
