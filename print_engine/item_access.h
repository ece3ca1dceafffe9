#pragma once
// Checked 1-based access shared by the engine's lists.
#include "print_engine/engine_error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace print_engine {

// Error 9 naming the list, the position and the count, e.g.
// "Subscript out of range: clsLumo_Labels item 4 of 3".
EngineError ItemOutOfRange(const std::string& list, int64_t index, size_t count);

template <class T>
Result<T> ItemAt(const std::vector<T>& items, int64_t index, const char* list)
{
    if (index < 1 || size_t(index) > items.size())
        return ItemOutOfRange(list, index, items.size());
    return items[size_t(index - 1)];
}

} // namespace print_engine
