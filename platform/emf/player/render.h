#pragma once
// Renders a metafile into an image: what emf-render and the tests look at.
#include "platform/emf/emf_records.h"

#include <QImage>

namespace platform::emf {

// The frame at dpi, on white. Antialiased shapes look like other viewers'.
QImage RenderToImage(const EmfDocument& doc, double dpi, bool antialias = false);

} // namespace platform::emf
