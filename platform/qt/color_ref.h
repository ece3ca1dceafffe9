#pragma once
// A Windows COLORREF (red in the lowest byte) as a QColor and back. Inline
// and apart from colors.h, so the EMF player below platform_qt draws with the
// same translation as every window (CMake target platform_qt_color_ref).
#include <QColor>

#include <cstdint>

namespace platform {

inline QColor qtColor(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline std::uint32_t colorRef(const QColor& color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

} // namespace platform
