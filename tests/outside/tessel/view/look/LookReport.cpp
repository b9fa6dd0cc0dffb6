/*
 * Fills a report, only through CReportEditor calls, with each thing the grid view draws: a merged
 * title on row 1, headings on row 2, detail rows 3 to 5 whose columns 4 and 5 are formulas over
 * the values beside them, and a bold total on row 6. From row 8 there is one row per input type,
 * and column 4 of rows 8 and 9 holds font and border samples. Rows and columns count from 1, and
 * the column letters in formulas follow the same count, so B is column 2 and D is column 4.
 */
#include "tests/outside/tessel/view/look/LookReport.h"

#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"

namespace tesseltest {

using tessel::Cell;
using tessel::CellRange;

void FillLookReport(tessel::CReportEditor& editor)
{
    // The option names two rows, which covers the title row and the headings row.
    editor.SetOptions("NotScrollRows:2;");
    editor.SetText(1, 1, "二〇二六年十二月 销售报表 Sales Report");
    // The title is set in cell (1,1) and then merged over columns 1 to 6 of row 1; its format is
    // then changed on that same cell.
    editor.Merge({ 1, 1, 1, 6 });
    editor.ChangeCells(CellRange::Single(1, 1), [](Cell& cell) {
        cell.format.fontSize = 16;
        cell.format.bold = true;
        cell.format.hAlign = tessel::HAlign::Centre;
        cell.format.backColour = 0x00F0E0D0;
    });
    editor.SetRowHeight(1, 34);
    // One heading per column 1 to 5, picked by col - 1.
    const char* heads[] = { "项目 Item", "数量 Qty", "单价 Price", "金额", "大写金额 In words" };
    for (int col = 1; col <= 5; ++col) {
        editor.SetText(2, col, heads[col - 1]);
        editor.ChangeCells(CellRange::Single(2, col), [](Cell& cell) {
            cell.format.bold = true;
            cell.format.hAlign = tessel::HAlign::Centre;
            cell.format.backColour = 0x00E8E8E8;
            cell.format.bottom = { 2, 0 };
        });
    }
    editor.ChangeCells(CellRange::Single(2, 4), [](Cell& cell) { cell.type = "NUM-FINANCIAL-HEAD"; });
    editor.SetRowHeight(2, 40);
    editor.SetColWidth(4, 220);
    editor.SetColWidth(5, 230);
    editor.SetColWidth(1, 110);
    const char* items[] = { "办公桌 Desk", "显示器 Monitor", "键盘 Keyboard" };
    const char* qty[] = { "2", "3", "10" };
    const char* price[] = { "1200.50", "899", "45.5" };
    // i runs from 0 to 2 for rows 3, 4 and 5; for row 4 the formulas are "B4*C4" (3 times 899) and
    // "D4".
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + i;
        editor.SetText(row, 1, items[i]);
        editor.SetText(row, 2, qty[i]);
        editor.SetText(row, 3, price[i]);
        editor.SetFormula(row, 4, "B" + std::to_string(row) + "*C" + std::to_string(row));
        // Column 5 shows the same amount as column 4, under the heading for the amount in words.
        editor.SetFormula(row, 5, "D" + std::to_string(row));
        // The range runs from column 2 to column 3 of the row, so quantity and price are
        // right-aligned together.
        editor.ChangeCells({ row, 2, row, 3 }, [](Cell& cell) { cell.format.hAlign = tessel::HAlign::Right; });
        editor.ChangeCells(CellRange::Single(row, 4), [](Cell& cell) { cell.type = "NUM-FINANCIAL-DETAIL"; });
        editor.ChangeCells(CellRange::Single(row, 5), [](Cell& cell) {
            cell.type = "NUM-FINANCIAL-MONEYUP";
            cell.format.fontColour = 0x000000C0;
        });
    }
    editor.SetText(6, 1, "合计 Total");
    // D3:D5 covers exactly the three detail rows of the loop above; adding items needs a wider
    // range.
    editor.SetFormula(6, 4, "SUM(D3:D5)");
    editor.SetFormula(6, 5, "D6");
    editor.ChangeCells(CellRange::Single(6, 4), [](Cell& cell) { cell.type = "NUM-FINANCIAL-DETAIL"; });
    editor.ChangeCells(CellRange::Single(6, 5), [](Cell& cell) { cell.type = "NUM-FINANCIAL-MONEYUP"; });
    // Bold and the top border go over columns 1 to 5 of the total row, after the types of columns
    // 4 and 5 were set.
    editor.ChangeCells({ 6, 1, 6, 5 }, [](Cell& cell) {
        cell.format.bold = true;
        cell.format.top = { 5, 0 };
    });

    // A cell type name, and the text to put into a cell of that type.
    struct Input {
        const char* type;
        const char* text;
    };
    const Input inputs[]
        = { { "Button", "提交 Submit" }, { "Color-Button", "颜色" }, { "CHECK", "1" }, { "Combox", "北京" },
              { "Radio", "1" }, { "Date", "2026-12-12" }, { "List", "List item" }, { "Color-List", "红色" },
              { "TextArea", "多行文本 that wraps over lines" }, { "Password", "secret" }, { "Num", "12345" } };
    // The eleven inputs fill rows 8 to 18, with the type name in column 1 and a cell of that type
    // in column 2.
    int row = 8;
    for (const Input& input : inputs) {
        editor.SetText(row, 1, input.type);
        editor.SetText(row, 2, input.text);
        editor.ChangeCells(CellRange::Single(row, 2), [&](Cell& cell) {
            cell.type = input.type;
            // find(...) == 0 holds only when the type name starts with "Color", so only
            // Color-Button (row 9) and Color-List (row 15) get a background.
            if (std::string(input.type).find("Color") == 0)
                cell.format.backColour = 0x004080FF;
        });
        ++row;
    }
    // The Button cell on row 8 spans columns 2 and 3.
    editor.Merge({ 8, 2, 8, 3 });
    // Row 16 holds the ninth input, TextArea; it is made taller and merged over columns 2 and 3 so
    // its text has room to wrap.
    editor.SetRowHeight(16, 44);
    editor.Merge({ 16, 2, 16, 3 });
    // Column 4 of rows 8 and 9 is free, since the input rows use only columns 1 to 3.
    editor.SetText(8, 4, "斜体 Italic underline");
    editor.ChangeCells(CellRange::Single(8, 4), [](Cell& cell) {
        cell.format.italic = true;
        cell.format.underline = true;
        cell.format.fontName = "serif";
    });
    editor.SetText(9, 4, "右对齐 Right");
    editor.ChangeCells(CellRange::Single(9, 4), [](Cell& cell) {
        cell.format.hAlign = tessel::HAlign::Right;
        // Each side of this cell gets a different pair of values, so the four borders can be told
        // apart on screen.
        cell.format.left = { 1, 0x000000FF };
        cell.format.right = { 3, 0x00FF0000 };
        cell.format.top = { 4, 0 };
        cell.format.bottom = { 2, 0x00008000 };
    });
}

} // namespace tesseltest
