#pragma once
// The texts an EMF page draws, in record order (empty texts left out): what
// a report test reads back from the pages it made. Header only; the test
// links the EMF reader.
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kelva_test {

inline std::vector<std::string> EmfTexts(const platform::emf::EmfDocument& doc)
{
    std::vector<std::string> texts;
    for (const auto& r : doc.records)
        if (const auto* t = platform::emf::PayloadIf<platform::emf::TextArg>(r.data); t && !t->text.empty())
            texts.push_back(platform::emf::ToUtf8(t->text));
    return texts;
}

// Of a page file.
inline std::vector<std::string> EmfFileTexts(const std::string& path)
{
    platform::emf::EmfDocument doc;
    std::string error;
    EXPECT_TRUE(platform::emf::ReadEmfFile(path, doc, error)) << path << ": " << error;
    return EmfTexts(doc);
}

// Of a page's bytes.
inline std::vector<std::string> EmfBytesTexts(const std::string& bytes)
{
    platform::emf::EmfDocument doc;
    std::string error;
    EXPECT_TRUE(platform::emf::ReadEmf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), doc, error))
        << error;
    return EmfTexts(doc);
}

} // namespace kelva_test
