/*
 * Checks the preview library's text lookup, its About dialog and its toolbar images. The text
 * tests share the fixture's library state and read or set PreviewLanguage, and a zero language is
 * switched to German by the first lookup. Message boxes raised by a lookup are answered by
 * scripted replies that must be queued before the call.
 */
#include "platform/qt/modal_qt.h"
#include "preview_control/basLanguage.h"
#include "preview_control/frmAbout.h"
#include "preview_control/lumo_version.h"
#include "preview_control/toolbar_icons.h"
#include "platform/qt/painted_icon.h"
#include "preview_control/tests/control_fixture.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumo_test {
namespace {

using TextsTest = ControlTest;

// Pairs a text number with its expected German and English strings.
struct TextRow {
    short number;
    const char* german;
    const char* english;
};

// A few texts of each kind: a menu item, a caption, the save filter, the
// longest message with its line breaks.
const TextRow kTable[] = {
    {1, "Seitenansicht...", "Preview..."},
    {20, "Seitenansicht schließen...", "Close Preview..."},
    {33, "Anzahl der Seiten...", "Num of Pages..."},
    {51, "EMF Dateien (*.emf)|*.emf", "EMF files (*.emf)|*.emf"},
    {1001,
     "Grafik kann nicht auf eine Seite gebracht werden.\r\nÄndern Sie Ihre Einstellungen.\r\n\r\nGrafik wird abgebrochen!!!",
     "Graphic need more then one side.\r\nPlease change your setting.\r\n\r\nBreak off Graphic!!!"},
};

// Language 0 means none chosen yet: the lookup returns German and leaves the state at 1.
TEST_F(TextsTest, TheFirstLookupChoosesGerman)
{
    EXPECT_EQ(lumo::libraryState().PreviewLanguage, 0);
    EXPECT_EQ(lumo::GetPreviewText(1), "Seitenansicht...");
    EXPECT_EQ(lumo::libraryState().PreviewLanguage, 1);
}

TEST_F(TextsTest, TextsInBothLanguages)
{
    // Setting the language directly skips the first-lookup choice; 1 yields the German column and
    // 2 the English one.
    for (short language : {short(1), short(2)}) {
        lumo::libraryState().PreviewLanguage = language;
        for (const TextRow& row : kTable)
            EXPECT_EQ(lumo::GetPreviewText(row.number), language == 1 ? row.german : row.english) << row.number;
    }
}

// The box text follows the current language and quotes the number as given, so both a missing
// positive and a negative number are covered.
TEST_F(TextsTest, AnUnknownNumberShowsAMessageAndGivesNothing)
{
    script.answerMessageBox(platform::vbOK, "RA_Rizevor - p_iValue = 99 ist als Text nicht vorhanden");
    EXPECT_EQ(lumo::GetPreviewText(99), "");
    lumo::libraryState().PreviewLanguage = 2;
    script.answerMessageBox(platform::vbOK, "RA_Rizevor - p_iValue = -7 not existing Text");
    EXPECT_EQ(lumo::GetPreviewText(-7), "");
    // Exactly two boxes were asked, one per failed lookup; the first is an OK-only box titled with
    // the library name.
    ASSERT_EQ(script.asked().size(), 2u);
    const auto& box = std::get<platform::MessageBoxRequest>(script.asked()[0].request);
    EXPECT_EQ(box.style, platform::vbOKOnly);
    EXPECT_EQ(box.title, "LumoEmf");
}

TEST_F(TextsTest, TheSaveFilterOffersOneFileType)
{
    // qtNameFilters splits the description|pattern pair, so one pair must give one filter that
    // starts with the description.
    const QStringList filters = platform::qtNameFilters(lumo::GetPreviewText(51));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("EMF Dateien (*.emf)")));
}

// Labels are compared against libraryVersion(), so a changed version record needs no change here;
// clicking OK must hide the box and accept it.
TEST_F(TextsTest, TheAboutBoxShowsTheLibrarysVersionRecord)
{
    lumo::frmAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "Info über Seitenansicht...");
    const platform::VersionInfo& info = lumo::libraryVersion();
    EXPECT_EQ(about.lblProductName->text(), "Seitenansicht *.emf"); // German, like the rest of the box
    EXPECT_EQ(about.lblComments->text().toStdString(), "Version " + info.versionText());
    EXPECT_EQ(about.lblLegalCopyright->text().toStdString(), info.copyright);
    EXPECT_EQ(about.cmdOK->text(), "OK");
    about.show();
    about.cmdOK->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

TEST(ToolbarImages, TwelveMotifsWithGreyVariants)
{
    QImage previous;
    for (int i = 1; i <= lumo::kToolbarImageCount; ++i) {
        const QImage image = lumo::toolbarImage(i);
        ASSERT_EQ(image.size(), QSize(16, 16));
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 12) << "image " << i << " is almost empty";
        // At i = 1 previous is a null image, and later images are compared only with their direct
        // predecessor.
        EXPECT_NE(image, previous) << i;
        previous = image;
        // The grey variant must have equal red, green and blue in every pixel while keeping each
        // pixel's alpha.
        const QImage grey = platform::GreyImage(image);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb p = grey.pixel(x, y);
                ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << i;
                ASSERT_EQ(qAlpha(p), qAlpha(image.pixel(x, y))) << i;
            }
    }
}

} // namespace
} // namespace lumo_test
