// The grid window driven as a user drives it: synthesized keys and mouse
// events on an offscreen window, checked against the report and selection.

#include "outside/tessel/view/GridView.h"
#include "outside/tessel/history/ReportEditor.h"
#include "outside/tessel/model/Report.h"
#include "outside/tessel/view/GridClipboard.h"
#include "outside/tessel/view/GridSelection.h"
#include "platform/ui/Text.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace tessel {
namespace {

// These are default geometry constants: CellPoint is only right while no row or column has been
// resized, scrolled or fixed.
constexpr int Header = CViewport::RowHeaderWidth;
constexpr int Ruler = CViewport::ColumnHeaderHeight;
constexpr int Width = CReport::DefaultColWidth;
constexpr int Height = CReport::DefaultRowHeight;

// The middle of a cell when nothing is scrolled or fixed.
QPoint CellPoint(int row, int col)
{
    // For example, row 2 and column 3 give x equal to Header plus two widths plus half a width,
    // and y equal to Ruler plus one height plus half a height.
    return { Header + (col - 1) * Width + Width / 2, Ruler + (row - 1) * Height + Height / 2 };
}

class GridViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The focus is set to A1 before the view is built, so every test starts from cell 1,1.
        selection.SetFocus({ 1, 1 });
        view = std::make_unique<CGridView>(editor, selection);
        view->resize(500, 300);
        // The view is shown and focused so it handles keys as a live window would.
        view->show();
        view->setFocus();
        // Only the first two callbacks are given. They count focus changes and selection changes,
        // and the other four stay empty.
        view->SetEvents({ [this] { ++focusEvents; }, [this] { ++selectionEvents; }, {}, {}, {}, {} });
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        // A key that carries text opens the cell editor, which is how Type sends each character
        // with key 0.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // Keys reach the cell editor while one is open, as the focus would send them.
        QWidget* target = view->Editor() ? static_cast<QWidget*>(view->Editor()) : view.get();
        QApplication::sendEvent(target, &press);
    }
    void Type(const QString& text)
    {
        for (QChar c : text)
            Key(0, Qt::NoModifier, QString(c));
    }
    void Mouse(QEvent::Type type, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        // A release carries no held buttons, while a press or move carries the button, so a move
        // between a press and a release is a drag.
        QMouseEvent event(type, point, view->viewport()->mapToGlobal(point), button,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
        // Mouse events go to the viewport, whose coordinates are the ones CellPoint computes.
        QApplication::sendEvent(view->viewport(), &event);
    }
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, point, modifiers);
        Mouse(QEvent::MouseButtonRelease, point, modifiers);
    }

    // The declaration order matters because members are destroyed in reverse. The view, which
    // holds the editor and selection, goes first, and the report, which the editor wraps, goes
    // last.
    CReport report;
    CReportEditor editor { report };
    CGridSelection selection;
    std::unique_ptr<CGridView> view;
    int focusEvents = 0;
    int selectionEvents = 0;
};

TEST_F(GridViewTest, KeysMoveTheFocusAndShiftGrowsTheSelectionFromItsAnchor)
{
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        CellRange range;
    };
    // The steps trace the anchor. A plain Right leaves it at 1,2, and Shift grows the range from
    // there. Tab and Return move the focus right or down and collapse the range. Home goes to
    // column 1, where Left stays put. Ctrl+End and Ctrl+A reach the last cell of the report.
    const Step steps[] = {
        { Qt::Key_Right, Qt::NoModifier, CellRange::Single(1, 2) },
        { Qt::Key_Down, Qt::ShiftModifier, { 1, 2, 2, 2 } },
        { Qt::Key_Right, Qt::ShiftModifier, { 1, 2, 2, 3 } },
        { Qt::Key_Left, Qt::ShiftModifier, { 1, 2, 2, 2 } },
        { Qt::Key_Tab, Qt::NoModifier, CellRange::Single(2, 3) },
        { Qt::Key_Return, Qt::NoModifier, CellRange::Single(3, 3) },
        { Qt::Key_Up, Qt::NoModifier, CellRange::Single(2, 3) },
        { Qt::Key_Home, Qt::NoModifier, CellRange::Single(2, 1) },
        { Qt::Key_Left, Qt::NoModifier, CellRange::Single(2, 1) },
        { Qt::Key_End, Qt::ControlModifier, CellRange::Single(report.Rows(), report.Cols()) },
        { Qt::Key_Home, Qt::ControlModifier, CellRange::Single(1, 1) },
        { Qt::Key_A, Qt::ControlModifier, { 1, 1, report.Rows(), report.Cols() } },
    };
    for (const Step& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(selection.Range(), step.range) << "key " << step.key;
    }
    // More than five of the twelve steps changed the focus.
    EXPECT_GT(focusEvents, 5);
}

TEST_F(GridViewTest, MovingIntoAMergeFocusesItsFirstCellAndLeavingSkipsItsOtherCells)
{
    // The merge covers rows 1 to 3 and columns 2 to 3. Right from 1,1 lands on 1,2, the next Right
    // skips column 3 to reach 1,4, and Down from 1,2 skips rows 2 and 3 to reach 4,2.
    editor.Merge({ 1, 2, 3, 3 });
    Key(Qt::Key_Right);
    EXPECT_EQ(selection.Focus(), (CellAddress { 1, 2 }));
    Key(Qt::Key_Right);
    EXPECT_EQ(selection.Focus(), (CellAddress { 1, 4 }));
    Key(Qt::Key_Left);
    EXPECT_EQ(selection.Focus(), (CellAddress { 1, 2 }));
    Key(Qt::Key_Down);
    EXPECT_EQ(selection.Focus(), (CellAddress { 4, 2 }));
    // Hidden rows are passed over.
    editor.SetRowHeight(5, 0);
    Key(Qt::Key_Down);
    EXPECT_EQ(selection.Focus(), (CellAddress { 6, 2 }));
}

TEST_F(GridViewTest, EditingCommitsOnEnterAndTabAndCancelsOnEscape)
{
    struct Case {
        const char* typed;
        int finish;
        std::string text;
        CellAddress next;
    };
    // The cases run in order on shared state. Typing 7 at 2,1 makes A2 hold 7, so "=A2*6" at 2,2
    // displays 42. Return moves down, Tab moves right, and Escape discards the typing and keeps
    // the focus.
    const Case cases[] = {
        { "报表", Qt::Key_Return, "报表", { 2, 1 } },
        { "7", Qt::Key_Tab, "7", { 2, 2 } },
        { "=A2*6", Qt::Key_Return, "42", { 3, 2 } },
        { "lost", Qt::Key_Escape, "", { 3, 2 } },
    };
    for (const Case& c : cases) {
        const CellAddress at = selection.Focus();
        Type(ui::ToQString(c.typed));
        EXPECT_TRUE(view->IsEditing());
        Key(c.finish);
        EXPECT_FALSE(view->IsEditing());
        EXPECT_EQ(report.DisplayText(at.row, at.col), c.text) << c.typed;
        EXPECT_EQ(selection.Focus(), c.next) << c.typed;
    }
    // F2 edits what is there; a formula comes back with its "=".
    Key(Qt::Key_Up);
    Key(Qt::Key_F2);
    Key(Qt::Key_Backspace);
    Key(0, Qt::NoModifier, "7");
    Key(Qt::Key_Return);
    EXPECT_EQ(report.CellAt(2, 2).formula, "A2*7");
    EXPECT_EQ(report.DisplayText(2, 2), "49");
    // Each commit was one step.
    editor.Undo();
    EXPECT_EQ(report.DisplayText(2, 2), "42");
}

TEST_F(GridViewTest, AltAndCtrlChordsAreNoText)
{
    // Without a window manager an Alt+letter meant for a menu reaches the grid.
    for (Qt::KeyboardModifiers chord : { Qt::KeyboardModifiers(Qt::AltModifier),
             Qt::KeyboardModifiers(Qt::ControlModifier), Qt::AltModifier | Qt::ShiftModifier }) {
        // Even with the text "f", a chord holding Alt or Ctrl never opens the editor, but Shift
        // alone does.
        Key(Qt::Key_F, chord, QStringLiteral("f"));
        EXPECT_FALSE(view->IsEditing());
    }
    EXPECT_EQ(report.CellAt(1, 1).text, "");
    Key(Qt::Key_F, Qt::ShiftModifier, QStringLiteral("F"));
    EXPECT_TRUE(view->IsEditing());
}

TEST_F(GridViewTest, ReadOnlyCellsAreNotEditedAndChecksTickWithSpaceOrClick)
{
    editor.ChangeCells(CellRange::Single(1, 1), [](Cell& cell) { cell.readOnly = true; });
    // The focus is still at 1,1, which is now read-only, so typing neither opens an editor nor
    // changes the text.
    Type("x");
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(report.CellAt(1, 1).text, "");

    editor.ChangeCells(CellRange::Single(2, 2), [](Cell& cell) { cell.type = "CHECK"; });
    // A CHECK cell toggles its text between "1" and "0" on a click or a Space without opening the
    // editor.
    Click(CellPoint(2, 2));
    EXPECT_EQ(report.CellAt(2, 2).text, "1");
    Key(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(report.CellAt(2, 2).text, "0");
    EXPECT_FALSE(view->IsEditing());
}

TEST_F(GridViewTest, MouseSelectsByClickShiftClickAndDrag)
{
    Click(CellPoint(2, 2));
    EXPECT_EQ(selection.Range(), CellRange::Single(2, 2));
    // Shift+click extends the range from the anchor left by the plain click at 2,2.
    Click(CellPoint(4, 3), Qt::ShiftModifier);
    EXPECT_EQ(selection.Range(), (CellRange { 2, 2, 4, 3 }));

    // The drag starts at 5,1 and its range follows the moves to 7,3.
    Mouse(QEvent::MouseButtonPress, CellPoint(5, 1));
    Mouse(QEvent::MouseMove, CellPoint(6, 2));
    Mouse(QEvent::MouseMove, CellPoint(7, 3));
    Mouse(QEvent::MouseButtonRelease, CellPoint(7, 3));
    EXPECT_EQ(selection.Range(), (CellRange { 5, 1, 7, 3 }));
    EXPECT_GT(selectionEvents, 2);

    // Without multiple selection a drag or Shift keeps one cell.
    editor.SetOptions("EnableMultiSelection:no");
    Click(CellPoint(2, 2));
    Click(CellPoint(4, 4), Qt::ShiftModifier);
    EXPECT_TRUE(selection.Range().IsSingleCell());
}

TEST_F(GridViewTest, DraggingAHeaderBorderResizesAsOneUndoStep)
{
    // This point is the right edge of column 1 at the ruler's mid-height, and dragging it 35
    // pixels right widens column 1 by 35.
    const QPoint border(Header + Width, Ruler / 2);
    Mouse(QEvent::MouseButtonPress, border);
    Mouse(QEvent::MouseMove, border + QPoint(35, 0));
    Mouse(QEvent::MouseButtonRelease, border + QPoint(35, 0));
    EXPECT_EQ(report.ColWidth(1), Width + 35);

    // This point is the bottom edge of row 2, and dragging it up by one row height shrinks row 2
    // to 0.
    const QPoint rowBorder(Header / 2, Ruler + 2 * Height);
    Mouse(QEvent::MouseButtonPress, rowBorder);
    Mouse(QEvent::MouseMove, rowBorder + QPoint(0, -Height));
    Mouse(QEvent::MouseButtonRelease, rowBorder + QPoint(0, -Height));
    EXPECT_EQ(report.RowHeight(2), 0);

    // Each drag undoes as one step, the most recent first.
    editor.Undo();
    EXPECT_EQ(report.RowHeight(2), Height);
    editor.Undo();
    EXPECT_EQ(report.ColWidth(1), Width);
}

TEST_F(GridViewTest, FixedRowsAndColumnsStayWhileTheRestScrolls)
{
    // Two rows and one column stay fixed while the view scrolls by ten rows and two columns.
    editor.SetOptions("NotScrollRows:2;NotScrollCols:1;");
    view->verticalScrollBar()->setValue(10 * Height);
    view->horizontalScrollBar()->setValue(2 * Width);
    const CViewport& viewport = view->Viewport();
    struct Case {
        QPoint point;
        CellAddress cell;
    };
    // Screen row 3 is the first moving row, so it shows row 3 plus 10, which is 13. Screen column
    // 2 shows column 2 plus 2, which is 4. The fixed cells keep their own addresses.
    const Case cases[] = {
        { CellPoint(1, 1), { 1, 1 } },
        { CellPoint(2, 1), { 2, 1 } },
        { CellPoint(3, 1), { 13, 1 } },
        { CellPoint(1, 2), { 1, 4 } },
        { CellPoint(3, 2), { 13, 4 } },
    };
    for (const Case& c : cases) {
        const CViewport::Hit hit = viewport.HitTest(c.point);
        EXPECT_EQ(hit.part, CViewport::Part::Cell);
        EXPECT_EQ((CellAddress { hit.row, hit.col }), c.cell) << c.point.x() << "," << c.point.y();
    }
    // Going to a cell scrolls it into the moving part, below the fixed rows.
    view->GoToCell(30, 12);
    // After GoToCell the cell lies below the fixed rows, to the right of the fixed column and
    // inside the viewport.
    const QRect rect = view->CellRect(30, 12);
    EXPECT_GE(rect.top(), Ruler + 2 * Height);
    EXPECT_LE(rect.bottom(), view->viewport()->height());
    EXPECT_LE(rect.right(), view->viewport()->width());
    EXPECT_GE(rect.left(), Header + Width);
}

TEST_F(GridViewTest, CopyAndPasteCarryTextsFormatsAndMergesAndOtherProgramsGetTabs)
{
    editor.SetText(1, 1, "a");
    editor.SetText(1, 2, "b");
    editor.SetFormula(2, 1, "A1");
    editor.ChangeCells(CellRange::Single(1, 2), [](Cell& cell) { cell.format.bold = true; });
    editor.Merge({ 2, 1, 2, 2 });
    selection.SelectRange({ 1, 1, 2, 2 });
    ASSERT_TRUE(view->RunCommand(CGridView::Command::Copy));
    // Cells are separated by a tab and each row ends in CRLF. The merged second row gives "a" and
    // then an empty covered cell.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "a\tb\r\na\t\r\n");

    selection.SelectRange(CellRange::Single(5, 3));
    // Pasting at 5,3 offsets everything by four rows and two columns. The bold cell lands at 5,4,
    // the merge moves to 6,3 to 6,4, and 6,3 still displays "a".
    ASSERT_TRUE(view->RunCommand(CGridView::Command::Paste));
    EXPECT_EQ(report.DisplayText(5, 3), "a");
    EXPECT_TRUE(report.CellAt(5, 4).format.bold);
    EXPECT_EQ(report.MergeAt(6, 3), (CellRange { 6, 3, 6, 4 }));
    EXPECT_EQ(report.DisplayText(6, 3), "a");

    // Text from another program, reaching past the report's end, grows it.
    QApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n");
    // Three columns starting at the second-to-last column, and two rows starting at the last row,
    // grow the report by one row and one column. The "6" lands in the new last cell.
    selection.SelectRange(CellRange::Single(report.Rows(), report.Cols() - 1));
    const int rows = report.Rows();
    ASSERT_TRUE(view->RunCommand(CGridView::Command::Paste));
    EXPECT_EQ(report.Rows(), rows + 1);
    EXPECT_EQ(report.DisplayText(rows + 1, report.Cols()), "6");
    // One undo takes the whole paste back.
    editor.Undo();
    // A single undo reverts both the paste and the growth.
    EXPECT_EQ(report.Rows(), rows);
}

TEST_F(GridViewTest, MenuCommandsWorkOnTheSelectionAndKeysUndoAndRedoThem)
{
    editor.SetText(2, 2, "B2");
    struct Case {
        CGridView::Command command;
        CellRange selected;
        bool done;
        CellAddress textAt; // where "B2" is afterwards
    };
    // B2 starts at 2,2. Inserting two rows moves it to 4,2, inserting a column moves it to 4,3,
    // and the deletions bring it back to 2,2. A merge overlapping the existing 2,2 to 3,3 merge is
    // refused. Unmerge works from any cell inside the merge and fails once no merge is left.
    const Case cases[] = {
        { CGridView::Command::InsertRow, { 1, 1, 2, 1 }, true, { 4, 2 } },
        { CGridView::Command::InsertCol, CellRange::Single(1, 1), true, { 4, 3 } },
        { CGridView::Command::DeleteRow, { 1, 1, 2, 1 }, true, { 2, 3 } },
        { CGridView::Command::DeleteCol, CellRange::Single(1, 1), true, { 2, 2 } },
        { CGridView::Command::Merge, { 2, 2, 3, 3 }, true, { 2, 2 } },
        { CGridView::Command::Merge, { 3, 3, 4, 4 }, false, { 2, 2 } },
        { CGridView::Command::Unmerge, CellRange::Single(3, 3), true, { 2, 2 } },
        { CGridView::Command::Unmerge, CellRange::Single(3, 3), false, { 2, 2 } },
    };
    for (const Case& c : cases) {
        selection.SelectRange(c.selected);
        EXPECT_EQ(view->RunCommand(c.command), c.done) << static_cast<int>(c.command);
        EXPECT_EQ(report.CellAt(c.textAt.row, c.textAt.col).text, "B2") << static_cast<int>(c.command);
    }
    // Ctrl+Z takes back the unmerge, Ctrl+Y makes it again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(report.MergeAt(3, 3), (CellRange { 2, 2, 3, 3 }));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(report.MergeAt(3, 3).IsEmpty());
    // Delete clears the contents but keeps the format.
    editor.ChangeCells(CellRange::Single(2, 2), [](Cell& cell) { cell.format.bold = true; });
    selection.SelectRange(CellRange::Single(2, 2));
    Key(Qt::Key_Delete);
    EXPECT_EQ(report.CellAt(2, 2).text, "");
    EXPECT_TRUE(report.CellAt(2, 2).format.bold);
}

} // namespace
} // namespace tessel
