#pragma once
// The font dialog behind the modal seam: face, size, bold, italic,
// underline, strike-out and the text colour in one window, with a sample.
// Qt's own font dialog has no colour, and the programs' font requests carry one.
#include "platform/modal.h"

#include <QDialog>

#include <cstdint>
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

private:
    void ShowSample();
};

// The sixteen colours the colour list offers (COLORREF), a colour outside
// them is added to the list for the dialog that shows it.
const std::vector<std::uint32_t>& FontDialogColours();

} // namespace platform
