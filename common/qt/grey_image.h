#pragma once
// The grey twin of a toolbar picture, as the disabled image lists hold it.
#include <QPixmap>

namespace common {

QPixmap GreyImage(const QPixmap& picture);

} // namespace common
