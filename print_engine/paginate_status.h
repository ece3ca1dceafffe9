#pragma once
// What pagination shows while it runs, when the job asks for it: the
// engine's windows implement it with their pagination status window.
#include <string>

namespace print_engine {

class PaginateStatus {
public:
    virtual ~PaginateStatus() = default;
    // Before the first object is placed.
    virtual void Show() = 0;
    // "Page: " and the new page's number; shown at once.
    virtual void SetStatus(const std::string& text) = 0;
    // After the last object, and on every error that ends pagination.
    virtual void Close() = 0;
};

} // namespace print_engine
