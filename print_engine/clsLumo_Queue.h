#pragma once
// The drawing queue of a job: one entry per Add of the job's collections, in
// the order of adding across all kinds, as text "kind/position" (5/1 is the
// first label). Pagination walks it to place the objects in that order.
#include "print_engine/engine_error.h"

#include <cstdint>
#include <string>
#include <vector>

namespace print_engine {

// Queue kinds, one per collection.
enum QueueKind : int32_t {
    QueuePageBreak = 0,
    QueuePoints = 1,
    QueueLines = 2,
    QueueRectangles = 3,
    QueueImages = 4,
    QueueLabels = 5,
    QueueLabelsEx = 6,
    QueueTables = 7,
};

class clsLumo_Queue {
public:
    clsLumo_Queue();
    clsLumo_Queue(const clsLumo_Queue&) = delete;
    clsLumo_Queue& operator=(const clsLumo_Queue&) = delete;

    void Add(int32_t objType, int32_t objIndex);
    int32_t Count() const { return m_count; }
    // Index from 1; error 9 outside 1 to Count.
    Result<std::string> Item(int32_t Index) const;
    // Entries the array holds before it has to grow: 20, then by 20.
    int32_t Capacity() const { return int32_t(m_items.size()); }

private:
    std::vector<std::string> m_items; // slot i holds entry i + 1
    int32_t m_count = 0;
};

} // namespace print_engine
