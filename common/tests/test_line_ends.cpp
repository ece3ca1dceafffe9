#include "common/line_ends.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const common::LineEnd e = common::FindLineEnd(text, at);
        lines.emplace_back(text.substr(at, e.end - at));
        at = e.next;
    }
    return lines;
}

} // namespace

// Each form a file's line ends come in, and the lines it holds.
TEST(LineEnds, EveryFormHasTheLinesItWasWrittenWith)
{
    using Lines = std::vector<std::string>;
    const std::string crs8(8, '\r'), crs9(9, '\r');
    struct Case {
        const char* form;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"CR CR LF", "a\r\r\nb\r\r\n", {"a", "b"}},
        {"CR CR CR LF", "a\r\r\r\nb\r\r\r\n", {"a", "b"}},
        {"eight CRs before the LF", "a" + crs8 + "\nb", {"a", "b"}},
        // Past the run the rule takes, the first CR ends a line on its own
        // and the other eight with the LF end the next, an empty one.
        {"nine CRs before the LF", "a" + crs9 + "\nb", {"a", "", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"lone CRs at the end", "a\r\r", {"a", ""}},
        {"no end after the last line", "a\r\nb", {"a", "b"}},
        {"CR CR LF, no end after the last line", "a\r\r\nb", {"a", "b"}},
        {"empty lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"LF CR is two ends", "a\n\rb\n\r", {"a", "", "b", ""}},
        {"mixed", "a\r\nb\nc\r\r\nd\re", {"a", "b", "c", "d", "e"}},
        {"empty text", "", {}},
        {"one line end", "\r\r\n", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        EXPECT_EQ(LinesOf(c.text), c.lines);
        EXPECT_EQ(common::CountLines(c.text), c.lines.size());
    }
}

// A CR run is looked at no further than the rule's bound, so a text of
// nothing but CRs ends a line at each one.
TEST(LineEnds, ARunOfCrsWithoutLfEndsALineAtEachCr)
{
    const std::string text(1000, '\r');
    EXPECT_EQ(common::CountLines(text), 1000u);
    EXPECT_EQ(common::FindLineEnd(text, 10).end, 10u);
    EXPECT_EQ(common::FindLineEnd(text, 10).next, 11u);
}
