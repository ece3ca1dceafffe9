// The main window's printing commands: File > Page set-up and File > Preview.
#include "designer/qt/frmApplication.h"

#include "designer/page_paper.h"
#include "designer/qt/frmPrinterLayout.h"

namespace designer {

void frmApplication::ShowPrinterLayout()
{
    const templates::PageFormat before = m_doc.Page;
    frmPrinterLayout dialog(m_doc, this);
    dialog.exec();
    // Another paper or orientation is part of the template; so are stored margins.
    const templates::PageFormat after = CurrentPaper();
    if (dialog.MarginsStored() || after.Orientation != before.Orientation || after.PaperSize != before.PaperSize)
        SetModified();
}

} // namespace designer
