#pragma once
// Loading a picture file as the pictures of pages and dialogs do: EMF, WMF
// (translated to EMF records), BMP, GIF and JPEG (as bitmaps). The kind comes
// from the file's content; every loader checks its input.
#include "platform/emf/emf_records.h"
#include "platform/gdi/device_context.h"

#include <string>

namespace platform::emf {

struct Picture {
    enum Kind { Empty, Metafile, Bitmap } kind = Empty;
    EmfDocument metafile;     // Metafile (EMF, or WMF translated)
    gdi::DIB bitmap;          // Bitmap
    int widthHimetric = 0;    // natural size in 0.01 mm
    int heightHimetric = 0;
};

// Files above this size are refused before they are read.
constexpr uint64_t kMaxPictureBytes = uint64_t(256) << 20;

// An empty path gives an empty picture. Otherwise false with a message that
// names the file and what is wrong with it.
bool LoadPicture(const std::string& path, Picture& picture, std::string& error);
// The same for bytes in memory (the name only labels messages).
bool LoadPictureBytes(const uint8_t* data, size_t size, Picture& picture, std::string& error);

// Draws the picture stretched into dest (logical units): a metafile is played
// (vector), a bitmap stretched.
bool DrawPicture(gdi::DeviceContext& dc, const Picture& picture, const gdi::RECT& dest);

} // namespace platform::emf
