/*
 * Chooses and installs Qt's own translations for the language file in use. The file's base name
 * maps through a fixed table to a language code. The one-argument install first removes and
 * deletes the translator it installed before, then loads qtbase_<code> from Qt's translations
 * folder. The no-argument form also routes the font dialog through TranslateForm.
 */
#include "common/qt/toolkit_translations.h"

#include "common/modLanguage.h"
#include "common/qt/TranslateForm.h"
#include "platform/qt/font_dialog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstring>
#include <filesystem>

namespace common {

namespace {
struct LanguageCode {
    const char* languageFile; // base name of the .lng file
    const char* code;
};

constexpr LanguageCode kCodes[] = {{"Deutsch", "de"}, {"German", "de"}, {"English", "en"}};

QPointer<QTranslator>& installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}
} // namespace

const char* ToolkitLanguageCode()
{
    const std::string name = std::filesystem::path(CurrentLanguageFile()).stem().string();
    for (const LanguageCode& c : kCodes)
        if (name == c.languageFile)
            return c.code;
    // Names missing from the table, compared case-sensitively, give the empty code, which installs
    // nothing.
    return "";
}

bool InstallToolkitTranslations()
{
    platform::setFontDialogTranslator([](QWidget* dialog) { TranslateForm(dialog); });
    return InstallToolkitTranslations(ToolkitLanguageCode());
}

bool InstallToolkitTranslations(const char* code)
{
    if (QTranslator* old = installed()) {
        QCoreApplication::removeTranslator(old);
        // The guarded pointer is null once the translator is gone, for example with the
        // application object, so it is not deleted twice.
        delete old;
    }
    // English is Qt's own language: nothing to load.
    if (std::strlen(code) == 0 || std::strcmp(code, "en") == 0)
        return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return true;
}

} // namespace common
