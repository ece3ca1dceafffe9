/*
 * Builds the report's page files and hands them to the preview control. Each page k from 1 to n
 * gets its own temporary file, which the generator draws with table page k. All pages then go in
 * one call to Preview or PrintDirect. The owners keep every file until that call has returned.
 */
#include "report/modPageComposer.h"

#include "common/modSystem.h"
#include "platform/os/temp_file.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace report {

ComposeResult CreatePreview(const std::vector<std::string>& tablePages, bool printDirect,
                            const PageGenerator& generatePage, PreviewHandOff& handOff)
{
    // A list of 5 entries gives pages 1 to 3; a list of 2 entries, or an empty one, still gives
    // one page.
    const int n = std::max<int>(1, static_cast<int>(tablePages.size()) - 2);
    // The limit is that of the hand-off, which takes page counts as 16-bit integers.
    if (n > std::numeric_limits<std::int16_t>::max())
        return {false, 0, "The report has too many pages (" + std::to_string(n) + ")."};
    // The page files go with their owners, on every path.
    std::deque<platform::TempFile> owners;
    std::vector<std::string> pages(static_cast<std::size_t>(n) + 2);
    for (int k = 1; k <= n; ++k) {
        std::string error;
        pages[k] = owners.emplace_back(CreateTempFile(&error)).path();
        if (pages[k].empty())
            return {false, 0, "No page file can be created: " + error};
        const std::string table = k < static_cast<int>(tablePages.size()) ? tablePages[k] : std::string();
        if (!generatePage(pages[k], table, error))
            return {false, 0, "Page " + std::to_string(k) + " of the report cannot be drawn: " + error};
    }
    const auto count = static_cast<std::int16_t>(n);
    if (printDirect)
        handOff.PrintDirect(count, pages, 1, count, true);
    else
        handOff.Preview(count, pages);
    return {true, n, {}};
}

} // namespace report
