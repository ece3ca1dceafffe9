/*
 * Keeps the queue as "kind/position" strings in a vector that grows 20 slots at a time. m_count
 * marks how many slots are used, and Item reads entries back from index 1.
 */
#include "print_engine/clsLumo_Queue.h"

#include "print_engine/item_access.h"

namespace print_engine {

namespace {
constexpr size_t kGrowth = 20;
}

clsLumo_Queue::clsLumo_Queue() : m_items(kGrowth) {}

void clsLumo_Queue::Add(int32_t objType, int32_t objIndex)
{
    // The count rises first, so the 21st Add finds 21 > 20 and grows the vector to 40 slots.
    ++m_count;
    // Grown in steps so that most adds need no enlargement.
    if (size_t(m_count) > m_items.size())
        m_items.resize(m_items.size() + kGrowth);
    m_items[size_t(m_count - 1)] = std::to_string(objType) + "/" + std::to_string(objIndex);
}

Result<std::string> clsLumo_Queue::Item(int32_t Index) const
{
    // Slots beyond m_count exist but are empty and stay unreachable.
    if (Index < 1 || Index > m_count)
        return ItemOutOfRange("clsLumo_Queue", Index, size_t(m_count));
    return m_items[size_t(Index - 1)];
}

} // namespace print_engine
