/*
 * Converts between Windows paper codes from the paper-code table and Qt page sizes, maps
 * orientation and duplex codes, and builds the hook that puts a code on a paint device. Sizes are
 * compared in millimetres within half a millimetre, so a table entry matches a Qt size despite
 * rounding or swapped sides.
 */
#include "platform/qt/paper_size_qt.h"

#include "platform/printing/paper_codes.h"
#include "platform/printing/printer_device.h"
#include "platform/units.h"

#include <QPagedPaintDevice>
#include <QSizeF>

#include <cmath>

namespace platform {
namespace {

QSizeF TableSizeMm(const PaperCode& paper)
{
    // Entries given in inches are turned into millimetres: 8.5 × 11 in becomes 215.9 × 279.4 mm.
    const double f = paper.inches ? 25.4 : 1.0;
    return {paper.width * f, paper.height * f};
}

// Same paper when both sides agree within half a millimetre, either way round.
bool SamePaper(QSizeF a, QSizeF b)
{
    auto near = [](double x, double y) { return std::abs(x - y) < 0.5; };
    return (near(a.width(), b.width()) && near(a.height(), b.height()))
        || (near(a.width(), b.height()) && near(a.height(), b.width()));
}

} // namespace

QPageSize PageSizeFromPaperCode(int code)
{
    auto paper = FindPaperCode(code);
    if (!paper)
        return {};
    const QSizeF mm = TableSizeMm(*paper);
    // Qt's own id for the code is used only when Qt's size for it agrees with the table. Otherwise
    // an exact custom size carries the table's name.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id != QPageSize::Custom && SamePaper(QPageSize::size(id, QPageSize::Millimeter), mm))
        return QPageSize(id);
    return QPageSize(mm, QPageSize::Millimeter, QString::fromLatin1(paper->name), QPageSize::ExactMatch);
}

int PaperCodeFromPageSize(const QPageSize& size)
{
    if (!size.isValid())
        return PaperCodeUser;
    // A size whose Windows id is in the table keeps that id. Otherwise the table is searched by
    // size and the first match wins, so a rotated sheet matches as well.
    if (FindPaperCode(size.windowsId()))
        return size.windowsId();
    const QSizeF mm = size.size(QPageSize::Millimeter);
    for (const PaperCode& paper : PaperCodes())
        if (SamePaper(TableSizeMm(paper), mm))
            return paper.code;
    return PaperCodeUser;
}

QPageLayout::Orientation OrientationFromCode(int orientation)
{
    // Only 2 is landscape; every other value, 0 included, is portrait.
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int OrientationCode(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? 2 : 1;
}

QPrinter::DuplexMode DuplexFromCode(int duplex)
{
    switch (duplex) {
    case DuplexVertical: return QPrinter::DuplexLongSide;
    case DuplexHorizontal: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

int DuplexCode(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: return DuplexVertical;
    case QPrinter::DuplexShortSide: return DuplexHorizontal;
    default: return DuplexSimplex;
    }
}

void UseDevicePrintableArea(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

std::function<std::optional<PageSizeTwips>(int, int, std::string&)> PageFormatHook(QPagedPaintDevice& device)
{
    // The lambda holds a reference, so the device must outlive the hook. Orientation is set before
    // paper, and a refusal of either leaves error set and no size.
    return [&device](int orientation, int paperSize, std::string& error) -> std::optional<PageSizeTwips> {
        const QPageSize size = PageSizeFromPaperCode(paperSize);
        if (!size.isValid()) {
            error = "unknown paper code";
            return std::nullopt;
        }
        if (!device.setPageOrientation(OrientationFromCode(orientation)) || !device.setPageSize(size)) {
            error = "the printer refuses it";
            return std::nullopt;
        }
        const QRectF mm = device.pageLayout().fullRect(QPageLayout::Millimeter);
        // Twips per millimetre is twips per inch over millimetres per inch. With 1440 and 25.4, an
        // A4 width of 210 mm gives about 11906 twips.
        constexpr double twipsPerMm = units::kTwipsPerInch / units::kMmPerInch;
        return PageSizeTwips{units::Round(mm.width() * twipsPerMm), units::Round(mm.height() * twipsPerMm)};
    };
}

} // namespace platform
