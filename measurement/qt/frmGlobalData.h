#pragma once
// All header data at a glance, with the last global data file. Shows only;
// nothing flows back from its boxes.
#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;
class ctlKELVA_Btn_09;

namespace measurement {

struct MeasurementContext;

class frmGlobalData : public QDialog {
    Q_OBJECT

public:
    // `globalDataFile` is the last loaded or saved global data file.
    frmGlobalData(MeasurementContext& m, const std::string& globalDataFile, QWidget* parent = nullptr);

    // Drawing boxes and options, part boxes, file information (SetGlobalDatas step 4).
    void ShowData();
    void SetGlobalDataFile(const std::string& path);

    std::array<QLineEdit*, 3> Datei_Info_Txt{};
    QRadioButton* optAZ = nullptr;
    QRadioButton* optWZ = nullptr;
    QLabel* lblGlobalDataFile = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;

private:
    void InitLanguage();

    MeasurementContext& m_m;
};

} // namespace measurement
