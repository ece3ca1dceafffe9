#pragma once
// The template readers' picture hook on the platform's bounds-checked
// picture loaders (EMF, WMF, BMP, GIF, JPEG).
#include "templates/slz_reader.h"

#include <memory>

namespace platform::emf {
class PictureCache;
}

namespace templates {

// Each loader decodes a file once and hands the same picture to every
// element naming it (same path, size and modification time), up to a bound
// of decoded pixels for all its pictures together: a picture past the bound
// is not loaded, its element keeps the path, and the loader answers true
// with a notice naming the picture. Make one loader per template read.
PictureLoader PlatformPictureLoader();
// The same over a cache the caller keeps (tests look at its counters).
PictureLoader PlatformPictureLoader(std::shared_ptr<platform::emf::PictureCache> cache);

} // namespace templates
