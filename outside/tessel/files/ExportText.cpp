/*
 * Helpers the exporting writers share for turning report content into XML text and spreadsheet
 * values. Texts go through ANSI-to-UTF-8 conversion and entity encoding, formulas are respelled,
 * and merge and value queries go to the report.
 */
#include "outside/tessel/files/ExportText.h"

#include "common/markup/AttributeValue.h"
#include "outside/tessel/files/TextEscape.h"
#include "outside/tessel/model/Report.h"
#include "platform/base/CodePage.h"

namespace tessel {

std::string XmlText(std::string_view ansi, std::string_view lineBreak)
{
    std::string escaped = markup::EncodeValue(base::AnsiToUtf8(ansi));
    std::string out;
    out.reserve(escaped.size());
    // A CR LF pair gives one break, and a lone CR or LF gives one each. For example, "a\r\nb" with
    // "<br/>" becomes "a<br/>b".
    for (size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c == '\r') {
            if (i + 1 < escaped.size() && escaped[i + 1] == '\n')
                ++i;
            out += lineBreak;
        } else if (c == '\n') {
            out += lineBreak;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string HexColour(unsigned colour)
{
    return ColourText(colour);
}

bool ShownNumber(const CReport& report, int row, int col, double& number)
{
    Value value = report.ValueAt(row, col);
    // Only a Number value is passed on; text, empty and other kinds give false.
    if (value.kind != ValueKind::Number)
        return false;
    number = value.number;
    return true;
}

bool IsCovered(const CReport& report, int row, int col)
{
    CellRange merge = report.MergeAt(row, col);
    // An empty range means no merge. For a merge B2:C3, cell B2 is not covered but C3 is.
    return !merge.IsEmpty() && (merge.top != row || merge.left != col);
}

std::string SpreadsheetFormula(std::string_view formula)
{
    std::string out = "=";
    for (size_t i = 0; i < formula.size(); ++i) {
        // "#REF" gets a "!" and its last three letters are skipped, so "A1+#REF" becomes
        // "=A1+#REF!". Each ';' becomes ','.
        if (formula.substr(i, 4) == "#REF") {
            out += "#REF!";
            i += 3;
        } else if (formula[i] == ';') {
            out.push_back(',');
        } else {
            out.push_back(formula[i]);
        }
    }
    return out;
}

} // namespace tessel
