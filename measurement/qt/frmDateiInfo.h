#pragma once
// File information: title and two comment lines of the measurement.
#include <QDialog>

#include <array>

class QGridLayout;
class QLineEdit;
class QToolButton;
class ctlKELVA_Btn_09;

namespace measurement {

struct MeasurementContext;
struct GlobalData;

// Labels and boxes Datei_Info_Txt(0) to (2) in rows 0 to 2 of a grid.
std::array<QLineEdit*, 3> AddFileInfoBoxes(QWidget* parent, QGridLayout* grid, const std::array<const char*, 3>& labels,
                                           int maxLength01);
// Box i shows FileInfoLines(i) for i = 0 .. FileInfoLast (at most the three boxes).
void ShowFileInfo(const std::array<QLineEdit*, 3>& boxes, const GlobalData& d);

class frmDateiInfo : public QDialog {
    Q_OBJECT

public:
    explicit frmDateiInfo(MeasurementContext& m, QWidget* parent = nullptr);

    void ShowData();

    std::array<QLineEdit*, 3> Datei_Info_Txt{};
    QToolButton* btnFilename = nullptr;
    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

private:
    void InitLanguage();
    void OK();

    MeasurementContext& m_m;
};

} // namespace measurement
