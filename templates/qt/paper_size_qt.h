#pragma once
// Windows paper codes to and from Qt page sizes, for the printer.
#include <QPageLayout>
#include <QPageSize>

namespace templates {

// The Qt page size of a paper code; an invalid QPageSize for a code the table
// does not know (and for the user-defined code 256).
QPageSize PageSizeFromPaperCode(int code);
// The paper code of a Qt page size: its code when the table holds a paper of
// that size, else 256 (user-defined).
int PaperCodeFromPageSize(const QPageSize& size);

QPageLayout::Orientation OrientationFromCode(int orientation);
int OrientationCode(QPageLayout::Orientation orientation);

} // namespace templates
