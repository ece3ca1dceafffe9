#pragma once
// Drawing data: material, drawing and customer of the measured part.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class ctlKELVA_Btn_09;

namespace measurement {

struct MeasurementContext;
struct DrawingData;

// The options AZ and WZ at the foot of a drawing frame.
void AddDrawingOptions(QGroupBox* frame, QRadioButton*& az, QRadioButton*& wz);
// The drawing boxes and options of a form (named as in frmDrawing) show d.
void ShowDrawingData(QWidget* form, const DrawingData& d);

class frmDrawing : public QDialog {
    Q_OBJECT

public:
    explicit frmDrawing(MeasurementContext& m, QWidget* parent = nullptr);

    // The controls show the drawing data (SetGlobalDatas step 1).
    void ShowData();

    QLineEdit* txtMatNr = nullptr;
    QLineEdit* txtMatBez = nullptr;
    QLineEdit* txtZngBen = nullptr;
    QLineEdit* txtZngNr = nullptr;
    QLineEdit* txtZngASt = nullptr;
    QRadioButton* optAZ = nullptr;
    QRadioButton* optWZ = nullptr;
    QLineEdit* txtKnd = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

private:
    void InitLanguage();
    void OK();

    MeasurementContext& m_m;
};

} // namespace measurement
