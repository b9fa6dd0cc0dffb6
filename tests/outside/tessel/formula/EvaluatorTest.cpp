/*
 * Tests the formula evaluator, the number reader and the formula parser. Evaluate takes the
 * formula text and a cell-lookup function, and SampleCell serves as a small fixed grid. The
 * parameterised cases compare each result's Display string. ReadNumber cases pin down which texts
 * count as numbers and require that a rejected text leaves the output unchanged. The parser cases
 * check the nesting limit, the error offset and the order in which references are listed.
 */
#include "outside/tessel/formula/Evaluator.h"
#include "outside/tessel/formula/FormulaParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tessel {
namespace {

// A few cells: A1=1, A2=2, A3=3, B1="7" (text that reads as a number),
// B2="abc", B3=#CYCLE; everything else empty.
Value SampleCell(int row, int col)
{
    // The static map is built once, keyed by (row, col), so {1, 2} is B1.
    static const std::map<std::pair<int, int>, Value> cells {
        { { 1, 1 }, Value::Number(1) },
        { { 2, 1 }, Value::Number(2) },
        { { 3, 1 }, Value::Number(3) },
        { { 1, 2 }, Value::Text("7") },
        { { 2, 2 }, Value::Text("abc") },
        { { 3, 2 }, Value::Error(CycleError) },
    };
    auto found = cells.find({ row, col });
    // Any address not listed reads as Empty; "C9+1" yields 1, while AVERAGE over empty cells is an
    // error.
    return found == cells.end() ? Value::Empty() : found->second;
}

struct EvaluationCase {
    const char* formula;
    const char* shown; // Value::Display of the result
};

class EvaluatorCases : public testing::TestWithParam<EvaluationCase> { };

TEST_P(EvaluatorCases, GivesTheExpectedValue)
{
    // The lookup is passed as a plain function, and the formula is evaluated against it directly.
    Value result = CEvaluator::Evaluate(GetParam().formula, SampleCell);
    EXPECT_EQ(result.Display(), GetParam().shown) << GetParam().formula;
}

// SUM(A1:B2, 10) gives 1+2+7+10 = 20, because B1's text "7" counts as a number in a range while
// "abc" is skipped. COUNT(A1:B2) is 3 for the same reason, yet "B2+1" is an error. A #CYCLE cell
// passes through both arithmetic and ranges.
INSTANTIATE_TEST_SUITE_P(Formulas, EvaluatorCases,
    testing::Values(EvaluationCase { "1+2*3", "7" }, EvaluationCase { "(1+2)*3", "9" },
        EvaluationCase { "-A1--A2", "1" }, EvaluationCase { "7/2", "3.5" }, EvaluationCase { "=A1+a2", "3" },
        EvaluationCase { " a3 * 2 ", "6" }, EvaluationCase { "B1+1", "8" }, EvaluationCase { "C9+1", "1" },
        EvaluationCase { "1e3+.5", "1000.5" }, EvaluationCase { "SUM(A1:A3)", "6" },
        EvaluationCase { "sum(a3:a1)", "6" }, EvaluationCase { "SUM(A1:B2, 10)", "20" },
        EvaluationCase { "COUNT(A1:B2)", "3" }, EvaluationCase { "AVERAGE(A1:A3)", "2" },
        EvaluationCase { "MIN(A1:A3)", "1" }, EvaluationCase { "MAX(A1:A3, -4)", "3" },
        EvaluationCase { "MAX(C1:C5)", "0" }, EvaluationCase { "SUM()", "0" },
        EvaluationCase { "SUM(A1:A3)/COUNT(A1:A3)", "2" },
        // errors
        EvaluationCase { "1/0", "#ERROR" }, EvaluationCase { "B2+1", "#ERROR" }, EvaluationCase { "B3+1", "#CYCLE" },
        EvaluationCase { "SUM(A1:B3)", "#CYCLE" }, EvaluationCase { "AVERAGE(C1:C3)", "#ERROR" },
        EvaluationCase { "A1:A3", "#ERROR" }, EvaluationCase { "#REF+1", "#ERROR" }, EvaluationCase { "1+", "#ERROR" },
        EvaluationCase { "(1", "#ERROR" }, EvaluationCase { "FOO(1)", "#ERROR" }, EvaluationCase { "A1 A2", "#ERROR" },
        EvaluationCase { "", "#ERROR" }, EvaluationCase { "A0", "#ERROR" }, EvaluationCase { "1e999", "#ERROR" },
        EvaluationCase { "A1B", "#ERROR" }));

TEST(ReadNumber, TakesPlainDecimalsOnlyAndReadsThemExactly)
{
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    // Surrounding whitespace and a single sign are accepted. Values beyond double range in either
    // direction, hex, inf, nan and commas are all rejected.
    const Case cases[] = {
        { "1", true, 1 },
        { " 2.5\t", true, 2.5 },
        { "+3", true, 3 },
        { "-0", true, -0.0 },
        { "0", true, 0 },
        { "0.000", true, 0 },
        { ".5", true, 0.5 },
        { "5.", true, 5 },
        { "1e5", true, 1e5 },
        { "-1E-3", true, -1e-3 },
        { "0.1", true, 0.1 },
        { "12345678901234567890", true, 12345678901234567890.0 },
        { "1.7976931348623157e308", true, 1.7976931348623157e308 },
        { "2.2250738585072014e-308", true, 2.2250738585072014e-308 },
        { "+-3", false, 0 },
        { "++3", false, 0 },
        { "--1", false, 0 },
        { "1-2", false, 0 },
        { "1e", false, 0 },
        { ".", false, 0 },
        { "", false, 0 },
        { "  ", false, 0 },
        { "1e400", false, 0 },
        { "1e-400", false, 0 },
        { "inf", false, 0 },
        { "nan", false, 0 },
        { "0x1A", false, 0 },
        { "1,5", false, 0 },
        { "1 2", false, 0 },
    };
    for (const Case& c : cases) {
        // The value -42 is a sentinel that shows whether a rejected text wrote to the output.
        double value = -42;
        EXPECT_EQ(ReadNumber(c.text, value), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
            // EXPECT_EQ counts -0 and 0 as equal, so the sign bit is compared on its own.
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
        } else {
            EXPECT_EQ(value, -42) << c.text << " leaves the number as it was";
        }
    }
}

TEST(FormulaParser, RefusesNestingBeyondItsDepthInsteadOfRecursing)
{
    // A hundred thousand nested parentheses must give the depth error rather than exhaust the
    // stack.
    std::string deep(100000, '(');
    deep += "1";
    deep += std::string(100000, ')');
    ParseResult parsed = CFormulaParser::Parse(deep);
    EXPECT_EQ(parsed.expression, nullptr);
    EXPECT_EQ(parsed.error, "formula nested too deeply");

    // A chain of unary minus signs also counts as nesting.
    std::string minus(100000, '-');
    EXPECT_EQ(CFormulaParser::Parse(minus + "1").expression, nullptr);
}

TEST(FormulaParser, ReportsWhereTheTextGoesWrong)
{
    ParseResult parsed = CFormulaParser::Parse("1+*2");
    EXPECT_EQ(parsed.expression, nullptr);
    EXPECT_EQ(parsed.error, "unexpected character");
    // The offset is zero-based: 2 is the position of '*' in "1+*2".
    EXPECT_EQ(parsed.errorOffset, 2u);
}

TEST(FormulaParser, ListsEveryReferenceInOrder)
{
    // Lowercase references are accepted and #REF adds nothing. Text that fails to parse yields an
    // empty list.
    std::vector<CellRange> refs = CFormulaParser::References("A1+SUM(b2:C3)*c1-#REF");
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0], CellRange::Single(1, 1));
    EXPECT_EQ(refs[1], (CellRange { 2, 2, 3, 3 }));
    EXPECT_EQ(refs[2], CellRange::Single(1, 3));
    EXPECT_TRUE(CFormulaParser::References("1+").empty());
}

} // namespace
} // namespace tessel
