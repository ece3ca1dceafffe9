#include "common/modSystem.h"

#include "common/app_context.h"
#include "platform/temp_file.h"

std::string CreateTempFile(std::string* error) { return platform::createTempFile("~P_", {}, error); }

bool IsWinNT() { return true; }

void CheckHelpAuthor()
{
    if (AppContext().IsNT)
        AppContext().Language = 1;
}
