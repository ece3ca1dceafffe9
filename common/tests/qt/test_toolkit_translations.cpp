#include "common/qt/toolkit_translations.h"

#include "common/modLanguage.h"
#include "common/tests/temp_folder.h"
#include "platform/program_folder.h"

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
        ResetLanguageName();
    }
    void TearDown() override
    {
        use("English");
        InstallToolkitTranslations();
        platform::overrideProgramFolder({});
        ResetLanguageName();
    }
    // What Qt's own standard buttons say.
    static QString cancelText()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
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
    EXPECT_FALSE(InstallToolkitTranslations());
    EXPECT_EQ(cancelText(), "Cancel");
}

TEST_F(ToolkitTranslations, UnknownLanguageLeavesQtEnglish)
{
    use("Klingonisch");
    EXPECT_STREQ(ToolkitLanguageCode(), "");
    EXPECT_FALSE(InstallToolkitTranslations());
    EXPECT_EQ(cancelText(), "Cancel");
}
