/*
 * Loads pictures for a page through a cache keyed by path, reusing a decoded picture while the
 * file's size and modification time match the stored entry. Each decode's size is estimated by
 * DecodedPixels, and the total held stays within the pixel bound given at construction.
 */
#include "platform/emf/player/picture_cache.h"

#include <filesystem>
#include <system_error>

namespace platform::emf {

uint64_t DecodedPixels(const Picture& picture)
{
    switch (picture.kind) {
    case Picture::Bitmap: return uint64_t(picture.bitmap.width) * uint64_t(picture.bitmap.height);
    case Picture::Metafile: {
        uint64_t bytes = 0;
        for (const EmfRecord& record : picture.metafile.records)
            bytes += record.size;
        // Metafile records count as four-byte pixels, so 4000 record bytes count as 1000 pixels.
        return bytes / 4;
    }
    case Picture::Empty: break;
    }
    return 0;
}

PictureCache::Loaded PictureCache::Load(const std::string& path)
{
    Loaded result;
    if (path.find('\0') != std::string::npos) {
        result.outcome = Loaded::Failed;
        result.error = "the picture path holds a NUL character";
        return result;
    }
    if (path.empty()) {
        result.picture = std::make_shared<const Picture>();
        return result;
    }
    // Size and time as the file system has them now; a file that cannot be
    // looked at is decoded (and refused) by the loader itself.
    std::error_code failed;
    const uintmax_t size = std::filesystem::file_size(path, failed);
    // The same error code serves both queries, so the size's success is saved here before
    // last_write_time overwrites it.
    const bool known = !failed;
    const auto time = std::filesystem::last_write_time(path, failed);
    const int64_t modified = failed ? 0 : int64_t(time.time_since_epoch().count());
    if (known && !failed) {
        const auto found = m_entries.find(path);
        if (found != m_entries.end() && found->second.size == size && found->second.modified == modified) {
            result.picture = found->second.picture;
            return result;
        }
    }

    ++m_decodes;
    auto picture = std::make_shared<Picture>();
    if (!LoadPicture(path, *picture, result.error)) {
        result.outcome = Loaded::Failed;
        return result;
    }
    const uint64_t pixels = DecodedPixels(*picture);
    // The check is split in two so that m_pixels plus pixels never overflows. With a bound of 100,
    // 90 held and 20 more, 90 > 80, so the picture is OverBound.
    if (pixels > m_bound || m_pixels > m_bound - pixels) {
        result.outcome = Loaded::OverBound;
        result.error = "the picture " + path + " would take the decoded pictures past " + std::to_string(m_bound) +
                       " pixels (" + std::to_string(m_pixels) + " held, " + std::to_string(pixels) + " more)";
        return result;
    }
    m_pixels += pixels;
    // A file whose size or time could not be read is not kept, though its pixels stay counted.
    if (known && !failed)
        m_entries[path] = Entry{size, modified, picture};
    result.picture = std::move(picture);
    return result;
}

} // namespace platform::emf
