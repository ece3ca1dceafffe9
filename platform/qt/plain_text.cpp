/*
 * Creates a label that shows its text as plain text, owned by the given parent.
 */
#include "platform/qt/plain_text.h"

#include <QLabel>

namespace platform {

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace platform
