// emf-dump FILE: the header and one line per record of an EMF file.
#include "platform/modal/console_modal.h"
#include "platform/emf/emf_dump.h"
#include "platform/emf/emf_reader.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: emf-dump FILE\n");
        return 2;
    }
    return platform::RunConsoleTool("emf-dump", [&] {
        platform::emf::EmfDocument doc;
        std::string error;
        if (!platform::emf::ReadEmfFile(argv[1], doc, error)) {
            std::fprintf(stderr, "emf-dump: %s\n", error.c_str());
            return 1;
        }
        std::fputs(platform::emf::DumpDocument(doc).c_str(), stdout);
        return 0;
    });
}
