// Cell names as the grid and the binding editors read and write them.

#include "common/cells/CellName.h"

#include <gtest/gtest.h>

namespace {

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
        { "XFD1048576", true, 1048576, 16384 },
        // Letters, then digits and nothing else, naming a row from 1 on.
        { "az10x", false, 0, 0 },
        { "A-", false, 0, 0 },
        { "B0", false, 0, 0 },
        { "B 3", false, 0, 0 },
        { "Ax", false, 0, 0 },
        { "12", false, 0, 0 },
        { "AB", false, 0, 0 },
        { "", false, 0, 0 },
        { "7AB", false, 0, 0 },
        // Past any grid: refused rather than overflowing.
        { "ZZZZZZZZZZZZ9", false, 0, 0 },
        { "A99999999999999", false, 0, 0 },
    };
    for (const CellNameCase& c : cases) {
        SCOPED_TRACE(c.text);
        int row = -7;
        int column = -7;
        EXPECT_EQ(cells::ParseCellName(c.text, row, column), c.valid);
        if (c.valid) {
            EXPECT_EQ(row, c.row);
            EXPECT_EQ(column, c.column);
        }
    }
    EXPECT_EQ(cells::CellName(1, 1), "A1");
    EXPECT_EQ(cells::CellName(7, 28), "AB7");
    EXPECT_EQ(cells::CellName(2, 53), "BA2");
    EXPECT_EQ(cells::CellName(3, 26), "Z3");
    EXPECT_EQ(cells::CellName(1, 702), "ZZ1");
    EXPECT_EQ(cells::CellName(1, 703), "AAA1");
    EXPECT_EQ(cells::CellName(0, 5), "");
    EXPECT_EQ(cells::CellName(5, 0), "");
}

} // namespace
