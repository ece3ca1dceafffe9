#pragma once
// The one application object a benchmark that paints or measures text needs,
// made on first use, offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QGuiApplication>

namespace bench {

inline QGuiApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication instance(argc, argv);
    return instance;
}

} // namespace bench
