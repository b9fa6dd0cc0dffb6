/*
 * Checks CTessel and CTesselCell, which drive a grid control through IDispatch, against
 * test::RecordingGrid. RecordingGrid is registered under the Tessel.Tessel program id and logs
 * each call by object, dispatch id, kind and arguments rendered as text. TesselTest creates the
 * control through COM and wraps it. The parameterised suite maps each wrapper method to the one
 * call it must make, and other tests script answers to check result conversion and cell objects.
 * TesselEventsTest hosts the control as control 1000 on a form so CTesselEvents can route its
 * focus event, and it checks the message PrepareLoad sends to the control's window.
 */
#include "designer/grid/Tessel.h"

#include "designer/grid/TesselEvents.h"
#include "platform/automation/ComponentLibrary.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/FormView.h"
#include "platform/ui/ResourceTable.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::RecordedCall;

// Short names for the call kinds RecordedCall stores, used in the expectations below.
constexpr int Method = DISPATCH_METHOD;
constexpr int Get = DISPATCH_PROPERTYGET;
constexpr int Put = DISPATCH_PROPERTYPUT;

class TesselTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes first so that CLSIDFromProgID below resolves Tessel.Tessel to the
        // recording control.
        ASSERT_TRUE(test::RecordingGrid::Register());
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        CLSID clsid {};
        ASSERT_EQ(CLSIDFromProgID(u"Tessel.Tessel", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, 7, IID_IDispatch, reinterpret_cast<void**>(&object)), S_OK);
        // The second argument is a window handle; 0 gives no window, and PrepareLoad is tested
        // only in TesselEventsTest, which has a real one.
        grid = CTessel(object, 0);
        // The recording wraps the same object the grid drives, so it sees every call CTessel
        // makes.
        recording = std::make_unique<test::RecordingGrid>(object);
    }
    void TearDown() override
    {
        // Everything that holds the object is released before CoUninitialize: first the recording,
        // then the wrapper, then the reference CoCreateInstance returned.
        recording.reset();
        grid.Release();
        if (object)
            object->Release();
        CoUninitialize();
    }

    test::TempSuiteRoot root;
    IDispatch* object = nullptr;
    CTessel grid;
    std::unique_ptr<test::RecordingGrid> recording;
};

// name becomes the test name, call runs one wrapper method, and expected is the only call that
// method may record.
struct OperationCase {
    const char* name;
    std::function<void(const CTessel&)> call;
    RecordedCall expected;
};

class TesselOperationTest : public TesselTest, public testing::WithParamInterface<OperationCase> { };

TEST_P(TesselOperationTest, OperationCallsTheGridByItsDispatchId)
{
    GetParam().call(grid);
    // Comparing the whole log to one entry also fails if a method makes any extra call, such as a
    // read before a write.
    EXPECT_EQ(recording->Calls(), std::vector<RecordedCall> { GetParam().expected });
}

// Builds the expected entry for a call on the grid object. Arguments appear as the recording
// renders them: strings quoted, booleans as true or false, numbers in decimal.
RecordedCall GridCall(long id, int kind, std::vector<std::string> arguments = {})
{
    return RecordedCall { "grid", id, kind, std::move(arguments) };
}

// BackColorWrite shows numbers recorded in decimal, with 0x00FF00 appearing as 65280. RulerRead
// and RulerWrite share dispatch id 0x07 and differ only by Get and Put.
INSTANTIATE_TEST_SUITE_P(Operations, TesselOperationTest,
    testing::Values(OperationCase { "ImportXML", [](const CTessel& g) { g.ImportXML("<Orlan/>"); },
                        GridCall(0x01, Method, { "\"<Orlan/>\"" }) },
        OperationCase { "OpenFile", [](const CTessel& g) { g.OpenFile("/tmp/报表.orn"); },
            GridCall(0x03, Method, { "\"/tmp/报表.orn\"" }) },
        OperationCase { "PrintPreview", [](const CTessel& g) { g.PrintPreview(); }, GridCall(0x04, Method) },
        OperationCase { "RulerRead", [](const CTessel& g) { g.GetRuler(); }, GridCall(0x07, Get) },
        OperationCase { "RulerWrite", [](const CTessel& g) { g.SetRuler(true); }, GridCall(0x07, Put, { "true" }) },
        OperationCase { "SelectFile", [](const CTessel& g) { g.SelectFile("", "*.xls", false); },
            GridCall(0x13, Method, { "\"\"", "\"*.xls\"", "false" }) },
        OperationCase { "Activate", [](const CTessel& g) { g.Activate(); }, GridCall(0x14, Method) },
        OperationCase { "Print", [](const CTessel& g) { g.Print(true); }, GridCall(0x17, Method, { "true" }) },
        OperationCase {
            "SaveFile", [](const CTessel& g) { g.SaveFile("a.htm"); }, GridCall(0x24, Method, { "\"a.htm\"" }) },
        OperationCase { "ShowInExcel", [](const CTessel& g) { g.ShowInExcel(); }, GridCall(0x25, Method) },
        OperationCase { "Redraw", [](const CTessel& g) { g.Redraw(); }, GridCall(0x2C, Method) },
        OperationCase { "InsertRow", [](const CTessel& g) { g.InsertRow(3); }, GridCall(0x3A, Method, { "3" }) },
        OperationCase { "DeleteCol", [](const CTessel& g) { g.DeleteCol(2); }, GridCall(0x3D, Method, { "2" }) },
        OperationCase { "AppendRow", [](const CTessel& g) { g.AppendRow(); }, GridCall(0x3E, Method) },
        OperationCase {
            "SetColWidth", [](const CTessel& g) { g.SetColWidth(4, 120); }, GridCall(0x41, Method, { "4", "120" }) },
        OperationCase { "RunSetup", [](const CTessel& g) { g.RunSetup("KaldraSetup"); },
            GridCall(0x45, Method, { "\"KaldraSetup\"" }) },
        OperationCase { "RunScript", [](const CTessel& g) { g.RunScript("x=1", "JScript", "Tessel"); },
            GridCall(0x46, Method, { "\"x=1\"", "\"JScript\"", "\"Tessel\"" }) },
        OperationCase { "MergeCells", [](const CTessel& g) { g.MergeCells(1, 2, 3, 4); },
            GridCall(0x4A, Method, { "1", "2", "3", "4" }) },
        OperationCase { "Paste", [](const CTessel& g) { g.Paste(); }, GridCall(0x4E, Method) },
        OperationCase { "Evaluate", [](const CTessel& g) { g.Evaluate("SUM(A1:B2)"); },
            GridCall(0x50, Method, { "\"SUM(A1:B2)\"" }) },
        OperationCase {
            "ChooseColor", [](const CTessel& g) { g.ChooseColor(255); }, GridCall(0x51, Method, { "255" }) },
        OperationCase { "SetOptions", [](const CTessel& g) { g.SetOptions("FixedCellSelect:yes"); },
            GridCall(0x53, Method, { "\"FixedCellSelect:yes\"" }) },
        OperationCase { "ColWidth", [](const CTessel& g) { g.ColWidth(5); }, GridCall(0x55, Method, { "5" }) },
        OperationCase {
            "SplitCell", [](const CTessel& g) { g.SplitCell(2, 2); }, GridCall(0x59, Method, { "2", "2" }) },
        OperationCase { "GetOption", [](const CTessel& g) { g.GetOption("PrintFullPage"); },
            GridCall(0x5A, Method, { "\"PrintFullPage\"" }) },
        OperationCase {
            "BackColorWrite", [](const CTessel& g) { g.SetBackColor(0x00FF00); }, GridCall(0x02, Put, { "65280" }) }),
    [](const testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST_F(TesselTest, ResultsComeBackAsTheTypesAsked)
{
    // Each answer is tied to a member, not to its arguments, so every later call to that member
    // gets the same value.
    recording->Answer(CTessel::MemberGetOption, test::RecordingGrid::Text("TRUE"));
    recording->Answer(CTessel::MemberRowHeight, automation::CVariant::FromLong(28));
    recording->Answer(CTessel::MemberRuler, automation::CVariant::FromBool(true));
    recording->Answer(CTessel::MemberEvaluate, automation::CVariant::FromDouble(12.5));
    recording->Answer(CTessel::MemberSelectFile, test::RecordingGrid::Text("/tmp/表.xls"));
    EXPECT_EQ(grid.GetOption("EnableMultiSelection"), "TRUE");
    EXPECT_EQ(grid.RowHeight(1), 28);
    EXPECT_TRUE(grid.GetRuler());
    EXPECT_DOUBLE_EQ(grid.Evaluate("A1"), 12.5);
    EXPECT_EQ(grid.SelectFile("", "*.xls", false), "/tmp/表.xls");
    // Unanswered calls read as empty values.
    EXPECT_EQ(grid.GetOption("Nothing"), "TRUE");
    EXPECT_FALSE(grid.Copy());
    EXPECT_EQ(grid.AppendCol(), 0);
}

TEST_F(TesselTest, MissingCellsAreEmptyObjects)
{
    // With no focus or selection set, each getter returns an empty cell wrapper.
    EXPECT_TRUE(grid.GetFocusCell().IsEmpty());
    EXPECT_TRUE(grid.GetSelectStartCell().IsEmpty());
    EXPECT_TRUE(grid.GetSelectEndCell().IsEmpty());
    // An empty cell answers empty values and calls nothing.
    recording->ClearLog();
    CTesselCell none = grid.GetFocusCell();
    EXPECT_EQ(none.GetRow(), 0);
    EXPECT_EQ(none.GetFontName(), "");
    none.SetBold(true);
    // The one GetFocusCell call is the only call logged; the empty cell's getters and SetBold
    // reach no object.
    EXPECT_EQ(recording->CallsTo("grid", CTessel::MemberGetFocusCell).size(), 1u);
    EXPECT_TRUE(recording->CallsTo("cell 0,0").empty());
}

TEST_F(TesselTest, CellsAreAddressedAndTheirMembersReadAndWritten)
{
    recording->SetFocusCell(4, 3);
    // The selection runs from cell 2,1 to cell 5,6, so the start row is 2 and the end column is 6.
    recording->SetSelection(2, 1, 5, 6);
    recording->AnswerCell(4, 3, CTesselCell::MemberFontName, test::RecordingGrid::Text("宋体"));
    recording->AnswerCell(4, 3, CTesselCell::MemberFontSize, automation::CVariant::FromLong(14));
    recording->AnswerCell(4, 3, CTesselCell::MemberBold, automation::CVariant::FromBool(true));
    CTesselCell focus = grid.GetFocusCell();
    ASSERT_FALSE(focus.IsEmpty());
    EXPECT_EQ(focus.GetRow(), 4);
    EXPECT_EQ(focus.GetCol(), 3);
    EXPECT_EQ(focus.GetFontName(), "宋体");
    EXPECT_EQ(focus.GetFontSize(), 14);
    EXPECT_TRUE(focus.GetBold());
    // Italic was never answered, so it reads false.
    EXPECT_FALSE(focus.GetItalic());
    EXPECT_EQ(grid.GetSelectStartCell().GetRow(), 2);
    EXPECT_EQ(grid.GetSelectEndCell().GetCol(), 6);

    recording->ClearLog();
    // GetCell logs grid call 0x35 with the row and column; the cell's own calls after it are
    // logged under "cell 7,8".
    CTesselCell cell = grid.GetCell(7, 8);
    cell.SetType("NUM-FINANCIAL-HEAD");
    cell.SetHAlign(2);
    cell.SetUnderline(true);
    cell.RunScript();
    EXPECT_EQ(recording->Calls(),
        (std::vector<RecordedCall> { GridCall(0x35, Method, { "7", "8" }),
            RecordedCall { "cell 7,8", 0x04, Put, { "\"NUM-FINANCIAL-HEAD\"" } },
            RecordedCall { "cell 7,8", 0x1E, Put, { "2" } }, RecordedCall { "cell 7,8", 0x1A, Put, { "true" } },
            RecordedCall { "cell 7,8", 0x30, Method, {} } }));
    // Reads back the 2 written above.
    EXPECT_EQ(cell.GetHAlign(), 2);
}

// A form with the grid as control 1000, as the report view has it.
class GridForm : public ui::CFormView {
public:
    GridForm()
        : CFormView(FormId)
    {
        // Subscribing in the constructor ties the focus handler to control 1000 before any event
        // can fire; an empty cell is stored as -1,-1.
        CTesselEvents::Subscribe(*this, 1000, [this](const CTesselCell& cell) {
            focused.push_back(
                cell.IsEmpty() ? std::pair<LONG, LONG> { -1, -1 } : std::pair { cell.GetRow(), cell.GetCol() });
        });
    }
    static constexpr UINT FormId = 101;
    std::vector<std::pair<LONG, LONG>> focused;
    std::vector<DISPID> unmapped;

protected:
    // Collects events that reach the form's generic hook, so the test can show that none of the
    // grid's events fell through to it.
    void OnControlEvent(WORD, DISPID event, DISPPARAMS*) override { unmapped.push_back(event); }
};

class TesselEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::RecordingGrid::Register());
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ui::DialogTemplate form;
        form.cx = 200;
        form.cy = 100;
        // One hosted control with the Tessel.Tessel program id and id 1000, filling the 200 by 100
        // form.
        form.controls = { ui::DialogControl { 1000, ui::ControlKind::Hosted, "Tessel.Tessel", 0, 0, 200, 100, 0 } };
        // The template must be in the resource table before a GridForm, built with FormId, creates
        // its controls.
        ui::CResourceTable::Instance().AddDialog(GridForm::FormId, ui::LanguageEnglish, form);
    }
    void TearDown() override
    {
        ui::CResourceTable::Instance().Clear();
        // Pending events run after the table is cleared and before CoUninitialize, so queued work
        // left by the form finishes while COM is still initialised.
        test::ProcessEvents();
        CoUninitialize();
    }
    test::TempSuiteRoot root;
};

TEST_F(TesselEventsTest, FocusEventHandsOverTheCellAndTheOtherTwoAreTakenQuietly)
{
    GridForm form;
    ui::CControlSite* site = form.GetControlSite(1000);
    ASSERT_NE(site, nullptr);
    test::RecordingGrid recording(site->GetDispatch());
    // Fire sends an event with a row and a column, and each one returns S_OK whether or not a
    // handler takes it.
    EXPECT_EQ(recording.Fire(CTessel::EventFocusChanged, 3, 2), S_OK);
    EXPECT_EQ(recording.Fire(CTessel::EventCellChanged, 1, 1), S_OK);
    EXPECT_EQ(recording.Fire(CTessel::EventSelectionChanged, 1, 1), S_OK);
    // A focus at 0,0 reaches the handler as an empty cell, stored as -1,-1.
    EXPECT_EQ(recording.Fire(CTessel::EventFocusChanged, 0, 0), S_OK);
    EXPECT_EQ(form.focused, (std::vector<std::pair<LONG, LONG>> { { 3, 2 }, { -1, -1 } }));
    // CellChanged and SelectionChanged are taken without reaching OnControlEvent.
    EXPECT_TRUE(form.unmapped.empty());
}

TEST_F(TesselEventsTest, PrepareLoadSendsTheGridWindowItsOwnHandle)
{
    GridForm form;
    ui::CControlSite* site = form.GetControlSite(1000);
    ASSERT_NE(site, nullptr);
    HWND window = site->GetWindowHandle();
    ASSERT_NE(window, 0u);
    // Unlike in TesselTest, this wrapper gets the control's real window.
    CTessel grid(site->GetDispatch(), window);
    test::RecordingGrid recording(site->GetDispatch());
    grid.PrepareLoad();
    grid.OpenFile("r.orn");
    std::vector<RecordedCall> calls = recording.Calls();
    ASSERT_EQ(calls.size(), 2u);
    // PrepareLoad records one message to the window, carrying that window's own handle and 0, and
    // it comes before OpenFile's dispatch call.
    EXPECT_EQ(calls[0], (RecordedCall { "message", 0x3410, 0, { std::to_string(window), "0" } }));
    EXPECT_EQ(calls[1].id, CTessel::MemberOpenFile);
}

} // namespace
