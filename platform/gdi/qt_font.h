#pragma once
// The QFont that draws a LOGFONT (height/width in device pixels), the same
// font the metrics of font_engine.h come from.
#include "platform/gdi/gdi_types.h"

#include <QFont>

namespace gdi {

QFont toQFont(const LOGFONT& deviceFont);

} // namespace gdi
