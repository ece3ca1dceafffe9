#pragma once
#include <string>

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Size of the primary screen in pixels; 0 × 0 when no screen is known.
ScreenSize screenSize();

// Opens a local document or a URL with the desktop's handler (never through a
// shell command line). Returns false when nothing could open it.
bool openWithDesktop(const std::string& pathOrUrl);

} // namespace platform
