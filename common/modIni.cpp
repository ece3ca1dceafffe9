/*
 * Sets the application's decimal separator from "sDecimal" in section "intl" of win.ini in the
 * Windows folder, or to a comma when that file cannot be found.
 */
#include "common/modIni.h"

#include "common/app_context.h"
#include "common/clsFileQZ.h"
#include "common/clsINI.h"
#include "common/clsSystem.h"

bool GetDecimalFromWinIni()
{
    const std::string folder = clsSystem::WinDir();
    const std::string path = folder + "win.ini";
    if (folder.empty() || !clsFileQZ::Exists(path)) {
        // assign(): GCC 12 gives a false -Wrestrict for `= ","` here.
        AppContext().DecimalSeparator.assign(1, ',');
        return false;
    }
    clsINI ini;
    ini.Name(path);
    AppContext().DecimalSeparator = ini.GetValue("intl", "sDecimal");
    return true;
}
