// Builds a small sales report without any window and saves it, as a batch
// job would, through the grid control Tessel.Tessel.
//
//   plinth-script scripts/examples/sales-report.js out.orn [out.htm ...]
//
// Each file is written in the format its extension names (.orn, .htm, .xls,
// .xlsx); one line per file says whether it was written.

var grid = new ActiveXObject("Tessel.Tessel");
grid.Rows = 6;
grid.Cols = 4;

var heads = ["Item", "Qty", "Price", "Amount"];
for (var col = 1; col <= heads.length; ++col) {
    var head = grid.GetCell(1, col);
    head.Text = heads[col - 1];
    head.Bold = true;
    head.HAlign = 1;
}

var items = [["Desk", 2, 1200.5], ["Monitor", 3, 899], ["Keyboard", 10, 45.5]];
for (var i = 0; i < items.length; ++i) {
    var row = i + 2;
    grid.GetCell(row, 1).Text = items[i][0];
    grid.GetCell(row, 2).Text = String(items[i][1]);
    grid.GetCell(row, 3).Text = String(items[i][2]);
    grid.GetCell(row, 4).Formula = "B" + row + "*C" + row;
}

var total = grid.GetCell(5, 4);
total.Formula = "SUM(D2:D4)";
total.Bold = true;
grid.GetCell(5, 1).Text = "Total";
grid.MergeCells(6, 1, 6, 4);
grid.GetCell(6, 1).Type = "NUM-FINANCIAL-MONEYUP";
grid.GetCell(6, 1).Formula = "D5";

WScript.Echo("Total " + grid.GetCell(5, 4).Text);
for (var n = 0; n < WScript.Arguments.length; ++n) {
    var path = WScript.Arguments(n);
    WScript.Echo(path + "\t" + (grid.SaveFile(path) ? "written" : "not written"));
}
