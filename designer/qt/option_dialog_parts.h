#pragma once
// What the property dialogs share besides their frame: text and colour
// conversion, the font dialog, showing a state without running handlers,
// pictures of pictures and of the icon buttons.
#include "templates/TemplateDocument.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

class QAbstractButton;
class QRadioButton;

namespace platform::emf {
struct Picture;
}

namespace designer::option_parts {

QString qs(const std::string& s);
QColor Colour(std::int32_t c);
// Twips to the dialogs' pixels.
int Px(int twips);
QFont FontOf(const templates::FontStyle& f);
// The font dialog's answer into the font; false when it was cancelled.
bool ChooseFont(templates::FontStyle& f);
// Without running handlers (the state already holds the value).
void ShowChecked(QAbstractButton* button, bool checked);
void ShowOptions(std::initializer_list<std::pair<QRadioButton*, bool>> options);
QPixmap PictureImage(const platform::emf::Picture* picture, QSize size);
// 16 × 16 pictures of the icon buttons.
QImage FontPicture();
QImage ColourPicture();
QImage OpenPicture();

} // namespace designer::option_parts
