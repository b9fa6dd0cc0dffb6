/*
 * Unit tests for the model beneath the editors, with no window involved. They cover the attribute
 * table, whose names ignore case; named sets and the collection that tracks a current set; reading
 * and writing colour text; and packing grid ranges into bytes.
 */
#include "components/kaldra/AttributeTable.h"
#include "components/kaldra/ColourText.h"
#include "components/kaldra/GridMessages.h"
#include "components/kaldra/SetCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kaldra;

TEST(AttributeTableTest, NamesIgnoreCaseAndEmptyValuesAreNeverAdded)
{
    // Names match ignoring case and the first spelling is kept. A Put with an empty name, or an
    // empty value for a new name, adds nothing.
    AttributeTable table;
    table.Put("BindTable", "Orders");
    table.Put("BINDTABLE", "Customers");
    table.Put("Demo", "");
    table.Put("", "orphan");
    ASSERT_EQ(table.Count(), 1u);
    // Overwriting through "BINDTABLE" kept the original spelling.
    EXPECT_EQ(table.Pairs()[0].first, "BindTable");
    EXPECT_EQ(table.Get("bindtable"), "Customers");
    EXPECT_EQ(table.Get("Demo"), "");
    // An existing pair can be emptied, and stays.
    table.Put("bindTABLE", "");
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Get("BindTable"), "");
    table.Put("Row", "3");
    // Remove also ignores case, and later Puts append at the end.
    table.Remove("BINDTABLE");
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Get("row"), "3");
    table.Put("Col", "2");
    EXPECT_EQ(table.Pairs()[1].first, "Col");
}

TEST(NamedSetTest, ItemsKeepOrderOfFirstAdditionAndRenameInPlace)
{
    CNamedSet set("Orders");
    set.FindOrAdd("Zeta");
    set.FindOrAdd("alpha");
    set.FindOrAdd("Mid");
    // FindOrAdd returns the existing item for any case of its name, so only three items exist.
    EXPECT_EQ(&set.FindOrAdd("ZETA"), set.Find("zeta"));
    EXPECT_EQ(set.ItemCount(), 3u);

    // A rename keeps the item's place: "alpha" becomes "Beta" in the second slot.
    EXPECT_TRUE(set.Rename("ALPHA", "Beta"));
    EXPECT_EQ(set.Find("alpha"), nullptr);
    ASSERT_NE(set.Find("beta"), nullptr);
    EXPECT_EQ(set.Find("beta")->GetName(), "Beta");
    // Another item's name is refused rather than overwriting that item.
    EXPECT_FALSE(set.Rename("Beta", "mid"));
    EXPECT_FALSE(set.Rename("missing", "x"));
    // A change of letter case is a rename of the item itself.
    EXPECT_TRUE(set.Rename("mid", "MID"));

    std::vector<std::string> names;
    for (const CSetItem* item : set.Items())
        names.push_back(item->GetName());
    EXPECT_EQ(names, (std::vector<std::string> { "Zeta", "Beta", "MID" }));
    EXPECT_TRUE(set.Remove("zeta"));
    // The second removal finds nothing and returns false.
    EXPECT_FALSE(set.Remove("zeta"));
    EXPECT_EQ(set.Items().front()->GetName(), "Beta");
}

TEST(SetCollectionTest, SelectAndRemoveKeepTheCurrentSetSound)
{
    CSetCollection collection;
    CNamedSet& first = collection.FindOrAdd("First");
    CNamedSet& second = collection.FindOrAdd("Second");
    // FindOrAdd does not select, so the current set stays null until Select names one.
    EXPECT_EQ(collection.GetCurrentSet(), nullptr);
    EXPECT_FALSE(collection.Select("third"));
    EXPECT_TRUE(collection.Select("SECOND"));
    EXPECT_EQ(collection.GetCurrentSet(), &second);
    // Removing a set that is not current leaves the current set alone; removing the current one
    // sets it back to null.
    collection.Remove(&first);
    EXPECT_EQ(collection.GetCurrentSet(), &second);
    collection.Remove(&second);
    EXPECT_EQ(collection.GetCurrentSet(), nullptr);
    EXPECT_EQ(collection.SetCount(), 0u);
}

TEST(ColourTextTest, WritesRedFirstAndReadsBadTextAsWhite)
{
    // Colours are written as six upper-case hex digits: red, then green, then blue.
    EXPECT_EQ(ColourText(RGB(0xFF, 0, 0)), "#FF0000");
    EXPECT_EQ(ColourText(RGB(0x12, 0xAB, 0x0C)), "#12AB0C");
    EXPECT_EQ(ParseColourText("#FF0000"), RGB(0xFF, 0, 0));
    EXPECT_EQ(ParseColourText("#c0c0c0"), RGB(0xC0, 0xC0, 0xC0));
    // Anything but '#' followed by exactly six hex digits reads as white: too short, empty, no
    // '#', seven digits, or non-hex.
    for (const char* bad : { "#12", "", "FF0000", "#FF00001", "#GG0000" })
        EXPECT_EQ(ParseColourText(bad), RGB(0xFF, 0xFF, 0xFF)) << bad;
}

TEST(GridMessagesTest, PackedValuesAreCutToTheirLowByte)
{
    // Each of the four values takes one byte, with top in the highest, so 2, 3, 9, 5 gives
    // 0x02030905.
    EXPECT_EQ(PackRange(2, 3, 9, 5), 0x02030905u);
    // Too large or negative values keep their low byte only.
    EXPECT_EQ(PackRange(99999, 3, 9, 300), 0x9F03092Cu);
    EXPECT_EQ(PackRange(2, 1000, 9, -1), 0x02E809FFu);
    // The first value goes in the upper 32 bits and the second in the lower; -1 becomes
    // 0xFFFFFFFF.
    EXPECT_EQ(PackPair(300, -1), static_cast<WPARAM>(0x0000012CFFFFFFFFull));
    const GridRange range = UnpackRange(0x02030905u);
    EXPECT_EQ(range.top, 2);
    EXPECT_EQ(range.left, 3);
    EXPECT_EQ(range.bottom, 9);
    EXPECT_EQ(range.right, 5);
}

} // namespace
