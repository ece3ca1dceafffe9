#pragma once
// The real dialogs behind the modal seam: QMessageBox, QInputDialog,
// QFileDialog, QColorDialog, our font dialog with colour (font_dialog.h),
// QPrintDialog. Programs call
// installQtModalHandler() once, after the QApplication exists.
#include "platform/modal/modal.h"
#include "platform/qt/colors.h"

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace platform {

class QtModalHandler : public ModalHandler {
public:
    int messageBox(const MessageBoxRequest& request) override;
    InputBoxResult inputBox(const InputBoxRequest& request) override;
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    ColorResult chooseColor(const ColorRequest& request) override;
    FontResult chooseFont(const FontRequest& request) override;
    PrinterResult choosePrinter(const PrinterRequest& request) override;
    FolderResult chooseFolder(const FolderRequest& request) override;
    CustomBoxResult customBox(const CustomBoxRequest& request) override;
};

// Makes the Qt dialogs answer every request from now on.
void installQtModalHandler();

// Shows the print engine's own boxes. The engine's window library registers
// its box windows here, so this layer does not depend on it; without one a
// plain QMessageBox with the same captions answers.
using CustomBoxPresenter = CustomBoxResult (*)(const CustomBoxRequest& request);
void setCustomBoxPresenter(CustomBoxPresenter presenter);
CustomBoxPresenter customBoxPresenter();

// The pieces of the translation, apart so they can be checked without
// showing anything.
QMessageBox::StandardButton qtButton(int answer);
int answerOfQtButton(QMessageBox::StandardButton button);
QMessageBox::StandardButtons qtButtons(int style);
QMessageBox::Icon qtIcon(int style);
// "Text|*.txt|All|*.*" → {"Text (*.txt)", "All (*.*)"}; "*.a;*.b" → "*.a *.b".
QStringList qtNameFilters(const std::string& windowsFilter);
QFont qtFont(const FontSpec& spec);
// The colour is not part of a QFont; it comes from the caller.
FontSpec fontSpec(const QFont& font, std::uint32_t color);
// Windows paper codes in the printer dialog, by Qt's own Windows numbering:
// an invalid size for 0 (the printer's own) and for codes Qt does not know;
// a size Qt has no code for gives 256 (user-defined).
QPageSize qtPageSize(int paperSize);
int paperSizeCode(const QPageSize& size);
// What the printer dialog says to a text in "Seiten:" it cannot read.
QString pageTextRefusal(const QString& typed);

} // namespace platform
