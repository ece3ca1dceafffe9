// What emf-dump prints of texts from the file.
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"
#include "platform/emf/tests/emf_builder.h"

#include <gtest/gtest.h>

using namespace platform::emf;
using emf_test::EmfBuilder;

namespace {

bool read(const std::vector<uint8_t>& bytes, EmfDocument& doc, std::string& error)
{
    return ReadEmf(bytes.data(), bytes.size(), doc, error);
}

// EMR_EXTTEXTOUTW with the text at offset 76 and one advance per character after it.
std::vector<uint32_t> textRecord(const std::u16string& text)
{
    const uint32_t offDx = uint32_t(76 + (text.size() + 1) / 2 * 4);
    std::vector<uint32_t> w = {0, 0, 100, 20, 1, 0, 0, 10, 20, uint32_t(text.size()), 76, 0, 0, 0, 100, 20, offDx};
    for (uint32_t x : emf_test::utf16Words(text))
        w.push_back(x);
    w.resize(w.size() + text.size(), 7);
    return w;
}

} // namespace

// A text or description of megabytes is dumped as a short excerpt marked as
// cut; the line still names the record and its other fields.
TEST(EmfDump, HugeTextsAreQuotedAsExcerpts)
{
    const std::u16string huge(1u << 19, u'x'); // 1 MB of UTF-16
    const std::string cut = std::string(200, 'x') + "\xE2\x80\xA6";
    struct Case {
        const char* name;
        bool inDescription;
        std::string says;
    };
    const Case cases[] = {
        {"text of a text record", false, "EMR_EXTTEXTOUTW size="},
        {"description of the header", true, "  description: \""},
    };
    for (const Case& c : cases) {
        EmfBuilder b;
        if (c.inDescription) {
            // The description follows the header's 108 bytes inside its record.
            const std::vector<uint32_t> words = emf_test::utf16Words(huge);
            for (uint32_t w : words)
                for (int k = 0; k < 4; ++k)
                    b.bytes().push_back(uint8_t(w >> (8 * k)));
            b.set(4, uint32_t(108 + 4 * words.size()));
            b.set(60, uint32_t(huge.size()));
            b.set(64, 108);
        } else {
            b.record(EMR_EXTTEXTOUTW, textRecord(huge));
        }
        EmfDocument doc;
        std::string error;
        ASSERT_TRUE(read(b.finish(), doc, error)) << c.name << ": " << error;
        const std::string dump = DumpDocument(doc);
        EXPECT_LT(dump.size(), 2000u) << c.name;
        const size_t line = dump.find(c.says);
        ASSERT_NE(line, std::string::npos) << c.name << ": " << dump;
        const std::string quoted = dump.substr(line, dump.find('\n', line) - line);
        EXPECT_NE(quoted.find("\"" + cut + "\""), std::string::npos) << c.name << ": " << quoted;
    }
}
