/*
 * Adapts a QPlainTextEdit to the EditBox interface, converting between the model's CR LF text and
 * code-point positions and the widget's single line breaks and UTF-16 positions. Text goes in
 * through fromModel and out through a line-break replacement. Positions go through toModel and
 * toQt, and each call rescans the widget's whole text. The selection methods change a copy of the
 * widget's cursor and set it back so the change shows.
 */
#include "common/qt/edit_box_qt.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {
// Only CR LF pairs become single line breaks; a lone CR stays in the text.
QString fromModel(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

std::string PlainTextEditBox::Text() const
{
    // Each widget line break becomes CR LF, the reverse of fromModel.
    return m_edit.toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

void PlainTextEditBox::SetText(const std::string& text) { m_edit.setPlainText(fromModel(text)); }

// Model positions count characters (code points) with two per line break;
// the widget counts UTF-16 units with one per line break.
int64_t PlainTextEditBox::toModel(int qtPosition) const
{
    const QString before = m_edit.toPlainText().left(qtPosition);
    // Example: for "a\nb" and qtPosition 2, before is "a\n", which is 2 code points plus 1 line
    // break, so the model position is 3, just after the CR LF.
    return static_cast<int64_t>(before.toUcs4().size()) + before.count(QLatin1Char('\n'));
}

int PlainTextEditBox::toQt(int64_t modelPosition) const
{
    const QString text = m_edit.toPlainText();
    int64_t model = 0;
    int qt = 0;
    // Walks forward until the model count reaches the target, so a target inside a CR LF lands
    // just past it and a target beyond the end stops at the text's length; in "a\nb", model 2 and
    // model 3 both give qt 2.
    while (qt < text.size() && model < modelPosition) {
        const QChar c = text.at(qt);
        model += c == QLatin1Char('\n') ? 2 : 1;
        // A surrogate pair moves two units but counts as one model character, matching toUcs4 in
        // toModel; a high surrogate at the very end moves one.
        qt += (c.isHighSurrogate() && qt + 1 < text.size()) ? 2 : 1;
    }
    return qt;
}

int64_t PlainTextEditBox::SelStart() const { return toModel(m_edit.textCursor().selectionStart()); }

int64_t PlainTextEditBox::SelLength() const
{
    const QTextCursor c = m_edit.textCursor();
    // The length is the difference of two model positions, so a selected line break counts 2.
    return toModel(c.selectionEnd()) - toModel(c.selectionStart());
}

void PlainTextEditBox::SetSelection(int64_t start, int64_t length)
{
    QTextCursor c = m_edit.textCursor();
    c.setPosition(toQt(start));
    // The anchor stays at start; a negative length is treated as 0, so the caret ends on start.
    c.setPosition(toQt(start + std::max<int64_t>(length, 0)), QTextCursor::KeepAnchor);
    m_edit.setTextCursor(c);
}

void PlainTextEditBox::ReplaceSelection(const std::string& text)
{
    QTextCursor c = m_edit.textCursor();
    // Replaces the selected text, or inserts at the caret when nothing is selected; CR LF is
    // converted first so the widget gets single line breaks.
    c.insertText(fromModel(text));
    m_edit.setTextCursor(c);
}

bool PlainTextEditBox::Locked() const { return m_edit.isReadOnly(); }

void PlainTextEditBox::SetLocked(bool locked) { m_edit.setReadOnly(locked); }

void PlainTextEditBox::FitToOwner()
{
    if (QWidget* owner = m_edit.parentWidget())
        m_edit.setGeometry(owner->contentsRect());
}
