#pragma once
// Building blocks of the header-data windows: labelled text boxes in a
// frame, the OK and Cancel buttons, their texts.
#include <QDialog>
#include <QString>

#include <string>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class ctlKELVA_Btn_09;

namespace measurement {

struct MeasurementContext;

struct HeaderField {
    const char* name;    // box name without "txt"
    const char* caption; // design caption of its label
    int maxLength;       // 0: no limit
};

// Frame with one label and box per field, one under the other; the boxes
// are named "txt<name>", the labels "lbl<name>".
QGroupBox* AddFieldFrame(QWidget* parent, const char* name, const char* caption, const HeaderField* fields, int count);
QLineEdit* FieldBox(QWidget* form, const char* name);
QLabel* FieldLabel(QWidget* form, const char* name);

// A dialog button of the button control in the Office 2003 style.
ctlKELVA_Btn_09* MakeDialogButton(QWidget* parent, const char* name, const char* caption);
// OK and Cancel from the common texts 1 to 4 (captions and tooltips).
void SetOkCancelTexts(ctlKELVA_Btn_09* ok, ctlKELVA_Btn_09* cancel);
// Row of buttons at the right, below the form's content.
void AddButtonRow(QGridLayout* layout, int row, ctlKELVA_Btn_09* ok, ctlKELVA_Btn_09* cancel);

QString qstr(const std::string& text);
std::string sstr(const QString& text);

// Caption (and tooltip) of a control found by name; a missing control is skipped.
void SetCaption(QWidget* form, const char* name, const std::string& caption);
void SetToolTip(QWidget* form, const char* name, const std::string& tip);

// After the texts are set: the boxes of every frame start at one column.
void AlignFieldColumns(QWidget* form);

// Non-modal header window: unloads itself when closed.
void PrepareHeaderWindow(QDialog* dialog, const char* name, const char* caption);

// A header-data window: its boxes show the measurement's header data; OK
// takes them (where the window edits) and unloads, Cancel only unloads.
class HeaderDialog : public QDialog {
public:
    // The boxes show the header data again.
    virtual void ShowData() = 0;

    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

protected:
    HeaderDialog(MeasurementContext& m, QWidget* parent, const char* name, const char* caption);
    // OK, and Cancel when asked for, at the foot of the layout.
    void AddButtons(QGridLayout* layout, int row, bool withCancel);
    // The rest of the load once the controls exist: translation, data, texts.
    void Load();
    virtual void InitLanguage() = 0;
    // OK's copy into the header data; a window that only shows copies nothing.
    // True when the copy changed what the measurement file holds.
    virtual bool TakeData() { return false; }

    MeasurementContext& m_m;
};

} // namespace measurement
