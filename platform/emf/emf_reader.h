#pragma once
// Reads an Enhanced Metafile with every size, count and offset checked.
#include "platform/emf/emf_records.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::emf {

// Files above this size are refused before anything is read.
constexpr uint64_t kMaxMetafileBytes = uint64_t(256) << 20;
// Deeper SAVEDC nesting is refused: each level copies the whole DC state.
constexpr int kMaxSaveDepth = 1024;

// Parses an EMF held in memory. On failure returns false and sets error to a
// message naming the record (index, type, offset) and what is wrong with it.
bool ReadEmf(const uint8_t* data, size_t size, EmfDocument& doc, std::string& error);

// Reads and parses a file. Besides the errors above: missing, unreadable,
// empty and oversized files.
bool ReadEmfFile(const std::string& path, EmfDocument& doc, std::string& error);

// Reads a whole file of at most maxBytes; shared by the picture loaders.
bool ReadFileBytes(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error);

// The eight flag bytes of a LOGFONT (italic ... pitch and family), as EMF and WMF keep them.
void ReadFontFlags(const uint8_t* bytes, LogFontW& font);

// Text of the ANSI records (Windows-1252) as UTF-16.
std::u16string WidenAnsi(const uint8_t* text, size_t length);

} // namespace platform::emf
