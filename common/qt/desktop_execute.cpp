/*
 * Installs the desktop's document opener as clsFileQZ's opener.
 */
#include "common/qt/desktop_execute.h"

#include "common/clsFileQZ.h"
#include "platform/qt/desktop.h"

void InstallDesktopExecute() { clsFileQZ::SetDesktopOpener(&platform::openWithDesktop); }
