#pragma once
// Qt's own dialogs (print, file, colour, font) and buttons speak the
// language of the current language file: its name selects Qt's translation
// files installed with the system.

namespace common {

// Qt's language code for the current language file ("de" for "Deutsch"),
// or empty when the name is not known.
const char* ToolkitLanguageCode();

// Installs Qt's translations for the current language file, replacing those
// installed by an earlier call. False when there are none (an unknown
// language, or the translations are not installed); Qt then stays English.
// The program's own font dialog takes its captions from the language file.
bool InstallToolkitTranslations();

// The same for one language by Qt's code ("de"), for a program without a
// language file; the font dialog keeps its German design texts.
bool InstallToolkitTranslations(const char* code);

} // namespace common
