/*
 * Tests ScaleList, which formats kScaleItemCount items with the application context's decimal
 * separator, and ScaleItemIndex, which maps any scale, including out-of-range ones and NaN, to a
 * valid item.
 */
#include "report/graphic_scale.h"

#include "common/app_context.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GraphicScale, ListHolds99ItemsWithTheProgramsSeparator)
{
    // The shared context is reset so that a separator left by another test cannot leak in.
    AppContext() = ApplicationContext{};
    AppContext().DecimalSeparator = ",";
    const std::vector<std::string> items = report::ScaleList();
    ASSERT_EQ(items.size(), size_t(report::kScaleItemCount));
    EXPECT_EQ(items.front(), "0,1");
    EXPECT_EQ(items[9], "1,0");
    EXPECT_EQ(items[24], "2,5");
    EXPECT_EQ(items.back(), "9,9");
    AppContext().DecimalSeparator = ".";
    EXPECT_EQ(report::ScaleList()[2], "0.3");
}

// Item i shows (i + 1) / 10, so 2.5 is item 24. Zero falls on item 9 (1.0). Negative values,
// values below 0.1 and NaN fall on item 0, and anything above 9.9 falls on item 98.
TEST(GraphicScale, ItemOfAScale)
{
    struct Case {
        float scale;
        int item;
    } cases[] = {{0, 9},    {1, 9},    {2.5f, 24}, {0.25f, 2}, {0.1f, 0},  {9.9f, 98},
                 {0.04f, 0}, {-3, 0},  {9.96f, 98}, {250, 98}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(report::ScaleItemIndex(c.scale), c.item) << c.scale;
}

} // namespace
