// emf-render FILE OUT.png [DPI]: plays an EMF or WMF file into a PNG on white.
#include "platform/modal/console_modal.h"
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"
#include "platform/os/temp_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: emf-render FILE OUT.png [DPI]\n");
        return 2;
    }
    double dpi = 96;
    if (argc == 4) {
        // strtod must consume the whole argument. An empty argument parses to 0 and a NaN fails
        // both comparisons, so the range test rejects both.
        char* end = nullptr;
        dpi = std::strtod(argv[3], &end);
        if (!end || *end || !(dpi >= 1 && dpi <= 2400)) {
            std::fprintf(stderr, "emf-render: DPI must be a number from 1 to 2400\n");
            return 2;
        }
    }
    // Lets the tool run without a display, unless the caller has already chosen a Qt platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return platform::RunConsoleTool("emf-render", [&] {
        platform::emf::Picture picture;
        std::string error;
        // LoadPicture can succeed on a picture that is not a metafile; its error is then empty and
        // the generic message is printed.
        if (!platform::emf::LoadPicture(argv[1], picture, error) ||
            picture.kind != platform::emf::Picture::Metafile) {
            std::fprintf(stderr, "emf-render: %s\n", error.empty() ? "not a metafile" : error.c_str());
            return 1;
        }
        const QImage image = platform::emf::RenderToImage(picture.metafile, dpi);
        // The PNG is encoded into memory first, so a failed encoding leaves the output path
        // untouched.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            std::fprintf(stderr, "emf-render: cannot encode the image for %s\n", argv[2]);
            return 1;
        }
        // Written whole or not at all: a full disk leaves an older image as it was.
        std::string writeError;
        if (!platform::writeFileAtomically(argv[2], std::string_view(png.constData(), std::size_t(png.size())),
                                           &writeError)) {
            std::fprintf(stderr, "emf-render: cannot write %s: %s\n", argv[2], writeError.c_str());
            return 1;
        }
        return 0;
    });
}
