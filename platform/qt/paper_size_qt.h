#pragma once
// Windows paper codes to and from Qt page sizes, for the printer.
#include "platform/printing/paper_codes.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <functional>
#include <optional>
#include <string>

class QPagedPaintDevice;

namespace platform {

// The Qt page size of a paper code; an invalid QPageSize for a code the table
// does not know (and for the user-defined code 256).
QPageSize PageSizeFromPaperCode(int code);
// The paper code of a Qt page size: its code when the table holds a paper of
// that size, else 256 (user-defined).
int PaperCodeFromPageSize(const QPageSize& size);

QPageLayout::Orientation OrientationFromCode(int orientation);
int OrientationCode(QPageLayout::Orientation orientation);

// Windows duplex codes (1 simplex, 2 long edge, 3 short edge) and Qt's
// modes; a code outside 2 and 3 is simplex, Qt's automatic mode long edge.
QPrinter::DuplexMode DuplexFromCode(int duplex);
int DuplexCode(QPrinter::DuplexMode mode);

// Margins of a printer's page layout set to the least its driver allows, so
// the printable area is the driver's own (a CUPS queue's PPD) instead of
// Qt's default margins of 10 pt. Again after each change of paper or
// orientation: the least margins follow the paper.
void UseDevicePrintableArea(QPrinter& printer);

// The template reader's page-format hook for a printer (or PDF writer): sets
// its orientation and paper and answers its page size in twips; refuses a
// paper the table does not know or the device does not take.
std::function<std::optional<PageSizeTwips>(int orientation, int paperSize, std::string& error)>
PageFormatHook(QPagedPaintDevice& device);

} // namespace platform
