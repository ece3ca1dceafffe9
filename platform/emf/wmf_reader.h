#pragma once
// Reads a Windows metafile and translates its records into the parsed EMF
// form, so the one EMF player draws both kinds (as SetWinMetaFileBits does).
#include "platform/emf/emf_records.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::emf {

constexpr uint32_t kPlaceableWmfKey = 0x9AC6CDD7;

// Parses a WMF (placeable, or plain with its size taken from the window
// extent at 1440 units per inch). The result's header frame is the picture's
// natural size in 0.01 mm. Failures name the record and the fault.
bool ReadWmf(const uint8_t* data, size_t size, EmfDocument& doc, std::string& error);

} // namespace platform::emf
