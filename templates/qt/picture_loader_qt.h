#pragma once
// The template readers' picture hook on the platform's bounds-checked
// picture loaders (EMF, WMF, BMP, GIF, JPEG).
#include "templates/slz_reader.h"

namespace templates {

PictureLoader PlatformPictureLoader();

} // namespace templates
