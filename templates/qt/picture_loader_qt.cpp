/*
 * Wraps a PictureCache in the PictureLoader callback that the template readers call, turning the
 * cache's three outcomes into the callback's answer.
 */
#include "templates/qt/picture_loader_qt.h"

#include "platform/emf/player/picture_cache.h"

#include <memory>

namespace templates {

PictureLoader PlatformPictureLoader() { return PlatformPictureLoader(std::make_shared<platform::emf::PictureCache>()); }

PictureLoader PlatformPictureLoader(std::shared_ptr<platform::emf::PictureCache> cache)
{
    // The lambda holds the shared cache, so every picture loaded through this loader goes through
    // one cache, which lives as long as the loader.
    return [cache](const std::string& path, Picture& picture, std::string& error) {
        platform::emf::PictureCache::Loaded loaded = cache->Load(path);
        switch (loaded.outcome) {
        case platform::emf::PictureCache::Loaded::Ok: picture.image = std::move(loaded.picture); return true;
        // A picture past the bound does not fail the read: the answer is true, with no image and
        // the cache's message passed on as a notice.
        case platform::emf::PictureCache::Loaded::OverBound:
            picture.image = nullptr;
            error = std::move(loaded.error);
            return true;
        case platform::emf::PictureCache::Loaded::Failed: break;
        }
        error = std::move(loaded.error);
        return false;
    };
}

} // namespace templates
