#pragma once
// Windows colours on Qt: a COLORREF (red in the lowest byte) as a QColor, and
// the system colour indices (an OLE colour with the high bit set) on palette
// roles. Every window and control translates through these two.
#include "platform/qt/color_ref.h"

#include <QColor>

#include <cstdint>
#include <optional>

namespace platform {

// The system colour `index` (0 scroll bar … 24 info background) from the
// application's palette; nothing for an index past the table.
std::optional<QColor> systemColor(std::uint32_t index);

// An OLE colour: a COLORREF, or a system colour when the high bit is set.
// Nothing when it names no colour (an unknown system index, or bits set in
// the top byte of a plain colour).
std::optional<QColor> oleColor(std::uint32_t color);

} // namespace platform
