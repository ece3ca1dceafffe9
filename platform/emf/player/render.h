#pragma once
// Renders a metafile into an image: what emf-render and the tests look at.
#include "platform/emf/emf_records.h"

#include <QImage>

namespace platform::emf {

// No rendered page is larger than this many pixels (160 MB in RGB32), however
// large its frame: the preview's zoom and every rendering share the limit.
inline constexpr qint64 kMaxRenderPixels = qint64(40) << 20;

// The frame at dpi, on white; a frame that would exceed kMaxRenderPixels is
// rendered at the lower resolution that fits. Antialiased shapes look like other viewers'.
QImage RenderToImage(const EmfDocument& doc, double dpi, bool antialias = false);

} // namespace platform::emf
