/*
 * Tests how the program's settings move between memory and the registry store. GetProfile reads
 * every field of the settings table. When any value is missing, the whole tree is rewritten from
 * defaults. SetProfile writes memory back. The fixture's store, stored, remove and key helpers
 * edit and inspect single values, and ResetSettingsRun stands between two simulated program
 * starts. The local helpers take snapshots of the stored tree so a test can prove that a read
 * rewrote nothing.
 */
#include "app/modRegistry.h"

#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace app;

namespace {

// Lists the values of one key under HKEY_LOCAL_MACHINE in the order the store yields them; the
// colour and General checks below rely on that order.
std::vector<platform::RegistryValue> storedValues(const std::string& path)
{
    std::vector<platform::RegistryValue> values;
    platform::RegistryStore().values(platform::HKEY_LOCAL_MACHINE, path, values);
    return values;
}

// Keeps only the names, so a key's value order can be compared as a plain list.
std::vector<std::string> names(const std::vector<platform::RegistryValue>& values)
{
    std::vector<std::string> out;
    for (const auto& v : values)
        out.push_back(v.name);
    return out;
}

// Every stored value of the tree, as "key|name=text".
std::vector<std::string> wholeTree()
{
    std::vector<std::string> out;
    // Walks the keys by integer index, so a snapshot is ordered by key, then by the store's value
    // order; comparing two snapshots catches any value added, removed or changed.
    for (int k = 0; k < SettingsKeyCount; ++k) {
        const std::string path = SettingsKeyPath(static_cast<SettingsKey>(k));
        for (const auto& v : storedValues(path))
            out.push_back(path + "|" + v.name + "=" + v.data);
    }
    return out;
}

} // namespace

// Adds nothing to SettingsFixture and only groups these tests under one name.
class SettingsTree : public SettingsFixture {};

TEST_F(SettingsTree, EmptyTreeGetsAllDefaultsWritten)
{
    int resets = 0;
    // The hook counts resets: an empty tree must cause exactly one, and the second start must
    // leave the count at 1, showing that a complete tree needs none.
    SetDrawFlagsReset([&] { ++resets; });
    GetProfile();

    EXPECT_EQ(resets, 1);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.Auditor, "");
    EXPECT_EQ(s.Division, "");
    EXPECT_EQ(s.BackColor, 8421376);
    EXPECT_EQ(s.PrinterDrawWith, 1);
    EXPECT_EQ(s.NumberAfterDecimal, 3);
    EXPECT_EQ(AppContext().NumberFormat, "0.000");
    EXPECT_EQ(s.PathOpen, "/opt/ovalix/");
    EXPECT_EQ(s.PathFileGraphicTemplate, "/opt/ovalix/Ovalix-Graphic-Template.slz");
    EXPECT_EQ(s.PathFileValueTemplate, "/opt/ovalix/Ovalix-Value-Template.slz");
    EXPECT_EQ(s.PosToolbar, 1);
    EXPECT_EQ(s.StyleLine, 1);
    EXPECT_EQ(s.ColorNomDiam, 16711680);
    EXPECT_EQ(s.WWW, "---");
    EXPECT_EQ(s.PrinterOrientation, 1);
    EXPECT_TRUE(s.SetFeatRow);
    EXPECT_EQ(AppContext().Language, 1);

    // 67 values in 11 keys, each the default's text, in the table's order.
    const auto tree = wholeTree();
    EXPECT_EQ(tree.size(), 67u);
    for (const SettingField& f : SettingsFields())
        EXPECT_EQ(stored(SettingsKeyPath(f.key).substr(22), f.name), SettingDefaultText(f, "/opt/ovalix"))
            << f.name;
    EXPECT_EQ(stored("General\\", "SetFeatRow"), "True");
    EXPECT_EQ(stored("Options\\Show\\", "Format"), "0.000");
    // The store keeps the write order, which puts Color NomPoint at index 9, right after Color
    // LowerTol; the read order tested further down differs.
    const auto colours = names(storedValues(key("GraphicOptions\\Color\\")));
    ASSERT_EQ(colours.size(), 14u);
    EXPECT_EQ(colours[8], "Color LowerTol");
    EXPECT_EQ(colours[9], "Color NomPoint");
    EXPECT_EQ(names(storedValues(key("General\\"))),
              (std::vector<std::string>{"Language", "Printer Orientation", "SetFeatRow"}));

    // A second start finds everything and rewrites nothing.
    ResetSettingsRun();
    GetProfile();
    EXPECT_EQ(resets, 1);
    // After the reset run SetFeatRow was true, but a plain start reads it as false even though
    // "True" stays stored.
    EXPECT_FALSE(AppSettings().SetFeatRow);
    EXPECT_EQ(AppSettings().Auditor, "");
}

TEST_F(SettingsTree, OneMissingValueResetsEverything)
{
    GetProfile();
    // Three edited values and one removed value: the missing WWW makes the next start rewrite
    // every value, so the three edits are lost as well.
    store("Options\\General\\", "Auditor", "Meier");
    store("Options\\CoordSys\\", "DiffX", "-12");
    store("General\\", "Language", "2");
    remove("Company\\", "WWW");

    ResetSettingsRun();
    GetProfile();
    EXPECT_EQ(AppSettings().Auditor, "");
    EXPECT_EQ(AppSettings().DiffX, 0);
    EXPECT_EQ(AppContext().Language, 1);
    EXPECT_EQ(stored("Options\\General\\", "Auditor"), "");
    EXPECT_EQ(stored("Options\\CoordSys\\", "DiffX"), "0");
    EXPECT_EQ(stored("Company\\", "WWW"), "---");
    // The rewrite restores WWW and adds nothing, so the count is back at 67.
    EXPECT_EQ(wholeTree().size(), 67u);
}

// A dialog's read keeps the view the graphic's bars set in memory; the rest
// comes from the store, and a reset's rewrite stores the view as memory holds it.
TEST_F(SettingsTree, ADialogsReadKeepsTheViewOfTheBars)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "a value missing" : "every value stored");
        GetProfile();
        store("Options\\General\\", "Auditor", "Meier");
        store("Options\\CoordSys\\", "TransValue", "True");
        if (reset)
            remove("Company\\", "WWW");
        // These view fields are set only in memory; Auditor is set too, as a control that must be
        // overwritten.
        Settings& s = AppSettings();
        s.Manual = true;
        s.LeftTop = 40;
        s.WidthHeight = 80;
        s.DiffX = 5;
        s.DiffY = -3;
        s.Auditor = "in memory";

        // KeepView keeps Manual, LeftTop, WidthHeight, DiffX and DiffY from memory. When a value
        // is missing, the reset writes that view to the store, so DiffX is stored as "5". Auditor
        // and TransValue then fall back to their defaults.
        GetProfile(ProfileRead::KeepView);
        EXPECT_TRUE(s.Manual);
        EXPECT_EQ(s.LeftTop, 40);
        EXPECT_EQ(s.WidthHeight, 80);
        EXPECT_EQ(s.DiffX, 5);
        EXPECT_EQ(s.DiffY, -3);
        EXPECT_EQ(s.Auditor, reset ? stored("Options\\General\\", "Auditor") : "Meier");
        EXPECT_NE(s.Auditor, "in memory");
        EXPECT_EQ(s.TransValue, !reset);
        EXPECT_EQ(stored("Options\\CoordSys\\", "DiffX"), reset ? "5" : "0");
        EXPECT_EQ(stored("Options\\CoordSys\\", "Manual"), reset ? "True" : "False");

        // The program's start takes the stored view.
        GetProfile();
        EXPECT_EQ(s.DiffX, reset ? 5 : 0);
        EXPECT_EQ(s.Manual, reset);
        // Back to a fresh store for the next case.
        s.Manual = false;
        s.DiffX = s.DiffY = s.LeftTop = s.WidthHeight = 0;
        // Writes the zeroed view back, so the second pass starts from a complete tree with DiffX 0
        // and Manual false.
        SetProfile();
    }
}

TEST_F(SettingsTree, StoredTextsReadIntoTheirTypes)
{
    GetProfile();
    store("Options\\General\\", "Auditor", "Meier");
    store("Options\\CoordSys\\", "DiffX", "-12");
    store("Options\\CoordSys\\", "LeftTop", "2.5");   // rounds half to even
    store("Options\\CoordSys\\", "WidthHeight", "3.5");
    // Lowercase "true" and "-1" must both read as true.
    store("Options\\CoordSys\\", "Manual", "true");
    store("Options\\CoordSys\\", "TransValue", "-1");
    store("Options\\Print\\", "Print HeaderGraphic", "FALSE");
    store("Options\\Print\\", "Margin Top", "70000");   // fits 32 bits
    // An unconvertible text leaves the field as memory holds it and causes no reset.
    store("Options\\Print\\", "Printer DrawWith", "70000"); // does not fit 16 bits: kept
    store("Options\\Values\\", "Print Value Cart", "ja");  // not a Boolean: kept
    store("GraphicOptions\\Color\\", "Color Line", "8421376");
    store("General\\", "Language", "2");
    store("General\\", "Printer Orientation", "2");
    const auto before = wholeTree();

    ResetSettingsRun();
    // These presets make the kept values visible: 70000 for a 16-bit field and "ja" for a Boolean
    // fail to convert, so 7 and true survive.
    AppSettings().PrinterDrawWith = 7;
    AppSettings().PrintValueCart = true;
    GetProfile();
    const Settings& s = AppSettings();
    EXPECT_EQ(s.Auditor, "Meier");
    EXPECT_EQ(s.DiffX, -12);
    // Half to even: 2.5 goes down to 2 and 3.5 goes up to 4.
    EXPECT_EQ(s.LeftTop, 2);
    EXPECT_EQ(s.WidthHeight, 4);
    EXPECT_TRUE(s.Manual);
    EXPECT_TRUE(s.TransValue);
    EXPECT_FALSE(s.PrintHeaderGraphic);
    EXPECT_EQ(s.MarginTop, 70000);
    EXPECT_EQ(s.PrinterDrawWith, 7);
    EXPECT_TRUE(s.PrintValueCart);
    EXPECT_EQ(s.ColorLine, 8421376);
    EXPECT_EQ(AppContext().Language, 2);
    EXPECT_EQ(s.PrinterOrientation, 2);
    EXPECT_EQ(wholeTree(), before); // nothing rewritten

    // Written back in the stored forms.
    AppSettings().CoordAxisMiddle = true;
    // Booleans are written as "True"/"False", so the stored lowercase "true" comes back as "True",
    // while numbers keep their decimal text.
    SetProfile();
    EXPECT_EQ(stored("Options\\Show\\", "Coord AxisMiddle"), "True");
    EXPECT_EQ(stored("Options\\CoordSys\\", "DiffX"), "-12");
    EXPECT_EQ(stored("Options\\CoordSys\\", "Manual"), "True");
    EXPECT_EQ(stored("GraphicOptions\\Color\\", "Color Line"), "8421376");
    EXPECT_EQ(stored("General\\", "SetFeatRow"), "True"); // written by the reset run, left alone since
}

TEST_F(SettingsTree, EmptyTextsTakeTheirEmptyValues)
{
    GetProfile();
    store("Options\\Show\\", "Number After Decimal", "5");
    store("Options\\Show\\", "Format", "");
    store("Options\\Path\\", "Path Open", "");
    store("Options\\Path\\", "Path/File ValueTemplate", "");
    store("GraphicOptions\\Style\\", "Style Line", "");
    store("GraphicOptions\\Style\\", "Style MiddleAxis", "");
    store("General\\", "Printer Orientation", "");
    store("Company\\", "Tel", "");
    store("Options\\General\\", "Auditor", "");
    const auto before = wholeTree();

    ResetSettingsRun();
    // The preset shows that the format is set again on the read even though its stored text is
    // empty.
    AppContext().NumberFormat = "0.0";
    GetProfile();
    const Settings& s = AppSettings();
    EXPECT_EQ(AppContext().NumberFormat, "0.000");
    EXPECT_EQ(s.NumberAfterDecimal, 3);
    // An empty path or company text reads as "---", while an empty Auditor stays empty; since
    // every value is present, nothing is rewritten.
    EXPECT_EQ(s.PathOpen, "---");
    EXPECT_EQ(s.PathFileValueTemplate, "---");
    EXPECT_EQ(s.StyleLine, 0);
    EXPECT_EQ(s.StyleMiddleAxis, 1);
    EXPECT_EQ(s.PrinterOrientation, 1);
    EXPECT_EQ(s.Tel, "---");
    EXPECT_EQ(s.Auditor, "");
    EXPECT_EQ(wholeTree(), before);
}

TEST_F(SettingsTree, OrientationAndToolbarSideRules)
{
    GetProfile();
    struct Case { const char* text; int16_t previous; int16_t expected; };
    // Orientation: "0", "0.0" and unreadable text give 1, whatever the previous value; "2" and "5"
    // are taken as they stand.
    const Case orientation[] = {{"0", 2, 1}, {"0.0", 2, 1}, {"abc", 2, 1}, {"2", 1, 2}, {"5", 1, 5}};
    for (const Case& c : orientation) {
        SCOPED_TRACE(std::string("Printer Orientation ") + c.text);
        store("General\\", "Printer Orientation", c.text);
        AppSettings().PrinterOrientation = c.previous;
        GetProfile();
        EXPECT_EQ(AppSettings().PrinterOrientation, c.expected);
    }
    // Toolbar side: 1 to 4 are taken, while empty, 0, 5 and -2 give 1. Unreadable text such as
    // "abc" keeps the previous value, here 3.
    const Case side[] = {{"abc", 3, 3}, {"", 3, 1}, {"4", 1, 4}, {"0", 3, 1}, {"5", 2, 1}, {"-2", 2, 1}, {"2", 1, 2}};
    for (const Case& c : side) {
        SCOPED_TRACE(std::string("Pos Toolbar ") + c.text);
        store("Options\\Graphic\\", "Pos Toolbar", c.text);
        AppSettings().PosToolbar = c.previous;
        GetProfile();
        EXPECT_EQ(AppSettings().PosToolbar, c.expected);
        // The rule applies only in memory; the stored text stays as written.
        EXPECT_EQ(stored("Options\\Graphic\\", "Pos Toolbar"), c.text); // not rewritten
    }
}

TEST_F(SettingsTree, ColourNomPointIsReadThirdAndWrittenTenth)
{
    std::vector<std::string> reads;
    // Keeps only the colour key's fields, in the order GetProfile reads them.
    for (const SettingField* f : SettingsReadOrder())
        if (f->key == SettingsKey::GraphicColor)
            reads.push_back(f->name);
    ASSERT_EQ(reads.size(), 14u);
    EXPECT_EQ(reads[1], "Color MiddleAxis");
    EXPECT_EQ(reads[2], "Color NomPoint");
    EXPECT_EQ(reads[3], "Color CoordAxis");
    EXPECT_EQ(reads[10], "Color EnvelopingDiam");
    // The read order has as many entries as the field table.
    EXPECT_EQ(SettingsReadOrder().size(), SettingsFields().size());
}

TEST_F(SettingsTree, SetProfileTwiceWritesTheSameTree)
{
    // Starts from defaults, so both writes see the same memory and any difference would come from
    // the write itself.
    SetDefaultProfile();
    SetProfile();
    const auto first = wholeTree();
    SetProfile();
    EXPECT_EQ(wholeTree(), first);
    EXPECT_EQ(first.size(), 67u);
}

TEST_F(SettingsTree, DefaultFolderGetsExactlyOneSlash)
{
    const SettingField* open = nullptr;
    for (const SettingField& f : SettingsFields())
        if (std::string(f.name) == "Path Open")
            open = &f;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(SettingDefaultText(*open, "/opt/ovalix"), "/opt/ovalix/");
    // A trailing slash is added only when the folder lacks one.
    EXPECT_EQ(SettingDefaultText(*open, "/opt/ovalix/"), "/opt/ovalix/");
}

TEST_F(SettingsTree, FailedWriteIsReportedOnceAndTheRunGoesOn)
{
    // With the store blocked, GetProfile, SetProfile and SetProfileLastFiles all fail to write,
    // yet the script answers a single message box.
    blockRegistry();
    m_script->answerMessageBox(platform::vbOK, "Die Einstellungen konnten nicht gespeichert werden");
    GetProfile();
    EXPECT_EQ(AppSettings().BackColor, 8421376); // defaults in memory all the same
    SetProfile();
    RecentFiles files;
    files.Add("/data/a.ovx");
    SetProfileLastFiles(files);

    // Only the first failure of the run is shown; the later ones are not asked again.
    ASSERT_EQ(m_script->asked().size(), 1u);
    const auto& box = std::get<platform::MessageBoxRequest>(m_script->asked()[0].request);
    // The box names the blocked location and is an OK-only warning, and the error log records the
    // failing procedure and the same message.
    EXPECT_NE(box.text.find(m_folder.file("blocker/registry")), std::string::npos) << box.text;
    EXPECT_EQ(box.style, platform::vbOKOnly + platform::vbExclamation);
    const std::string log = errorLog();
    EXPECT_NE(log.find("SetProfile"), std::string::npos) << log;
    EXPECT_NE(log.find("Die Einstellungen konnten nicht gespeichert werden"), std::string::npos) << log;
}

TEST_F(SettingsTree, DecimalSeparatorFollowsTheLocaleAndIsMirrored)
{
    // LC_ALL is saved and restored at the end so the forced C locale does not leak into other
    // tests.
    const char* saved = std::getenv("LC_ALL");
    const std::string savedText = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    AppContext().DecimalSeparator = ",";
    AppContext().Language = 2;
    GetDecimalSeparator();
    EXPECT_EQ(AppContext().DecimalSeparator, ".");
    // Reading the separator also sets Language, here from 2 back to 1 under the C locale.
    EXPECT_EQ(AppContext().Language, 1);
    platform::RegistryValue v;
    // The separator is mirrored into the default user's International key as sDecimal.
    ASSERT_TRUE(platform::RegistryStore().queryValue(platform::HKEY_USERS, ".Default\\Control Panel\\International",
                                                     "sDecimal", v));
    EXPECT_EQ(v.data, ".");
    if (saved)
        setenv("LC_ALL", savedText.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
