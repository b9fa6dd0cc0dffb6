/*
 * Tests CCellStore, which keeps only non-blank cells, addressed by row and column, with their
 * texts held in a CTextPool. The tests check that every field comes back as written, for texts of
 * any length and content, and that rewriting many large texts keeps the other cells' texts intact.
 * They also check that blank cells and dropped formulas are not kept, that Move renumbers cells
 * and drops those it refuses, and that copies are independent and compare by content rather than
 * by how they were built.
 */
#include "outside/tessel/model/CellStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessel {
namespace {

Cell Text(std::string text)
{
    Cell cell;
    cell.text = std::move(text);
    return cell;
}

// Collects each cell's address and text in ForEach's order, so comparing with a list also checks
// that cells are visited row by row, then column by column.
std::vector<std::pair<CellAddress, std::string>> Contents(const CCellStore& store)
{
    std::vector<std::pair<CellAddress, std::string>> cells;
    store.ForEach([&](int row, int col, const Cell& cell) { cells.push_back({ { row, col }, cell.text }); });
    return cells;
}

TEST(CellStore, GivesBackEveryFieldOfTextsOfAnyLength)
{
    // Texts inside the reference (up to seven bytes), just past it, with NUL
    // and double-byte characters, and larger than one chunk of the pool.
    const std::vector<std::string> texts { "a", "1234567", "12345678", std::string("x\0y", 3), "\xB1\xA8\xB1\xED",
        "Item 1000000-10 with a longer tail", std::string(3 * CTextPool::ChunkSize, 'q') };
    CCellStore store;
    for (size_t i = 0; i < texts.size(); ++i) {
        Cell cell = Text(texts[i]);
        // Odd entries fill every other field as well, so both plain cells and fully set cells are
        // round-tripped.
        if (i % 2 == 1) {
            cell.formula = "A1+" + std::to_string(i);
            cell.type = "Combox";
            cell.alias = "alias" + std::to_string(i);
            cell.url = "http://example.invalid/" + std::to_string(i);
            cell.script = "script";
            cell.readOnly = true;
            cell.format.bold = true;
            cell.format.fontName = "SimSun";
            cell.format.left = { 2, 0x0000FF };
        }
        store.Set(static_cast<int>(i) + 1, 3, cell);
    }
    ASSERT_EQ(store.Count(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        Cell expected = Text(texts[i]);
        if (i % 2 == 1) {
            expected.formula = "A1+" + std::to_string(i);
            expected.type = "Combox";
            expected.alias = "alias" + std::to_string(i);
            expected.url = "http://example.invalid/" + std::to_string(i);
            expected.script = "script";
            expected.readOnly = true;
            expected.format.bold = true;
            expected.format.fontName = "SimSun";
            expected.format.left = { 2, 0x0000FF };
        }
        Cell got = store.Get(static_cast<int>(i) + 1, 3);
        EXPECT_EQ(got.text, texts[i]);
        EXPECT_TRUE(got.SameContent(expected));
        // Column 2 stays blank, so writing column 3 does not spill into the cell beside it.
        EXPECT_TRUE(store.Get(static_cast<int>(i) + 1, 2).IsBlank());
    }
}

TEST(CellStore, RewrittenTextsKeepEveryOtherCellWhenTheWasteIsDropped)
{
    CCellStore store;
    for (int row = 1; row <= 200; ++row)
        store.Set(row, 1, Text("row text number " + std::to_string(row)));
    // Far more rewritten bytes than live ones: the pool is copied afresh on
    // the way, and every reference must follow.
    const std::string big(64 * 1024, 'w');
    for (int round = 0; round < 1200; ++round)
        store.Set(1 + round % 200, 2, Text(big + std::to_string(round)));
    // At most 400 cells (200 rows by 2 columns) can exist. Rewriting adds no cells.
    EXPECT_LT(store.Count(), 401u);
    for (int row = 1; row <= 200; ++row) {
        ASSERT_EQ(store.Get(row, 1).text, "row text number " + std::to_string(row));
        ASSERT_EQ(store.Get(row, 2).text, big + std::to_string(1000 + (row - 1)));
    }
}

TEST(CellStore, BlankCellsAndRemovedFieldsAreNotKept)
{
    CCellStore store;
    Cell formula = Text("shown");
    formula.formula = "B1*2";
    store.Set(1, 1, formula);
    store.Set(1, 2, Text("21"));
    ASSERT_TRUE(store.SetValue(1, 1, Value::Number(42)));
    EXPECT_EQ(store.ValueAt(1, 1), Value::Number(42));
    EXPECT_EQ(store.DisplayText(1, 1), "42");
    // SetValue is refused on a cell without a formula. Such a cell reads its value from its own
    // text, so "21" reads as 21.
    EXPECT_FALSE(store.SetValue(1, 2, Value::Number(1))); // no formula there
    EXPECT_EQ(store.ValueAt(1, 2), Value::Number(21));

    // The formula goes: the cell reads as its own text again, and the side
    // record it used serves the next cell that needs one.
    store.Set(1, 1, Text("7"));
    EXPECT_EQ(store.FormulaAt(1, 1), nullptr);
    EXPECT_EQ(store.ValueAt(1, 1), Value::Number(7));
    Cell linked = Text("link");
    linked.url = "http://example.invalid/";
    store.Set(5, 5, linked);
    EXPECT_EQ(store.Get(5, 5).url, "http://example.invalid/");
    EXPECT_TRUE(store.Get(1, 1).formula.empty());

    store.Set(1, 2, Cell {});
    // Setting Cell {} removes (1,2), leaving (1,1) and (5,5).
    EXPECT_EQ(store.Count(), 2u);
    std::vector<CellAddress> erased;
    store.EraseIn({ 1, 1, 5, 4 }, erased);
    // Only (1,1) is erased. (5,5) lies in column 5, outside columns 1–4 of the range.
    EXPECT_EQ(erased, (std::vector<CellAddress> { { 1, 1 } }));
    EXPECT_EQ(Contents(store), (std::vector<std::pair<CellAddress, std::string>> { { { 5, 5 }, "link" } }));
}

TEST(CellStore, MoveKeepsOrderAndDropsWhatHasNoPlace)
{
    CCellStore store;
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 3; ++col)
            store.Set(row, col, Text(std::to_string(row) + "," + std::to_string(col)));
    }
    // Row 2 and column 2 are deleted; what follows moves up and left.
    store.Move([](int& row, int& col) {
        if (row == 2 || col == 2)
            return false;
        row -= row > 2 ? 1 : 0;
        col -= col > 2 ? 1 : 0;
        return true;
    });
    const std::vector<std::pair<CellAddress, std::string>> expected { { { 1, 1 }, "1,1" }, { { 1, 2 }, "1,3" },
        { { 2, 1 }, "3,1" }, { { 2, 2 }, "3,3" }, { { 3, 1 }, "4,1" }, { { 3, 2 }, "4,3" } };
    EXPECT_EQ(Contents(store), expected);
    EXPECT_EQ(store.Count(), expected.size());
    EXPECT_TRUE(store.Get(4, 1).IsBlank());
}

TEST(CellStore, CopiesAreIndependentAndCompareByContent)
{
    CCellStore store;
    store.Set(1, 1, Text("a longer text than seven"));
    Cell bold = Text("b");
    bold.format.bold = true;
    store.Set(2, 2, bold);
    CCellStore copy = store;
    EXPECT_TRUE(copy.SameContent(store));
    copy.Set(1, 1, Text("changed in the copy only"));
    EXPECT_EQ(store.Get(1, 1).text, "a longer text than seven");
    EXPECT_FALSE(copy.SameContent(store));

    // Stores that reached the same cells by other ways are the same.
    CCellStore other;
    other.Set(2, 2, Text("b"));
    other.Set(1, 1, Text("a longer text than seven"));
    // other differs from store only in the bold format of (2,2). Once that matches, insertion
    // order makes no difference.
    EXPECT_FALSE(other.SameContent(store));
    other.Set(2, 2, bold);
    EXPECT_TRUE(other.SameContent(store));
}

} // namespace
} // namespace tessel
