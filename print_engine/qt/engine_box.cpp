#include "print_engine/qt/engine_box.h"

#include "print_engine/clsLumo_Interaction.h"

namespace print_engine {

void EngineBox(const std::string& title, const std::string& text, int img)
{
    // These arguments are always valid: the result carries the button only.
    (void)Interaction().ShowMsgBox(title, text, "OK", {}, {}, {}, img, 1, 1);
}

} // namespace print_engine
