#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace measurement {

// The header data of a measurement, in the order both files store them.
struct DrawingData {
    std::string MatNr;
    std::string MatBez;
    std::string ZngBen;
    std::string ZngNr;
    std::string ZngASt;
    bool AZ = false;
    bool WZ = false;
    std::string Knd;

    bool operator==(const DrawingData&) const = default;
};

struct PartData {
    std::string DokuPflicht;
    std::string Hersteller;
    std::string AuftrNr;
    std::string AuftrGeber;
    std::string KndNr;
    std::string TeilNr;
    std::string PrfGrund;
    std::string PrfBegin;
    std::string PrfEnd;
    std::string Bem;
    std::string PrfEinr;
    std::string PrfBez;
    std::string WSNr;
    std::string ProgNr;
    std::string MesNr;
    std::string ElemNr;

    bool operator==(const PartData&) const = default;
};

struct GlobalData {
    DrawingData Drawing;
    PartData Part;
    // Line 0 the title, lines 1 and 2 comments; lines 3 to 10 come only from files.
    std::array<std::string, 11> FileInfoLines;
    int16_t FileInfoLast = 0;

    bool operator==(const GlobalData&) const = default;
};

} // namespace measurement
