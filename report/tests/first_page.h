#pragma once
// A preview hand-off that keeps the bytes of the first page of a report
// (printing directly hands over the same pages).
#include "report/modPageComposer.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace report::testing {

struct FirstPage : PreviewHandOff {
    void Preview(std::int16_t count, const std::vector<std::string>& files) override
    {
        if (count >= 1) {
            std::ifstream in(files[1], std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            page = bytes.str();
        }
    }
    void PrintDirect(std::int16_t count, const std::vector<std::string>& files, std::int16_t, std::int16_t,
                     bool) override
    {
        Preview(count, files);
    }
    std::string page;
};

} // namespace report::testing
