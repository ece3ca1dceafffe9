#include "report/modApplicationGraphic.h"

#include "canvas/clsEnhMetaFile.h"
#include "common/number_text.h"
#include "report/modDrawGraphic.h"
#include "report/modGraphicState.h"

#include <exception>

namespace report {

bool WriteApplicationGraphic(const std::string& fileName, std::string& error)
{
    // Releasing closes a page still open, so a failed drawing leaves nothing behind.
    struct Release {
        ~Release() { ReleaseGraphicCanvas(); }
    } release;
    // Single precision, as the view values are kept; whole 0.01 mm, halves to even.
    const float side = 2.0f * Graphic().ViewHalfSide * 100.0f;
    const std::optional<int32_t> w = numtext::CLng(double(side));
    // A frame of no size would make the canvas take the printer page instead.
    if (!w || *w < 1) {
        error = "The graphic has no size: the coordinate system is not set.";
        return false;
    }
    clsEnhMetaFile& canvas = GraphicCanvas();
    if (!canvas.OpenMeta(fileName, 0, 0, *w, *w)) {
        error = canvas.LastError();
        return false;
    }
    try {
        DrawGraphicEMF();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!canvas.CloseMeta()) {
        error = canvas.LastError();
        return false;
    }
    return true;
}

} // namespace report
