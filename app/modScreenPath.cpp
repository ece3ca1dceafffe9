#include "app/modScreenPath.h"

#include <vector>

namespace app {

bool CheckScreenResolution(int width, int height) { return width >= 800 && height >= 600; }

std::string ShortenPath(const std::string& path, int16_t maxLength)
{
    // Byte offset of every character, so that lengths count characters.
    std::vector<size_t> starts;
    for (size_t i = 0; i < path.size(); ++i)
        if ((static_cast<unsigned char>(path[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    const long length = static_cast<long>(starts.size());
    if (length <= maxLength)
        return path;
    auto from = [&](long index) { return index < length ? starts[index] : path.size(); };
    std::string result = path.substr(0, from(3)) + "...";
    // The tail starts at the first "/" at character position length - maxLength + 6 (from 1) or later.
    for (long index = length - maxLength + 5; index < length; ++index)
        if (path[starts[index]] == '/')
            return result + path.substr(starts[index]);
    return result;
}

} // namespace app
