// button-gallery: every style of the button control in a window, or the
// gallery sheet (styles × normal, hover, pressed, disabled, focused) as PNG.
//   button-gallery                 show the live buttons
//   button-gallery --png FILE [--scale N]   write the sheet and exit
#include <QApplication>

#include <algorithm>
#include <cstring>
#include <QGridLayout>
#include <QLabel>
#include <QTextStream>
#include <QWidget>

#include "button_control/button_gallery.h"
#include "button_control/ctlKELVA_Btn_09.h"

using namespace kelva_btn;

int main(int argc, char** argv)
{
    // Writing the sheet needs no display.
    const bool toPng = std::any_of(argv + 1, argv + argc, [](const char* a) { return std::strcmp(a, "--png") == 0; });
    if (toPng && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype png = args.indexOf("--png");
    if (png >= 0) {
        if (png + 1 >= args.size()) {
            QTextStream(stderr) << "button-gallery: --png needs a file name\n";
            return 2;
        }
        const qsizetype scaleAt = args.indexOf("--scale");
        const int scale = scaleAt >= 0 && scaleAt + 1 < args.size() ? qBound(1, args.at(scaleAt + 1).toInt(), 8) : 1;
        if (!RenderGallery({96, 26}, scale).save(args.at(png + 1))) {
            QTextStream(stderr) << "button-gallery: cannot write " << args.at(png + 1) << "\n";
            return 1;
        }
        return 0;
    }

    QWidget window;
    window.setWindowTitle("KELVA_Btn_09_12 gallery");
    auto* grid = new QGridLayout(&window);
    for (int style = 0; style <= eKELVA; ++style) {
        grid->addWidget(new QLabel(QStringLiteral("%1 %2").arg(style).arg(StyleName(style))), style, 0);
        for (int column = 1; column <= 3; ++column) {
            auto* button = new ctlKELVA_Btn_09(&window);
            button->ReadProperties(PropertyBag{});
            button->setButtonStyle(enumButtonStlyes(style));
            button->setCaption(column == 3 ? QStringLiteral("&Umschalten") : QStringLiteral("&OK"));
            button->setCheckBoxMode(column == 3);
            button->setEnabled(column != 2);
            button->setFixedSize(96, 26);
            grid->addWidget(button, style, column);
        }
    }
    window.show();
    return app.exec();
}
