#pragma once
// The property dialogs of the designer, one file each: the common frame
// (frmOptionDialog.h), text box and label, line, table, graphic and the
// bands.
#include "designer/qt/frmOptionBand.h"
#include "designer/qt/frmOptionDialog.h"
#include "designer/qt/frmOptionGraphic.h"
#include "designer/qt/frmOptionLine.h"
#include "designer/qt/frmOptionTable.h"
#include "designer/qt/frmOptionText.h"
