#pragma once
// All header data at a glance, with the last global data file. Shows only;
// nothing flows back from its boxes.
#include "measurement/qt/header_form.h"

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace measurement {

struct MeasurementContext;

class frmGlobalData : public HeaderDialog {

public:
    // `globalDataFile` is the last loaded or saved global data file.
    frmGlobalData(MeasurementContext& m, const std::string& globalDataFile, QWidget* parent = nullptr);

    // Drawing boxes and options, part boxes, file information (SetGlobalDatas step 4).
    void ShowData() override;
    void SetGlobalDataFile(const std::string& path);

    std::array<QLineEdit*, 3> Datei_Info_Txt{};
    QRadioButton* optAZ = nullptr;
    QRadioButton* optWZ = nullptr;
    QLabel* lblGlobalDataFile = nullptr;

private:
    void InitLanguage() override;

};

} // namespace measurement
