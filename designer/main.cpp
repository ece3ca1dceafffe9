#include <QApplication>

#include "common/app_context.h"
#include "designer/qt/frmApplication.h"
#include "platform/printer_device.h"
#include "platform/qt/modal_qt.h"
#include "platform/qt/system_printer.h"
#include "platform/version_info.h"
#include "print_engine/qt/engine_boxes.h"
#include "sheetsmith_version.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_sheetsmith::info);
    QApplication app(argc, argv);
    platform::installQtModalHandler();
    print_engine::InstallEngineBoxes();
    QApplication::setApplicationName(QString::fromStdString(version_sheetsmith::info.name));
    // Templates and number fields use the user's separator for the whole run.
    AppContext().DecimalSeparator = DecimalSeparatorFromLocale();
    // The page view, the template reader and printing all use this printer.
    platform::SystemPrinter printer;
    platform::installCurrentPrinter(&printer);
    int result = 0;
    {
        designer::frmApplication window;
        window.show();
        result = app.exec();
    }
    platform::installCurrentPrinter(nullptr);
    return result;
}
