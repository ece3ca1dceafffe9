// Splash window and about box: the program's identity from its version record.
#include "app/modShellEx.h"
#include "app/qt/app_icons.h"
#include "app/qt/frmAboutApplication.h"
#include "app/qt/frmStart.h"
#include "button_control/ctlKELVA_Btn_09.h"
#include "common/tests/temp_folder.h"
#include "common/modLanguage.h"
#include "platform/os/program_folder.h"
#include "platform/os/version_info.h"
#include "platform/testing/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives each test a known version record and a temporary program folder whose language file names
// wrong captions. A test can then tell labels set from the record from labels the translation
// sets. TearDown restores the folder, the language and the record.
class IdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The version record is global, so it is saved here and put back in TearDown.
        m_saved = platform::programVersion();
        platform::setProgramVersion({"Ovalix", "Auswertung gemessener Kreise", 2, 5, 2, "KELVA", "(c) KELVA"});
        // A language file that names other captions for the version labels and the link.
        std::filesystem::create_directories(m_folder.path() + "/Language");
        // Selects the language named Test, whose file is written next.
        std::ofstream(m_folder.path() + "/Language/LanguageSetting.ini") << "[Language]\nCurrentLanguage=\"Test\"\n";
        // Title and version captions that the record must replace, a local file address as the
        // link's tooltip, and a description caption that the box should keep.
        std::ofstream(m_folder.path() + "/Language/Test.lng")
            << "[frmAboutApplication]\n"
               "lblTitle.Caption=\"Falscher Titel\"\n"
               "lblVersion.Caption=\"Version 0\"\n"
               "lblInternetAdresse.ToolTipText=\"file:///etc/passwd\"\n"
               "lblInternetDescription.Caption=\"Mehr unter\"\n";
        platform::overrideProgramFolder(m_folder.path());
        // Makes the language lookup read the new folder's settings again.
        common::ResetLanguageName();
    }
    void TearDown() override
    {
        platform::overrideProgramFolder({});
        common::ResetLanguageName();
        platform::setProgramVersion(m_saved);
    }

    TempFolder m_folder;
    platform::VersionInfo m_saved;
};

TEST_F(IdentityTest, SplashShowsTheVersionRecord)
{
    app::frmStart splash;
    EXPECT_EQ(splash.lblTitle->text(), "Ovalix");
    EXPECT_EQ(splash.lblTitle2->text(), "Auswertung gemessener Kreise");
    EXPECT_EQ(splash.lblVersion->text(), "Version: 2.5.2");
    EXPECT_EQ(splash.lblCopyright->text(), "(c) KELVA");
    // The splash picture is painted at its own size, not a small icon.
    EXPECT_EQ(splash.Anzeige1->pixmap().size(), QSize(96, 96));
    kelva_test::grabAndKeep(splash, "frmStart.png");
}

TEST_F(IdentityTest, AboutBoxOverwritesTranslatedVersionLabels)
{
    app::frmAboutApplication about;
    // Title and version come from the record, not from the file's captions. The description comes
    // from the file, and the link shows kMakerWebAddress, not the file's tooltip text.
    EXPECT_EQ(about.lblTitle->text(), "Ovalix");
    EXPECT_EQ(about.lblAbout->text(), "Auswertung gemessener Kreise");
    EXPECT_EQ(about.lblVersion->text(), "Version: 2.5.2");
    EXPECT_EQ(about.lblLegalCopyright->text(), "(c) KELVA");
    EXPECT_EQ(about.lblInternetDescription->text(), "Mehr unter");
    EXPECT_EQ(about.lblInternetAdresse->text(), app::kMakerWebAddress);
    EXPECT_TRUE(about.imgIcon->isVisibleTo(&about));
    kelva_test::grabAndKeep(about, "frmAboutApplication.png");
}

TEST_F(IdentityTest, AboutBoxClosesWithOk)
{
    app::frmAboutApplication about;
    bool wasVisible = false;
    // Runs once exec's modal loop has started, so it sees the box shown and clicks OK, which ends
    // the loop.
    QTimer::singleShot(0, [&] {
        wasVisible = about.isVisible();
        QTest::mouseClick(about.btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
}

TEST_F(IdentityTest, RightButtonDoesNotDrag)
{
    app::frmAboutApplication about;
    about.show();
    const QPoint start = about.pos();
    // A right-button press followed by a move with the right button held must leave the box where
    // it was.
    QTest::mousePress(about.lblAbout, Qt::RightButton, {}, QPoint(2, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), about.lblAbout->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                     Qt::RightButton, {});
    QApplication::sendEvent(about.lblAbout, &move);
    EXPECT_EQ(about.pos(), start);
}

TEST(AppIcons, EveryPictureHasAGreyTwin)
{
    // Each image list with the number of pictures it must hold; pictures are numbered from 1.
    for (auto [list, count] : {std::pair{app::ImageList::AppFile, 20}, {app::ImageList::GraphicTop, 1},
                               {app::ImageList::GraphicLeft, 23}, {app::ImageList::GraphicValues, 9}}) {
        ASSERT_EQ(app::ImageCount(list), count);
        for (int i = 1; i <= count; ++i) {
            const QImage colour = app::ListImage(list, i).toImage();
            const QImage grey = app::ListImage(list, i, true).toImage();
            ASSERT_EQ(colour.size(), QSize(16, 16));
            ASSERT_EQ(grey.size(), QSize(16, 16));
            // Every pixel is checked: the grey twin has equal red, green and blue, and the colour
            // picture must have at least one pixel that is not fully transparent.
            bool painted = false;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QRgb g = grey.pixel(x, y);
                    EXPECT_EQ(qRed(g), qGreen(g));
                    EXPECT_EQ(qGreen(g), qBlue(g));
                    painted = painted || qAlpha(colour.pixel(x, y)) > 0;
                }
            EXPECT_TRUE(painted) << "picture " << i;
        }
        // Indexes 0 and count + 1 lie outside the list and give a null image.
        EXPECT_TRUE(app::ListImage(list, 0).isNull());
        EXPECT_TRUE(app::ListImage(list, count + 1).isNull());
    }
}

} // namespace

TEST(AppIcons, ReadOutPicturesArePainted)
{
    for (auto which : {app::ReadOut::LeftTop, app::ReadOut::WidthHeight, app::ReadOut::Diff}) {
        const QImage picture = app::ReadOutImage(which).toImage();
        ASSERT_EQ(picture.size(), QSize(16, 16));
        // Counts the pixels with any opacity; more than ten must be painted.
        int painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                painted += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GT(painted, 10);
    }
}

// The desktop entry and the file types point below the program folder; the
// icons they name ship in data/ (written by make-icons).
TEST(AppIcons, ShippedIconsExistWhereTheDesktopLooks)
{
    // The data folder, three levels above the test data folder, where the shipped icons lie.
    const QDir data(QString::fromLatin1(KELVA_TEST_DATA) + "/../../../data");
    // The program icon and each registered file type's icon, as paths relative to the data folder.
    std::vector<std::string> files{app::ProgramIconFile()};
    for (const app::FileTypeRegistration& type : app::OvalixFileTypes())
        files.push_back(type.icon);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const QImage icon(data.filePath(QString::fromStdString(file)));
        // Each icon must load as an image that is square and at least 32 pixels wide.
        ASSERT_FALSE(icon.isNull());
        EXPECT_GE(icon.width(), 32);
        EXPECT_EQ(icon.width(), icon.height());
    }
}
