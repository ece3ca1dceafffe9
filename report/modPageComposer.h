#pragma once
// Page composition and hand-off: one page file per report page, drawn by the
// page generator, handed to the preview control (preview or direct print),
// and deleted afterwards whatever happened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace report {

// What the preview control offers the report. Page k is files[k] (1 to
// pageCount; elements 0 and pageCount + 1 stay empty). Both calls return
// when the user is done and delete no file.
class PreviewHandOff {
public:
    virtual ~PreviewHandOff() = default;
    virtual void Preview(std::int16_t pageCount, const std::vector<std::string>& files) = 0;
    virtual void PrintDirect(std::int16_t pageCount, const std::vector<std::string>& files, std::int16_t printFrom,
                             std::int16_t printTo, bool showPrinterDialog) = 0;
};

// Draws one page into pageFile, playing tablePageFile (may be empty) in at
// the table's place; false with a message when the page cannot be drawn.
using PageGenerator =
    std::function<bool(const std::string& pageFile, const std::string& tablePageFile, std::string& error)>;

struct ComposeResult {
    bool ok = false;
    int pages = 0;          // pages handed over
    std::string message;    // why nothing was handed over
    bool cancelled = false; // the user stopped it: nothing to show
};

// Page count n: the table page list's size less 2 (its elements 0 and n + 1
// are empty), at least 1. A page that fails stops the report: nothing is
// previewed or printed and the message says why. The page files are gone
// when this returns, on every path.
ComposeResult CreatePreview(const std::vector<std::string>& tablePages, bool printDirect,
                            const PageGenerator& generatePage, PreviewHandOff& handOff);

} // namespace report
