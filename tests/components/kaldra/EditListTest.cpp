/*
 * Tests CEditList, the in-place editing layer over a CListView, with ListHost standing in for the
 * owning dialog. CEditList sends each notification to ListHost::WindowProc, with the row in wParam
 * and the column in lParam. The host records the message with the pending text and the cell's
 * current text, and answers UM_LIST_EDITDONE with keep. Mouse and key events come from the
 * EditorDriver helpers. The checks cover the order of messages, which column kinds open a text
 * editor or a choice box, and the cell text afterwards.
 */
#include "components/kaldra/EditList.h"
#include "platform/ui/Window.h"
#include "tests/components/kaldra/EditorDriver.h"
#include "tests/support/EventLoop.h"

#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kaldra::CEditList;
using kaldra::ColumnKind;
using namespace kaldratest;

// One recorded notification. The defaulted == lets whole vectors of them be compared.
struct Heard {
    UINT message;
    int row;
    int column;
    std::string pending; // for UM_LIST_EDITDONE
    std::string cell; // the cell's text when the message came
    bool operator==(const Heard&) const = default;
};

// The dialog side of the list: records what the list says and answers
// finished edits with `keep`.
class ListHost : public QWidget, public ui::CWindow {
public:
    // list is declared before edit, so it is built before edit uses it, and the CWindow base
    // exists before GetSafeHwnd is called. The columns are: 0 text (the default kind), 1 inert, 2
    // choice with two entries, 3 button, 4 choice with no entries. Rows 0 to 2 hold "text0" to
    // "text2" in column 0 and "kaldra" in column 2.
    ListHost()
        : CWindow(this)
        , list(new ui::CListView(this))
        , edit(list, GetSafeHwnd())
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list);
        resize(500, 300);
        edit.InsertColumn(0, "Text", 100);
        edit.InsertColumn(1, "Inert", 100, ColumnKind { ColumnKind::Inert, 0, {} });
        edit.InsertColumn(2, "Choice", 100, ColumnKind { ColumnKind::Choice, 0, { "Alias", "Kaldra" } });
        edit.InsertColumn(3, "Button", 100, ColumnKind { ColumnKind::Button, 0, {} });
        edit.InsertColumn(4, "Empty choice", 80, ColumnKind { ColumnKind::Choice, 0, {} });
        edit.SetReadOnly(false);
        for (int row = 0; row < 3; ++row) {
            edit.AppendRow();
            edit.SetCellText(row, 0, "text" + std::to_string(row));
            edit.SetCellText(row, 2, "kaldra");
        }
        // Shown so the layout gives the cells real rectangles, which the click helpers aim at.
        show();
    }
    // Every message is recorded. The cell text is read when the message arrives, which lets tests
    // see whether the cell had already changed. Only UM_LIST_EDITDONE gets keep: nonzero keeps the
    // edit and 0 restores the old text.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const int row = static_cast<int>(wParam);
        const int column = static_cast<int>(lParam);
        heard.push_back({ message, row, column, message == kaldra::UM_LIST_EDITDONE ? edit.GetPendingText() : "",
            edit.GetCellText(row, column) });
        return message == kaldra::UM_LIST_EDITDONE ? keep : 0;
    }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> numbers;
        for (const Heard& h : heard)
            numbers.push_back(h.message);
        return numbers;
    }

    ui::CListView* list;
    CEditList edit;
    // Starts at 1, so finished edits are accepted unless a test says otherwise.
    LRESULT keep = 1;
    std::vector<Heard> heard;
};

// answer becomes the host's keep. key ends the typing, and messages lists what must follow the two
// messages from the double-click itself.
struct EditCase {
    const char* name;
    LRESULT answer;
    int key;
    std::vector<UINT> messages; // after the double-click's own row change and double-click
    const char* cellAfter;
};

class EditListTextTest : public testing::TestWithParam<EditCase> { };

// The double-click always yields UM_LIST_ROWCHANGE then UM_LIST_DBLCLK. Return adds
// UM_LIST_EDITDONE, while Escape adds nothing and leaves "text1".
TEST_P(EditListTextTest, InPlaceEditLetsTheDialogDecide)
{
    const EditCase& c = GetParam();
    ListHost host;
    host.keep = c.answer;
    TypeIntoCell(host.edit, 1, 0, "100% new", c.key);
    std::vector<UINT> expected { kaldra::UM_LIST_ROWCHANGE, kaldra::UM_LIST_DBLCLK };
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(host.Messages(), expected);
    if (!c.messages.empty()) {
        EXPECT_EQ(host.heard.back().pending, "100% new");
        EXPECT_EQ(host.heard.back().row, 1);
        EXPECT_EQ(host.heard.back().column, 0);
        // The dialog is asked before the cell changes.
        EXPECT_EQ(host.heard.back().cell, "text1");
    }
    EXPECT_EQ(host.edit.GetCellText(1, 0), c.cellAfter);
    // The editor goes away only once queued events run, so the test waits in the event loop.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return host.edit.GetTextEditor() == nullptr; }));
}

// Each param.name becomes the instance's test name.
INSTANTIATE_TEST_SUITE_P(Answers, EditListTextTest,
    testing::Values(EditCase { "KeptWhenAccepted", 1, Qt::Key_Return, { kaldra::UM_LIST_EDITDONE }, "100% new" },
        EditCase { "RestoredWhenRefused", 0, Qt::Key_Return, { kaldra::UM_LIST_EDITDONE }, "text1" },
        EditCase { "EscapeAbandonsWithoutAsking", 1, Qt::Key_Escape, {}, "text1" }),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Focus-out ends the edit like Return: the host is asked, and with keep at 1 the cell takes
// "typed".
TEST(EditListTest, LosingFocusFinishesTheEdit)
{
    ListHost host;
    DoubleClickCell(host.edit, 0, 0);
    ASSERT_NE(host.edit.GetTextEditor(), nullptr);
    host.edit.GetTextEditor()->setText("typed");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(host.edit.GetTextEditor(), &focusOut);
    EXPECT_EQ(host.heard.back().message, kaldra::UM_LIST_EDITDONE);
    EXPECT_EQ(host.edit.GetCellText(0, 0), "typed");
}

// Only column 0, and only while editable, opens an editor. A centred double-click on the button
// column is not on its button, so UM_LIST_DBLCLK is still the last message in every case.
TEST(EditListTest, OnlyTextColumnsOpenAnEditorAndOnlyWhenEditable)
{
    struct Case {
        int column;
        bool readOnly;
        bool opens;
    };
    for (const Case c : { Case { 0, false, true }, Case { 1, false, false }, Case { 2, false, false },
             Case { 3, false, false }, Case { 0, true, false } }) {
        ListHost host;
        host.edit.SetReadOnly(c.readOnly);
        DoubleClickCell(host.edit, 0, c.column);
        EXPECT_EQ(host.edit.GetTextEditor() != nullptr, c.opens) << "column " << c.column;
        EXPECT_EQ(host.heard.back().message, kaldra::UM_LIST_DBLCLK);
    }
}

// A single click opens the box. Its current row is 1, because "kaldra" matches "Kaldra" without
// regard to case, and the box is as wide as the cell. Unlike text edits, the cell already reads
// "Alias" when UM_LIST_EDITDONE arrives.
TEST(EditListTest, ChoiceBoxSelectsTheMatchingEntryAndChangesTheCellBeforeTellingTheDialog)
{
    ListHost host;
    ClickCell(host.edit, 1, 2);
    QListWidget* box = host.edit.GetChoiceBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentRow(), 1);
    const QRect cell = host.list->visualRect(host.list->model()->index(1, 2));
    EXPECT_EQ(box->width(), cell.width());
    box->setCurrentRow(0);
    PressKey(box, Qt::Key_Return);
    ASSERT_EQ(host.heard.back().message, kaldra::UM_LIST_EDITDONE);
    EXPECT_EQ(host.heard.back().pending, "Alias");
    EXPECT_EQ(host.heard.back().cell, "Alias");
    EXPECT_EQ(host.edit.GetCellText(1, 2), "Alias");
}

// A choice column with no entries opens no box and sends UM_LIST_CHOOSE instead.
TEST(EditListTest, ChoiceCellWithoutChoicesAsksTheDialog)
{
    ListHost host;
    ClickCell(host.edit, 0, 4);
    EXPECT_EQ(host.edit.GetChoiceBox(), nullptr);
    EXPECT_EQ(host.Messages(), (std::vector<UINT> { kaldra::UM_LIST_ROWCHANGE, kaldra::UM_LIST_CHOOSE }));
}

// 4 pixels from the right edge falls on the button, while 40 pixels does not. The row change is
// reported again even though row 2 is already selected.
TEST(EditListTest, ButtonCellReportsOnlyClicksOnItsButton)
{
    ListHost host;
    ClickCell(host.edit, 2, 3, 4);
    EXPECT_EQ(host.Messages(), (std::vector<UINT> { kaldra::UM_LIST_ROWCHANGE, kaldra::UM_LIST_BUTTON }));
    EXPECT_EQ(host.heard.back().row, 2);
    EXPECT_EQ(host.heard.back().column, 3);
    host.heard.clear();
    ClickCell(host.edit, 2, 3, 40);
    EXPECT_EQ(host.Messages(), (std::vector<UINT> { kaldra::UM_LIST_ROWCHANGE }));
}

// Each move reports column 0. Down on row 2, the last row, sends nothing, so there are three
// messages.
TEST(EditListTest, UpAndDownMoveTheSelectionAndReportColumnZero)
{
    ListHost host;
    host.edit.SelectRow(0);
    PressKey(host.list, Qt::Key_Down);
    PressKey(host.list, Qt::Key_Down);
    PressKey(host.list, Qt::Key_Down); // past the last row: nothing
    PressKey(host.list, Qt::Key_Up);
    const std::vector<Heard> expected {
        { kaldra::UM_LIST_ROWCHANGE, 1, 0, "", "text1" },
        { kaldra::UM_LIST_ROWCHANGE, 2, 0, "", "text2" },
        { kaldra::UM_LIST_ROWCHANGE, 1, 0, "", "text1" },
    };
    EXPECT_EQ(host.heard, expected);
    EXPECT_EQ(host.edit.GetSelectedRow(), 1);
}

// Keys as they reach the focused list: Down from no selection takes the
// first row, Right moves the current column, F2 acts on the current cell.
TEST(EditListTest, KeyboardSelectsRowsAndActsOnTheCurrentCell)
{
    ListHost host;
    host.list->clearSelection();
    host.list->setFocus();
    // With no selection, Down takes row 0 and reports it once.
    QTest::keyClick(host.list, Qt::Key_Down);
    EXPECT_EQ(host.edit.GetSelectedRow(), 0);
    ASSERT_EQ(host.heard.size(), 1u);
    EXPECT_EQ(host.heard[0], (Heard { kaldra::UM_LIST_ROWCHANGE, 0, 0, "", "text0" }));

    struct KeyCase {
        int rightPresses;
        std::vector<UINT> messages;
        bool editor;
        bool choiceBox;
    };
    // The Right presses add up, so F2 acts on columns 0 to 4 in turn. A text cell or a choice cell
    // opens its widget without a message, an inert cell does nothing, and button or empty-choice
    // cells send their message.
    const KeyCase cases[] = {
        { 0, {}, true, false }, // text
        { 1, {}, false, false }, // inert
        { 1, {}, false, true }, // choice
        { 1, { kaldra::UM_LIST_BUTTON }, false, false }, // button
        { 1, { kaldra::UM_LIST_CHOOSE }, false, false }, // choice without choices
    };
    int column = 0;
    for (const KeyCase& c : cases) {
        for (int i = 0; i < c.rightPresses; ++i)
            QTest::keyClick(host.list, Qt::Key_Right);
        column += c.rightPresses;
        host.heard.clear();
        QTest::keyClick(host.list, Qt::Key_F2);
        EXPECT_EQ(host.Messages(), c.messages) << "column " << column;
        EXPECT_EQ(host.edit.GetTextEditor() != nullptr, c.editor) << "column " << column;
        EXPECT_EQ(host.edit.GetChoiceBox() != nullptr, c.choiceBox) << "column " << column;
        if (QLineEdit* editor = host.edit.GetTextEditor()) {
            QTest::keyClicks(editor, QStringLiteral("typed"));
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_EQ(host.edit.GetCellText(0, 0), "typed");
        }
        if (QListWidget* box = host.edit.GetChoiceBox()) {
            // Up moves the box from "Kaldra" (row 1) to "Alias".
            QTest::keyClick(box, Qt::Key_Up);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(host.edit.GetCellText(0, 2), "Alias");
        }
        // The editor or box held focus, so it is returned to the list before the next keys.
        host.list->setFocus();
    }
    // Down keeps the current column.
    QTest::keyClick(host.list, Qt::Key_Down);
    EXPECT_EQ(host.edit.GetSelectedRow(), 1);
    EXPECT_EQ(host.list->currentColumn(), 4);
}

// Row data holds a raw pointer. An out-of-range row gives nullptr and empty text. AppendRow
// returns the new index, here 3, and selects that row. Clear drops the rows and the column kinds
// too.
TEST(EditListTest, RowsCarryDataAndClearForgetsKinds)
{
    ListHost host;
    int item = 0;
    host.edit.SetRowData(1, &item);
    EXPECT_EQ(host.edit.GetRowData(1), &item);
    EXPECT_EQ(host.edit.GetRowData(7), nullptr);
    EXPECT_EQ(host.edit.GetCellText(7, 0), "");
    const int row = host.edit.AppendRow();
    EXPECT_EQ(row, 3);
    EXPECT_EQ(host.edit.GetSelectedRow(), 3);
    host.edit.Clear();
    EXPECT_EQ(host.edit.GetRowCount(), 0);
    host.edit.AppendRow();
    // Column 3 lost its button kind, so it edits as text now.
    DoubleClickCell(host.edit, 0, 3);
    EXPECT_NE(host.edit.GetTextEditor(), nullptr);
}

} // namespace
