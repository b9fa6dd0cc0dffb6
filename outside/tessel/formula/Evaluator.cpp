/*
 * Evaluates an Expression tree recursively over a caller's cell-value callback. An Evaluation
 * holds a reference to that callback for the length of one Evaluate call. Eval dispatches on the
 * node kind: Negate and Arithmetic convert their operands through AsNumber, and Call folds every
 * argument into one shared Aggregate through Gather before it chooses the function by name. Errors
 * travel as ordinary Value results, and the first error met becomes the answer. The string
 * overload parses first and returns the error value when parsing fails.
 */
#include "outside/tessel/formula/Evaluator.h"

#include "outside/tessel/formula/FormulaParser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessel {

namespace {

// The one error value this evaluator produces itself. Error values read from cells pass through
// unchanged.
Value Error()
{
    return Value::Error(FormulaError);
}

// A value as a number for arithmetic; false with `error` set when it is none.
bool AsNumber(const Value& value, double& number, Value& error)
{
    // The text "12.5" becomes 12.5 and the text "abc" becomes the error. An error value is passed
    // on as is, so a cell's own error survives.
    switch (value.kind) {
    case ValueKind::Empty:
        number = 0;
        return true;
    case ValueKind::Number:
        number = value.number;
        return true;
    case ValueKind::Text:
        if (ReadNumber(value.text, number))
            return true;
        error = Error();
        return false;
    case ValueKind::Error:
        error = value;
        return false;
    }
    error = Error();
    return false;
}

// 1e308 * 10 overflows to infinity and gives the error, so no infinity or NaN is ever returned as
// a number.
Value Checked(double result)
{
    return std::isfinite(result) ? Value::Number(result) : Error();
}

// One Aggregate serves all arguments of a call. min and max start at ±infinity so that the first
// Add sets both, and count includes only values that were added.
struct Aggregate {
    double sum = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    long long count = 0;
    bool failed = false;
    Value error;

    void Add(double n)
    {
        sum += n;
        min = std::min(min, n);
        max = std::max(max, n);
        ++count;
    }
};

class Evaluation {
public:
    explicit Evaluation(const CellValueSource& cells)
        : m_cells(cells)
    {
    }

    Value Eval(const Expression& node)
    {
        using Kind = Expression::Kind;
        switch (node.kind) {
        case Kind::Number:
            return Value::Number(node.number);
        case Kind::Reference:
            // A row or column below 1 is never passed to the callback.
            if (node.range.top < 1 || node.range.left < 1)
                return Error();
            return m_cells(node.range.top, node.range.left);
        case Kind::Range:
            // A range stands for a value only inside a function.
            if (node.range.IsSingleCell() && node.range.top >= 1)
                return m_cells(node.range.top, node.range.left);
            return Error();
        case Kind::Negate: {
            double n = 0;
            Value error;
            // An empty cell negates to -0 and the text "5" to -5.
            if (!AsNumber(Eval(*node.operands[0]), n, error))
                return error;
            return Value::Number(-n);
        }
        case Kind::Add:
        case Kind::Subtract:
        case Kind::Multiply:
        case Kind::Divide:
            return Arithmetic(node);
        case Kind::Call:
            return Call(node);
        }
        return Error();
    }

private:
    Value Arithmetic(const Expression& node)
    {
        double a = 0;
        double b = 0;
        Value error;
        // The left operand is evaluated and checked before the right one, so the left operand's
        // error wins when both fail.
        if (!AsNumber(Eval(*node.operands[0]), a, error))
            return error;
        if (!AsNumber(Eval(*node.operands[1]), b, error))
            return error;
        switch (node.kind) {
        case Expression::Kind::Add:
            return Checked(a + b);
        case Expression::Kind::Subtract:
            return Checked(a - b);
        case Expression::Kind::Multiply:
            return Checked(a * b);
        default:
            // Tested before dividing, because 2/0 would give infinity and 0/0 NaN. Both give the
            // same error either way.
            if (b == 0)
                return Error();
            return Checked(a / b);
        }
    }

    // Cells in ranges take part only when they hold numbers (or text that
    // reads as one); a value given directly must be a number.
    void Gather(const Expression& argument, Aggregate& into)
    {
        // A plain reference is walked like a range here. So SUM(A1) with A1 holding "abc" gives 0,
        // while A1+0 gives the error.
        if (argument.kind == Expression::Kind::Range || argument.kind == Expression::Kind::Reference) {
            const CellRange& r = argument.range;
            if (r.top < 1 || r.left < 1) {
                into.failed = true;
                into.error = Error();
                return;
            }
            long long cells = static_cast<long long>(r.RowCount()) * r.ColCount();
            // A1:Z1000000 covers 26,000,000 cells, more than MaxRangeCells, so it fails without
            // reading any cell.
            if (cells > CEvaluator::MaxRangeCells) {
                into.failed = true;
                into.error = Error();
                return;
            }
            for (int row = r.top; row <= r.bottom && !into.failed; ++row) {
                for (int col = r.left; col <= r.right; ++col) {
                    Value v = m_cells(row, col);
                    double n = 0;
                    if (v.kind == ValueKind::Number) {
                        into.Add(v.number);
                    } else if (v.kind == ValueKind::Text && ReadNumber(v.text, n)) {
                        into.Add(n);
                    } else if (v.kind == ValueKind::Error) {
                        into.failed = true;
                        into.error = v;
                        return;
                    }
                }
            }
            return;
        }
        // A value given directly goes through AsNumber, so COUNT(A1*1) with A1 empty counts its 0
        // and gives 1.
        double n = 0;
        Value error;
        if (!AsNumber(Eval(argument), n, error)) {
            into.failed = true;
            into.error = error;
            return;
        }
        into.Add(n);
    }

    Value Call(const Expression& node)
    {
        Aggregate all;
        for (const auto& argument : node.operands) {
            Gather(*argument, all);
            if (all.failed)
                return all.error;
        }
        const std::string& f = node.function;
        if (f == "SUM")
            return Checked(all.sum);
        if (f == "COUNT")
            return Value::Number(static_cast<double>(all.count));
        // With no numbers, AVERAGE gives the error while MIN and MAX give 0.
        if (f == "AVERAGE")
            return all.count == 0 ? Error() : Checked(all.sum / static_cast<double>(all.count));
        if (f == "MIN")
            return Value::Number(all.count == 0 ? 0 : all.min);
        if (f == "MAX")
            return Value::Number(all.count == 0 ? 0 : all.max);
        return Error();
    }

    // Held by reference, so an Evaluation must not outlive the callback. Evaluate builds only a
    // temporary one.
    const CellValueSource& m_cells;
};

} // namespace

Value CEvaluator::Evaluate(const Expression& expression, const CellValueSource& cells)
{
    return Evaluation(cells).Eval(expression);
}

Value CEvaluator::Evaluate(std::string_view formula, const CellValueSource& cells)
{
    ParseResult parsed = CFormulaParser::Parse(formula);
    if (!parsed.expression)
        return Error();
    return Evaluate(*parsed.expression, cells);
}

} // namespace tessel
