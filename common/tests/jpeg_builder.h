#pragma once
// Builds small JPEG byte streams segment by segment for the clsJPEG tests.
#include <string>

namespace jpeg_builder {

inline std::string word(size_t v)
{
    return std::string{static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

inline std::string segment(unsigned char marker, const std::string& data)
{
    return std::string("\xFF", 1) + static_cast<char>(marker) + word(data.size() + 2) + data;
}

inline std::string soi() { return std::string("\xFF\xD8", 2); }
inline std::string eoi() { return std::string("\xFF\xD9", 2); }

inline std::string app0(int units, int x, int y, int major = 1, int minor = 2, int thumbW = 0, int thumbH = 0)
{
    std::string d("JFIF\0", 5);
    d += static_cast<char>(major);
    d += static_cast<char>(minor);
    d += static_cast<char>(units);
    d += word(static_cast<size_t>(x)) + word(static_cast<size_t>(y));
    d += static_cast<char>(thumbW);
    d += static_cast<char>(thumbH);
    d += std::string(static_cast<size_t>(3 * thumbW * thumbH), '\x10');
    return segment(0xE0, d);
}

inline std::string comment(const std::string& text, bool terminated = true)
{
    return segment(0xFE, terminated ? text + std::string(1, '\0') : text);
}

inline std::string sof0(int height, int width, int components)
{
    std::string d(1, '\x08');
    d += word(static_cast<size_t>(height)) + word(static_cast<size_t>(width));
    d += static_cast<char>(components);
    for (int c = 0; c < components; ++c)
        d += std::string{static_cast<char>(c + 1), '\x11', '\x00'};
    return segment(0xC0, d);
}

// Start of scan with scan data holding a stuffed zero and a restart marker.
inline std::string scan()
{
    std::string header("\x01\x01\x00\x00\x3F\x00", 6);
    return segment(0xDA, header) + std::string("\x12\x34\xFF\x00\x56\xFF\xD0\x78", 8);
}

// A padding segment so that the file passes the 250-byte minimum.
inline std::string filler(size_t bytes, unsigned char marker = 0xE2) { return segment(marker, std::string(bytes, 'p')); }

} // namespace jpeg_builder
