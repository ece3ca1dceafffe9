#pragma once
// The header lines of an imported VDA-FS file.
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class ctlKELVA_Btn_09;

namespace measurement {

class frmAbsenderdaten : public QDialog {
    Q_OBJECT

public:
    explicit frmAbsenderdaten(const std::vector<std::string>& headerLines, QWidget* parent = nullptr);

    // The text box shows these header lines.
    void ShowLines(const std::vector<std::string>& headerLines);

    // Every line after a line break, so the text begins with one.
    static std::string SenderText(const std::vector<std::string>& headerLines);

    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
};

} // namespace measurement
