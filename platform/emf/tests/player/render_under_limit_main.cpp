// emf-render-under-limit as|data HEADROOM_MB FILE OUT.png DPI: loads an EMF
// or WMF file, lowers its own address-space (as) or data-segment (data)
// limit to what the process maps (or holds as data and stack) now plus
// HEADROOM_MB, and renders the file into a PNG on white under that limit.
// The limit is set from inside, once the program has started: a sanitized
// build maps terabytes of shadow memory at start, past any limit set before.
// Ends with 77 where the limits set outside leave too little room for that,
// saying which limit and what it leaves; with 1 on any other error.
#include "platform/emf/player/picture.h"
#include "platform/emf/player/render.h"

#include "memory_limits.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const bool address = argc == 6 && std::strcmp(argv[1], "as") == 0;
    if (argc != 6 || (!address && std::strcmp(argv[1], "data") != 0)) {
        std::fprintf(stderr, "usage: emf-render-under-limit as|data HEADROOM_MB FILE OUT.png DPI\n");
        return 2;
    }
    const long long headroom = std::atoll(argv[2]) << 20;
    const double dpi = std::atof(argv[5]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::emf::Picture picture;
    std::string error;
    if (!platform::emf::LoadPicture(argv[3], picture, error) || picture.kind != platform::emf::Picture::Metafile) {
        std::fprintf(stderr, "emf-render-under-limit: %s\n", error.empty() ? "not a metafile" : error.c_str());
        return 1;
    }
    // The render is meant to have the headroom under the one limit it sets;
    // where the other, set outside, leaves less, it could not show that.
    const int resource = address ? RLIMIT_AS : RLIMIT_DATA, other = address ? RLIMIT_DATA : RLIMIT_AS;
    const std::string otherShort = memory_limits_test::shortOfRoom(other, headroom);
    if (!otherShort.empty()) {
        std::fprintf(stderr, "emf-render-under-limit: cannot render under %s only: %s\n",
                     memory_limits_test::limitName(resource), otherShort.c_str());
        return memory_limits_test::kCannotSetUp;
    }
    rlimit before{};
    std::string why;
    if (!memory_limits_test::limitToUsePlus(resource, headroom, before, why)) {
        std::fprintf(stderr, "emf-render-under-limit: %s\n", why.c_str());
        return memory_limits_test::kCannotSetUp;
    }
    const QImage image = platform::emf::RenderToImage(picture.metafile, dpi);
    if (!image.save(argv[4], "PNG")) {
        std::fprintf(stderr, "emf-render-under-limit: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
