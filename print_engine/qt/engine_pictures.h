#pragma once
// The pictures of the engine's windows, drawn in code: the preview's eight
// toolbar pictures and the grey twins of its navigation pictures, the six
// 32 × 32 pointers over the page, the printer pictures of the print dialog
// ("pl" local, "pn" network) and its two collate pictures.
#include <QCursor>
#include <QIcon>
#include <QImage>

#include <string>

namespace print_engine {

// 1 first page, 2 previous, 3 next, 4 last, 5 go to, 6 printer,
// 7 information, 8 close; 16 × 16. Anything else: an empty image.
QImage PreviewToolbarImage(int picture);
// The picture for the normal state, its grey for the disabled one.
QIcon PreviewToolbarIcon(int picture);

// 1 open hand, 2 closed hand, 3 grabbing hand with arrows in four
// directions, 4 with up and down arrows, 5 with left and right arrows,
// 6 no entry; 32 × 32.
QImage PagePointerImage(int pointer);
QCursor PagePointer(int pointer);

// "pl" a printer, "pn" a printer on the network; 16 × 16.
QImage PrinterImage(const std::string& key);
// 0 copies not collated (1 1 2 2), 1 collated (1 2 1 2); 94 × 38.
QImage CollateImage(int collated);

} // namespace print_engine
