#include "print_engine/qt/print_drivers.h"

namespace print_engine {

Result<> PreviewDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ViewPaginateStatus)
{
    job.SetOwner_hWnd(Owner_hWnd);
    job.SetViewPaginateStatus(ViewPaginateStatus);
    return job.Paginate();
}

void PrintDoc(clsLumo_Print& job, QWidget* Owner_hWnd, bool ShowPrinterWindow)
{
    (void)ShowPrinterWindow;
    job.SetOwner_hWnd(Owner_hWnd);
}

} // namespace print_engine
