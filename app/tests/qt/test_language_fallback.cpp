// Ovalix started without a language file it can read: missing, cut short,
// or larger than the reader takes. The menus keep the captions they were
// built with where a text is missing, so Open and Exit stay within reach,
// and the start says once which language file could not be read.
#include "app/qt/Main.h"
#include "app/tests/qt/main_window_fixture.h"
#include "common/modLanguage.h"
#include "common/modTextLookup.h"
#include "common/tests/temp_folder.h"
#include "platform/os/profile.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

#include <map>
#include <optional>
#include <string>

namespace {

std::string ShippedGermanFile()
{
    QFile file(QString::fromStdString(std::string(KELVA_TEST_DATA) + "/../../../data/Language/Deutsch.lng"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

struct Case {
    const char* name;
    std::optional<std::string> file; // nothing: no language file at all
    const char* reason;              // in the message
};

std::vector<Case> Cases()
{
    const std::string shipped = ShippedGermanFile();
    std::string oversized = shipped;
    oversized.reserve(platform::maxProfileBytes() + 1024);
    while (oversized.size() <= platform::maxProfileBytes())
        oversized += "; " + std::string(1000, '-') + "\r\n";
    // Cut in the middle of the numbered texts, before the menu texts.
    const std::string cut = shipped.substr(0, shipped.find("0150="));
    return {
        {"missing", std::nullopt, "fehlt"},
        {"cut short", cut, "unvollst\xC3\xA4ndig"},
        {"oversized", oversized, "zu gro\xC3\x9F"},
    };
}

class LanguageFallback : public MainWindowTest {
protected:
    void ProgramFolderWith(const std::optional<std::string>& german)
    {
        m_program.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=\"Deutsch\"\r\n");
        if (german)
            m_program.write("Language/Deutsch.lng", *german);
        platform::overrideProgramFolder(m_program.path());
        common::ResetLanguageName();
    }

    TempFolder m_program;
};

struct Seen {
    bool window = false;
    std::map<std::string, QString> captions;
    bool openEnabled = false;
    bool exitEnabled = false;
};

} // namespace

TEST_F(LanguageFallback, MenusKeepTheirBuiltInCaptionsAndTheStartSaysOnceWhichFile)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        ProgramFolderWith(c.file);
        const std::string file = m_program.path() + "/Language/Deutsch.lng";
        m_script->answerMessageBox(platform::vbOK, "\"" + file + "\" ");
        const std::size_t askedBefore = m_script->asked().size();

        Seen seen;
        QTimer leave;
        QObject::connect(&leave, &QTimer::timeout, [&] {
            if (QThread::currentThread()->loopLevel() == 0)
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* w = qobject_cast<app::frmApplication*>(top);
                if (!w)
                    continue;
                seen.window = true;
                for (const char* menu : {"mnuFile", "mnuView", "mnuWindow"})
                    seen.captions[menu] = w->Menu(menu)->title();
                seen.captions["open"] = w->MenuItem("mnuFileItem", 1)->text();
                seen.captions["exit"] = w->MenuItem("mnuFileItemExit")->text();
                seen.openEnabled = w->MenuItem("mnuFileItem", 1)->isEnabled() && w->MenuItem("mnuFileItem", 1)->isVisible();
                seen.exitEnabled = w->MenuItem("mnuFileItemExit")->isEnabled();
            }
            QCoreApplication::exit(0);
        });
        leave.start(20);
        EXPECT_EQ(app::Main(*qApp, {}), 0);

        ASSERT_TRUE(seen.window);
        EXPECT_EQ(seen.captions["mnuFile"], "&Datei");
        EXPECT_EQ(seen.captions["mnuView"], "An&sicht");
        EXPECT_EQ(seen.captions["mnuWindow"], "&Fenster");
        EXPECT_EQ(seen.captions["open"], QString::fromUtf8("\xC3\x96" "ff&nen...      *.ovx"));
        EXPECT_EQ(seen.captions["exit"], "&Ende");
        EXPECT_TRUE(seen.openEnabled && seen.exitEnabled);

        // One message, naming the file and what is wrong with it.
        ASSERT_EQ(m_script->asked().size(), askedBefore + 1);
        const std::string& said = m_script->asked().back().text;
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}

// The shipped file gives every menu its text and draws no message.
TEST_F(LanguageFallback, TheShippedFileIsReadWithoutAMessage)
{
    ProgramFolderWith(ShippedGermanFile());
    app::frmApplication& w = load();
    EXPECT_EQ(w.LanguageProblem(), "");
    EXPECT_EQ(w.Menu("mnuEdit")->title().toStdString(), common::GetMenuText(250));
    EXPECT_NE(w.Menu("mnuEdit")->title(), "&Edit") << "the language file's text, not the built-in one";
}
