/*
 * Tests clsRegistry against a registry store kept in a temporary folder. The fixture points
 * KELVA_REGISTRY_DIR at that folder, creates Software\Kelva under the current user through
 * platform::RegistryStore directly, and aims the shared instance at that key. The tests then write
 * and read text values, create and delete subkeys, list names, gather key figures into an Info
 * collection and walk subkeys through the KeyFound callback. Separate instances aimed at a key
 * that was never created check what each call returns on failure and what it leaves in its output.
 */
#include "common/clsRegistry.h"

#include "platform/os/registry_store.h"
#include "temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <tuple>

namespace {
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before anything touches the store, so every RegistryStore and clsRegistry call in
        // the test lands in this test's own folder; the third argument overwrites a value left by
        // an earlier test.
        setenv("KELVA_REGISTRY_DIR", m_folder.path().c_str(), 1);
        reg.Key(platform::HKEY_CURRENT_USER);
        // Created through the store rather than through reg, so CreateKey tests start from a
        // parent that already exists.
        platform::RegistryStore().createKey(platform::HKEY_CURRENT_USER, "Software\\Kelva");
        reg.Path("Software\\Kelva");
    }
    void TearDown() override { unsetenv("KELVA_REGISTRY_DIR"); }

    // Declared before reg, so reg is destroyed while the folder still exists.
    TempFolder m_folder;
    clsRegistry reg;
};
} // namespace

TEST_F(RegistryTest, PathLosesOneTrailingBackslash)
{
    clsRegistry r;
    // Only one trailing backslash is stripped: with two, the second one stays.
    r.Path("A\\B\\");
    EXPECT_EQ(r.Path(), "A\\B");
    r.Path("A\\B\\\\");
    EXPECT_EQ(r.Path(), "A\\B\\");
}

TEST_F(RegistryTest, TextValuesRoundTripExactly)
{
    // Empty text, blanks at either end, UTF-8 bytes and separator characters must all come back
    // byte for byte; back starts as "x", so an empty result shows that GetValue overwrote it.
    for (const std::string text : {"", "plain", "trailing blanks   ", "  leading", "Grüße", "a;b\\c"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(reg.SetValue("Value", text));
        std::string back = "x";
        uint32_t type = 0;
        ASSERT_TRUE(reg.GetValue("value", back, &type)); // names ignore case
        EXPECT_EQ(back, text);
        EXPECT_EQ(type, platform::REG_SZ);
    }
    // Another program's text with its terminating zero reads without it.
    platform::RegistryStore().setValue(platform::HKEY_CURRENT_USER, "Software\\Kelva", "Zero",
                                       platform::REG_SZ, std::string("abc\0", 4));
    std::string back;
    EXPECT_TRUE(reg.GetValue("Zero", back));
    EXPECT_EQ(back, "abc");
    // The stored data is 4 bytes with its zero, but the reported length is 3, matching the text
    // that GetValue returned.
    clsRegistry::Info info;
    EXPECT_TRUE(reg.GetItemInfo("ZERO", info));
    EXPECT_EQ(info["Length"], 3);
    EXPECT_EQ(info["Type"], 1);
}

TEST_F(RegistryTest, MissingValueAndKey)
{
    // Starts as "old" to show that a failed GetValue clears the output instead of leaving what was
    // there.
    std::string value = "old";
    EXPECT_FALSE(reg.GetValue("Missing", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(reg.ErrorDescription().empty());

    clsRegistry other;
    other.Key(platform::HKEY_CURRENT_USER);
    other.Path("Software\\Nowhere");
    EXPECT_FALSE(other.SetValue("X", "1"));
    // On failure ListKeys leaves the vector untouched, while ListItems below empties it;
    // GetKeyInfo likewise leaves info empty.
    std::vector<std::string> names{"kept"};
    EXPECT_FALSE(other.ListKeys(names)); // a key that cannot be opened is a failure
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    EXPECT_FALSE(other.ListItems(names));
    EXPECT_TRUE(names.empty());
    clsRegistry::Info info;
    EXPECT_FALSE(other.GetKeyInfo(info));
    EXPECT_TRUE(info.empty());
}

TEST_F(RegistryTest, SetValueOnlyIfMissing)
{
    ASSERT_TRUE(reg.SetValue("Format", "0.000"));
    // The third argument writes only if the name is missing; names match without case, so "FORMAT"
    // finds "Format" and the old value stays.
    EXPECT_FALSE(reg.SetValue("FORMAT", "0.0", true));
    std::string value;
    reg.GetValue("Format", value);
    EXPECT_EQ(value, "0.000");
    EXPECT_TRUE(reg.SetValue("Format", "0.0"));
    reg.GetValue("Format", value);
    EXPECT_EQ(value, "0.0");
    EXPECT_TRUE(reg.SetValue("New", "1", true));
}

TEST_F(RegistryTest, KeysAndDeletion)
{
    EXPECT_TRUE(reg.CreateKey("A"));
    EXPECT_TRUE(reg.CreateKey("A"));        // exists already: still success
    EXPECT_FALSE(reg.CreateKey("a", true)); // only if missing
    EXPECT_FALSE(reg.CreateKey(""));
    ASSERT_TRUE(reg.CreateKey("A\\B\\C"));

    // The second argument picks the mode: with subkeys present 0 and 2 refuse while 4 removes the
    // whole tree; 1 removes one value and 3 with an empty name leaves the key with no values.
    EXPECT_FALSE(reg.Delete("A", 0));      // has subkeys
    EXPECT_FALSE(reg.Delete("A", 2));
    EXPECT_TRUE(reg.Delete("A", 4));
    std::vector<std::string> keys;
    EXPECT_TRUE(reg.ListKeys(keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(reg.Delete("A", 4));      // no such subkey

    reg.SetValue("One", "1");
    reg.SetValue("Two", "2");
    EXPECT_TRUE(reg.Delete("one", 1));
    EXPECT_FALSE(reg.Delete("one", 1));
    reg.SetValue("Three", "3");
    EXPECT_TRUE(reg.Delete("", 3));
    // Starts with "stale", so the empty result shows that ListItems cleared it before filling.
    std::vector<std::string> items{"stale"};
    EXPECT_TRUE(reg.ListItems(items));
    EXPECT_TRUE(items.empty());
}

TEST_F(RegistryTest, ListingsHaveEveryNameWhateverItsSize)
{
    // A 300-character value name, 5000 bytes of data and a 200-character key name must each appear
    // in full.
    const std::string longName(300, 'n');
    reg.SetValue("Small", "s");
    reg.SetValue("Big", std::string(5000, 'b'));
    reg.SetValue(longName, "x");
    reg.CreateKey(std::string(200, 'k'));
    std::vector<std::string> items;
    ASSERT_TRUE(reg.ListItems(items));
    EXPECT_EQ(items, (std::vector<std::string>{"Small", "Big", longName}));

    clsRegistry::Info info;
    ASSERT_TRUE(reg.GetKeyInfo(info));
    // The figures are the longest key name (200), the longest value name (300) and the largest
    // data (5000).
    EXPECT_EQ(info["KeyCount"], 1);
    EXPECT_EQ(info["KeyMax"], 200);
    EXPECT_EQ(info["ItemCount"], 3);
    EXPECT_EQ(info["ItemMaxLen"], 300);
    EXPECT_EQ(info["ItemDataLen"], 5000);
    EXPECT_FALSE(reg.GetKeyInfo(info)); // the collection holds these keys already
    EXPECT_FALSE(reg.ErrorDescription().empty());
}

TEST_F(RegistryTest, EnumKeysWalksParentsBeforeChildren)
{
    reg.CreateKey("A\\B");
    reg.CreateKey("A\\C\\D");
    reg.CreateKey("E");
    std::vector<std::tuple<int, std::string, std::string>> seen;
    // Receives the depth below the start key, the subkey's own name and its path relative to the
    // start key.
    reg.KeyFound = [&](int16_t depth, const std::string& name, const std::string& rel) {
        seen.emplace_back(depth, name, rel);
    };
    EXPECT_TRUE(reg.EnumKeys());
    // Depth first, each parent before its children, siblings in creation order: A's whole tree
    // comes before E.
    const std::vector<std::tuple<int, std::string, std::string>> expected{
        {1, "A", "A"}, {2, "B", "A\\B"}, {2, "C", "A\\C"}, {3, "D", "A\\C\\D"}, {1, "E", "E"}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    // After one of the two backslashes is stripped the walk starts at A, so B is found at depth 1
    // with "B" as its relative path.
    reg.Path("Software\\Kelva\\A\\\\"); // keeps one trailing backslash
    EXPECT_TRUE(reg.EnumKeys());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0], std::make_tuple(1, std::string("B"), std::string("B")));

    clsRegistry missing;
    missing.Key(platform::HKEY_CURRENT_USER);
    missing.Path("Software\\Nowhere");
    // Walking a key that does not exist still reports success.
    EXPECT_TRUE(missing.EnumKeys());
}

TEST_F(RegistryTest, RenameItemAndTheRenameKeyStub)
{
    reg.SetValue("Old", "value");
    // A new name that differs only in case is refused; a real rename moves the data, and a missing
    // source fails.
    EXPECT_FALSE(reg.RenameItem("Old", "OLD"));
    EXPECT_TRUE(reg.RenameItem("Old", "New"));
    std::string value;
    EXPECT_FALSE(reg.GetValue("Old", value));
    EXPECT_TRUE(reg.GetValue("New", value));
    EXPECT_EQ(value, "value");
    EXPECT_FALSE(reg.RenameItem("Missing", "Other"));

    reg.CreateKey("K");
    // RenameKey returns false and leaves K where it was.
    EXPECT_FALSE(reg.RenameKey("K", "L"));
    std::vector<std::string> keys;
    reg.ListKeys(keys);
    EXPECT_EQ(keys, std::vector<std::string>{"K"});
}
