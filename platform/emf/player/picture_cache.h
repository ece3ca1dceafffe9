#pragma once
// The pictures of one template or one page, each file decoded once: the
// elements that name the same file (same path, size and modification time)
// share one decoded picture, and all pictures together stay within a bound
// of decoded pixels, so a page of many elements naming a large picture costs
// one picture's memory and one decode.
#include "platform/emf/dib.h"
#include "platform/emf/player/picture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::emf {

// Decoded pixels a picture holds: a bitmap's pixels; a metafile's record
// bytes in four-byte pixels.
uint64_t DecodedPixels(const Picture& picture);

class PictureCache {
public:
    // Four pictures of the largest size one may have.
    static constexpr uint64_t kDefaultPixelBound = 4 * kMaxDibPixels;

    explicit PictureCache(uint64_t pixelBound = kDefaultPixelBound) : m_bound(pixelBound) {}

    struct Loaded {
        enum Outcome { Ok, Failed, OverBound } outcome = Ok;
        std::shared_ptr<const Picture> picture; // Ok only; an empty picture for an empty path
        std::string error;                      // names the file
    };
    // A path holding a NUL byte fails unread; a picture that would take the
    // pixels held past the bound is OverBound and is not kept.
    Loaded Load(const std::string& path);

    // Files decoded so far (each failure included).
    int Decodes() const { return m_decodes; }
    // Decoded pixels of the pictures held.
    uint64_t Pixels() const { return m_pixels; }
    uint64_t PixelBound() const { return m_bound; }

private:
    struct Entry {
        uintmax_t size = 0;
        int64_t modified = 0;
        std::shared_ptr<const Picture> picture;
    };

    uint64_t m_bound;
    uint64_t m_pixels = 0;
    int m_decodes = 0;
    std::map<std::string, Entry> m_entries;
};

} // namespace platform::emf
