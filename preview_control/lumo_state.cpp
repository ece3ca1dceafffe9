/*
 * Hands each thread its own library state, made on first use there.
 */
#include "preview_control/lumo_state.h"

namespace lumo {

LibraryState& libraryState()
{
    thread_local LibraryState state;
    return state;
}

} // namespace lumo
