/*
 * Builds the EngineError values the engine hands back, each pairing one of the header's run-time
 * numbers with a description, mostly a fixed prefix followed by the caller's text.
 */
#include "print_engine/engine_error.h"
#include "print_engine/item_access.h"

namespace print_engine {

EngineError Overflow() { return {ErrOverflow, "Overflow"}; }

EngineError SubscriptOutOfRange(const std::string& what)
{
    return {ErrSubscriptOutOfRange, "Subscript out of range: " + what};
}

EngineError ObjectNotSet(const std::string& what)
{
    return {ErrObjectNotSet, "Object variable not set: " + what};
}

EngineError InvalidPropertyValue(const std::string& what)
{
    return {ErrInvalidPropertyValue, "Invalid property value: " + what};
}

EngineError NoJob() { return {ErrNoJob, "There is no job for print, before you must create a job."}; }

// Keeps the caller's description whole, with no prefix, yet uses the same error 9 as
// SubscriptOutOfRange.
EngineError InvalidValue(std::string description) { return {ErrSubscriptOutOfRange, std::move(description)}; }

EngineError ItemOutOfRange(const std::string& list, int64_t index, size_t count)
{
    // The index is printed as given, so index 0 in an empty list reads "item 0 of 0".
    return SubscriptOutOfRange(list + " item " + std::to_string(index) + " of " + std::to_string(count));
}

} // namespace print_engine
