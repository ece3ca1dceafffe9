// Every text a window asks for exists in both shipped language files, and no
// window shows a raw design text ("#Source") or a control's name ("btnOK").
#include "app/qt/frmAboutApplication.h"
#include "app/qt/frmCompany.h"
#include "app/qt/frmGraphicOption.h"
#include "app/qt/frmOption.h"
#include "app/tests/qt/main_window_fixture.h"
#include "common/modLanguage.h"
#include "common/modTextLookup.h"
#include "common/qt/frmErrMsg.h"
#include "common/qt/frmInfoMsg.h"
#include "common/tests/temp_folder.h"
#include "measurement/qt/frmAbsenderdaten.h"
#include "measurement/qt/frmDateiInfo.h"
#include "measurement/qt/frmDrawing.h"
#include "measurement/qt/frmGlobalData.h"
#include "measurement/qt/frmPart.h"
#include "report/modGraphicState.h"
#include "report/qt/frmGraphic.h"
#include "report/qt/frmOptionText.h"
#include "platform/testing/image_checks.h"
#include "platform/testing/screenshots.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kLanguages[] = {"Deutsch", "English"};

std::string LanguageFolder() { return std::string(KELVA_TEST_DATA) + "/../../../data/Language"; }

// Section -> keys of a language file as the program reads it.
std::map<std::string, std::set<std::string>> KeysOf(const std::string& language)
{
    QFile file(QString::fromStdString(LanguageFolder() + "/" + language + ".lng"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    std::map<std::string, std::set<std::string>> keys;
    std::string section;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const std::string line = raw.trimmed().toStdString();
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            keys[section];
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            keys[section].insert(line.substr(0, eq));
        }
    }
    return keys;
}

using Lookup = std::string (*)(int16_t);
const std::pair<const char*, Lookup> kLookups[] = {
    {"Common", common::GetCommonText},         {"FileInfo", common::GetFileInfoText},
    {"Part", common::GetPartText},             {"Drawing", common::GetDrawingText},
    {"GlobalData", common::GetGlobalDataText}, {"Start1", common::GetStartText1},
    {"Start2", common::GetStartText2},         {"Start3", common::GetStartText3},
    {"Application", common::GetApplicationText}, {"Grid", common::GetGridText},
    {"Menu", common::GetMenuText},             {"Misc", common::GetMiscText},
    {"Company", common::GetCompanyText},       {"Graphic", common::GetGraphicText},
    {"Option", common::GetOptionText},         {"GraphicOption", common::GetGraphicOptionText},
    {"FilePath", common::GetFilePathText},     {"OptionText", common::GetOptionTextText},
};

// A text a user must never see: a design text or a control's name.
bool IsRaw(const QString& text)
{
    static const QRegularExpression controlName(
        "^(btn|lbl|txt|fra|chk|opt|mnu|cmd|cbo|tab|img|pic|vsf|shp|frm)[A-Z][A-Za-z0-9]*$");
    const QString t = text.trimmed();
    return t.startsWith('#') || controlName.match(t).hasMatch();
}

// Every text the window shows: title, captions, group titles, tabs, menus, tooltips.
std::vector<QString> RawTexts(QWidget* window)
{
    std::vector<QString> raw;
    auto check = [&](const QObject* owner, const QString& what, const QString& text) {
        if (IsRaw(text))
            raw.push_back(owner->objectName() + " " + what + ": " + text);
    };
    check(window, "title", window->windowTitle());
    for (QObject* o : window->findChildren<QObject*>()) {
        if (auto* w = qobject_cast<QWidget*>(o))
            check(o, "tooltip", w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(o))
            check(o, "caption", label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(o))
            check(o, "caption", button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(o))
            check(o, "caption", group->title());
        else if (auto* menu = qobject_cast<QMenu*>(o))
            check(o, "caption", menu->title());
        else if (auto* action = qobject_cast<QAction*>(o)) {
            check(o, "caption", action->text());
            check(o, "tooltip", action->toolTip());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(o, "tab", tabs->tabText(i));
        }
        const QVariant caption = o->property("Caption");
        if (caption.isValid())
            check(o, "caption", caption.toString());
    }
    return raw;
}

class LanguageCoverage : public MainWindowTest {
protected:
    // The program folder's language files with `language` current.
    void Use(const char* language)
    {
        m_languages.write("Language/LanguageSetting.ini",
                          std::string("[Language]\r\nCurrentLanguage=\"") + language + "\"\r\n");
        for (const char* name : kLanguages) {
            QFile file(QString::fromStdString(LanguageFolder() + "/" + name + ".lng"));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            m_languages.write(std::string("Language/") + name + ".lng", file.readAll().toStdString());
        }
        platform::overrideProgramFolder(m_languages.path());
        common::ResetLanguageName();
    }
    void ExpectNoRawText(QWidget* window, const char* language)
    {
        window->show();
        QCoreApplication::processEvents();
        for (const QString& text : RawTexts(window))
            ADD_FAILURE() << language << " " << window->objectName().toStdString() << ": " << text.toStdString();
    }

    TempFolder m_languages;
};

} // namespace

TEST_F(LanguageCoverage, BothLanguageFilesHoldTheSameKeys)
{
    const auto german = KeysOf("Deutsch");
    const auto english = KeysOf("English");
    EXPECT_EQ(german, english);
    for (const char* section : {"General", "frmInfoMsg", "frmErrMsg", "Strings"})
        EXPECT_TRUE(german.count(section)) << section;
}

// Every key any numbered lookup can ask for: found with texts that name
// their own key, then looked for in both shipped files.
namespace {
class NumberedTexts : public LanguageCoverage, public ::testing::WithParamInterface<std::size_t> {};
} // namespace

TEST_P(NumberedTexts, EveryTextTheLookupAsksForIsInBothFiles)
{
    const auto& [name, lookup] = kLookups[GetParam()];
    // Every key names itself, so a text shows each key it was made of; no
    // language file is read for the ids, each shipped file once below.
    const common::LanguageStringsOverride keysNameThemselves(
        [](const std::string& k) { return "<" + k + ">"; });
    std::map<std::string, int> asked; // key -> first id that asks for it
    static const QRegularExpression key("<(\\d{4})>");
    for (int id = -2; id <= 2100; ++id) {
        auto matches = key.globalMatch(QString::fromStdString(lookup(static_cast<int16_t>(id))));
        while (matches.hasNext())
            asked.emplace(matches.next().captured(1).toStdString(), id);
    }
    EXPECT_FALSE(asked.empty()) << name;
    for (const char* language : kLanguages) {
        const std::set<std::string> present = KeysOf(language)["Strings"];
        for (const auto& [k, id] : asked)
            EXPECT_TRUE(present.count(k)) << language << ": key " << k << " asked for by " << name << " " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLookup, NumberedTexts, ::testing::Range<std::size_t>(0, std::size(kLookups)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(kLookups[info.param].first);
                         });

// Every window, translated and filled as it loads, in both languages.
TEST_F(LanguageCoverage, NoWindowShowsARawDesignText)
{
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        Use(language);
        measurement::MeasurementContext& m = measurement::Measurement();
        m.Document.HeaderLines = {"Kopfzeile"};
        measurement::GraphicText text;
        std::vector<std::function<QWidget*()>> windows{
            [] { return new app::frmOption; },
            [] { return new app::frmGraphicOption; },
            [] { return new app::frmCompany; },
            [] { return new app::frmAboutApplication; },
            [&] { return new measurement::frmDrawing(m); },
            [&] { return new measurement::frmPart(m); },
            [&] { return new measurement::frmDateiInfo(m); },
            [&] { return new measurement::frmGlobalData(m, ""); },
            [&] { return new measurement::frmAbsenderdaten(m.Document.HeaderLines); },
            [&] { return new report::frmOptionText(text); },
            [] { return new common::frmErrMsg; },
        };
        for (const auto& make : windows) {
            std::unique_ptr<QWidget> window(make());
            ExpectNoRawText(window.get(), language);
        }
        // The main window with its value and graphic windows, the way a user
        // reaches them: a measurement opened and its graphic shown.
        const std::string sample = std::string(KELVA_TEST_DATA) + "/../../../data/samples/bearing_seat_d40.ovx";
        app::frmApplication& w = load();
        w.OpenFileByName(sample);
        w.ShowGraphic();
        ExpectNoRawText(&w, language);
        m_window.reset();
    }
}

// The error dialog as a failure shows it, in German with the German file.
TEST_F(LanguageCoverage, ErrorDialogSpeaksTheLanguageFile)
{
    Use("Deutsch");
    common::frmErrMsg dialog;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = dialog.isVisible();
        // The module label names where the failure happened: a form's name
        // is its content there, not a design text.
        for (const QString& text : RawTexts(&dialog))
            if (!text.startsWith("lblModul caption: "))
                ADD_FAILURE() << text.toStdString();
        kelva_test::grabAndKeep(dialog, "error_dialog_de.png");
        dialog.btnOK->click();
    });
    dialog.ErrorMsg(true, "frmApplication", "OpenOvalixFile", {53, "Ovalix", "Datei nicht gefunden"});
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Der folgende Fehler ist aufgetreten..."));
    EXPECT_EQ(dialog.findChild<QLabel*>("lblSourceFix")->text(), "Quelle:");
    EXPECT_EQ(dialog.btnOK->text(), "OK");
    // The log block repeats what the dialog showed.
    const std::string log = m_folder.read(dialog.lblErrorSaveFile->text().toStdString().substr(
        dialog.lblErrorSaveFile->text().toStdString().rfind('/') + 1));
    EXPECT_NE(log.find("   Beschreibung:\tDatei nicht gefunden\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("#Description"), std::string::npos) << log;
}

// The main window with an evaluated measurement's graphic, axis symbol and
// legend on: the legend draws no pixel inside the symbol's box, and no text
// of the window is raw.
TEST_F(LanguageCoverage, MainWindowWithGraphicAxesAndLegend)
{
    Use("Deutsch");
    app::frmApplication& w = load();
    w.resize(1024, 768);
    w.OpenFileByName(std::string(KELVA_TEST_DATA) + "/../../../data/samples/bearing_seat_d40.ovx");
    w.mnuViewItem_Click(10); // evaluated: the graphic shows only results of the points in the table
    report::frmGraphic* graphic = w.Graphic();
    ASSERT_NE(graphic, nullptr);
    report::DrawFlags& f = report::Graphic().Flags;
    auto drawn = [&](bool axis, bool legend) {
        f.CoordAxis = axis;
        f.Legend = legend;
        graphic->Redraw();
        return graphic->Image().copy();
    };
    f = report::DrawFlags{};
    f.NomDiam = f.OT = f.UT = f.ActDiam = f.MaxDiam = f.MinDiam = true;
    // The symbol against the bare graphic, the legend against the graphic
    // with the symbol: both as they stand when both are on.
    const QImage base = drawn(false, false);
    const QImage withAxis = drawn(true, false);
    const QRect axisBox = kelva_test::changedBox(base, withAxis);
    const QImage both = drawn(true, true);
    const QRect legendBox = kelva_test::changedBox(withAxis, both);
    ASSERT_FALSE(axisBox.isEmpty());
    ASSERT_FALSE(legendBox.isEmpty());
    // The legend's box of an evaluated graphic reaches from its scale mark on
    // the left to its rows on the right: what counts is that none of its
    // pixels lands on the symbol.
    int shared = 0;
    for (int y = axisBox.top(); y <= axisBox.bottom(); ++y)
        for (int x = axisBox.left(); x <= axisBox.right(); ++x)
            shared += withAxis.pixel(x, y) != both.pixel(x, y);
    EXPECT_EQ(shared, 0) << "the legend draws over the axis symbol at " << axisBox.x() << "," << axisBox.y() << " "
                         << axisBox.width() << "x" << axisBox.height();
    QCoreApplication::processEvents();
    for (const QString& text : RawTexts(&w))
        ADD_FAILURE() << text.toStdString();
    kelva_test::grabAndKeep(w, "main_window_graphic_legend.png");
}
