/*
 * Starts the program in a fixed order. The first command-line word is made absolute against the
 * start folder before the program folder becomes the current one. The product code is the
 * executable's name without its extension and also names the single-instance lock. Settings-file
 * problems are collected while the main window loads and shown only after it is up. The splash is
 * closed after the load step whether it succeeded or not.
 */
#include "app/qt/Main.h"

#include "app/qt/frmApplication.h"
#include "app/qt/frmStart.h"
#include "app/qt/single_instance.h"
#include "common/app_context.h"
#include "common/clsRegistry.h"
#include "common/qt/toolkit_translations.h"
#include "measurement/measurement_state.h"
#include "platform/modal/modal.h"
#include "platform/os/program_folder.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace app {

std::string AbsoluteArgument(const std::string& word, const std::string& startFolder)
{
    // Empty words and words starting with "/" are returned as they are, so both switches and
    // absolute paths pass through; anything else is resolved by QDir against startFolder.
    if (word.empty() || word.front() == '/')
        return word;
    return QDir(QString::fromStdString(startFolder)).absoluteFilePath(QString::fromStdString(word)).toStdString();
}

void ShowRegistryDamage(const std::vector<std::string>& messages)
{
    std::string text;
    for (const std::string& message : messages)
        text += (text.empty() ? "" : "\n\n") + message;
    if (!text.empty())
        platform::messageBox(text, platform::vbExclamation | platform::vbOKOnly);
}

int Main(QApplication& application, std::vector<std::string> arguments)
{
    // This has to come before setCurrent below, or a relative name would be resolved against the
    // program folder instead of the start folder.
    if (!arguments.empty())
        arguments[0] = AbsoluteArgument(arguments[0], QDir::currentPath().toStdString());
    QDir::setCurrent(QString::fromStdString(platform::programFolder()));
    std::string product = platform::programExeName();
    // The check dot > 0 keeps a name that starts with its only dot whole; "Ovalix.exe" becomes
    // "Ovalix".
    if (const auto dot = product.rfind('.'); dot != std::string::npos && dot > 0)
        product.erase(dot);
    AppContext().ProductCode = product;

    SingleInstance instance(product + ".lock");
    // If another instance holds the lock, this start ends at once with exit code 0.
    if (!instance.Acquire())
        return 0;

    // A damaged settings file is set aside while the program loads; the user
    // hears of it once the main window is up.
    std::vector<std::string> registryDamage;
    clsRegistry::SetProblemHandler([&](const std::string& message) { registryDamage.push_back(message); });

    common::InstallToolkitTranslations();
    // The QPointer turns null if the splash is deleted before the load ends, so the close below is
    // skipped instead of touching a deleted widget.
    QPointer<frmStart> splash = new frmStart;
    splash->show();
    application.processEvents();

    frmApplication window(measurement::Measurement());
    const bool run = window.MDIForm_Load(arguments);
    // Also after a failed load: the splash never outlives the start.
    if (splash)
        splash->close();
    // The handler is replaced before any return, so the collecting handler never outlives the
    // local registryDamage it refers to; later problems go straight to a message box.
    clsRegistry::SetProblemHandler([](const std::string& message) {
        platform::messageBox(message, platform::vbExclamation | platform::vbOKOnly);
    });
    if (!run)
        return 0;
    window.show();
    application.processEvents();
    // The start-up benchmark ends the program here: its window is up.
    if (qEnvironmentVariableIsSet("KELVA_QUIT_AFTER_START"))
        return 0;
    ShowRegistryDamage(registryDamage);
    if (!window.LanguageProblem().empty())
        platform::messageBox(window.LanguageProblem(), platform::vbExclamation | platform::vbOKOnly);
    return application.exec();
}

} // namespace app
