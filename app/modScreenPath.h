#pragma once
// Screen check of the start-up and path shortening for narrow labels.
#include <cstdint>
#include <string>

namespace app {

// True when a screen of that many pixels holds the main window (800 × 600).
bool CheckScreenResolution(int width, int height);

// A path longer than maxLength (in characters) as its first three
// characters, "..." and its tail from the first "/" that leaves at most
// maxLength - 5 characters; just the head and "..." when there is no such
// "/". The result can be one character longer than maxLength.
std::string ShortenPath(const std::string& path, int16_t maxLength);

} // namespace app
