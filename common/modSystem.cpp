#include "common/modSystem.h"

#include "common/app_context.h"
#include "platform/os/temp_file.h"

// ".tmp" as the system's temporary names have it: the report pages know the
// circle graphic's file by that extension.
std::string CreateTempFile(std::string* error) { return platform::createTempFile("~P_", ".tmp", error); }

bool IsWinNT() { return true; }

void CheckHelpAuthor()
{
    if (AppContext().IsNT)
        AppContext().Language = 1;
}
