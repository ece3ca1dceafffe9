#pragma once
// The preview control's own texts, German and English, by number. The
// control reads no language file.
#include <string>

namespace lumo {

// The text of the number in PreviewLanguage (set to German by the first
// lookup). An unknown number shows a message box and gives "".
std::string GetPreviewText(short p_iValue);

} // namespace lumo
