#include "button_control/access_key.h"

namespace kelva_btn {

int AccessKeyIndex(std::u16string_view caption)
{
    if (caption.size() <= 1)
        return -1;
    const size_t first = caption.substr(0, caption.size() - 1).find(u'&');
    if (first == std::u16string_view::npos)
        return -1;
    if (caption[first + 1] != u'&')
        return static_cast<int>(first + 1);
    // An escaped "&&": take the next "&" after the pair, if it leads a character.
    const size_t next = caption.find(u'&', first + 2);
    if (next == std::u16string_view::npos || next + 1 >= caption.size() || caption[next + 1] == u'&')
        return -1;
    return static_cast<int>(next + 1);
}

} // namespace kelva_btn
