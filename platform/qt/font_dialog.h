#pragma once
// The font dialog behind the modal seam: face, size, bold, italic,
// underline, strike-out and the text colour in one window, with a sample.
// Qt's own font dialog has no colour, and the programs' font requests carry one.
#include "platform/modal/modal.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace platform {

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontColorDialog(const FontSpec& font, QWidget* parent = nullptr);

    // What the controls hold now.
    FontSpec Font() const;

    QFontComboBox* face = nullptr;
    QComboBox* size = nullptr;
    QCheckBox* bold = nullptr;
    QCheckBox* italic = nullptr;
    QCheckBox* underline = nullptr;
    QCheckBox* strikeOut = nullptr;
    QComboBox* colour = nullptr;
    QLabel* sample = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QLabel* lblFont = nullptr;
    QLabel* lblSize = nullptr;
    QLabel* lblStyle = nullptr;
    QLabel* lblColour = nullptr;

private:
    void ShowSample();

    // The face name as the caller gave it: the machine may show another
    // font for it, but the name is kept unless the user picks another face.
    std::string m_storedFace;
    bool m_faceChosen = false;
};

// What puts the program's language texts on the dialog's captions (by the
// controls' names); without one the German design texts stay.
using DialogTranslator = std::function<void(QWidget*)>;
void setFontDialogTranslator(DialogTranslator translate);

// The sixteen colours the colour list offers (COLORREF), a colour outside
// them is added to the list for the dialog that shows it.
const std::vector<std::uint32_t>& FontDialogColours();

} // namespace platform
