#pragma once
// Plays a parsed metafile into any device context: the painter shows or
// prints it, the recorder nests it in another metafile (as vector records).
#include "platform/emf/emf_records.h"
#include "platform/gdi/device_context.h"

#include <string>

namespace platform::emf {

// The picture as the file's own device units: the header's frame (0.01 mm)
// converted with the file's reference device; the bounds when the frame is empty.
gdi::RECT FrameInDeviceUnits(const EmfHeader& header);

// Plays the records so that the frame fills dest (logical units of dc), as
// PlayEnhMetaFile does. The DC's state, objects and clip are as before
// afterwards. Records the DC cannot carry out are skipped.
bool PlayEmf(gdi::DeviceContext& dc, const EmfDocument& doc, const gdi::RECT& dest);

// dest shrunk to the frame's aspect ratio and centred in it.
gdi::RECT KeepAspect(const EmfHeader& header, const gdi::RECT& dest);

// Reads and plays a file; false with the reader's message for a bad file.
bool PlayEmfFile(gdi::DeviceContext& dc, const std::string& path, const gdi::RECT& dest, std::string* error);

// Makes DeviceContext::PlayEnhMetaFile use this player. Linking the player in
// does it as well; callers that need it before any other use call this.
void InstallPlayer();

} // namespace platform::emf
