// The "?" menu: the help file and the about box.
#include "designer_fixture.h"

#include "button_control/ctlKELVA_Btn_09.h"
#include "designer/qt/basHelp.h"
#include "designer/qt/frmAboutApplication.h"
#include "platform/os/program_folder.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Stands in for the desktop's browser: records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Registers this object for every URL of the given scheme that goes through
    // QDesktopServices::openUrl; Qt calls the slot "open" by name, so it must stay a slot and the
    // moc include at the end of the file is needed.
    explicit UrlRecorder(const char* scheme) : m_scheme(scheme)
    {
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    // Removes the handler again, so a later openUrl for the scheme gets Qt's usual handling and
    // never reaches a destroyed recorder.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(m_scheme); }
    // Each URL handed to the handler, in the order it came, as its full string with any fragment.
    QStringList opened;

public slots:
    void open(const QUrl& url) { opened << url.toString(); }

private:
    QString m_scheme;
};

} // namespace

TEST_F(DesignerWindowTest, InfoOpensOneAboutBoxWithCopyrightAndAddress)
{
    RecordingApplication& w = load();
    w.mnuInfoItem_Click(2);
    designer::frmAboutApplication* about = w.AboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->parentWidget(), &w);
    EXPECT_EQ(about->lblLegalCopyright->text(), "Copyright (C) KELVA");
    EXPECT_EQ(about->lblInternetDescription->text(), "Weitere Produkte finden Sie unter...");
    EXPECT_EQ(about->lblInternetAdresse->text(), platform::kMakerWebAddress);
    EXPECT_EQ(about->lblInternetAdresse->toolTip(), platform::kMakerWebAddress);
    // Twips become pixels by integer division here, so (1300, 650) gives (86, 43).
    EXPECT_EQ(about->imgIcon->pos(), QPoint(1300 / 15, 650 / 15));
    EXPECT_TRUE(about->imgIcon->isVisible());
    EXPECT_EQ(about->btnOk->Caption(), "OK");

    // A second "Info zu..." brings the same box forward.
    w.MenuItem("mnuInfoItem", 2)->trigger();
    EXPECT_EQ(w.AboutBox(), about);
    EXPECT_EQ(w.findChildren<designer::frmAboutApplication*>().size(), 1);

    // The grab shows the copyright and the address in the box.
    const QImage grab = about->grab().toImage();
    // The label's geometry is relative to the box, which is also the grab's coordinate system, so
    // the rectangle can be scanned in the grab as it stands.
    const QRect address = about->lblInternetAdresse->geometry();
    bool blueText = false;
    for (int y = address.top(); y <= address.bottom(); ++y)
        for (int x = address.left(); x <= address.right(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            // Any one pixel with blue above 150 and red below 100 counts as the link's blue text.
            blueText = blueText || (c.blue() > 150 && c.red() < 100);
        }
    EXPECT_TRUE(blueText);
    // allGray() is false only when the icon's area holds at least one coloured pixel.
    EXPECT_FALSE(grab.copy(about->imgIcon->geometry()).allGray());
    kelva_test::keepScreenshot(grab, "sheetsmith_about.png");

    QTest::mouseClick(about->btnOk, Qt::LeftButton);
    // The box's close is processed before AboutBox() is asked again.
    QApplication::processEvents();
    EXPECT_EQ(w.AboutBox(), nullptr);
}

TEST_F(DesignerWindowTest, AddressClickOpensTheBrowserAndClosesTheBox)
{
    RecordingApplication& w = load();
    // Both rounds reuse the same window: one with a recorder for https, one without. The recorder
    // lives in the loop body, so its handler is removed before the second round.
    for (bool browserAnswers : {true, false}) {
        w.mnuInfoItem_Click(2);
        designer::frmAboutApplication* about = w.AboutBox();
        ASSERT_NE(about, nullptr);
        std::unique_ptr<UrlRecorder> browser;
        if (browserAnswers)
            browser = std::make_unique<UrlRecorder>("https");
        QTest::mouseClick(about->lblInternetAdresse, Qt::LeftButton);
        QApplication::processEvents();
        // Without a browser nothing opens; the box closes all the same.
        EXPECT_EQ(w.AboutBox(), nullptr) << browserAnswers;
        if (browser) {
            EXPECT_EQ(browser->opened, QStringList{QString::fromLatin1(platform::kMakerWebAddress)});
        }
    }
}

TEST_F(DesignerWindowTest, HelpOpensTheFirstTopic)
{
    RecordingApplication& w = load();
    const std::string name = std::filesystem::path(platform::programFileName()).stem().string() + ".html";
    m_folder.write("bin/" + name, "<h1 id=\"topic1\">Hilfe</h1>");
    m_folder.write("path/" + name, "<h1 id=\"topic1\">Hilfe</h1>");
    // An unset PATH is saved as empty, so on restore it comes back as an empty PATH rather than
    // unset.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", m_folder.file("path").c_str(), 1);
    UrlRecorder browser("file");

    platform::overrideProgramFolder(m_folder.file("bin"));
    // The program folder is bin, where the file is, so no message is asked and the first URL is
    // bin's.
    w.MenuItem("mnuInfoItem", 0)->trigger();
    // Only in PATH: message 100 titled after the program, then the help opens.
    platform::overrideProgramFolder(m_folder.file("elsewhere"));
    m_script.answerMessageBox(platform::vbOK, "im Arbeitsverzeichnis nicht gefunden");
    w.mnuInfoItem_Click(0);
    // Nowhere: message 100, then 101.
    setenv("PATH", "", 1);
    m_script.answerMessageBox(platform::vbOK, "Arbeitsverzeichnis").answerMessageBox(platform::vbOK,
                                                                                  "Hilfedatei kann nicht gefunden werden!");
    designer::ShowHelp(1);

    // Restored before any ASSERT, which would leave the test early with PATH and the program
    // folder still changed.
    setenv("PATH", savedPath.c_str(), 1);
    platform::overrideProgramFolder({});
    // Two URLs from three requests: the third finds no file and only shows messages. Each URL
    // carries the #topic1 fragment of topic 1.
    EXPECT_EQ(browser.opened, (QStringList{QString::fromStdString("file://" + m_folder.file("bin/" + name) + "#topic1"),
                                           QString::fromStdString("file://" + m_folder.file("path/" + name) + "#topic1")}));
    // One message from the PATH case and two from the "nowhere" case.
    ASSERT_EQ(m_script.asked().size(), 3u);
    EXPECT_EQ(m_script.asked()[0].title, "Sheetsmith.Hlp");
    EXPECT_EQ(m_script.asked()[1].title, "Sheetsmith.Hlp");
    EXPECT_EQ(std::get<platform::MessageBoxRequest>(m_script.asked()[2].request).style, platform::vbExclamation);
}

TEST(DesignerHelp, ShippedHelpHasTheFirstTopic)
{
    // The build copies data/ next to the executables.
    std::ifstream file(platform::programFolder() + "/sheetsmith.html");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("id=\"topic1\""), std::string::npos);
    // The title the missing-help messages carry, built from the program version's name.
    EXPECT_EQ(designer::HelpMissingTitle(), platform::programVersion().name + ".Hlp");
}

#include "test_frmAboutApplication.moc"
