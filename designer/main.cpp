#include "common/app_context.h"
#include "designer/qt/frmApplication.h"
#include "designer/qt/sheetsmith_application.h"
#include "platform/printing/printer_device.h"
#include "platform/qt/system_printer.h"
#include "platform/os/version_info.h"
#include "sheetsmith_version.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_sheetsmith::info);
    designer::SheetsmithApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(version_sheetsmith::info.name));
    // Templates and number fields use the user's separator for the whole run.
    AppContext().DecimalSeparator = DecimalSeparatorFromLocale();
    // The page view, the template reader and printing all use this printer.
    platform::SystemPrinter printer;
    platform::installCurrentPrinter(&printer);
    int result = 0;
    {
        designer::frmApplication window;
        app.SetTemplateWindow(&window);
        // The last close ends the program at once, also from a nested event
        // loop and whatever other window still shows.
        QObject::connect(&window, &designer::frmApplication::Unloaded, &app, [] { QCoreApplication::exit(0); });
        window.show();
        result = app.exec();
    }
    platform::installCurrentPrinter(nullptr);
    return result;
}
