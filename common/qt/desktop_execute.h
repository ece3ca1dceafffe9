#pragma once

// Lets clsFileQZ::Execute open documents with the desktop's handler. The
// programs call it once at start-up.
void InstallDesktopExecute();
