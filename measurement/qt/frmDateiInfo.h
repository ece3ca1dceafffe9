#pragma once
// File information: title and two comment lines of the measurement.
#include "measurement/qt/header_form.h"

#include <array>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace measurement {

struct MeasurementContext;
struct GlobalData;

// Labels and boxes Datei_Info_Txt(0) to (2) in rows 0 to 2 of a grid.
std::array<QLineEdit*, 3> AddFileInfoBoxes(QWidget* parent, QGridLayout* grid, const std::array<const char*, 3>& labels,
                                           int maxLength01);
// Box i shows FileInfoLines(i) for i = 0 .. FileInfoLast (at most the three boxes).
void ShowFileInfo(const std::array<QLineEdit*, 3>& boxes, const GlobalData& d);

class frmDateiInfo : public HeaderDialog {

public:
    explicit frmDateiInfo(MeasurementContext& m, QWidget* parent = nullptr);

    void ShowData() override;

    std::array<QLineEdit*, 3> Datei_Info_Txt{};
    QToolButton* btnFilename = nullptr;

private:
    void InitLanguage() override;
    bool TakeData() override;

};

} // namespace measurement
