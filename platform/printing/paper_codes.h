#pragma once
// The Windows paper numbering that templates carry on their third line
// (1 Letter, 9 A4, 256 user-defined, ...) with each paper's size.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int PaperCodeUser = 256; // a user-defined size: no fixed paper

struct PaperCode {
    int code;
    const char* name;
    // Portrait size in the unit the paper is defined in.
    double width;
    double height;
    bool inches; // false: millimetres
};

// Every paper code the table knows, ascending by code.
const std::vector<PaperCode>& PaperCodes();
// nullopt for an unknown code and for PaperCodeUser.
std::optional<PaperCode> FindPaperCode(int code);

struct PageSizeTwips {
    std::int32_t width;
    std::int32_t height;
    bool operator==(const PageSizeTwips&) const = default;
};
// The page of a paper code in an orientation (1 portrait, 2 landscape), in
// whole twips; nullopt when the code or the orientation is unknown.
std::optional<PageSizeTwips> PaperSizeTwips(int code, int orientation);

} // namespace platform
