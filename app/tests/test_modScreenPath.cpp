/*
 * Tests the screen-size check and the path shortener through their results alone. The screen check
 * accepts a size only when the width is at least 800 and the height at least 600. The shortener
 * returns a path up to its limit unchanged. A longer path becomes a short head, "..." and a tail
 * that begins at a "/" and counts characters, not bytes.
 */
#include "app/modScreenPath.h"

#include <gtest/gtest.h>

using namespace app;

// Each dimension is tested one below its minimum on its own, so a check of only one of them fails
// here.
TEST(ScreenCheck, AtLeast800By600)
{
    EXPECT_TRUE(CheckScreenResolution(800, 600));
    EXPECT_TRUE(CheckScreenResolution(1920, 1080));
    EXPECT_FALSE(CheckScreenResolution(800, 599));
    EXPECT_FALSE(CheckScreenResolution(799, 600));
    EXPECT_FALSE(CheckScreenResolution(0, 0));
}

TEST(ShortenPath, Cases)
{
    // 37 characters, character 23 is "/": head, "..." and the last 15 characters.
    const std::string path = "/home/inspector/datenx/messungen1.ovx";
    ASSERT_EQ(path.size(), 37u);
    ASSERT_EQ(path[22], '/');
    EXPECT_EQ(ShortenPath(path, 20), "/ho.../messungen1.ovx");
    // The test pins the length at 21: head 3, dots 3 and tail 15.
    EXPECT_EQ(ShortenPath(path, 20).size(), 21u);

    struct Case {
        const char* path;
        int16_t max;
        const char* result;
    };
    const Case cases[] = {
        {"/short/path", 45, "/short/path"},
        {"/short/path", 11, "/short/path"},
        {"/a/b/c/d/e/f/g/h/i/j/k/l/m", 5, "/a/..."},  // limit below 6: nothing fits after the head
        {"/abcdefghijklmnopqrstuvwxyz/file.ovx", 20, "/ab.../file.ovx"},
        {"/abcdefghijklmnopqrstuvwxyz0123.ovx", 20, "/ab..."},  // no "/" in the tail range
        {"/äöü/ßxyzxyzxyzxyz/Müller.ovx", 20, "/äö.../Müller.ovx"}, // counts characters, not bytes
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the failing path, since every row goes through one EXPECT_EQ.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ShortenPath(c.path, c.max), c.result);
    }
}
