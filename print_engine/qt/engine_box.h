#pragma once
// The engine's message box as its windows use it: a title, a text, one "OK"
// button (default and cancel), a picture (0 stop, 2 exclamation,
// 3 information), centred, not topmost, no automatic answer.
#include <string>

namespace print_engine {

void EngineBox(const std::string& title, const std::string& text, int img);

} // namespace print_engine
