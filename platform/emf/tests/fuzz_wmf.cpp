// libFuzzer target: the WMF reader and translator.
#include "platform/emf/emf_dump.h"
#include "platform/emf/wmf_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::emf::EmfDocument doc;
    std::string error;
    // Only a document the reader accepts is dumped, and the dump's result is dropped.
    if (platform::emf::ReadWmf(data, size, doc, error))
        (void)platform::emf::DumpDocument(doc);
    // libFuzzer takes 0 for every input, whether the reader accepted it or refused it.
    return 0;
}
