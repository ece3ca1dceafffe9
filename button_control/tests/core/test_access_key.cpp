#include <gtest/gtest.h>

#include "button_control/access_key.h"

using kelva_btn::AccessKeyIndex;

TEST(AccessKey, TableOfCaptions)
{
    struct Case {
        std::u16string caption;
        int index;
    };
    const Case cases[] = {
        {u"&OK", 1},
        {u"Save && Exit", -1},      // escaped ampersand only
        {u"A && &B", 6},             // the "&" after the pair leads "B"
        {u"OK&", -1},                // "&" as the last character
        {u"&", -1},                  // a single character gives no key
        {u"Ab&brechen", 3},
        {u"A && &&B", -1},           // the next "&" is escaped again
        {u"A &&&", -1},              // the next "&" is the last character
        {u"&&", -1},
        {u"Kein Zugriff", -1},
        {u"&\u00dcbernehmen", 1},    // not only ASCII letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessKeyIndex(c.caption), c.index)
            << std::string(c.caption.begin(), c.caption.end());
}
