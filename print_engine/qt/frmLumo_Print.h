#pragma once
// The engine's print dialog: printer, copies, collation and the pages to
// print. Print checks the entries, makes the chosen printer the current one
// and writes the choices into the job; Cancel (and Esc) leaves the job as it
// was. Only these two buttons close it.
#include "print_engine/clsLumo_Print.h"
#include "print_engine/qt/window_hooks.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace print_engine {

// Selects the whole text of the box, so typing replaces it.
void SelectAllText(QLineEdit* box);

// Two arrow buttons that step the number in a text box by 1 within 1 to 999.
class UpDown : public QWidget {
public:
    UpDown(QLineEdit* buddy, QWidget* parent);
    int value() const;
    void setValue(int value);
    QToolButton* up() const { return m_up; }
    QToolButton* down() const { return m_down; }

private:
    QLineEdit* m_buddy;
    QToolButton* m_up;
    QToolButton* m_down;
};

class frmLumo_Print : public QDialog {
public:
    // Loads the dialog for the job: the range list, the printers of the
    // current printer with the current one selected.
    explicit frmLumo_Print(clsLumo_Print& job, QWidget* owner = nullptr);

    // Sets the controls from the job, as PrintDoc does before showing it.
    void Preset(const clsLumo_Print& job);
    // True after Print wrote the choices, false after Cancel.
    bool isPrint() const { return m_isPrint; }

    void cmdPrint_Click();
    void cmdCancel_Click();
    void UpdateRangeControls();

    QComboBox* cboPrinters = nullptr;
    QLineEdit* txtCopies = nullptr;
    UpDown* udCopies = nullptr;
    QCheckBox* chkCollate = nullptr;
    QLabel* lblCollate = nullptr;
    QLabel* imgCollate = nullptr;
    QRadioButton* optAll = nullptr;
    QLabel* lblAll = nullptr;
    QRadioButton* optPages = nullptr;
    QLabel* lblPages = nullptr;
    QLineEdit* txtFrom = nullptr;
    UpDown* udFrom = nullptr;
    QLabel* lblTo = nullptr; // Label1(0)
    QLineEdit* txtTo = nullptr;
    UpDown* udTo = nullptr;
    QComboBox* cboRange = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override; // Esc: Cancel
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps: the two frames and the button row (their
    // controls made in tab order), then the signals.
    QGroupBox* BuildCopiesFrame();
    QGroupBox* BuildRangeFrame();
    QHBoxLayout* BuildButtons();
    void ConnectControls();
    void FillPrinters();
    void ShowCollatePicture();
    void finish();

    clsLumo_Print& m_job;
    bool m_isPrint = false;
    // The printer in use when the list was filled, if the system no longer
    // has it; said once the dialog shows.
    std::string m_gonePrinter;
    OwnCloseOnly m_close;
};

} // namespace print_engine
