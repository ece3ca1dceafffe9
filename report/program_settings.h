#pragma once
// The option values of Ovalix, kept for the whole run: what the circle
// graphic, the report pages and the program's windows read. The program
// reads and writes them in its settings tree (app/Settings.h names where
// each member is stored); everything below it reads them from here.
#include "report/graphic_settings.h"

#include <cstdint>
#include <string>

namespace report {

struct ProgramSettings {
    // Options\General
    std::string Auditor;
    std::string Division;
    int32_t BackColor = 0;
    // Options\Print
    bool PrintHeaderGraphic = false;
    bool PrintHeaderValue = false;
    int16_t PrinterDrawWith = 0;
    int32_t MarginTop = 0;
    int32_t MarginBottom = 0;
    int32_t MarginLeft = 0;
    // Options\Show ("Format" is AppContext().NumberFormat)
    int16_t NumberAfterDecimal = 0;
    int16_t PointDistance = 0;
    bool CoordAxisMiddle = false;
    bool RememberGraphicButton = false;
    // Options\Values
    bool PrintValueCart = false;
    bool PrintValuePol = false;
    // Options\Path
    std::string PathOpen;
    std::string PathSave;
    std::string PathImport;
    std::string PathGlobal;
    std::string PathFileGraphicTemplate;
    std::string PathFileValueTemplate;
    // Options\CoordSys
    bool Manual = false;
    bool TransValue = false;
    int16_t LeftTop = 0;
    int16_t WidthHeight = 0;
    int16_t DiffX = 0;
    int16_t DiffY = 0;
    // Options\Graphic: 1 top, 2 bottom, 3 left, 4 right
    int16_t PosToolbar = 0;
    // GraphicOptions\Style: line styles 0 to 4
    int16_t StyleLine = 0;
    int16_t StyleMiddleAxis = 0;
    int16_t StyleCoordAxis = 0;
    int16_t StyleActDiam = 0;
    int16_t StyleMaxDiam = 0;
    int16_t StyleMinDiam = 0;
    int16_t StyleNomDiam = 0;
    int16_t StyleUpperTol = 0;
    int16_t StyleLowerTol = 0;
    int16_t StyleEnvelopingDiam = 0;
    int16_t StyleFittingInDiam = 0;
    int16_t StyleMiddleAxisEnveloping = 0;
    int16_t StyleMiddleAxisFittingIn = 0;
    // GraphicOptions\Color: colours with red in the lowest byte
    int32_t ColorLine = 0;
    int32_t ColorMiddleAxis = 0;
    int32_t ColorCoordAxis = 0;
    int32_t ColorActDiam = 0;
    int32_t ColorMaxDiam = 0;
    int32_t ColorMinDiam = 0;
    int32_t ColorNomDiam = 0;
    int32_t ColorUpperTol = 0;
    int32_t ColorLowerTol = 0;
    int32_t ColorNomPoint = 0;
    int32_t ColorEnvelopingDiam = 0;
    int32_t ColorFittingInDiam = 0;
    int32_t ColorMiddleAxisEnveloping = 0;
    int32_t ColorMiddleAxisFittingIn = 0;
    // Company
    std::string Company;
    std::string Street;
    std::string Place;
    std::string Tel;
    std::string Fax;
    std::string Mobil;
    std::string eMail;
    std::string WWW;
    // General ("Language" is AppContext().Language): 1 portrait, 2 landscape
    int16_t PrinterOrientation = 0;
    // Written, never read; True only in a run that reset the settings.
    bool SetFeatRow = false;
};

// The one store of the running program. Tests reset it with
// `AppSettings() = ProgramSettings{}`.
ProgramSettings& AppSettings();

// The line style and colour of an element, as the settings keep them.
LineLook LookOf(const ProgramSettings& settings, GraphicElement element);
void SetLook(ProgramSettings& settings, GraphicElement element, LineLook look);

} // namespace report
