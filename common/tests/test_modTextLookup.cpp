/*
 * Tests the id-to-text lookups against a generated language file, the built-in text that needs no
 * file, and the filling of numbered places in a message. The fixture writes a settings file that
 * names the language Test, plus a Test.lng whose keys each hold K and their own key. It then
 * points the program folder there and resets the language name, so each expected string names the
 * key an id was mapped to. TearDown undoes the folder, the language name and the application
 * context, so no test sees another's state.
 */
#include "common/modTextLookup.h"

#include "common/app_context.h"
#include "common/modLanguage.h"
#include "common/tests/temp_folder.h"
#include "platform/os/program_folder.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
using Lookup = std::string (*)(int16_t);

// Every key 0001..0500 holds "K" and its own number.
class TextLookupTest : public ::testing::Test {
protected:
    // Values are written quoted with CRLF line ends; the cases expect key 1 to read as K0001, so a
    // key's text spells its four-digit key.
    void SetUp() override
    {
        std::string strings = "[Strings]\r\n";
        for (int key = 1; key <= 500; ++key)
            strings += LanguageKey(key) + "=\"K" + LanguageKey(key) + "\"\r\n";
        m_folder.write("Language/LanguageSetting.ini", "[Language]\r\nCurrentLanguage=\"Test\"\r\n");
        m_folder.write("Language/Test.lng", strings);
        platform::overrideProgramFolder(m_folder.path());
        // Called only after the folder override, the same order TearDown and the missing-folder
        // test use.
        ResetLanguageName();
    }
    void TearDown() override
    {
        platform::overrideProgramFolder({});
        ResetLanguageName();
        // GetFilePathText and GetOptionTextText set Language to 1 (see the side-effect test), so
        // the default context is put back for later tests.
        AppContext() = ApplicationContext{};
    }

    // Holds the Language folder that SetUp writes; its path becomes the program folder.
    TempFolder m_folder;
};

// One lookup call and its expected result; name and id only label a failure.
struct Case {
    const char* name;
    Lookup lookup;
    int16_t id;
    // An id with no mapping comes back as its group's two fallback texts around the id, e.g.
    // GetCommonText(9) gives K0013, then 9, then K0014; two keys may also be joined by CRLF, and
    // some ids give an empty string.
    const char* expected;
};

// Range edges, the ids just outside them, and the out-of-order keys.
const Case kCases[] = {
    {"Common", GetCommonText, 1, "K0001"},
    {"Common", GetCommonText, 8, "K0008"},
    {"Common", GetCommonText, 9, "K00139K0014"},
    {"Common", GetCommonText, 10, "K0009"},
    {"Common", GetCommonText, 50, "K0010"},
    {"Common", GetCommonText, 61, "K0012"},
    {"Common", GetCommonText, 62, "K001362K0014"},
    {"FileInfo", GetFileInfoText, 10, "K0015"},
    {"FileInfo", GetFileInfoText, 13, "K0018"},
    {"FileInfo", GetFileInfoText, 14, "K001914K0020"},
    {"Part", GetPartText, 300, "K0021"},
    {"Part", GetPartText, 318, "K0039"},
    {"Part", GetPartText, 319, "K0058319K0059"},
    {"Part", GetPartText, 321, "K0040"},
    {"Part", GetPartText, 338, "K0057"},
    {"Drawing", GetDrawingText, 0, "K0060"},
    {"Drawing", GetDrawingText, 12, "K0072"},
    {"Drawing", GetDrawingText, 13, "K008513K0086"},
    {"Drawing", GetDrawingText, 20, "K0073"},
    {"Drawing", GetDrawingText, 31, "K0084"},
    {"Drawing", GetDrawingText, -1, "K0085-1K0086"},
    {"GlobalData", GetGlobalDataText, 1, "K0420"},
    {"GlobalData", GetGlobalDataText, 3, "K0422"},
    {"GlobalData", GetGlobalDataText, 4, "K04234K0423"},
    {"GlobalData", GetGlobalDataText, 10, "K0424"},
    {"GlobalData", GetGlobalDataText, 11, "K0425"},
    {"GlobalData", GetGlobalDataText, 12, "K042312K0423"},
    {"Start1", GetStartText1, 2, "K0088"},
    {"Start1", GetStartText1, 3, ""},
    {"Start2", GetStartText2, 1, "K0089"},
    {"Start2", GetStartText2, 3, "K00903K0091"},
    {"Start3", GetStartText3, 0, ""},
    {"Start3", GetStartText3, 1, "K0092\r\n\r\n"},
    {"Start3", GetStartText3, 2, "K0093\r\nK0094"},
    {"Start3", GetStartText3, 4, "K0096"},
    {"Start3", GetStartText3, 5, ""},
    {"Application", GetApplicationText, 3, "K0099"},
    {"Application", GetApplicationText, -3, "K0118-3K0119"},
    {"Application", GetApplicationText, 11, "K0100"},
    {"Application", GetApplicationText, 15, "K0104"},
    {"Application", GetApplicationText, 21, "K0106"},
    {"Application", GetApplicationText, 23, "K0121"},
    {"Application", GetApplicationText, 24, "K011824K0119"},
    {"Application", GetApplicationText, 200, "K0107\r\nK0108"},
    {"Application", GetApplicationText, 203, "K0111"},
    {"Application", GetApplicationText, 204, "K0112\r\nK0113"},
    {"Application", GetApplicationText, 212, "K0114"},
    {"Application", GetApplicationText, 213, "K0440"},
    {"Application", GetApplicationText, 214, "K0441"},
    {"Application", GetApplicationText, 217, "K0446"},
    {"Application", GetApplicationText, 218, "K0455"},
    {"Application", GetApplicationText, 220, "K0457"},
    {"Application", GetApplicationText, 221, "K0118221K0119"},
    {"Application", GetApplicationText, 230, "K0458"},
    {"Application", GetApplicationText, 232, "K0460"},
    {"Application", GetApplicationText, 233, "K0118233K0119"},
    {"Application", GetApplicationText, 1000, "K0115"},
    {"Application", GetApplicationText, 1007, "K0116"},
    {"Application", GetApplicationText, 2000, "K0117"},
    {"Application", GetApplicationText, 2001, "K01182001K0119"},
    {"Grid", GetGridText, 20, "K0127"},
    {"Grid", GetGridText, 26, "K0133"},
    {"Grid", GetGridText, 27, "K013427K0135"},
    {"Menu", GetMenuText, 1, "K0136"},
    {"Menu", GetMenuText, 12, "K0138\r\nK0139"},
    {"Menu", GetMenuText, 95, "K0140"},
    {"Menu", GetMenuText, 111, "K0156"},
    {"Menu", GetMenuText, 112, "K0266112K0267"},
    {"Menu", GetMenuText, 116, "K0159"},
    {"Menu", GetMenuText, 131, "K0160"},
    {"Menu", GetMenuText, 173, "K0202"},
    {"Menu", GetMenuText, 209, "K0212"},
    {"Menu", GetMenuText, 254, "K0217"},
    {"Menu", GetMenuText, 305, "K0223"},
    {"Menu", GetMenuText, 353, "K0227"},
    {"Menu", GetMenuText, 408, "K0236"},
    {"Menu", GetMenuText, 450, "K0400"},
    {"Menu", GetMenuText, 451, "K0237"},
    {"Menu", GetMenuText, 453, "K0239"},
    {"Menu", GetMenuText, 503, "K0243"},
    {"Menu", GetMenuText, 604, "K0248"},
    {"Menu", GetMenuText, 652, "K0251"},
    {"Menu", GetMenuText, 709, "K0261"},
    {"Menu", GetMenuText, 710, "K0266710K0267"},
    {"Menu", GetMenuText, 714, "K0264"},
    {"Menu", GetMenuText, 802, "K0265"},
    {"Misc", GetMiscText, 10, "K0268"},
    {"Misc", GetMiscText, 100, "K0269"},
    {"Misc", GetMiscText, 11, "K027011K0271"},
    {"Company", GetCompanyText, 18, "K0280"},
    {"Company", GetCompanyText, 31, "K0282"},
    {"Company", GetCompanyText, 19, "K028319K0284"},
    {"Graphic", GetGraphicText, 1, "K0285"},
    {"Graphic", GetGraphicText, 10, "K0286"},
    {"Graphic", GetGraphicText, 993, "K0290"},
    {"Graphic", GetGraphicText, 994, "K0295994K0296"},
    {"Graphic", GetGraphicText, 997, "K0293"},
    {"Graphic", GetGraphicText, 998, "K0442"},
    {"Graphic", GetGraphicText, 999, "K0443"},
    {"Graphic", GetGraphicText, 1000, "K0294"},
    {"Graphic", GetGraphicText, 1001, "K0447"},
    {"Graphic", GetGraphicText, 1010, "K0470"},
    {"Graphic", GetGraphicText, 1021, "K0481"},
    {"Graphic", GetGraphicText, 1009, "K02951009K0296"},
    {"Graphic", GetGraphicText, 1022, "K02951022K0296"},
    {"Option", GetOptionText, 0, "K03550K0356"},
    {"Option", GetOptionText, 1, "K0303"},
    {"Option", GetOptionText, 8, "K0310"},
    {"Option", GetOptionText, 12, "K0313"},
    {"Option", GetOptionText, 21, "K0315"},
    {"Option", GetOptionText, 30, "K0321"},
    {"Option", GetOptionText, 46, "K0328"},
    {"Option", GetOptionText, 52, "K0331"},
    {"Option", GetOptionText, 62, "K0334"},
    {"Option", GetOptionText, 63, "K0401"},
    {"Option", GetOptionText, 64, "K0335"},
    {"Option", GetOptionText, 68, "K0339"},
    {"Option", GetOptionText, 76, "K0346"},
    {"Option", GetOptionText, 84, "K0351"},
    {"Option", GetOptionText, 85, "K035585K0356"},
    {"Option", GetOptionText, 1002, "K0354"},
    {"Option", GetOptionText, 1003, "K0384"},
    {"Option", GetOptionText, 1004, "K03551004K0356"},
    {"GraphicOption", GetGraphicOptionText, 10, "K0357"},
    {"GraphicOption", GetGraphicOptionText, 27, "K0374"},
    {"GraphicOption", GetGraphicOptionText, 28, "K037528K0376"},
    {"FilePath", GetFilePathText, 2, "K0378"},
    {"FilePath", GetFilePathText, 3, "K03793K0380"},
    {"OptionText", GetOptionTextText, 1, "K0381"},
    {"OptionText", GetOptionTextText, 2, "K03822K0383"},
};
} // namespace

TEST_F(TextLookupTest, IdsMapToTheirKeys)
{
    // All cases run in one test; the streamed name and id tell which call failed, and EXPECT_EQ
    // lets the loop go on past a failure.
    for (const Case& c : kCases)
        EXPECT_EQ(c.lookup(c.id), c.expected) << c.name << "(" << c.id << ")";
}

TEST_F(TextLookupTest, BuiltInTextAndLanguageSideEffect)
{
    // The language file holds only K texts, yet this result is German prose, so the text for this
    // id comes from the code itself.
    const std::string text = GetStartText2(2);
    EXPECT_TRUE(text.starts_with("Ihre Aufl\xC3\xB6sung ist zu klein gew\xC3\xA4hlt.\r\n\r\n\xC3\x84ndern Sie"));
    EXPECT_TRUE(text.ends_with("Einstellungen\r\n\r\nWollen sie das Programm benden???"));
    // Language is set to 2 before each of the two calls, so each call must set it back to 1 on its
    // own.
    AppContext().Language = 2;
    GetFilePathText(1);
    EXPECT_EQ(AppContext().Language, 1);
    AppContext().Language = 2;
    GetOptionTextText(1);
    EXPECT_EQ(AppContext().Language, 1);
}

TEST_F(TextLookupTest, WithoutLanguageFileOnlyIdsAndLineBreaksRemain)
{
    // A folder that does not exist, so there is no language file to read; the name is reset again
    // after the switch, as in SetUp.
    platform::overrideProgramFolder(m_folder.file("nowhere"));
    ResetLanguageName();
    // Every key now reads as empty, which leaves only what the code adds itself: the id 9 between
    // two empty fallback texts, the CRLF between two joined keys, and the built-in text of
    // GetStartText2(2).
    EXPECT_EQ(GetCommonText(1), "");
    EXPECT_EQ(GetCommonText(9), "9");
    EXPECT_EQ(GetApplicationText(200), "\r\n");
    EXPECT_EQ(GetStartText3(1), "\r\n\r\n");
    EXPECT_TRUE(GetStartText2(2).ends_with("benden???"));
}

// The language decides where the values of a message stand.
TEST(FillInText, ValuesTakeTheirNumberedPlaces)
{
    // Each %n is replaced by the n-th value, counted from 1.
    EXPECT_EQ(FillInText("Punkt %1: \"%2\" ist keine Zahl.", {"2", "abc"}), "Punkt 2: \"abc\" ist keine Zahl.");
    // Where %n stands in the text, not the order of the values, decides where each value goes.
    EXPECT_EQ(FillInText("%2 in row %1", {"7", "x"}), "x in row 7");
    // A value is never read again for places; unknown places and a last % stay.
    EXPECT_EQ(FillInText("%1 %3 100%", {"%2", "b"}), "%2 %3 100%");
    // An empty text stays empty even when values are given.
    EXPECT_EQ(FillInText("", {"a"}), "");
}
