#pragma once
// The LumoEmf control: a host places it on a window and calls its six
// methods. Page files are given as a list in which element k names page k
// (element 0 and any beyond the count are not read). The state behind the
// methods belongs to the thread, so all instances share it.
//
// Dialogs (Save As, the printer dialog, messages) go to the host's modal
// handler when it installed one (platform/modal/modal.h); without one the control
// shows the Qt dialogs itself.
#include "preview_control/lumo_result.h"

#include <QVariant>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;

namespace lumo {

class PrintPreviewEmf : public QWidget {
    Q_OBJECT
public:
    explicit PrintPreviewEmf(QWidget* parent = nullptr);

    // Print margins in mm, for every later preview and print of the thread.
    // A value that is not a number fails and keeps the margin.
    LumoResult PrinterMarginLeft(const QVariant& p_fPrinterMarginLeft);
    LumoResult PrinterMarginTop(const QVariant& p_fPrinterMarginTop);
    LumoResult PrinterMarginRight(const QVariant& p_fPrinterMarginRight);
    LumoResult PrinterMarginBottom(const QVariant& p_fPrinterMarginBottom);

    // Shows the pages in the modal preview window; returns when it is closed.
    LumoResult Preview(short p_iAnzPages, const std::vector<std::string>& p_sMetafile);

    // Prints pages p_iPrintFrom..p_iPrintTo, each as a print job of its own
    // (into a PDF file: one document). The printer dialog shows only when
    // p_bShowPrinterDialog holds the boolean true; it offers those pages, and
    // a range chosen there is cut to them. Cancelling it gives a Cancelled
    // result; a queue that refuses a job gives a Failed one.
    LumoResult PrintDirect(short p_iAnzPages, const std::vector<std::string>& p_sMetafile, short p_iPrintFrom,
                           short p_iPrintTo, const QVariant& p_bShowPrinterDialog);

    // The name the print jobs of the thread get in the printer's queue.
    void JobName(const std::string& name);

    QLabel* lblPrintPreviewEmf = nullptr;
};

// Preview's steps before the window is shown: checks the list, keeps the
// copy, loads the window and shows page 1 in it. The demo and the tests use
// it to look at the window without its modal loop.
LumoResult PreparePreview(short pageCount, const std::vector<std::string>& pageFiles);

} // namespace lumo
