#pragma once
// Part and measuring-equipment data of the measured part.
#include "measurement/qt/header_form.h"

#include <QDialog>

#include <array>
#include <string>

class QGridLayout;
class ctlKELVA_Btn_09;

namespace measurement {

struct MeasurementContext;
struct PartData;

// The sixteen part fields in file order: box name, design caption, length limit.
extern const std::array<HeaderField, 16> kPartFields;
// The member of PartData behind field i of kPartFields.
std::string& PartField(PartData& d, int i);
// Adds the frames fraTeiledaten and fraMessmittel (or, with one frame name,
// all sixteen boxes in that frame) to a form.
void AddPartFrames(QWidget* form, QGridLayout* layout, int row, const char* oneFrame = nullptr,
                   const char* oneCaption = nullptr);
// The sixteen boxes of a form show d.
void ShowPartData(QWidget* form, PartData& d);
// Captions of the part labels from GetPartText; tooltips when withTips.
void SetPartTexts(QWidget* form, bool withTips);

class frmPart : public QDialog {
    Q_OBJECT

public:
    explicit frmPart(MeasurementContext& m, QWidget* parent = nullptr);

    void ShowData();

    ctlKELVA_Btn_09* btnOK = nullptr;
    ctlKELVA_Btn_09* btnCancel = nullptr;

private:
    void InitLanguage();
    void OK();

    MeasurementContext& m_m;
};

} // namespace measurement
