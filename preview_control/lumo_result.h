#pragma once
// What a method of the control gives back to its host: done, cancelled by
// the user (a printer dialog), or failed with a message.
#include <string>
#include <vector>

namespace lumo {

struct LumoResult {
    enum Status { Ok, Cancelled, Failed } status = Ok;
    std::string message;
    // PDF files written under a name the control chose (no printer, or the
    // file the print dialog suggested): the host tells the user where they are.
    std::vector<std::string> pdfFiles;

    bool ok() const { return status == Ok; }
    static LumoResult cancelled() { return {Cancelled, {}, {}}; }
    static LumoResult failed(std::string message) { return {Failed, std::move(message), {}}; }
};

} // namespace lumo
