// ShowMsgBox and ShowInputBox: what they ask the modal seam, what they give
// back, and the arguments they refuse before any box shows.
#include "platform/modal/modal_script.h"
#include "print_engine/clsLumo_Interaction.h"

#include <gtest/gtest.h>

using namespace print_engine;
using platform::CustomBoxKind;
using platform::CustomBoxRequest;

namespace {

class InteractionTest : public ::testing::Test {
protected:
    // Returns the i-th request the seam received, as a custom-box request; at throws when there
    // are fewer requests, and std::get throws when that request was of another kind.
    const CustomBoxRequest& asked(size_t i = 0) const
    {
        return std::get<CustomBoxRequest>(script.asked().at(i).request);
    }

    // Any message the script raises becomes a failure of the current test.
    platform::ScriptedModal script{[](const std::string& m) { ADD_FAILURE() << m; }};
};

} // namespace

TEST_F(InteractionTest, AMessageBoxWithEveryArgumentLeftOutIsAnOkInformationBoxTitledAttention)
{
    script.answerCustomBox(1);
    auto pressed = Interaction().ShowMsgBox();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 1);
    // Every field is checked, so a change to any default argument shows up here.
    const CustomBoxRequest& r = asked();
    EXPECT_EQ(r.kind, CustomBoxKind::Message);
    EXPECT_EQ(r.title, "Attention");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(r.captions, (std::array<std::string, 4>{"OK", "", "", ""}));
    EXPECT_EQ(r.picture, 3);
    EXPECT_EQ(r.defaultIndex, 1);
    EXPECT_EQ(r.cancelIndex, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_FALSE(r.topMost);
    EXPECT_EQ(r.autoCloseInterval, 0);
}

TEST_F(InteractionTest, EveryArgumentReachesTheBoxAndThePressedButtonComesBack)
{
    script.answerCustomBox(3, "Invalid print range.");
    // The arguments run: title, text, the four captions, picture, default index, cancel index,
    // left, top and topmost, then the argument given nullptr, the auto-close button and its
    // interval.
    auto pressed = Interaction().ShowMsgBox("Information", "Invalid print range.", "", "", "Go", "", 2, 3, 3, 0,
                                            500, true, nullptr, 0, 0);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 3);
    const CustomBoxRequest& r = asked();
    EXPECT_EQ(r.title, "Information");
    EXPECT_EQ(r.captions, (std::array<std::string, 4>{"", "", "Go", ""}));
    EXPECT_EQ(r.picture, 2);
    EXPECT_EQ(r.defaultIndex, 3);
    // Default and cancel may name the same button.
    EXPECT_EQ(r.cancelIndex, 3);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 500);
    EXPECT_TRUE(r.topMost);
}

TEST_F(InteractionTest, RefusedArgumentsAreErrorThirteenAndNoBoxIsAsked)
{
    struct {
        const char* what;
        std::string btn1;
        int16_t defaultIdx, cancelIdx;
        std::string description; // empty: none expected
    } const cases[] = {
        {"four empty captions", "", 1, 0, "Type mismatch"},
        {"DefaultIdx 5", "OK", 5, 0, "Argument must be between 0 and 4"},
        {"CancelIdx 5", "OK", 1, 5, "Argument must be between 0 and 4"},
        {"DefaultIdx 32767", "OK", 32767, 1, "Argument must be between 0 and 4"},
    };
    for (const auto& c : cases) {
        // Each call is checked before the seam is asked. Four empty captions give Type mismatch,
        // and an index above 4 on either side is out of range, however large it is.
        auto pressed = Interaction().ShowMsgBox("Attention", "x", c.btn1, "", "", "", 3, c.defaultIdx, c.cancelIdx);
        ASSERT_FALSE(pressed) << c.what;
        EXPECT_EQ(pressed.error(), (EngineError{13, c.description})) << c.what;
    }
    // None of the refused calls reached the modal seam.
    EXPECT_TRUE(script.asked().empty());
}

TEST_F(InteractionTest, IndicesOfZeroOrLessMeanNoDefaultOrCancelButton)
{
    // Zero and negative indices pass the check and reach the box unchanged, since only values
    // above 4 are refused.
    script.answerCustomBox(1).answerCustomBox(1);
    ASSERT_TRUE(Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, 0, -3));
    ASSERT_TRUE(Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, -3, 0));
    EXPECT_EQ(asked(0).defaultIndex, 0);
    EXPECT_EQ(asked(0).cancelIndex, -3);
    EXPECT_EQ(asked(1).defaultIndex, -3);
}

TEST_F(InteractionTest, TheAutomaticAnswerPressesAButtonEvenWhenItIsHidden)
{
    script.answerCustomBox(2);
    // Only button 1 has a caption, yet the auto-close setting names button 2 with interval 3000,
    // and the scripted answer of 2 is accepted.
    auto pressed = Interaction().ShowMsgBox("T", "x", "OK", "", "", "", 3, 1, 1, 0, 0, false, nullptr, 2, 3000);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(*pressed, 2);
    EXPECT_EQ(asked().autoCloseButton, 2);
    EXPECT_EQ(asked().autoCloseInterval, 3000);
}

TEST(InteractionScript, AHiddenButtonThatNoTimerPressesIsAScriptFault)
{
    std::vector<std::string> faults;
    // Messages are collected here instead of failing the test, so the test can check that exactly
    // one was raised and that it quotes the box's text.
    platform::ScriptedModal script([&](const std::string& m) { faults.push_back(m); });
    script.answerCustomBox(2);
    auto pressed = Interaction().ShowMsgBox("T", "Only OK", "OK", "", "", "", 3, 1, 1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Only OK"), std::string::npos);
    // The box then answers as its cancel button would.
    ASSERT_TRUE(pressed);
    // After the script's complaint, the box answers with its cancel button, which is 1 here.
    EXPECT_EQ(*pressed, 1);
}

TEST_F(InteractionTest, TheInputBoxGivesTheEntryOrTheDefaultValue)
{
    struct {
        int button;
        std::optional<std::string> entry;
        std::string expected;
    } const cases[] = {
        {1, "typed", "typed"},
        {1, "", "fallback"},        // confirmed empty
        {1, "  ", "  "},            // blanks are an entry
        {1, std::nullopt, "first"}, // the entry as it opened
        {2, "typed", "fallback"},   // cancelled
        {2, std::nullopt, "fallback"},
    };
    for (const auto& c : cases) {
        // One answer is set before each call. A missing entry means the box is confirmed with its
        // text as it opened, the default text "first".
        script.answerCustomBox(c.button, {}, c.entry);
        auto value = Interaction().ShowInputBox("Name", "Your name:", "first", "fallback", 10, "OK", "Cancel");
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.expected) << c.button << " " << c.entry.value_or("(untouched)");
    }
    // All six calls pass the same arguments, so the first request stands for each of them. Without
    // explicit indices, confirm is button 1 and cancel is button 2.
    const CustomBoxRequest& r = asked();
    EXPECT_EQ(r.kind, CustomBoxKind::Input);
    EXPECT_EQ(r.title, "Name");
    EXPECT_EQ(r.text, "Your name:");
    EXPECT_EQ(r.defaultText, "first");
    EXPECT_EQ(r.defaultValue, "fallback");
    EXPECT_EQ(r.defaultIndex, 1);
    EXPECT_EQ(r.cancelIndex, 2);
}

TEST_F(InteractionTest, TheInputBoxRefusesIndicesAboveTwoAndShowsBothButtonsWithoutCaptions)
{
    for (auto [d, c] : {std::pair<int16_t, int16_t>{3, 2}, {1, 3}}) {
        // Both refusals come before any request, so the seam is never asked.
        auto value = Interaction().ShowInputBox("T", "p", "", "", 0, "OK", "", d, c);
        ASSERT_FALSE(value);
        EXPECT_EQ(value.error(), (EngineError{13, "Argument must be between 0 and 2"}));
    }
    EXPECT_TRUE(script.asked().empty());
    // Button 2 without a caption is still there to press.
    script.answerCustomBox(2);
    // With both captions empty the box still has two buttons; pressing 2 cancels and yields the
    // default value d.
    auto value = Interaction().ShowInputBox("T", "p", "x", "d", 0, "", "");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "d");
}

TEST(InteractionFonts, EachPropertyReadsWhatWasWrittenAndStartsAtTheDesignFont)
{
    // Interaction returns one shared object, so the test sets every font back to the design font
    // at the end, for the tests that run after it.
    clsLumo_Interaction& box = Interaction();
    struct Property {
        // Each entry pairs a font getter with its setter as pointers to members, so all seven
        // properties go through one loop.
        std::string (clsLumo_Interaction::*get)() const;
        void (clsLumo_Interaction::*set)(const std::string&);
    } const properties[] = {
        {&clsLumo_Interaction::msgTitleFont, &clsLumo_Interaction::SetmsgTitleFont},
        {&clsLumo_Interaction::msgButtonsFont, &clsLumo_Interaction::SetmsgButtonsFont},
        {&clsLumo_Interaction::msgTextFont, &clsLumo_Interaction::SetmsgTextFont},
        {&clsLumo_Interaction::inpTitleFont, &clsLumo_Interaction::SetinpTitleFont},
        {&clsLumo_Interaction::inpButtonsFont, &clsLumo_Interaction::SetinpButtonsFont},
        {&clsLumo_Interaction::inpTextFont, &clsLumo_Interaction::SetinpTextFont},
        {&clsLumo_Interaction::inpTextBoxFont, &clsLumo_Interaction::SetinpTextBoxFont},
    };
    for (const Property& p : properties)
        EXPECT_EQ((box.*p.get)(), "MS Sans Serif");
    // A distinct name for each property shows that no two properties share a stored value.
    int n = 0;
    for (const Property& p : properties)
        (box.*p.set)("Font " + std::to_string(++n));
    n = 0;
    for (const Property& p : properties)
        EXPECT_EQ((box.*p.get)(), "Font " + std::to_string(++n));
    for (const Property& p : properties)
        (box.*p.set)("MS Sans Serif");
}
