#pragma once

// The commands that change the table's structure: merging and unmerging
// cells, merging row by row or column by column, splitting a cell into two
// columns, inserting, deleting and appending rows and columns, the report's
// background colour, and row heights and column widths asked for through the
// script editor's size dialog. Each is a short sequence of grid calls; a
// command that needs cells the grid does not give ends without a word,
// except the size commands, which ask for a selection first.

#include "platform/automation/VariantTypes.h"

#include <optional>

class CPlinthView;
class CTessel;

class CTableCommands {
public:
    // The script editor whose size dialog asks for row heights and widths.
    static constexpr const char* EditorProgId = "Quillon.Editor";

    // Adds the table commands to the view's command table.
    static void Map(CPlinthView& view);

    static void MergeCells(const CTessel& grid);
    static void UnmergeCells(const CTessel& grid);
    static void MergeRows(const CTessel& grid);
    static void MergeCols(const CTessel& grid);
    static void SplitCell(const CTessel& grid);
    static void InsertRow(const CTessel& grid);
    static void InsertCol(const CTessel& grid);
    static void DeleteRows(const CTessel& grid);
    static void DeleteCols(const CTessel& grid);
    static void ReportBackColor(const CTessel& grid);
    // Row heights (rows true) or column widths of the selection, through the
    // size dialog.
    static void SetSizes(const CPlinthView& view, bool rows);

    // The size the editor's answer stands for: its low 16 bits as a signed
    // number; nothing when there is no answer or it is -1 (cancelled).
    static std::optional<int> SizeFromAnswer(const VARIANT* answer);
};
