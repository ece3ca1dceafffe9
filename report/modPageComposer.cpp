#include "report/modPageComposer.h"

#include "common/modSystem.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace report {

namespace {

// Deletes the page files it holds when it goes out of scope.
struct PageFiles {
    std::vector<std::string> list;
    ~PageFiles()
    {
        for (const std::string& file : list)
            if (!file.empty())
                std::remove(file.c_str());
    }
};

} // namespace

ComposeResult CreatePreview(const std::vector<std::string>& tablePages, bool printDirect,
                            const PageGenerator& generatePage, PreviewHandOff& handOff)
{
    const int n = std::max<int>(1, static_cast<int>(tablePages.size()) - 2);
    if (n > std::numeric_limits<std::int16_t>::max())
        return {false, 0, "The report has too many pages (" + std::to_string(n) + ")."};
    PageFiles pages;
    pages.list.assign(static_cast<std::size_t>(n) + 2, {});
    for (int k = 1; k <= n; ++k) {
        std::string error;
        pages.list[k] = CreateTempFile(&error);
        if (pages.list[k].empty())
            return {false, 0, "No page file can be created: " + error};
        const std::string table = k < static_cast<int>(tablePages.size()) ? tablePages[k] : std::string();
        if (!generatePage(pages.list[k], table, error))
            return {false, 0, "Page " + std::to_string(k) + " of the report cannot be drawn: " + error};
    }
    const auto count = static_cast<std::int16_t>(n);
    if (printDirect)
        handOff.PrintDirect(count, pages.list, 1, count, true);
    else
        handOff.Preview(count, pages.list);
    return {true, n, {}};
}

} // namespace report
