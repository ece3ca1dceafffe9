#pragma once
// Drawing data: material, drawing and customer of the measured part.
#include "measurement/qt/header_form.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace measurement {

struct MeasurementContext;
struct DrawingData;

// The options AZ and WZ at the foot of a drawing frame.
void AddDrawingOptions(QGroupBox* frame, QRadioButton*& az, QRadioButton*& wz);
// The drawing boxes and options of a form (named as in frmDrawing) show d.
void ShowDrawingData(QWidget* form, const DrawingData& d);

class frmDrawing : public HeaderDialog {

public:
    explicit frmDrawing(MeasurementContext& m, QWidget* parent = nullptr);

    // The controls show the drawing data (SetGlobalDatas step 1).
    void ShowData() override;

    QLineEdit* txtMatNr = nullptr;
    QLineEdit* txtMatBez = nullptr;
    QLineEdit* txtZngBen = nullptr;
    QLineEdit* txtZngNr = nullptr;
    QLineEdit* txtZngASt = nullptr;
    QRadioButton* optAZ = nullptr;
    QRadioButton* optWZ = nullptr;
    QLineEdit* txtKnd = nullptr;

private:
    void InitLanguage() override;
    bool TakeData() override;

};

} // namespace measurement
