/*
 * Tests installing the toolkit's own translations so that Qt's standard buttons and dialogs match
 * the program language. use() writes a LanguageSetting.ini naming the language into a temporary
 * program folder and resets the language name. ToolkitLanguageCode and InstallToolkitTranslations
 * then see the new choice. useShipped also copies the real .lng file, so the font dialog can take
 * its captions from it. TearDown switches back to English and installs again, which removes the
 * German translator. It then clears the font dialog translator and the folder override, so no test
 * leaks its language into the next.
 */
#include "common/qt/toolkit_translations.h"

#include "common/modLanguage.h"
#include "common/tests/temp_folder.h"
#include "platform/os/program_folder.h"
#include "platform/qt/font_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <fstream>
#include <iterator>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace common;

namespace {
class ToolkitTranslations : public ::testing::Test {
protected:
    void use(const char* language)
    {
        m_folder.write("Language/LanguageSetting.ini",
                       std::string("[Language]\r\nCurrentLanguage=\"") + language + "\"\r\n");
        platform::overrideProgramFolder(m_folder.path());
        // The reset must follow the write; otherwise a language name read earlier would stay in
        // effect.
        ResetLanguageName();
    }
    // The shipped language file under the test's program folder.
    void useShipped(const char* language)
    {
        const std::string file = std::string(language) + ".lng";
        // The file is opened in binary so its bytes and line ends are copied unchanged.
        std::ifstream in(std::string(KELVA_TEST_DATA) + "/../../../data/Language/" + file, std::ios::binary);
        m_folder.write("Language/" + file, std::string(std::istreambuf_iterator<char>(in), {}));
        use(language);
    }
    void TearDown() override
    {
        use("English");
        InstallToolkitTranslations();
        platform::setFontDialogTranslator(nullptr);
        platform::overrideProgramFolder({});
        ResetLanguageName();
    }
    // What Qt's own standard buttons say.
    static QString cancelText()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        // Mnemonic ampersands are stripped so the text compares equal whatever accelerator a
        // translation chose.
        return box.button(QDialogButtonBox::Cancel)->text().remove('&');
    }

    TempFolder m_folder;
};
} // namespace

TEST_F(ToolkitTranslations, GermanLanguageFileMakesQtsDialogsGerman)
{
    use("Deutsch");
    EXPECT_STREQ(ToolkitLanguageCode(), "de");
    ASSERT_TRUE(InstallToolkitTranslations()) << "qt6-translations-l10n is installed by scripts/deps.sh";
    EXPECT_EQ(cancelText(), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Drucken");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
    // A second call replaces the first translator instead of stacking another.
    ASSERT_TRUE(InstallToolkitTranslations());
    use("English");
    // English installs no toolkit translation, so the call returns false. Cancel reads English
    // again, which shows that the German translator was removed rather than left behind.
    EXPECT_FALSE(InstallToolkitTranslations());
    EXPECT_EQ(cancelText(), "Cancel");
}

TEST_F(ToolkitTranslations, UnknownLanguageLeavesQtEnglish)
{
    use("Klingonisch");
    // An unknown language maps to an empty code, installs nothing and leaves the English texts.
    EXPECT_STREQ(ToolkitLanguageCode(), "");
    EXPECT_FALSE(InstallToolkitTranslations());
    EXPECT_EQ(cancelText(), "Cancel");
}

// The program's own font dialog speaks the language file in both languages;
// without a language file (Sheetsmith) its German design texts stay.
TEST_F(ToolkitTranslations, FontDialogCaptionsComeFromTheLanguageFile)
{
    struct Case {
        const char* language;
        QString title, size, bold, strikeOut, cancel;
    };
    const Case cases[] = {
        {"Deutsch", "Schriftart", "Größe:", "Fett", "Durchgestrichen", "Abbrechen"},
        {"English", "Font", "Size:", "Bold", "Strike-out", "Cancel"},
    };
    for (const Case& c : cases) {
        useShipped(c.language);
        // The dialog is built after installing so it picks up this language's captions. The result
        // is not checked because English installs no toolkit file.
        InstallToolkitTranslations();
        platform::FontColorDialog d({"Arial", 10, false, false, false, false, 0});
        EXPECT_EQ(d.windowTitle(), c.title) << c.language;
        EXPECT_EQ(d.lblSize->text(), c.size) << c.language;
        EXPECT_EQ(d.bold->text(), c.bold) << c.language;
        EXPECT_EQ(d.strikeOut->text(), c.strikeOut) << c.language;
        EXPECT_EQ(d.cancel->text(), c.cancel) << c.language;
    }
    // With the translator cleared, the dialog keeps its built-in German captions.
    platform::setFontDialogTranslator(nullptr);
    platform::FontColorDialog german({"Arial", 10, false, false, false, false, 0});
    EXPECT_EQ(german.windowTitle(), "Schriftart");
    EXPECT_EQ(german.lblFont->text(), "Schriftart:");
    EXPECT_EQ(german.italic->text(), "Kursiv");
}

// Sheetsmith has no language file: it asks for German by code, and the
// save question's Yes, No and Cancel read "Ja", "Nein", "Abbrechen".
TEST_F(ToolkitTranslations, GermanByCodeForAProgramWithoutLanguageFile)
{
    // Passing a code skips the language file entirely; "en" then returns false and brings back the
    // English buttons.
    ASSERT_TRUE(InstallToolkitTranslations("de"));
    QMessageBox box(QMessageBox::Question, "Sheetsmith", "Wollen Sie Ihre Änderung erst sichern ?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Nein");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Abbrechen");
    EXPECT_FALSE(InstallToolkitTranslations("en"));
    EXPECT_EQ(cancelText(), "Cancel");
}
