#include "components/kaldra/AttributeTable.h"
#include "components/kaldra/CellName.h"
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
    AttributeTable table;
    table.Put("BindTable", "Orders");
    table.Put("BINDTABLE", "Customers");
    table.Put("Demo", "");
    table.Put("", "orphan");
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Pairs()[0].first, "BindTable");
    EXPECT_EQ(table.Get("bindtable"), "Customers");
    EXPECT_EQ(table.Get("Demo"), "");
    // An existing pair can be emptied, and stays.
    table.Put("bindTABLE", "");
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Get("BindTable"), "");
    table.Put("Row", "3");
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
    EXPECT_EQ(&set.FindOrAdd("ZETA"), set.Find("zeta"));
    EXPECT_EQ(set.ItemCount(), 3u);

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
    EXPECT_FALSE(set.Remove("zeta"));
    EXPECT_EQ(set.Items().front()->GetName(), "Beta");
}

TEST(SetCollectionTest, SelectAndRemoveKeepTheCurrentSetSound)
{
    CSetCollection collection;
    CNamedSet& first = collection.FindOrAdd("First");
    CNamedSet& second = collection.FindOrAdd("Second");
    EXPECT_EQ(collection.GetCurrentSet(), nullptr);
    EXPECT_FALSE(collection.Select("third"));
    EXPECT_TRUE(collection.Select("SECOND"));
    EXPECT_EQ(collection.GetCurrentSet(), &second);
    collection.Remove(&first);
    EXPECT_EQ(collection.GetCurrentSet(), &second);
    collection.Remove(&second);
    EXPECT_EQ(collection.GetCurrentSet(), nullptr);
    EXPECT_EQ(collection.SetCount(), 0u);
}

struct CellNameCase {
    const char* text;
    bool valid;
    int row;
    int column;
};

TEST(CellNameTest, ParsesAndWritesSpreadsheetNames)
{
    const CellNameCase cases[] = {
        { "A1", true, 1, 1 },
        { "b12", true, 12, 2 },
        { "AB7", true, 7, 28 },
        { "BA2", true, 2, 53 },
        { "az10x", true, 10, 52 },
        { "A-", true, 0, 1 },
        { "Ax", false, 0, 0 },
        { "12", false, 0, 0 },
        { "AB", false, 0, 0 },
        { "", false, 0, 0 },
        { "7AB", false, 0, 0 },
        { "ZZZZZZZZZZZZ99999999999999", true, 100000000, 100000000 },
    };
    for (const CellNameCase& c : cases) {
        SCOPED_TRACE(c.text);
        int row = -7;
        int column = -7;
        EXPECT_EQ(ParseCellName(c.text, row, column), c.valid);
        if (c.valid) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
    }
    EXPECT_EQ(CellName(1, 1), "A1");
    EXPECT_EQ(CellName(7, 28), "AB7");
    EXPECT_EQ(CellName(2, 53), "BA2");
    EXPECT_EQ(CellName(3, 26), "Z3");
    EXPECT_EQ(CellName(1, 702), "ZZ1");
    EXPECT_EQ(CellName(1, 703), "AAA1");
    EXPECT_EQ(CellName(0, 5), "");
    EXPECT_EQ(CellName(5, 0), "");
}

TEST(ColourTextTest, WritesRedFirstAndReadsBadTextAsWhite)
{
    EXPECT_EQ(ColourText(RGB(0xFF, 0, 0)), "#FF0000");
    EXPECT_EQ(ColourText(RGB(0x12, 0xAB, 0x0C)), "#12AB0C");
    EXPECT_EQ(ParseColourText("#FF0000"), RGB(0xFF, 0, 0));
    EXPECT_EQ(ParseColourText("#c0c0c0"), RGB(0xC0, 0xC0, 0xC0));
    for (const char* bad : { "#12", "", "FF0000", "#FF00001", "#GG0000" })
        EXPECT_EQ(ParseColourText(bad), RGB(0xFF, 0xFF, 0xFF)) << bad;
}

TEST(GridMessagesTest, PackedValuesAreCutToTheirLowByte)
{
    EXPECT_EQ(PackRange(2, 3, 9, 5), 0x02030905u);
    // Too large or negative values keep their low byte only.
    EXPECT_EQ(PackRange(99999, 3, 9, 300), 0x9F03092Cu);
    EXPECT_EQ(PackRange(2, 1000, 9, -1), 0x02E809FFu);
    EXPECT_EQ(PackPair(300, -1), static_cast<WPARAM>(0x0000012CFFFFFFFFull));
    const GridRange range = UnpackRange(0x02030905u);
    EXPECT_EQ(range.top, 2);
    EXPECT_EQ(range.left, 3);
    EXPECT_EQ(range.bottom, 9);
    EXPECT_EQ(range.right, 5);
}

} // namespace
