#pragma once
// The question before Ovalix writes a file in Windows-1252 that cannot hold
// some of the characters typed or imported: they would become '?'.
#include <string>

namespace measurement {

enum class Cp1252File { Measurement, GlobalData };

// Names the characters and asks whether to save them as '?' (Yes) or to go
// back with nothing written (No, the default button). True at once when no
// character is missing.
bool SaveDespiteMissingCharacters(Cp1252File file, const std::u32string& missing);

} // namespace measurement
