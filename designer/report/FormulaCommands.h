#pragma once

// The formula commands: the start cell's formula through the formula dialog,
// and sums of the selection written into its last column (across), its last
// row (down) or both. A sum cell keeps its formula and shows the sum with
// its fraction dropped.

#include <string>

class CPlinthView;
class CTessel;

class CFormulaCommands {
public:
    // Adds the formula commands to the view's command table.
    static void Map(CPlinthView& view);

    // The formula field as it is stored: one leading "=" dropped.
    static std::string StoredFormula(const std::string& typed);
    // A sum as the cell shows it: toward zero, in decimal.
    static std::string ShownSum(double sum);

    static void SumAcross(const CTessel& grid);
    static void SumDown(const CTessel& grid);

private:
    static void EditFormula(CPlinthView& view);
};
