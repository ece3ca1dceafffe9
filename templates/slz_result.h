#pragma once
// Outcome of reading or saving a template: the message names the file and,
// for a read, the line that is wrong.
#include <string>

namespace templates {

struct SlzResult {
    enum class Status { Ok, Cancelled, Failed };
    Status status = Status::Ok;
    int line = 0; // 1-based line of a read failure; 0 when no line is at fault
    std::string message;
    // A read that succeeded may still have something to tell the user (a
    // picture left out), each line naming its template line.
    std::string notice;

    bool ok() const { return status == Status::Ok; }
    bool cancelled() const { return status == Status::Cancelled; }

    static SlzResult Cancelled() { return {Status::Cancelled, 0, {}, {}}; }
    static SlzResult Failed(std::string message, int line = 0)
    {
        return {Status::Failed, line, std::move(message), {}};
    }
};

} // namespace templates
