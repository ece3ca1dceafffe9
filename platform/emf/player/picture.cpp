/*
 * Loads a picture from bytes or from a file and draws it into a device context. LoadPictureBytes
 * tells the kind from its leading bytes: EMF and WMF go through ReadEmf and ReadWmf, BMP through
 * ParseBmpFile and DecodeDib, and GIF and JPEG through Qt's readers. Each path records the
 * picture's size on paper in hundredths of a millimetre. LoadPicture reads the file within
 * kMaxPictureBytes and puts the path before any error. DrawPicture plays a metafile into the
 * destination, or stretches the bitmap there after shrinking it to the device pixels it covers.
 */
#include "platform/emf/player/picture.h"

#include "platform/emf/dib.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/player/emf_player.h"
#include "platform/emf/wmf_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::emf {

namespace {

// Bitmaps have no size on paper of their own; they count at screen resolution.
constexpr double kBitmapDpi = 96.0;

bool startsWith(const uint8_t* data, size_t size, const char* magic)
{
    const size_t n = std::strlen(magic);
    return size >= n && std::memcmp(data, magic, n) == 0;
}

// Little-endian; the caller makes sure four bytes are there.
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// right - left without the overflow of a frame of ±2^31.
int clampedSpan(int32_t from, int32_t to)
{
    // Worked in 64 bits: from -2^31 to 2^31-1 gives 2^32-1, which is clamped to INT32_MAX.
    const int64_t span = int64_t(to) - from;
    return int(std::clamp<int64_t>(span, INT32_MIN, INT32_MAX));
}

void setBitmapSize(Picture& p)
{
    // At 96 dpi a bitmap 96 pixels wide is one inch, 2540 units; the 0.5 rounds to nearest.
    p.widthHimetric = int(p.bitmap.width * 2540.0 / kBitmapDpi + 0.5);
    p.heightHimetric = int(p.bitmap.height * 2540.0 / kBitmapDpi + 0.5);
}

// GIF and JPEG through Qt's image readers, after checking the size they announce.
bool loadWithQt(const uint8_t* data, size_t size, Picture& picture, std::string& error)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt takes this limit in megabytes, so the pixel cap at four bytes a pixel is shifted down by
    // 20 bits.
    reader.setAllocationLimit(int((kMaxDibPixels * 4) >> 20));
    // Only the header is read here, so a huge or broken image is turned away before any decoding.
    const QSize announced = reader.size();
    if (!announced.isValid() || announced.isEmpty()) {
        error = "the image has no valid size";
        return false;
    }
    // Multiplied in 64 bits so that the product of two large sides cannot wrap.
    if (uint64_t(announced.width()) * uint64_t(announced.height()) > kMaxDibPixels) {
        error = "image of " + std::to_string(announced.width()) + " x " + std::to_string(announced.height()) +
                " pixels is too large";
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        error = "the image cannot be read: " + reader.errorString().toStdString();
        return false;
    }
    // With ARGB32 each scanline is exactly width 32-bit pixels, which the copy below relies on.
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    picture.kind = Picture::Bitmap;
    picture.bitmap.width = image.width();
    picture.bitmap.height = image.height();
    // Row by row into a list reserved once: no zero fill before the copy.
    picture.bitmap.pixels.reserve(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        picture.bitmap.pixels.insert(picture.bitmap.pixels.end(), row, row + image.width());
    }
    setBitmapSize(picture);
    return true;
}

} // namespace

bool LoadPictureBytes(const uint8_t* data, size_t size, Picture& picture, std::string& error)
{
    // Reset first, so that nothing from an earlier load is left behind.
    picture = Picture{};
    if (size == 0) {
        error = "the file is empty";
        return false;
    }
    // An EMF needs at least 44 bytes to hold both the first record's type and the signature at
    // byte 40.
    if (size >= 44 && rd32(data) == EMR_HEADER && rd32(data + 40) == 0x464D4520) {
        if (!ReadEmf(data, size, picture.metafile, error))
            return false;
        const RectL& f = picture.metafile.header.frame;
        picture.kind = Picture::Metafile;
        // The header's frame gives the size; clampedSpan keeps extreme frames from overflowing.
        picture.widthHimetric = clampedSpan(f.left, f.right);
        picture.heightHimetric = clampedSpan(f.top, f.bottom);
        return true;
    }
    // Either the placeable key or the plain WMF header's leading bytes.
    if (size >= 4 && (rd32(data) == kPlaceableWmfKey || ((data[0] == 1 || data[0] == 2) && data[1] == 0 && data[2] == 9 && data[3] == 0))) {
        if (!ReadWmf(data, size, picture.metafile, error))
            return false;
        picture.kind = Picture::Metafile;
        picture.widthHimetric = picture.metafile.header.frame.right;
        picture.heightHimetric = picture.metafile.header.frame.bottom;
        return true;
    }
    if (startsWith(data, size, "BM")) {
        Dib dib;
        // ParseBmpFile returns its error as a string, empty on success; a part the DIB marks as
        // unsupported also fails the load.
        error = ParseBmpFile(data, size, dib);
        if (error.empty() && !dib.unsupported.empty())
            error = dib.unsupported;
        if (!error.empty())
            return false;
        DecodeDib(dib, picture.bitmap);
        picture.kind = Picture::Bitmap;
        setBitmapSize(picture);
        return true;
    }
    if (startsWith(data, size, "GIF87a") || startsWith(data, size, "GIF89a") || startsWith(data, size, "\xFF\xD8\xFF"))
        return loadWithQt(data, size, picture, error);
    error = "not a picture (EMF, WMF, BMP, GIF or JPEG)";
    return false;
}

bool LoadPicture(const std::string& path, Picture& picture, std::string& error)
{
    picture = Picture{};
    // An empty path is no error: the picture stays Empty and draws nothing.
    if (path.empty())
        return true;
    std::string bytes;
    if (!ReadFileBytes(path, kMaxPictureBytes, bytes, error))
        return false;
    if (!LoadPictureBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

namespace {

// The bitmap at no more pixels than it covers on the device: a picture of
// many megapixels in a small box would otherwise go whole into every page.
// Nearest pixel, as a stretch on the device would pick them.
gdi::DIB reducedTo(const gdi::DIB& bitmap, gdi::LONG width, gdi::LONG height)
{
    gdi::DIB out;
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    for (gdi::LONG y = 0; y < height; ++y) {
        // Samples each output pixel's centre: shrinking 10 rows to 4 gives (2y+1)*10/8, which
        // picks rows 1, 3, 6 and 8.
        const gdi::LONG sy = gdi::LONG((int64_t(y) * 2 + 1) * bitmap.height / (int64_t(height) * 2));
        for (gdi::LONG x = 0; x < width; ++x) {
            const gdi::LONG sx = gdi::LONG((int64_t(x) * 2 + 1) * bitmap.width / (int64_t(width) * 2));
            out.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = bitmap.pixel(sx, sy);
        }
    }
    return out;
}

} // namespace

bool DrawPicture(gdi::DeviceContext& dc, const Picture& picture, const gdi::RECT& dest)
{
    switch (picture.kind) {
    case Picture::Metafile: return PlayEmf(dc, picture.metafile, dest);
    case Picture::Bitmap: {
        gdi::POINT corners[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
        // Corners are taken to device units to measure the pixels the box covers, at least 1 on
        // each axis whatever its direction.
        dc.LPtoDP(corners, 2);
        const int64_t deviceW = std::max<int64_t>(1, std::llabs(int64_t(corners[1].x) - corners[0].x));
        const int64_t deviceH = std::max<int64_t>(1, std::llabs(int64_t(corners[1].y) - corners[0].y));
        const gdi::DIB* bitmap = &picture.bitmap;
        gdi::DIB reduced;
        // Only shrinks; an axis already within its device size keeps its own pixel count.
        if (bitmap->width > deviceW || bitmap->height > deviceH) {
            reduced = reducedTo(*bitmap, gdi::LONG(std::min<int64_t>(bitmap->width, deviceW)),
                                gdi::LONG(std::min<int64_t>(bitmap->height, deviceH)));
            bitmap = &reduced;
        }
        // The source is always the whole bitmap, either the reduced copy or the original.
        return dc.StretchDIBits(dest.left, dest.top, clampedSpan(dest.left, dest.right), clampedSpan(dest.top, dest.bottom), 0, 0,
                                bitmap->width, bitmap->height, *bitmap, gdi::SRCCOPY);
    }
    case Picture::Empty: return true;
    }
    // Reached only for a kind the switch does not handle.
    return false;
}

} // namespace platform::emf
