/*
 * Tests how CReport formulas keep their values current: cells that read other cells recompute when
 * those cells change, even when the formula was set first. Other tests cover text written over a
 * formula cell, cycles and unparsable formulas, one-off Evaluate calls, references rewritten by
 * row changes, and a 50000-cell chain. Each test builds a report, changes it through SetText,
 * SetFormula or SetInput, and checks DisplayText, the stored formula or Evaluate. Rows come before
 * columns in every call, so SetFormula(1, 2, …) sets B1.
 */
#include "outside/tessel/model/Report.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessel {
namespace {

TEST(ReportFormulas, DependantsFollowTheCellsTheyRead)
{
    CReport report(10, 4);
    report.SetText(1, 1, "1");
    report.SetFormula(2, 1, "A1+1");
    report.SetFormula(3, 1, "=a2*10");
    report.SetFormula(4, 1, "SUM(A1:A3)");
    report.SetFormula(1, 2, "A4-A3");
    // A1=1, A2=2, A3=20 and A4=SUM(A1:A3)=23, so B1=A4-A3=3. The lower-case reference and the
    // leading '=' in "=a2*10" are accepted.
    EXPECT_EQ(report.DisplayText(4, 1), "23");
    EXPECT_EQ(report.DisplayText(1, 2), "3");
    // Changing A1 alone must reach cells two and three steps away: A2=3, A3=30, A4=35 and
    // B1=35-30=5.
    report.SetText(1, 1, "2");
    EXPECT_EQ(report.DisplayText(2, 1), "3");
    EXPECT_EQ(report.DisplayText(3, 1), "30");
    EXPECT_EQ(report.DisplayText(4, 1), "35");
    EXPECT_EQ(report.DisplayText(1, 2), "5");
    // A formula that is set before the cells it reads.
    report.SetFormula(5, 3, "C6*2");
    report.SetText(6, 3, "4");
    EXPECT_EQ(report.DisplayText(5, 3), "8");
}

TEST(ReportFormulas, WrittenTextShowsOverAFormulaUntilItIsComputedAgain)
{
    CReport report(6, 3);
    report.SetText(1, 1, "7.9");
    report.SetFormula(2, 1, "SUM(A1:A1)");
    report.SetFormula(3, 1, "A2*10");
    // Writing text over A2 keeps its formula but shows the written "7". A3 and Evaluate still read
    // the computed 7.9, so A3 shows 79.
    ASSERT_TRUE(report.SetText(2, 1, "7"));
    EXPECT_EQ(report.CellAt(2, 1).formula, "SUM(A1:A1)");
    EXPECT_EQ(report.DisplayText(2, 1), "7");
    // Formulas reading the cell see its computed value.
    EXPECT_EQ(report.DisplayText(3, 1), "79");
    EXPECT_EQ(report.Evaluate("A2"), 7.9);

    // A new value or a formula set again ends the written text; computing
    // the same value again does not.
    struct Recomputation {
        const char* name;
        std::function<void(CReport&)> recompute;
        int row; // where the formula cell is afterwards
        const char* shown;
    };
    // Each case says whether the written "7" survives. A new input value (-2.5) ends it. "7.90"
    // parses to the same 7.9, so it does not. Setting the formula again ends it. RecalculateAll
    // does not. A row inserted above moves the cell to row 3 and keeps it.
    const Recomputation recomputations[] = {
        { "an input changes", [](CReport& r) { r.SetText(1, 1, "-2.5"); }, 2, "-2.5" },
        { "an input is written with its value", [](CReport& r) { r.SetText(1, 1, "7.90"); }, 2, "7" },
        { "the formula is set again", [](CReport& r) { r.SetFormula(2, 1, "SUM(A1:A1)"); }, 2, "7.9" },
        { "everything is recalculated", [](CReport& r) { r.RecalculateAll(); }, 2, "7" },
        { "a row is inserted above", [](CReport& r) { r.InsertRows(1); }, 3, "7" },
    };
    for (const Recomputation& c : recomputations) {
        // Each case works on its own copy, so every case starts with "7" shown.
        CReport copy = report;
        ASSERT_EQ(copy.DisplayText(2, 1), "7") << c.name;
        c.recompute(copy);
        EXPECT_EQ(copy.DisplayText(c.row, 1), c.shown) << c.name;
    }

    // What the user types replaces the formula.
    report.SetInput(2, 1, "typed");
    EXPECT_EQ(report.CellAt(2, 1).formula, "");
    EXPECT_EQ(report.DisplayText(2, 1), "typed");
    report.SetFormula(2, 1, "A1");
    EXPECT_EQ(report.DisplayText(2, 1), "7.9");
}

TEST(ReportFormulas, CyclesAndBadFormulasShowErrorsAndRecoverWhenMended)
{
    CReport report(5, 5);
    report.SetFormula(1, 1, "B1+1");
    report.SetFormula(1, 2, "A1+1");
    report.SetFormula(1, 3, "A1*2");
    report.SetFormula(2, 1, "A2");
    report.SetFormula(3, 1, "1+*");
    // A1 and B1 read each other, C1 reads into that ring, and A2 reads itself, so all four show
    // #CYCLE. "1+*" does not parse and shows #ERROR.
    EXPECT_EQ(report.DisplayText(1, 1), "#CYCLE");
    EXPECT_EQ(report.DisplayText(1, 2), "#CYCLE");
    EXPECT_EQ(report.DisplayText(1, 3), "#CYCLE");
    EXPECT_EQ(report.DisplayText(2, 1), "#CYCLE");
    EXPECT_EQ(report.DisplayText(3, 1), "#ERROR");

    // A constant in A1 breaks the ring, and the cells that read it recover: B1=10+1, C1=10*2.
    report.SetFormula(1, 1, "10");
    EXPECT_EQ(report.DisplayText(1, 1), "10");
    EXPECT_EQ(report.DisplayText(1, 2), "11");
    EXPECT_EQ(report.DisplayText(1, 3), "20");
}

TEST(ReportFormulas, EvaluateReadsTheCurrentCellsAndGivesZeroForBadText)
{
    CReport report(5, 5);
    report.SetText(1, 1, "1.5");
    report.SetText(1, 2, "2.5");
    report.SetText(1, 3, "text");
    struct Case {
        const char* formula;
        double value;
    };
    // A1=1.5, B1=2.5 and C1 holds text. AVERAGE(A1:C1)=(1.5+2.5)/2 leaves the text out, and COUNT
    // finds the two numbers. Empty, incomplete, text-reading, divide-by-zero and unknown-function
    // formulas all give 0.
    const Case cases[] = { { "SUM(A1:B1)", 4 }, { "=a1*2", 3 }, { "AVERAGE(A1:C1)", 2 }, { "COUNT(A1:E5)", 2 },
        { "", 0 }, { "1+", 0 }, { "C1+1", 0 }, { "1/0", 0 }, { "NOPE(1)", 0 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(report.Evaluate(c.formula), c.value) << c.formula;
}

TEST(ReportFormulas, StructureChangesKeepValuesAndDependenciesRight)
{
    CReport report(6, 3);
    report.SetText(1, 1, "5");
    report.SetFormula(3, 1, "A1*2");
    // Two rows inserted at row 2 move the formula from row 3 to row 5. A1 lies above the insert,
    // so the reference is unchanged.
    report.InsertRows(2, 2);
    EXPECT_EQ(report.CellAt(5, 1).formula, "A1*2");
    report.SetText(1, 1, "6");
    EXPECT_EQ(report.DisplayText(5, 1), "12");
    // Deleting row 1 removes the cell the formula read, so the reference becomes #REF and the cell
    // shows #ERROR.
    report.DeleteRows(1);
    EXPECT_EQ(report.CellAt(4, 1).formula, "#REF*2");
    EXPECT_EQ(report.DisplayText(4, 1), "#ERROR");
}

TEST(ReportFormulas, ALongChainRecalculatesWithoutRecursion)
{
    // Deep enough that recursive evaluation would exhaust the stack.
    const int length = 50000;
    // Row n reads row n-1 plus one, so An=n. After A1 becomes 2, A50000 shows 50001.
    CReport report(length, 1);
    report.SetText(1, 1, "1");
    for (int row = 2; row <= length; ++row)
        report.SetFormula(row, 1, "A" + std::to_string(row - 1) + "+1");
    EXPECT_EQ(report.DisplayText(length, 1), std::to_string(length));
    report.SetText(1, 1, "2");
    EXPECT_EQ(report.DisplayText(length, 1), std::to_string(length + 1));
    // Closing the chain into a ring makes every cell a cycle.
    report.SetFormula(1, 1, "A" + std::to_string(length));
    EXPECT_EQ(report.DisplayText(length / 2, 1), "#CYCLE");
}

} // namespace
} // namespace tessel
