#pragma once
// The error dialog: shows a run-time failure with where it happened, and
// where it was logged. Its fixed texts come from the language file's section
// of the dialog (a raw design text such as "#Source" must never reach a user);
// without a language file they stay the design texts.
#include "common/modErrorLog.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace common {

class frmErrMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmErrMsg(QWidget* parent = nullptr);

    // Fills the dialog, appends the report block to the month's error log
    // and, when show is true, beeps and shows the dialog modally. Always 0.
    int16_t ErrorMsg(bool show, const std::string& modul, const std::string& procedure, const ErrorRecord& error);

    QLabel* lblDateTime = nullptr;
    QLabel* lblSource = nullptr;
    QLabel* lblModul = nullptr;
    QLabel* lblProcedure = nullptr;
    QLabel* lblErrorNo = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblProgInfo = nullptr;
    QLabel* lblErrorSaveFile = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void fill(const ErrorReport& report);
    // The fixed captions as shown, for the report block.
    ErrorCaptions captions() const;
};

// What every failure handler calls: the program's one error dialog.
int16_t ErrorMsg(bool show, const std::string& modul, const std::string& procedure, const ErrorRecord& error);

} // namespace common
