#pragma once
// The library state of the preview control: one set per user-interface
// thread, shared by every PrintPreviewEmf of that thread and its preview window.
#include <string>
#include <vector>

namespace lumo {

struct LibraryState {
    short PageCount = 0;
    // Private copy of the caller's list: page k is element k.
    std::vector<std::string> PageFiles;
    float PrintMarginLeft = 0;
    float PrintMarginTop = 0;
    float PrintMarginRight = 0;
    float PrintMarginBottom = 0;
    short CurrentPage = 0;
    short PreviewLanguage = 0; // 1 German, 2 English; 0 until the first text lookup
    // The name print jobs get in the printer's queue; empty: the program's name.
    std::string JobName;
};

LibraryState& libraryState();

} // namespace lumo
