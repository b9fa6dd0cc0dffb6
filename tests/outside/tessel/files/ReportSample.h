/*
 * Builds the report that file tests save, open again and compare with SameContent. It is returned
 * by value, so each call gives an independent report, and the tests call it a second time to get
 * the expected content. Cells are addressed as (row, column) from 1.
 */
#pragma once

// A report with something of everything a file must keep: CJK text, line
// breaks, markup characters and backslashes, formulas, formats, borders,
// merges, sizes, options, binding definitions and an anchored item.

#include "outside/tessel/model/Report.h"

namespace tessel::test {

inline CReport SampleReport()
{
    CReport report(8, 6);
    report.SetText(1, 1, "季度报表");
    report.SetText(2, 1, "10");
    report.SetText(3, 1, "-2.5");
    // Over the texts 10 and -2.5 this gives (10 - 2.5) * 2 = 15, which ReportFilesTest reads back.
    report.SetFormula(4, 1, "SUM(A2:A3)*2");
    report.SetText(2, 2, "a<b & 'c' \"d\"\r\nnext\tline \\ end");
    report.ChangeCell(1, 1, [](Cell& c) {
        c.format.fontName = "黑体";
        c.format.fontSize = 14;
        c.format.bold = true;
        c.format.italic = true;
        c.format.underline = true;
        c.format.fontColour = 0x0000FF;
        c.format.backColour = 0xDDE7FF;
        c.format.hAlign = HAlign::Centre;
        c.format.vAlign = VAlign::Bottom;
        c.format.left = { 1, DefaultColour };
        c.format.bottom = { 2, 0x00FF00 };
    });
    report.ChangeCell(4, 1, [](Cell& c) {
        c.type = "NUM-FINANCIAL-MONEYUP";
        c.alias = "合计";
        c.url = "http://127.0.0.1/a?b=1&c=2";
        c.script = "<SCRIPT language=\"JavaScript\">\nCell.Text='x';\n</SCRIPT>";
        c.readOnly = true;
        c.format.hAlign = HAlign::Right;
    });
    // The cell in the last column and row 6 carries only a format, so a file must keep cells
    // without text.
    report.ChangeCell(6, 6, [](Cell& c) { c.format.backColour = 0x000000; });
    // CellRange reads as first row, first column, last row, last column. This merge spans row 1,
    // columns 1 to 3, over the formatted title cell.
    report.Merge({ 1, 1, 1, 3 });
    report.Merge({ 5, 2, 7, 4 });
    report.SetRowHeight(1, 40);
    // The last row has a height of 0, so the file must keep a hidden row.
    report.SetRowHeight(8, 0);
    report.SetColWidth(2, 120);
    report.SetBackColour(0xF0F0F0);
    report.SetOptions("FixedCellSelect:yes;NotScrollRows:1;NotScrollCols:2;PrintDirectH:yes;");
    report.SetBindings("<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n<AliasSet Name='别名' Type='Set'>\r\n"
                       "<Alias Name='Total' Row='4' Col='1' />\r\n</AliasSet>\r\n</Orlan>\r\n");
    // The item is anchored at row 5, column 2, which is the first cell of the 5,2 to 7,4 merge.
    report.AddItem({ "chart", 5, 2, "<Plovis Type='BAR' Title='图表'><Series Label='s'/></Plovis>" });
    return report;
}

} // namespace tessel::test
