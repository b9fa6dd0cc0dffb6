/*
 * Checks that CReferenceShift::Apply rewrites the cell references in formula text after rows or
 * columns are inserted or deleted, so that each reference still points at the same cell. A table
 * of cases runs through one parameterized test. A separate test checks the optional flag that
 * reports whether any reference moved.
 */
#include "outside/tessel/formula/ReferenceShift.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

struct ShiftCase {
    const char* name;
    const char* formula;
    // The shift gives the axis, the first row or column it touches (1-based) and a count. For
    // example, {Rows, 3, 2} inserts two rows before row 3, so B5 becomes B7 and A1 stays. A
    // negative count deletes that many, starting there.
    StructureShift shift;
    const char* expected;
};

class ReferenceShiftCases : public testing::TestWithParam<ShiftCase> { };

TEST_P(ReferenceShiftCases, KeepsReferencesOnTheSameCells)
{
    EXPECT_EQ(CReferenceShift::Apply(GetParam().formula, GetParam().shift), GetParam().expected);
}

// A reference on the start row moves too: B3 with an insert at row 3 becomes B4. A lowercase
// reference that moves comes out in uppercase, and one left alone keeps its case. A deleted cell
// becomes #REF. A range that loses every cell collapses to a single #REF.
INSTANTIATE_TEST_SUITE_P(Shifts, ReferenceShiftCases,
    testing::Values(ShiftCase { "RowInsertedAbove", "A1+B5", { Axis::Rows, 3, 2 }, "A1+B7" },
        ShiftCase { "RowInsertedAtReference", "B3", { Axis::Rows, 3, 1 }, "B4" },
        ShiftCase { "ColumnInserted", "a1+c1", { Axis::Columns, 2, 1 }, "a1+D1" },
        ShiftCase { "ColumnPastZ", "Z1", { Axis::Columns, 1, 1 }, "AA1" },
        ShiftCase { "RangeGrowsInside", "SUM(A2:A5)", { Axis::Rows, 3, 2 }, "SUM(A2:A7)" },
        ShiftCase { "RangeMovesWhole", "SUM(A2:A5)", { Axis::Rows, 1, 1 }, "SUM(A3:A6)" },
        ShiftCase { "RangeAfterEndStays", "SUM(A2:A5)", { Axis::Rows, 6, 1 }, "SUM(A2:A5)" },
        ShiftCase { "RowDeletedBelow", "A1+B5", { Axis::Rows, 2, -2 }, "A1+B3" },
        ShiftCase { "DeletedCellBecomesRef", "A1+B5", { Axis::Rows, 5, -1 }, "A1+#REF" },
        ShiftCase { "RangeShrinks", "SUM(A2:A5)", { Axis::Rows, 3, -2 }, "SUM(A2:A3)" },
        ShiftCase { "RangeTopDeleted", "SUM(A2:A5)", { Axis::Rows, 1, -2 }, "SUM(A1:A3)" },
        ShiftCase { "RangeAllDeleted", "SUM(A2:A5)+1", { Axis::Rows, 2, -4 }, "SUM(#REF)+1" },
        ShiftCase { "ColumnDeleted", "SUM(A1:D1)", { Axis::Columns, 2, -1 }, "SUM(A1:C1)" },
        ShiftCase { "FunctionNamesUntouched", "SUM(A1)+MAX(B1)", { Axis::Columns, 1, 1 }, "SUM(B1)+MAX(C1)" },
        ShiftCase { "BadTextStillMoves", "A1+", { Axis::Rows, 1, 1 }, "A2+" }),
    [](const testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

TEST(ReferenceShift, SaysWhetherAnythingMoved)
{
    // changed starts as true so that the first check proves Apply writes false rather than leaving
    // the flag alone. An insert at row 5 leaves A1 in place but moves A9.
    bool changed = true;
    EXPECT_EQ(CReferenceShift::Apply("A1*2", { Axis::Rows, 5, 1 }, &changed), "A1*2");
    EXPECT_FALSE(changed);
    CReferenceShift::Apply("A9*2", { Axis::Rows, 5, 1 }, &changed);
    EXPECT_TRUE(changed);
}

} // namespace
} // namespace tessel
