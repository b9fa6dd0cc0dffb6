// The hosted grid: its window, the messages other programs send it (from
// their own threads), and the events it fires into its container's sink.

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/automation/Control.h"
#include "platform/automation/EventSink.h"
#include "platform/ui/WindowMessages.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/MouseClick.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <tuple>
#include <vector>

namespace tesseltest {
namespace {

using automation::CVariant;
namespace id = tessel::dispid;

// Records each event with the name of the cell it carried ("" for none).
// It lives in the fixture, so the control's releases only count.
class RecordingSink : public automation::CEventSink {
public:
    // The sink belongs to the fixture and is never deleted through its count. The control's
    // Release calls only lower the counter, starting from the 1 that stands for the fixture's own
    // hold.
    ~RecordingSink() override = default;
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }

    std::atomic<ULONG> references { 1 };
    // Kept in firing order. The string is empty for any event that did not carry exactly one cell
    // object.
    std::vector<std::pair<DISPID, std::string>> events;

private:
    void OnEvent(DISPID event, DISPPARAMS* params) override
    {
        std::string cell;
        // Only an event with exactly one argument that is a non-null IDispatch is read as a cell.
        // Any other shape, including null params, is recorded with an empty name.
        if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH && params->rgvarg[0].pdispVal)
            cell = AnsiOf(Get(params->rgvarg[0].pdispVal, id::CellName));
        events.emplace_back(event, cell);
    }
};

// Puts the grid's widget into a shown 640 by 400 parent window and advises the recording sink.
// Each test starts with a window, a non-zero handle and the sink listening.
class GridWindowTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // Every step asserts, so SetUp can stop with control still null. TearDown's null check
        // covers that case.
        ASSERT_EQ(grid->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&control)), S_OK);
        parent = std::make_unique<QWidget>();
        parent->resize(640, 400);
        ASSERT_EQ(control->CreateWidget(parent.get(), &widget), S_OK);
        widget->setGeometry(0, 0, 640, 400);
        parent->show();
        ASSERT_EQ(control->GetWindowHandle(&handle), S_OK);
        ASSERT_NE(handle, 0u);
        // The sink is a fixture member, so the control holds no ownership of it beyond the counter
        // RecordingSink keeps.
        control->Advise(&sink);
    }
    void TearDown() override
    {
        if (control) {
            // Unadvising before Release stops the control from firing into the sink once the test
            // is over. The parent, which owns the widget as its Qt child, is deleted only after
            // the grid's own teardown.
            control->Advise(nullptr);
            control->Release();
        }
        GridFixture::TearDown();
        parent.reset();
    }

    // Sends from a thread of its own while this thread keeps handling events.
    LRESULT SendFromOtherThread(UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The lambda captures the handle through this and copies the message arguments. The send
        // blocks its own thread until the grid's window answers.
        auto answer
            = std::async(std::launch::async, [=, this] { return SendMessage(handle, message, wParam, lParam); });
        // Polls the future with a zero wait between rounds of event handling, for up to 30
        // seconds. If it is still not ready, the check fails and get() below waits on regardless.
        EXPECT_TRUE(test::ProcessEventsUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        return answer.get();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // Keys go to whichever widget has focus. Once an in-cell editor takes focus, typing
        // reaches the editor instead of the grid widget.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : widget, &press);
    }

    std::string FocusName()
    {
        CVariant focus = Call(grid, id::GetFocusCell);
        // A variant that is not a dispatch, meaning no focus cell, gives an empty name.
        return focus.vt == VT_DISPATCH ? AnsiOf(Get(focus.pdispVal, id::CellName)) : "";
    }

    IHostedControl* control = nullptr;
    std::unique_ptr<QWidget> parent;
    QWidget* widget = nullptr;
    DWORD handle = 0;
    RecordingSink sink;
};

TEST_F(GridWindowTest, WidgetIsMadeOnceAndItsHandleNamesIt)
{
    QWidget* again = nullptr;
    ASSERT_EQ(control->CreateWidget(parent.get(), &again), S_OK);
    // A second CreateWidget with the same parent answers the widget already made.
    EXPECT_EQ(again, widget);
    EXPECT_EQ(widget->parentWidget(), parent.get());
    EXPECT_TRUE(IsWindow(handle));
}

TEST_F(GridWindowTest, GoToCellFromAnotherThreadFocusesItAndRefusesCellsOutside)
{
    // wParam is the row and lParam the column, so (12, 5) focuses E12 and answers 0. Row 0 and row
    // 31 fall outside the grid, answer -1 and leave the focus where it was.
    EXPECT_EQ(SendFromOtherThread(tessel::message::GotoCell, 12, 5), 0);
    EXPECT_EQ(FocusName(), "E12");
    EXPECT_EQ(SendFromOtherThread(tessel::message::GotoCell, 0, 3), -1);
    EXPECT_EQ(SendFromOtherThread(tessel::message::GotoCell, 31, 1), -1);
    EXPECT_EQ(FocusName(), "E12");
}

TEST_F(GridWindowTest, SelectionIsAnsweredPackedAndPrepareDropsIt)
{
    SendFromOtherThread(tessel::message::GotoCell, 3, 2);
    // The packed answer holds the top row in bits 24-31, the left column in 16-23, the bottom row
    // in 8-15 and the right column in 0-7. A single cell (3, 2) reads as 3,2,3,2.
    EXPECT_EQ(static_cast<DWORD>(SendFromOtherThread(tessel::message::GetSelection, 0, 0)),
        3u << 24 | 2u << 16 | 3u << 8 | 2u);
    widget->setFocus();
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Down and Shift+Right stretch the bottom-right corner to row 4, column 3.
    EXPECT_EQ(static_cast<DWORD>(SendFromOtherThread(tessel::message::GetSelection, 0, 0)),
        3u << 24 | 2u << 16 | 4u << 8 | 3u);

    // PrepareLoad, sent with the window's own handle, answers 0 and clears both the selection and
    // the focus cell. That is why everything after it reads as 0 or VT_EMPTY.
    EXPECT_EQ(SendFromOtherThread(tessel::message::PrepareLoad, handle, 0), 0);
    EXPECT_EQ(SendFromOtherThread(tessel::message::GetSelection, 0, 0), 0);
    EXPECT_EQ(Call(grid, id::GetFocusCell).vt, VT_EMPTY);
    EXPECT_EQ(Call(grid, id::GetSelectStartCell).vt, VT_EMPTY);
}

TEST_F(GridWindowTest, MarksAreDrawnInTheirColourAndClearedTogether)
{
    // The unmarked background is sampled before any mark is laid.
    const QColor white = widget->grab().toImage().pixelColor(200, 100);
    // Rows 2-8, columns 2-3 tinted red; the colour sits above the action byte.
    const LPARAM tint = static_cast<LPARAM>(0x0000FFu << 8 | 2u);
    // wParam packs the range the way GetSelection does: rows 2-8, columns 2-3. The A1 mark that
    // follows does not reach the sampled point.
    SendFromOtherThread(tessel::message::MarkRange, 2u << 24 | 2u << 16 | 8u << 8 | 3u, tint);
    SendFromOtherThread(tessel::message::MarkRange, 1u << 24 | 1u << 16 | 1u << 8 | 1u, 0xFF808001);
    // A point inside B4 (row header 46 px wide, column 80 px, rows 22 px, header 22 px).
    const QPoint inside(46 + 80 + 40, 22 + 3 * 22 + 10);
    // The point is (166, 98). x = 46+80+40 lies in column B (126-206), and y = 22+66+10 lies in
    // row 4 (88-110), inside the red range.
    const QColor tinted = widget->grab().toImage().pixelColor(inside);
    EXPECT_GT(tinted.red(), tinted.blue() + 40);

    // An all-zero range with action byte 3 clears the marks. The point must then match the
    // unmarked background exactly.
    SendFromOtherThread(tessel::message::MarkRange, 0, 3);
    EXPECT_EQ(widget->grab().toImage().pixelColor(inside), white);
}

TEST_F(GridWindowTest, RowsPastAByteAreReachedAndMarkedInFull)
{
    ASSERT_EQ(Put(grid, id::Rows, Long(400)), S_OK);
    // The row travels as a whole WPARAM, so row 300 is reached. Row 401 is past the 400 rows and
    // is refused.
    EXPECT_EQ(SendFromOtherThread(tessel::message::GotoCell, 300, 2), 0);
    EXPECT_EQ(FocusName(), "B300");
    EXPECT_EQ(SendFromOtherThread(tessel::message::GotoCell, 401, 2), -1);

    // Rows 298-303 of column 2 tinted red: the packed range cuts 298 and 303
    // to their low bytes (42, 47); the range in full goes just before.
    const auto tintedPixels = [this] {
        // Counts the pixels of the whole widget whose red beats both blue and green by more than
        // 40.
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.red() > pixel.blue() + 40 && pixel.red() > pixel.green() + 40;
            }
        return count;
    };
    const int before = tintedPixels();
    const LPARAM tint = static_cast<LPARAM>(0x0000FFu << 8 | 2u);
    // The row sits in the upper 32 bits and the column in the lower ones. 298 << 32 | 2 is row
    // 298, column 2, which needs a WPARAM 64 bits wide.
    const WPARAM topLeft = static_cast<WPARAM>(298) << 32 | 2;
    const LPARAM bottomRight = static_cast<LPARAM>(static_cast<WPARAM>(303) << 32 | 2);
    SendFromOtherThread(tessel::message::MarkRangeFull, topLeft, bottomRight);
    // 298 mod 256 = 42 and 303 mod 256 = 47. Because the full range came just before, the grid
    // marks rows 298-303 rather than 42-47.
    SendFromOtherThread(tessel::message::MarkRange, 42u << 24 | 2u << 16 | 47u << 8 | 2u, tint);
    EXPECT_GT(tintedPixels(), before + 100);

    // Without the range in full just before, the packed range is taken as it is.
    SendFromOtherThread(tessel::message::MarkRange, 0, 3);
    SendFromOtherThread(tessel::message::MarkRange, 42u << 24 | 2u << 16 | 47u << 8 | 2u, tint);
    // Taken alone, the packed range marks rows 42-47, which add no red pixels to the current view.
    EXPECT_EQ(tintedPixels(), before);
}

TEST_F(GridWindowTest, FocusChangedCarriesTheFocusCellWhenTheUserMovesIt)
{
    widget->setFocus();
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    Press(Qt::Key_Tab);
    ASSERT_FALSE(sink.events.empty());
    std::vector<std::string> focusEvents;
    for (const auto& [event, cell] : sink.events) {
        if (event == id::FocusChanged)
            focusEvents.push_back(cell);
    }
    // Right moves A1 to B1, Down moves to B2 and Tab moves to C2. Events of other kinds are
    // filtered out.
    EXPECT_EQ(focusEvents, (std::vector<std::string> { "B1", "B2", "C2" }));
}

TEST_F(GridWindowTest, TypingEditsTheFocusCellAndEnterCommitsAsOneStep)
{
    widget->setFocus();
    Press(Qt::Key_4, Qt::NoModifier, "4");
    // The first key opens an editor. Waiting for a focus widget ensures the keys that follow reach
    // that editor through Press.
    ASSERT_TRUE(test::ProcessEventsUntil([] { return QApplication::focusWidget() != nullptr; }));
    for (const char* text : { "2", "+", "1" })
        Press(text[0], Qt::NoModifier, text);
    Press(Qt::Key_Return);
    // The text is kept as typed, not evaluated. Enter commits the edit and moves the focus down to
    // A2.
    EXPECT_EQ(TextAt(1, 1), "42+1");
    EXPECT_EQ(FocusName(), "A2");
    // The container heard of the changed cell.
    EXPECT_NE(std::find(sink.events.begin(), sink.events.end(), std::make_pair(id::CellChanged, std::string("A1"))),
        sink.events.end());

    // A formula typed with "=" shows its value; Escape drops an edit.
    Press(Qt::Key_Equal, Qt::NoModifier, "=");
    for (const char* text : { "A", "1", "&" })
        Press(text[0], Qt::NoModifier, text);
    Press(Qt::Key_Escape);
    EXPECT_EQ(TextAt(2, 1), "");

    // A single Undo empties A1, so the whole typed edit counts as one step.
    EXPECT_EQ(Call(grid, id::Undo).boolVal, VARIANT_TRUE);
    EXPECT_EQ(TextAt(1, 1), "");
}

TEST_F(GridWindowTest, ClickingAButtonCellRunsItsScript)
{
    ASSERT_EQ(Put(grid, id::Ruler, Bool(false)), S_OK); // cell A1 starts at the window's corner
    // Only the Button type runs its script on a click. The "Nomal" type leaves the cell empty.
    for (const auto& [type, runs] : { std::pair { "Button", true }, std::pair { "Nomal", false } }) {
        SCOPED_TRACE(type);
        SetText(1, 1, "");
        IDispatch* cell = CellAt(1, 1);
        ASSERT_EQ(Put(cell, id::CellType, Text(type)), S_OK);
        ASSERT_EQ(Put(cell, id::CellScript,
                      Text("<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">Cell.Text = 'pressed';</SCRIPT>")),
            S_OK);
        cell->Release();
        // With the ruler off, point (5, 5) of the viewport lies in A1.
        test::LeftClick(qobject_cast<QAbstractScrollArea*>(widget)->viewport(), QPointF(5, 5));
        EXPECT_EQ(TextAt(1, 1), runs ? "pressed" : "");
    }
}

// Merged over other cells, a Button answers only a click on its own (first)
// cell; the rest of the merge only selects.
TEST_F(GridWindowTest, AMergedButtonAnswersOnlyClicksOnItsOwnCell)
{
    ASSERT_EQ(Put(grid, id::Ruler, Bool(false)), S_OK); // cell A1 starts at the window's corner
    IDispatch* cell = CellAt(1, 1);
    ASSERT_EQ(Put(cell, id::CellType, Text("Button")), S_OK);
    ASSERT_EQ(Put(cell, id::CellScript, Text("Cell.Text = Cell.Text + 'x';")), S_OK);
    cell->Release();
    // Merges A1:C3. (100, 30) falls in column B (80-160) and row 2 (22-44). (200, 50) falls in
    // column C and row 3. Only the A1 click appends the single "x".
    ASSERT_EQ(Call(grid, id::MergeCells, { Long(1), Long(1), Long(3), Long(3) }).boolVal, VARIANT_TRUE);
    QWidget* target = qobject_cast<QAbstractScrollArea*>(widget)->viewport();
    // Default sizes: columns 80 pixels wide, rows 22 high.
    for (const auto& [where, point, text] : { std::tuple { "B2", QPointF(100, 30), "" },
             std::tuple { "C3", QPointF(200, 50), "" }, std::tuple { "A1", QPointF(5, 5), "x" } }) {
        SCOPED_TRACE(where);
        test::LeftClick(target, point);
        EXPECT_EQ(TextAt(1, 1), text);
    }
}

} // namespace
} // namespace tesseltest
