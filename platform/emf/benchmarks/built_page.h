#pragma once
// The metafile a benchmark built with EmfBuilder, read; a page it cannot
// read stops the benchmark at once.
#include "platform/emf/emf_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline platform::emf::EmfDocument readBuiltPage(const std::vector<uint8_t>& bytes)
{
    platform::emf::EmfDocument doc;
    std::string error;
    if (!platform::emf::ReadEmf(bytes.data(), bytes.size(), doc, error))
        std::abort();
    return doc;
}

} // namespace bench
