#pragma once

// The grid's automation contract: the dispatch ids of Tessel.Tessel and of
// its cell objects (Tessel.Cell), the events it fires into its container's
// sink and the window messages its window answers.
//
// Grid members below 0x100 are the ids containers already call. Our own
// members start at 0x100:
//
//   0x100 Rows     property, long: the report's row count; writing it grows or
//                  shrinks the report (at least 1). One undo step.
//   0x101 Cols     property, long: the same for columns.
//   0x102 Undo     method → bool: reverts the last step; false when none.
//   0x103 Redo     method → bool: repeats the last reverted step; false when none.
//   0x104 CanUndo  property, bool (read only).
//   0x105 CanRedo  property, bool (read only).
//   0x106 SelectRange(row1, col1, row2, col2) → bool: selects the rectangle
//                  (corners in any order), the focus on its top-left cell;
//                  false, changing nothing, when it leaves the report.
//   0x107 Modified property, bool: true once the report differs from what
//                  was last opened or saved in the grid's own format (an
//                  undo step since then, or a cell being typed into;
//                  undoing back to the saved step clears it). Writing
//                  False takes the report as it is now as the saved one.
//   0x108 BeginStep method: every change made through any member from now
//                  until the matching EndStep is one undo step, so that a
//                  container's command over many cells is undone at once.
//                  Pairs nest; the outermost counts. While Recording is
//                  False, formulas are recalculated once, when the
//                  outermost step ends, not after each change: a program
//                  filling a report block by block pays for a sum under
//                  the blocks once. Formula values read inside such a step
//                  are those from before it.
//   0x109 EndStep  method: closes the step BeginStep opened; without an open
//                  one it does nothing. Undo closes an open step first.
//   0x10A PageSetup method → bool: shows the page-setup dialog (paper,
//                  orientation, margins); what the user accepts is used by
//                  every grid of the program for Print, PrintPreview and PDF
//                  output until it ends. False when cancelled.
//   0x10B Bindings property, string (read only): the report's binding
//                  definitions (alias sets, datasets, post forms) as the text
//                  the setup component reads; "" when there are none.
//   0x10C RepeatRows(first, last, times) → bool: inserts `times` copies of
//                  rows first..last right below them (cells, merges inside
//                  the rows, heights); what lies below moves down as with
//                  InsertRow, and ranges elsewhere that end on row `last`
//                  grow over the copies (a sum under a band takes them in).
//                  One undo step; false, changing nothing, when the rows
//                  leave the report or the report would grow past its limits.
//   0x10D SetTexts(row, col, step, texts) → bool: writes a block of cell
//                  texts as one undo step with one recalculation: `texts`
//                  holds lines separated by LF, cells by TAB, each written as
//                  .orn text values are (\\ \n \r \t); line i goes to row
//                  row + i * step from column col on, and the rows between are
//                  left as they are; a formula of a cell stays. False,
//                  changing nothing, when the block leaves the report.
//   0x112 SaveCopy(path) → bool: writes the report to path in the format
//                  its extension names, as SaveFile does, but leaves the
//                  grid as it was: the report is not taken as saved
//                  (Modified keeps its value) and does not become the
//                  user's own file. False when it cannot be written.
//   0x113 Recording property, bool: whether changes are recorded as undo
//                  steps (True unless written). Writing False forgets the
//                  undo history and makes every later change at once with
//                  nothing kept to undo it, so a report a program fills
//                  holds no second copy of its cells; the report counts as
//                  modified. True records again.
//   0x116 LeftOut  property, string (read only): what the last SaveFile or
//                  ShowInExcel left out because the format cannot hold it
//                  ("Left out of a.xls, which cannot hold them: pictures
//                  (B2), cell scripts (C4 and 2 more)."), also shown in the
//                  status; "" when it kept everything or failed.
//   0x117 OpenFailure property, string (read only): why the last OpenFile
//                  answered false ("Budget.orn: line 3: ..."), in the words
//                  the grid's status shows; "" once a report opened.
//
// Events (1 to 3 carry one cell object, or an empty variant when there is no
// such cell):
//
//   1 CellChanged      a cell's text was changed through the grid's own
//                      window (typing, paste, cut), or a command of its
//                      right-click menu ran over the selection; carries that
//                      cell, the top-left one for a range. The focus cell's
//                      FocusChanged follows when the range holds it.
//   2 SelectionChanged the selected rectangle changed through the grid's own
//                      window; carries the selection's start cell.
//   3 FocusChanged     the focus moved, or the focus cell's format changed
//                      through the grid's own window; carries the focus cell.
//   4 WebScriptStarting (BSTR origin, VARIANT_BOOL* cancel) a script of a
//                      report from the web ("http://host:port") is about to
//                      run for a click or a cell's RunScript; setting cancel
//                      keeps it from running. Scripts that scripts run ask
//                      nothing more. Without a container nobody is asked:
//                      the script runs, sandboxed as every script of web
//                      content is.
//
// Window messages (answered on the grid's thread, also when sent from another):
//
//   0x3410 prepare for a load: drop the selection, the marks and any edit.
//   0x1402 go to cell: wParam row, lParam column; scrolls it into view and
//          focuses it. Answers 0, or -1 (changing nothing) outside the report.
//   0x1403 mark a range: wParam top << 24 | left << 16 | bottom << 8 | right,
//          lParam colour << 8 | action; action 1 draws a frame and 2 a tint in
//          that colour (red in the low byte), 3 clears every mark.
//   0x1404 the selection packed as for 0x1403, 0 without one. Rows and
//          columns above 255 do not fit the packing and are cut to 255.
//   0x1405 the range of the 0x1403 that follows, in full, for a sender whose
//          rows or columns do not fit a byte: wParam top << 32 | left,
//          lParam bottom << 32 | right (32-bit signed values). The next
//          0x1403 marks this range when its packed range is this one with
//          each value cut to its low byte; any 0x1403 forgets it.

#include "platform/automation/Dispatch.h"
#include "platform/base/Types.h"

namespace tessel::dispid {

// Tessel.Tessel
constexpr DISPID ImportXML = 1;
constexpr DISPID BackColor = 2;
constexpr DISPID OpenFile = 3;
constexpr DISPID PrintPreview = 4;
constexpr DISPID Ruler = 7;
constexpr DISPID SelectFile = 0x13;
constexpr DISPID Activate = 0x14;
constexpr DISPID Print = 0x17;
constexpr DISPID SaveFile = 0x24;
constexpr DISPID ShowInExcel = 0x25;
constexpr DISPID Redraw = 0x2C;
constexpr DISPID GetCell = 0x35;
constexpr DISPID InsertRow = 0x3A;
constexpr DISPID DeleteRow = 0x3B;
constexpr DISPID InsertCol = 0x3C;
constexpr DISPID DeleteCol = 0x3D;
constexpr DISPID AppendRow = 0x3E;
constexpr DISPID AppendCol = 0x3F;
constexpr DISPID SetRowHeight = 0x40;
constexpr DISPID SetColWidth = 0x41;
constexpr DISPID RunSetup = 0x45;
constexpr DISPID RunScript = 0x46;
constexpr DISPID GetSelectStartCell = 0x47;
constexpr DISPID GetSelectEndCell = 0x48;
constexpr DISPID MergeCells = 0x4A;
constexpr DISPID UnmergeCell = 0x4B;
constexpr DISPID Copy = 0x4C;
constexpr DISPID Cut = 0x4D;
constexpr DISPID Paste = 0x4E;
constexpr DISPID GetFocusCell = 0x4F;
constexpr DISPID Evaluate = 0x50;
constexpr DISPID ChooseColor = 0x51;
constexpr DISPID SetOptions = 0x53;
constexpr DISPID RowHeight = 0x54;
constexpr DISPID ColWidth = 0x55;
constexpr DISPID SplitCell = 0x59;
constexpr DISPID GetOption = 0x5A;
constexpr DISPID Rows = 0x100;
constexpr DISPID Cols = 0x101;
constexpr DISPID Undo = 0x102;
constexpr DISPID Redo = 0x103;
constexpr DISPID CanUndo = 0x104;
constexpr DISPID CanRedo = 0x105;
constexpr DISPID SelectRange = 0x106;
constexpr DISPID Modified = 0x107;
constexpr DISPID BeginStep = 0x108;
constexpr DISPID EndStep = 0x109;
constexpr DISPID PageSetup = 0x10A;
constexpr DISPID Bindings = 0x10B;
constexpr DISPID RepeatRows = 0x10C;
constexpr DISPID SetTexts = 0x10D;
constexpr DISPID SaveCopy = 0x112;
constexpr DISPID Recording = 0x113;
constexpr DISPID LeftOut = 0x116;
constexpr DISPID OpenFailure = 0x117;

// Tessel.Cell
constexpr DISPID CellRow = 1;
constexpr DISPID CellCol = 2;
constexpr DISPID CellType = 4;
constexpr DISPID CellText = 5;
constexpr DISPID CellBackColor = 9;
constexpr DISPID CellAlias = 0x0D;
constexpr DISPID CellFormula = 0x11;
constexpr DISPID CellName = 0x15;
constexpr DISPID CellFontName = 0x17;
constexpr DISPID CellFontSize = 0x18;
constexpr DISPID CellBold = 0x19;
constexpr DISPID CellUnderline = 0x1A;
constexpr DISPID CellItalic = 0x1C;
constexpr DISPID CellFontColor = 0x1D;
constexpr DISPID CellHAlign = 0x1E;
constexpr DISPID CellVAlign = 0x1F;
constexpr DISPID CellURL = 0x2C;
constexpr DISPID CellScript = 0x2D;
constexpr DISPID CellColSpan = 0x2E;
constexpr DISPID CellRowSpan = 0x2F;
constexpr DISPID CellRunScript = 0x30;
constexpr DISPID CellReadOnly = 0x100;
constexpr DISPID CellValue = 0x101;

// Events
constexpr DISPID CellChanged = 1;
constexpr DISPID SelectionChanged = 2;
constexpr DISPID FocusChanged = 3;
constexpr DISPID WebScriptStarting = 4;

} // namespace tessel::dispid

namespace tessel::message {

constexpr UINT PrepareLoad = 0x3410;
constexpr UINT GotoCell = 0x1402;
constexpr UINT MarkRange = 0x1403;
constexpr UINT GetSelection = 0x1404;
constexpr UINT MarkRangeFull = 0x1405;

} // namespace tessel::message
