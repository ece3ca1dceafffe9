/*
 * Implements the control's entry points. The margin setters write into the thread's library state.
 * Preview checks and stores the page list, loads the shared preview window, shows page 1 and runs
 * the window modally. PrintDirect checks the count and range, may ask for a printer, and prints
 * the chosen span. Both Preview and PrintDirect copy the caller's list into LibraryState through
 * keepPages before any window or print code runs, because the window and PrintPages read pages
 * from that state, not from arguments. Margins set here hold for every later preview and print on
 * the thread.
 */
#include "preview_control/PrintPreviewEmf.h"

#include "preview_control/frmPreview.h"
#include "preview_control/lumo_state.h"
#include "platform/qt/plain_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace lumo {

namespace {

// QVariant::toFloat reports whether it could convert, and isfinite also rejects infinities and
// NaN, so a failed call returns Failed and leaves the old margin untouched; for example "12.5"
// sets 12.5 while "abc" fails.
LumoResult setMargin(float& margin, const QVariant& value)
{
    bool ok = false;
    const float converted = value.toFloat(&ok);
    if (!ok || !std::isfinite(converted))
        return LumoResult::failed("the margin \"" + value.toString().toStdString() + "\" is not a number");
    margin = converted;
    return {};
}

// The preview window and PrintPages read the count and files from this copy in the thread's state,
// so it must be stored before either of them is used.
void keepPages(short pageCount, const std::vector<std::string>& pageFiles)
{
    LibraryState& st = libraryState();
    st.PageCount = pageCount;
    st.PageFiles = pageFiles;
}

} // namespace

PrintPreviewEmf::PrintPreviewEmf(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPreviewEmf"));
    // 1980 x 555 twips at 15 twips a pixel.
    resize(132, 37);
    auto* layout = new QVBoxLayout(this);
    lblPrintPreviewEmf = platform::plainLabel(this, QStringLiteral("PrintPreviewEmf"));
    lblPrintPreviewEmf->setObjectName(QStringLiteral("lblPrintPreviewEmf"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    lblPrintPreviewEmf->setFont(font);
    layout->addWidget(lblPrintPreviewEmf);
}

// Each setter writes a different field of the thread's shared state, so every instance on the
// thread sees the new margin.
LumoResult PrintPreviewEmf::PrinterMarginLeft(const QVariant& v) { return setMargin(libraryState().PrintMarginLeft, v); }
LumoResult PrintPreviewEmf::PrinterMarginTop(const QVariant& v) { return setMargin(libraryState().PrintMarginTop, v); }
LumoResult PrintPreviewEmf::PrinterMarginRight(const QVariant& v) { return setMargin(libraryState().PrintMarginRight, v); }
LumoResult PrintPreviewEmf::PrinterMarginBottom(const QVariant& v) { return setMargin(libraryState().PrintMarginBottom, v); }

// The list is stored before frmPreview::instance() because a newly built window's Form_Load reads
// the page count from the state, and FirstPage reads the page files from it.
LumoResult PreparePreview(short pageCount, const std::vector<std::string>& pageFiles)
{
    // A list that checkPages rejects stops before anything is stored, so the previous pages stay
    // in place.
    if (auto problem = checkPages(pageCount, pageFiles.size()))
        return LumoResult::failed(*problem);
    keepPages(pageCount, pageFiles);
    frmPreview& window = frmPreview::instance();
    window.SetPageCountLabel(pageCount);
    std::string error;
    // When page 1 fails the result is Failed, but the window stays loaded.
    if (!window.FirstPage(error))
        return LumoResult::failed("page 1 cannot be shown: " + error);
    window.ZoomPicture(0, 0);
    window.ShowPageArea();
    return {};
}

// A failed preparation returns before the window is made modal or shown.
LumoResult PrintPreviewEmf::Preview(short p_iAnzPages, const std::vector<std::string>& p_sMetafile)
{
    LumoResult prepared = PreparePreview(p_iAnzPages, p_sMetafile);
    if (!prepared.ok())
        return prepared;
    frmPreview& window = frmPreview::instance();
    window.setWindowModality(Qt::ApplicationModal);
    // Fill the screen even where no window manager honours the maximised state.
    if (QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.exec();
    // The window is deleted once exec returns, so the next Preview builds a fresh window from the
    // state.
    frmPreview::unload();
    return {};
}

// The pages are stored after both checks and before any dialog, so a cancelled dialog still leaves
// the new list in the state.
LumoResult PrintPreviewEmf::PrintDirect(short p_iAnzPages, const std::vector<std::string>& p_sMetafile,
                                        short p_iPrintFrom, short p_iPrintTo, const QVariant& p_bShowPrinterDialog)
{
    if (auto problem = checkPages(p_iAnzPages, p_sMetafile.size()))
        return LumoResult::failed(*problem);
    if (auto problem = checkPrintRange(p_iPrintFrom, p_iPrintTo, p_iAnzPages))
        return LumoResult::failed(*problem);
    keepPages(p_iAnzPages, p_sMetafile);

    // Default settings are used when no dialog is asked for.
    platform::PrinterSettings chosen;
    // Only the boolean true asks; 1 or any other value prints at once.
    if (p_bShowPrinterDialog.typeId() == QMetaType::Bool && p_bShowPrinterDialog.toBool()) {
        std::optional<platform::PrinterSettings> answer;
        try {
            // The caller's pages are the ones to choose from; the dialog opens on all of them.
            answer = AskPrinter(p_iPrintFrom, p_iPrintTo);
        } catch (const std::exception& e) {
            // An exception from the dialog becomes a Failed result that carries its message.
            return LumoResult::failed(e.what());
        }
        if (!answer)
            return LumoResult::cancelled();
        chosen = *answer;
    }
    // ChosenPages turns the settings into a span within p_iPrintFrom..p_iPrintTo; a non-empty
    // refusal means nothing is printed.
    const PageSpanChoice span = ChosenPages(chosen, p_iPrintFrom, p_iPrintTo);
    if (!span.refusal.empty())
        return LumoResult::failed(span.refusal);
    // Pending events run before printing starts.
    QCoreApplication::processEvents();

    const LibraryState& st = libraryState();
    const Margins margins{st.PrintMarginLeft, st.PrintMarginTop, st.PrintMarginRight, st.PrintMarginBottom};
    // The window's page holder takes each page; the window is loaded, not shown.
    return PrintPages(st.PageFiles, span.first, span.last, chosen, margins, frmPreview::instance().printHolder());
}

// Later print jobs on the thread read the name from the state.
void PrintPreviewEmf::JobName(const std::string& name) { libraryState().JobName = name; }

} // namespace lumo
