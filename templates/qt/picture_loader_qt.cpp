#include "templates/qt/picture_loader_qt.h"

#include "platform/emf/player/picture.h"

#include <memory>

namespace templates {

PictureLoader PlatformPictureLoader()
{
    return [](const std::string& path, Picture& picture, std::string& error) {
        auto loaded = std::make_shared<platform::emf::Picture>();
        if (!platform::emf::LoadPicture(path, *loaded, error))
            return false;
        picture.image = std::move(loaded);
        return true;
    };
}

} // namespace templates
