#pragma once

namespace app {

// CheckScreenResolution of the primary screen's size in pixels; false when
// no screen is known.
bool CheckScreenResolution();

} // namespace app
