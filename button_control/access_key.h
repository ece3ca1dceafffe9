#pragma once
#include <string_view>

namespace kelva_btn {

// Position in the caption of the character that becomes the button's access
// key, or -1 when the caption gives none. The rule is the control's own, not
// the toolkit's mnemonic rule: only one "&&" pair is skipped ("A && &B" gives
// "B", "Save && Exit" gives none, "OK&" gives none).
int AccessKeyIndex(std::u16string_view caption);

} // namespace kelva_btn
