#pragma once
// What a method of the control gives back to its host: done, cancelled by
// the user (a printer dialog), or failed with a message.
#include <string>

namespace lumo {

struct LumoResult {
    enum Status { Ok, Cancelled, Failed } status = Ok;
    std::string message;

    bool ok() const { return status == Ok; }
    static LumoResult cancelled() { return {Cancelled, {}}; }
    static LumoResult failed(std::string message) { return {Failed, std::move(message)}; }
};

} // namespace lumo
