/*
 * Builds a font-and-colour dialog from a FontSpec and reads one back. The constructor fills the
 * face, size, style and colour controls from the spec and wires every change to ShowSample. Font
 * turns the controls' state into a new FontSpec. The stored face name is kept apart from what the
 * font combo box shows, so an untouched face comes back unchanged. A shared translator, set
 * through setFontDialogTranslator, runs at the end of each construction and relabels the captions
 * by object name.
 */
#include "platform/qt/font_dialog.h"

#include "platform/qt/colors.h"
#include "platform/qt/modal_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// With a one-pixel pen, the rect from 0,0 to 13,13 reaches the last pixel row and column of the
// 14-pixel pixmap, so the swatch gets a full black outline.
QIcon Swatch(std::uint32_t c)
{
    QPixmap p(14, 14);
    p.fill(qtColor(c));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

// A function-local static, so the translator exists on first use. It starts empty, and the
// constructor skips it until one is set.
DialogTranslator& translator()
{
    static DialogTranslator translate;
    return translate;
}

} // namespace

void setFontDialogTranslator(DialogTranslator translate) { translator() = std::move(translate); }

const std::vector<std::uint32_t>& FontDialogColours()
{
    static const std::vector<std::uint32_t> colours = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
        0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return colours;
}

FontColorDialog::FontColorDialog(const FontSpec& spec, QWidget* parent) : QDialog(parent)
{
    setObjectName("FontColorDialog");
    setWindowTitle(QStringLiteral("Schriftart"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    face = new QFontComboBox(this);
    face->setObjectName("face");
    const QFont start = qtFont(spec);
    face->setCurrentFont(start);
    m_storedFace = spec.faceName;
    // The combo box shows the font the machine substitutes; the name stays the stored one.
    if (!m_storedFace.empty())
        face->setEditText(QString::fromStdString(m_storedFace));

    size = new QComboBox(this);
    size->setObjectName("size");
    size->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(s));
    // A missing or non-positive size shows 8.25, the same fallback Font applies to text that is no
    // positive number.
    size->setCurrentText(QString::number(spec.size > 0 ? spec.size : 8.25));

    auto box = [this](const char* name, const QString& text, bool on) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(name);
        c->setChecked(on);
        return c;
    };
    bold = box("bold", QStringLiteral("Fett"), spec.bold);
    italic = box("italic", QStringLiteral("Kursiv"), spec.italic);
    underline = box("underline", QStringLiteral("Unterstrichen"), spec.underline);
    strikeOut = box("strikeOut", QStringLiteral("Durchgestrichen"), spec.strikeOut);

    colour = new QComboBox(this);
    colour->setObjectName("colour");
    // This copies the shared list, so an added colour stays with this dialog. Only the low 24 bits
    // are compared and stored: a spec colour 0x123456 is not among the sixteen, so it is appended
    // as a seventeenth entry.
    std::vector<std::uint32_t> colours = FontDialogColours();
    if (std::find(colours.begin(), colours.end(), spec.color & 0xFFFFFF) == colours.end())
        colours.push_back(spec.color & 0xFFFFFF);
    for (std::uint32_t c : colours)
        colour->addItem(Swatch(c), qtColor(c).name(), QVariant::fromValue(c));
    // The spec's colour is either one of the sixteen or was appended above, so findData finds it
    // and an entry is selected.
    colour->setCurrentIndex(colour->findData(QVariant::fromValue(spec.color & 0xFFFFFF)));

    sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    sample->setObjectName("sample");
    sample->setTextFormat(Qt::PlainText);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumSize(220, 60);
    sample->setFrameShape(QFrame::StyledPanel);
    sample->setAutoFillBackground(true);

    auto caption = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblFont = caption("lblFont", QStringLiteral("Schriftart:"));
    lblSize = caption("lblSize", QStringLiteral("Größe:"));
    lblStyle = caption("lblStyle", QStringLiteral("Schriftschnitt:"));
    lblColour = caption("lblColour", QStringLiteral("Farbe:"));
    auto* form = new QFormLayout;
    form->addRow(lblFont, face);
    form->addRow(lblSize, size);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* c : {bold, italic, underline, strikeOut})
        styles->addWidget(c);
    form->addRow(lblStyle, styles);
    form->addRow(lblColour, colour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName("ok");
    ok->setText(QStringLiteral("OK"));
    cancel->setObjectName("cancel");
    cancel->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    // The connections come after the controls are filled, so the initial setCurrentFont is no
    // choice. A later face change sets m_faceChosen, and Font then reports the combo box's family
    // instead of the stored name.
    connect(face, &QFontComboBox::currentFontChanged, this, [this] {
        m_faceChosen = true;
        ShowSample();
    });
    // Picking the face the machine shows for the stored name is a choice too.
    connect(face, &QComboBox::activated, this, [this] { m_faceChosen = true; });
    connect(size, &QComboBox::currentTextChanged, this, &FontColorDialog::ShowSample);
    for (QCheckBox* c : {bold, italic, underline, strikeOut})
        connect(c, &QCheckBox::toggled, this, &FontColorDialog::ShowSample);
    connect(colour, &QComboBox::currentIndexChanged, this, &FontColorDialog::ShowSample);
    // Shows the starting values before any control changes.
    ShowSample();
    if (const DialogTranslator& translate = translator())
        translate(this);
}

FontSpec FontColorDialog::Font() const
{
    FontSpec f;
    // A stored name the machine lacks shows a substitute in the combo box, yet Font returns the
    // stored name until the user picks a face. With no stored name, the combo box's family is used
    // from the start.
    f.faceName = m_faceChosen || m_storedFace.empty() ? face->currentFont().family().toStdString() : m_storedFace;
    bool number = false;
    const double s = size->currentText().toDouble(&number);
    // Text that is no number, or 0 or less (such as "abc" or "-3"), gives 8.25.
    f.size = number && s > 0 ? s : 8.25;
    f.bold = bold->isChecked();
    f.italic = italic->isChecked();
    f.underline = underline->isChecked();
    f.strikeOut = strikeOut->isChecked();
    f.color = colour->currentData().value<std::uint32_t>();
    return f;
}

void FontColorDialog::ShowSample()
{
    const FontSpec f = Font();
    sample->setFont(qtFont(f));
    QPalette pal = sample->palette();
    pal.setColor(QPalette::WindowText, qtColor(f.color));
    pal.setColor(QPalette::Window, Qt::white);
    sample->setPalette(pal);
}

} // namespace platform
