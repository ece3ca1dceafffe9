/*
 * Writes a benchmark measurement file with a noisy five-lobed bore once per path and returns the
 * path as text. It resets the global application context, fills the point table of a fresh
 * MeasurementContext and writes the bytes from OvalixFileBytes in binary.
 */
#pragma once
// A measurement file for benchmarks: a bore of 40 mm with five lobes and
// noise, as a measuring machine gives it, written once per path.
#include "common/app_context.h"
#include "common/number_text.h"
#include "measurement/modOvalixFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

namespace measurement::bench {

inline std::string WriteLobedBore(const std::filesystem::path& file, int points)
{
    // An existing file is returned untouched, so repeated benchmark runs reuse it instead of
    // regenerating it.
    if (std::filesystem::exists(file))
        return file.string();
    ::AppContext() = ::ApplicationContext{};
    ::AppContext().AppVersion = "2.5.2";
    MeasurementContext m;
    m.Settings = {"XY", 10, 1, 40, 0.05f, -0.05f};
    // Points go into rows 1..points; row 0 is not written here.
    m.PointTable.SetRows(points + 1);
    // The fixed seed gives the same noise, and so the same file, on every run.
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 0.002);
    for (int i = 0; i < points; ++i) {
        const double a = 2 * std::numbers::pi * i / points;
        // Radius 20 with a 0.01 ripple of cos(5a) gives five lobes; for example, i = 0 gives a = 0
        // and r = 20.01 plus noise.
        const double r = 20 + 0.01 * std::cos(5 * a) + noise(rng);
        m.PointTable.SetTextMatrix(i + 1, 0, "Punkt  " + std::to_string(i + 1));
        m.PointTable.SetTextMatrix(i + 1, 1, numtext::FloatText(static_cast<float>(r * std::cos(a))));
        m.PointTable.SetTextMatrix(i + 1, 2, numtext::FloatText(static_cast<float>(r * std::sin(a))));
        m.PointTable.SetTextMatrix(i + 1, 3, "12.5");
    }
    std::string bytes, error;
    OvalixFileBytes(m, bytes, error);
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

} // namespace measurement::bench
