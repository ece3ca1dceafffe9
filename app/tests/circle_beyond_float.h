#pragma once
// A measurement file whose results do not fit 32 bits: the sample with its
// points replaced by eight points of a circle of radius 2E+38, and a nominal
// diameter of 0 (so that the evaluation would take the actual one).
#include "platform/os/program_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The same with eight points of a circle of any radius.
inline std::string WriteCircleOfRadius(const std::string& file, double radius)
{
    std::ifstream sample(platform::programFolder() + "/samples/bearing_seat_d40.ovx", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(sample, line);)
        lines.push_back(line);
    std::vector<std::string> out{lines.at(0), " 8 \r", lines.at(2)};
    for (int k = 0; k < 8; ++k) {
        char point[96];
        std::snprintf(point, sizeof point, "%.8e|%.8e|0|0|0|1\r", radius * std::cos(M_PI * k / 4),
                      radius * std::sin(M_PI * k / 4));
        out.push_back(point);
    }
    bool nominal = false;
    // Line 1 counts the sample's point lines, which follow the plane.
    for (std::size_t i = 3 + std::stoul(lines.at(1)); i < lines.size(); ++i) {
        // The nominal diameter follows the scale 1.
        if (!nominal && lines[i] == " 40 \r" && lines[i - 1] == " 1 \r") {
            out.push_back(" 0 \r");
            nominal = true;
            continue;
        }
        out.push_back(lines[i]);
    }
    EXPECT_TRUE(nominal) << "the sample's nominal diameter line";
    std::ofstream written(file, std::ios::binary);
    for (const std::string& line : out)
        written << line << '\n';
    return file;
}

inline std::string WriteCircleOfRadius2E38(const std::string& file) { return WriteCircleOfRadius(file, 2e38); }
