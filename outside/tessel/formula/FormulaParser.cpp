/*
 * A recursive-descent parser that turns formula text into an Expression tree, with one method per
 * precedence level. ParseSum handles + and -, ParseProduct handles * and /, and ParseUnary handles
 * signs; ParsePrimary handles numbers, parentheses, #REF, function calls and cell references. All
 * methods share one position m_pos in the text and one error slot. Fail keeps only the first
 * message and its offset and returns null, and every caller passes the null upward, which ends the
 * parse. A depth count caps nesting, and References walks a parsed tree to list the ranges a
 * formula reads.
 */
#include "outside/tessel/formula/FormulaParser.h"

#include "common/cells/CellName.h"
#include "outside/tessel/base/AsciiText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tessel {

namespace {

// Names reach this already upper-cased, so "sum(" is accepted.
bool IsFunction(const std::string& name)
{
    return name == "SUM" || name == "COUNT" || name == "AVERAGE" || name == "MIN" || name == "MAX";
}

class Parser {
public:
    explicit Parser(std::string_view text)
        : m_text(text)
    {
    }

    // For "1 2" ParseSum returns 1 with the position on "2", so the parse fails with "unexpected
    // character" at offset 2.
    ParseResult Run()
    {
        ParseResult result;
        auto expression = ParseSum(0);
        SkipBlanks();
        if (expression && m_pos != m_text.size())
            Fail("unexpected character");
        // Success is judged by the error slot, not by the tree. A null tree always comes with a
        // recorded error.
        if (!m_error.empty()) {
            result.error = m_error;
            result.errorOffset = m_errorOffset;
            return result;
        }
        result.expression = std::move(expression);
        return result;
    }

private:
    using Node = std::unique_ptr<Expression>;

    void SkipBlanks()
    {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }

    // Peek skips blanks even when it answers false. Callers step past the character themselves.
    bool Peek(char c)
    {
        SkipBlanks();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }

    // Only the first error is kept, so an inner failure's message and offset survive any later
    // Fail calls made while unwinding.
    Node Fail(const char* why)
    {
        if (m_error.empty()) {
            m_error = why;
            m_errorOffset = m_pos;
        }
        return nullptr;
    }

    static Node Binary(Expression::Kind kind, Node left, Node right)
    {
        auto node = std::make_unique<Expression>();
        node->kind = kind;
        node->operands.push_back(std::move(left));
        node->operands.push_back(std::move(right));
        return node;
    }

    // The loop builds left to right: "1-2-3" becomes Subtract(Subtract(1,2),3), which is -4.
    Node ParseSum(int depth)
    {
        Node left = ParseProduct(depth);
        while (left) {
            if (Peek('+')) {
                ++m_pos;
                Node right = ParseProduct(depth);
                // Fail has already recorded why, so a plain null is enough here.
                if (!right)
                    return nullptr;
                left = Binary(Expression::Kind::Add, std::move(left), std::move(right));
            } else if (Peek('-')) {
                ++m_pos;
                Node right = ParseProduct(depth);
                if (!right)
                    return nullptr;
                left = Binary(Expression::Kind::Subtract, std::move(left), std::move(right));
            } else {
                break;
            }
        }
        return left;
    }

    Node ParseProduct(int depth)
    {
        Node left = ParseUnary(depth);
        while (left) {
            if (Peek('*')) {
                ++m_pos;
                Node right = ParseUnary(depth);
                if (!right)
                    return nullptr;
                left = Binary(Expression::Kind::Multiply, std::move(left), std::move(right));
            } else if (Peek('/')) {
                ++m_pos;
                Node right = ParseUnary(depth);
                if (!right)
                    return nullptr;
                left = Binary(Expression::Kind::Divide, std::move(left), std::move(right));
            } else {
                break;
            }
        }
        return left;
    }

    Node ParseUnary(int depth)
    {
        // Every route into nesting comes back through this method: parentheses, call arguments and
        // signs each pass depth+1. Checking here therefore limits all of them.
        if (depth > CFormulaParser::MaxDepth)
            return Fail("formula nested too deeply");
        if (Peek('-')) {
            ++m_pos;
            Node operand = ParseUnary(depth + 1);
            if (!operand)
                return nullptr;
            auto node = std::make_unique<Expression>();
            node->kind = Expression::Kind::Negate;
            node->operands.push_back(std::move(operand));
            return node;
        }
        // A unary plus builds no node, so "+5" is just the number 5.
        if (Peek('+')) {
            ++m_pos;
            return ParseUnary(depth + 1);
        }
        return ParsePrimary(depth);
    }

    // "1.5e3" reads as 1500, ".5" as 0.5 and "1." as 1. In "2e" the exponent has no digits, so the
    // position returns to the 'e' and the number is 2.
    Node ParseNumber()
    {
        size_t start = m_pos;
        while (m_pos < m_text.size() && IsAsciiDigit(m_text[m_pos]))
            ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            while (m_pos < m_text.size() && IsAsciiDigit(m_text[m_pos]))
                ++m_pos;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            size_t mark = m_pos++;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (m_pos < m_text.size() && IsAsciiDigit(m_text[m_pos])) {
                while (m_pos < m_text.size() && IsAsciiDigit(m_text[m_pos]))
                    ++m_pos;
            } else {
                m_pos = mark;
            }
        }
        std::string digits(m_text.substr(start, m_pos - start));
        // A lone dot has no digits, so it is refused before strtod sees it.
        if (digits == ".") {
            m_pos = start;
            return Fail("number expected");
        }
        // errno is cleared first because strtod sets it only on failure. "1e999" gives ERANGE and
        // is refused.
        errno = 0;
        double value = std::strtod(digits.c_str(), nullptr);
        if (errno == ERANGE || !std::isfinite(value)) {
            m_pos = start;
            return Fail("number out of range");
        }
        auto node = std::make_unique<Expression>();
        node->kind = Expression::Kind::Number;
        node->number = value;
        return node;
    }

    // A cell name at the current position, or false (position unchanged).
    bool ReadCell(CellAddress& cell)
    {
        // Reads letters followed by digits, as in "AB12". "A1B" and "A1_" are refused because a
        // letter or underscore follows, which leaves such text to fail elsewhere.
        size_t start = m_pos;
        size_t pos = m_pos;
        while (pos < m_text.size() && IsAsciiLetter(m_text[pos]))
            ++pos;
        size_t letters = pos;
        while (pos < m_text.size() && IsAsciiDigit(m_text[pos]))
            ++pos;
        // letters == start means there were no letters, and pos == letters means there were no
        // digits.
        if (letters == start || pos == letters)
            return false;
        if (pos < m_text.size() && (IsAsciiLetter(m_text[pos]) || m_text[pos] == '_'))
            return false;
        int row = 0;
        int col = 0;
        std::string_view name = m_text.substr(start, pos - start);
        // The name must parse and stay within MaxRow and MaxCol, otherwise it is not a cell.
        if (!cells::ParseCellName(name, row, col) || row > CFormulaParser::MaxRow || col > CFormulaParser::MaxCol)
            return false;
        cell = { row, col };
        m_pos = pos;
        return true;
    }

    Node ParseReference()
    {
        // "A1 : B2" is accepted because Peek and SkipBlanks skip the blanks. When the end is bad,
        // the position goes back to the first cell so the error offset points at the range's
        // start.
        size_t start = m_pos;
        CellAddress first;
        if (!ReadCell(first))
            return Fail("cell reference expected");
        auto node = std::make_unique<Expression>();
        node->kind = Expression::Kind::Reference;
        node->range = CellRange::Single(first.row, first.col);
        if (Peek(':')) {
            ++m_pos;
            SkipBlanks();
            CellAddress second;
            if (!ReadCell(second)) {
                m_pos = start;
                return Fail("range end expected");
            }
            node->kind = Expression::Kind::Range;
            node->range = CellRange::Spanning(first, second);
        }
        return node;
    }

    // "SUM()" gives a call with no operands, which evaluates to 0. In "SUM(1,)" the empty argument
    // fails at ')' with "unexpected character".
    Node ParseCall(const std::string& name, int depth)
    {
        ++m_pos; // '('
        auto node = std::make_unique<Expression>();
        node->kind = Expression::Kind::Call;
        node->function = name;
        if (Peek(')')) {
            ++m_pos;
            return node;
        }
        for (;;) {
            Node argument = ParseSum(depth + 1);
            if (!argument)
                return nullptr;
            node->operands.push_back(std::move(argument));
            // A comma and a semicolon both separate arguments.
            if (Peek(',') || Peek(';')) {
                ++m_pos;
                continue;
            }
            if (Peek(')')) {
                ++m_pos;
                return node;
            }
            return Fail("')' expected");
        }
    }

    // Dispatches on the first non-blank character.
    Node ParsePrimary(int depth)
    {
        SkipBlanks();
        if (m_pos >= m_text.size())
            return Fail("unexpected end of formula");
        char c = m_text[m_pos];
        if (IsAsciiDigit(c) || c == '.')
            return ParseNumber();
        if (c == '(') {
            ++m_pos;
            Node inner = ParseSum(depth + 1);
            if (!inner)
                return nullptr;
            if (!Peek(')'))
                return Fail("')' expected");
            ++m_pos;
            return inner;
        }
        if (c == '#') {
            // What a reference to a deleted cell became.
            if (AsciiUpper(m_text.substr(m_pos, 4)) == "#REF") {
                m_pos += 4;
                auto node = std::make_unique<Expression>();
                node->kind = Expression::Kind::Reference;
                node->range = {};
                return node;
            }
            return Fail("unexpected character");
        }
        // Letters followed by '(' make a call, and Peek lets a blank come between, as in "SUM
        // (A1)". Otherwise the letters are reread as a cell name.
        if (IsAsciiLetter(c)) {
            size_t end = m_pos;
            while (end < m_text.size() && IsAsciiLetter(m_text[end]))
                ++end;
            std::string name = AsciiUpper(m_text.substr(m_pos, end - m_pos));
            size_t save = m_pos;
            m_pos = end;
            if (Peek('(')) {
                if (!IsFunction(name)) {
                    // The error offset points at the start of the unknown name, e.g. at "AB" in
                    // "AB(1)".
                    m_pos = save;
                    return Fail("unknown function");
                }
                return ParseCall(name, depth);
            }
            // The position is reset so that ReadCell sees the letters again.
            m_pos = save;
            return ParseReference();
        }
        return Fail("unexpected character");
    }

    std::string_view m_text;
    size_t m_pos = 0;
    std::string m_error;
    size_t m_errorOffset = 0;
};

// Walks depth-first and keeps duplicates, so "A1+A1" lists A1 twice.
void Collect(const Expression& node, std::vector<CellRange>& out)
{
    if ((node.kind == Expression::Kind::Reference || node.kind == Expression::Kind::Range) && !node.range.IsEmpty()
        && node.range.top > 0)
        out.push_back(node.range);
    for (const auto& operand : node.operands)
        Collect(*operand, out);
}

} // namespace

ParseResult CFormulaParser::Parse(std::string_view text)
{
    // Only one leading '=' is dropped, so "==1" fails at the second '='.
    if (!text.empty() && text.front() == '=')
        text.remove_prefix(1);
    return Parser(text).Run();
}

// Text that does not parse gives an empty list, just like a formula with no references.
std::vector<CellRange> CFormulaParser::References(std::string_view text)
{
    std::vector<CellRange> references;
    ParseResult result = Parse(text);
    if (result.expression)
        Collect(*result.expression, references);
    return references;
}

} // namespace tessel
