#pragma once
// Part and measuring-equipment data of the measured part.
#include "measurement/qt/header_form.h"


#include <array>
#include <string>

class QGridLayout;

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

class frmPart : public HeaderDialog {

public:
    explicit frmPart(MeasurementContext& m, QWidget* parent = nullptr);

    void ShowData() override;


private:
    void InitLanguage() override;
    bool TakeData() override;

};

} // namespace measurement
