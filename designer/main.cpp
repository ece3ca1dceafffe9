#include <QApplication>

#include "common/app_context.h"
#include "designer/qt/frmApplication.h"
#include "platform/qt/modal_qt.h"
#include "platform/version_info.h"
#include "sheetsmith_version.h"

int main(int argc, char** argv)
{
    platform::setProgramVersion(version_sheetsmith::info);
    QApplication app(argc, argv);
    platform::installQtModalHandler();
    QApplication::setApplicationName(QString::fromStdString(version_sheetsmith::info.name));
    AppContext().DecimalSeparator = DecimalSeparatorFromLocale();
    designer::frmApplication window;
    window.show();
    return app.exec();
}
