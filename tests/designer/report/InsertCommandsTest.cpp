/*
 * Exercises the report view's insert commands against the recording grid: importing a picture into
 * the start cell, running the chart script, writing an input-control type into each selected cell,
 * and editing the focus cell's hyperlink through its dialog. Tests set the selection or focus cell
 * and the grid's answers, clear the log, send a command id to the view, and compare the logged
 * calls. A test hook answers every modal window, whether a message box or the URL dialog;
 * ReadUrlDialog captures the URL dialog as one state to compare. The hyperlink tests also check
 * that the command bars reread the cell after a write, and only then.
 */
#include "designer/report/InsertCommands.h"
#include "designer/grid/Tessel.h"
#include "designer/report/UrlDialog.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/ReportCommandFixture.h"

#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace reporttest {
namespace {

using test::RecordingGrid;

// --- picture -------------------------------------------------------------

struct PictureCase {
    const char* name;
    // Whether a selection from (4, 2) to (6, 5) is set; without one there is no start cell.
    bool selected;
    const char* chosen; // what the grid's file chooser answers
    const char* src; // the src attribute written; null: no import
};

class PictureTest : public ReportCommandFixture, public testing::WithParamInterface<PictureCase> { };

TEST_P(PictureTest, ImportsThePictureIntoTheStartCell)
{
    const PictureCase& c = GetParam();
    if (c.selected)
        grid->SetSelection(4, 2, 6, 5);
    // The chooser's answer is set even in the unselected case, where the chooser must not be asked
    // at all.
    grid->Answer(CTessel::MemberSelectFile, RecordingGrid::Text(c.chosen));
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });
    grid->ClearLog();
    view->OnCommand(ID_INSERT_IMG);

    // The start cell is always looked up first, whether or not anything is selected.
    std::vector<RecordedCall> expected { GridMethod(CTessel::MemberGetSelectStartCell) };
    if (c.selected) {
        // The chooser gets an empty initial path, the picture filter, and true as its third
        // argument; with no selection it is never called.
        expected.push_back(GridMethod(CTessel::MemberSelectFile, { Quoted(""), Quoted("*.jpg;*.gif;*.*"), "true" }));
        // An empty answer means the chooser was cancelled: no Row or Col read and no import
        // follow.
        if (c.src) {
            expected.push_back(CellGet(4, 2, CTesselCell::MemberRow));
            expected.push_back(CellGet(4, 2, CTesselCell::MemberCol));
            // The row and column come from the start cell (4, 2), read just before. The double
            // space before "/>" is part of the expected bytes.
            expected.push_back(GridMethod(CTessel::MemberImportXML,
                { Quoted(std::string("<?xml version='1.0' encoding='gb2312'?><Orlan><CellData><Cell type='picture' "
                                     "row='4' col='2' src='")
                    + c.src + "'  /></CellData></Orlan>") }));
        }
        EXPECT_TRUE(messages.empty());
    } else {
        // Without a selection the user is told, and nothing past the start-cell lookup runs.
        EXPECT_EQ(messages, std::vector<std::string> { "Need to First Select a Cell,and Insert Image !" });
    }
    // Refresh calls are left out, so only the order of the lookups, the chooser and the import is
    // checked.
    EXPECT_EQ(CallsWithoutRefresh(), expected);
}

// A path with non-ASCII letters and a space goes into src unchanged; only markup characters are
// replaced.
INSTANTIATE_TEST_SUITE_P(Cases, PictureTest,
    testing::Values(PictureCase { "NoCell", false, "/p/a.jpg", nullptr },
        PictureCase { "Cancelled", true, "", nullptr },
        PictureCase { "Chosen", true, "/图片/a b.jpg", "/图片/a b.jpg" },
        // Quote, ampersand and angle brackets would end or break the
        // attribute: they go as entities and the grid reads the path back.
        PictureCase { "MarkupInPath", true, "/p/O'Neil & <Co>.gif", "/p/O&apos;Neil &amp; &lt;Co&gt;.gif" }),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// --- chart ---------------------------------------------------------------

TEST(ChartScript, IsTheDemonstrationBarChartByteForByte)
{
    // The tab before the eleventh Data line and the spaces inside the legends are part of the
    // expected bytes.
    const std::string expected = "obj = Tessel.GetFocusCell();if( obj!=null ){strXML = \"<Orlan>\";"
                                 "strXML += \"<Plovis Type='BAR-COLOR' Layer='CELL' Row='\";strXML += obj.Row;"
                                 "strXML += \"' Col='\";strXML += obj.Col;"
                                 "strXML += \"' Title='3D Bar Chart' Legend='Legend' MaxValue='300' TickValue='50' "
                                 "xLabel='立体棒状图表展示' yLabel='Scores' bgColor='#FFFF00'>\";"
                                 "strXML += \"<Series Label='报表控件使用人数' color='#00C000' Legend='Legend'>\";"
                                 "strXML += \"<Data value='250' color='#00FF00' Legend='第一天' />\";"
                                 "strXML += \"<Data value='150' color='#8EFFFF' Legend='day 2 ' />\";"
                                 "strXML += \"<Data value='250' color='#FF8F6B' Legend='day 3 ' />\";"
                                 "strXML += \"<Data value='50' color='#FF3399' Legend='day 4 ' />\";"
                                 "strXML += \"<Data value='350' color='#0000C0' Legend='day 5 ' />\";"
                                 "strXML += \"<Data value='150' color='#503200' Legend='day 6 ' />\";"
                                 "strXML += \"<Data value='350' color='#800000' Legend='day 7 ' />\";"
                                 "strXML += \"<Data value='100' color='#C0C0C0' Legend='day 8 ' />\";"
                                 "strXML += \"<Data value='200' color='#FFC66B' Legend='day 9 ' />\";"
                                 "strXML += \"<Data value='300' color='#FF0000' Legend='day 10 ' />\";"
                                 "\tstrXML += \"<Data value='100' color='#FF9933' Legend='day 11 ' />\";"
                                 "strXML += \"</Series>\";strXML += \"</Plovis>\";strXML += \"</Orlan>\";"
                                 "Tessel.ImportXML(strXML);Tessel.Redraw();}";
    EXPECT_EQ(CInsertCommands::ChartScript(), expected);
}

TEST_F(ReportCommandFixture, ChartRunsItsScriptWithOrWithoutAFocusCell)
{
    // The script is passed whole, with its language name and the object name "Tessel" that the
    // script itself uses for the grid.
    const RecordedCall run = GridMethod(
        CTessel::MemberRunScript, { Quoted(CInsertCommands::ChartScript()), Quoted("JavaScript"), Quoted("Tessel") });
    // Row 0 stands for no focus cell. Either way the command reads nothing itself and makes
    // exactly one call, leaving the null check to the script.
    for (long row : { 0L, 3L }) {
        grid->SetFocusCell(row, row);
        grid->ClearLog();
        view->OnCommand(ID_INSERT_CHART);
        EXPECT_EQ(grid->Calls(), std::vector<RecordedCall> { run }) << "focus row " << row;
    }
}

// --- input control types -------------------------------------------------

struct TypeCase {
    WORD command;
    const char* type;
};

class InputTypeTest : public ReportCommandFixture, public testing::WithParamInterface<TypeCase> { };

TEST_P(InputTypeTest, WritesTheTypeIntoEverySelectedCell)
{
    const std::string type = Quoted(GetParam().type);
    // The selection is two rows by two columns; the writes must go row by row, left to right,
    // between one BeginStep and EndStep.
    grid->SetSelection(2, 3, 3, 4);
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    // One undo step for the whole selection.
    EXPECT_EQ(Changes(),
        (std::vector<RecordedCall> { GridMethod(CTessel::MemberBeginStep), CellPut(2, 3, CTesselCell::MemberType, type),
            CellPut(2, 4, CTesselCell::MemberType, type), CellPut(3, 3, CTesselCell::MemberType, type),
            CellPut(3, 4, CTesselCell::MemberType, type), GridMethod(CTessel::MemberEndStep) }));
}

// ID_DELETE_CONTROL goes through the same path and writes the type "Nomal".
INSTANTIATE_TEST_SUITE_P(Types, InputTypeTest,
    testing::Values(TypeCase { ID_INSERT_BUTTON, "Button" }, TypeCase { ID_INSERT_BUTTON_COLOR, "Color-Button" },
        TypeCase { ID_INSERT_CHECK, "CHECK" }, TypeCase { ID_INSERT_COMBOBOX, "Combox" },
        TypeCase { ID_INSERT_RADIO, "Radio" }, TypeCase { ID_INSERT_DATE, "Date" }, TypeCase { ID_INSERT_LIST, "List" },
        TypeCase { ID_INSERT_LIST_COLOR, "Color-List" }, TypeCase { ID_INSERT_TEXTAREA, "TextArea" },
        TypeCase { ID_INSERT_PASSWORD, "Password" }, TypeCase { ID_INSERT_NUM, "Num" },
        TypeCase { ID_DELETE_CONTROL, "Nomal" }));

TEST_F(ReportCommandFixture, InputTypeWithoutStartCellSaysSoAndWithoutEndCellDoesNothing)
{
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });
    // With no selection at all, exactly one message box appears.
    view->OnCommand(ID_INSERT_CHECK);
    EXPECT_EQ(messages, std::vector<std::string> { "No Select Cells !" });

    messages.clear();
    // With a start cell but a zero end cell, the command returns silently: no box and no step.
    grid->SetSelection(2, 2, 0, 0);
    grid->ClearLog();
    view->OnCommand(ID_INSERT_CHECK);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(Changes().empty());
}

// --- hyperlink -----------------------------------------------------------

// What the dialog showed when it opened.
struct UrlDialogState {
    // Filled by ReadUrlDialog. The defaults -2 and -1 are values no expectation accepts, so a
    // control that was not read fails the comparison instead of matching by chance.
    std::string url;
    int target = -2;
    bool modalVisible = false;
    int modal = -1, toolbar = -1, status = -1, location = -1, resizable = -1, scrollbars = -1, menubar = -1;
    int scriptFlag = -1;
    std::string top;
};

// Reads every field from the open dialog before the hook types anything.
UrlDialogState ReadUrlDialog(ui::CModalWindow& window)
{
    UrlDialogState state;
    state.url = window.ControlText(CUrlDialog::IDC_URL);
    // The index is read only when the target control is a CComboBox; otherwise target keeps -2.
    if (auto* targets = dynamic_cast<ui::CComboBox*>(window.Control(CUrlDialog::IDC_TARGET)))
        state.target = targets->GetCurSel();
    // isVisibleTo asks whether the box would show along with the dialog, so the answer does not
    // depend on the dialog being on screen.
    state.modalVisible = window.Control(CUrlDialog::IDC_MODAL)->isVisibleTo(window.Widget());
    state.modal = window.ControlCheck(CUrlDialog::IDC_MODAL);
    state.toolbar = window.ControlCheck(CUrlDialog::IDC_TOOLBAR);
    state.status = window.ControlCheck(CUrlDialog::IDC_STATUS);
    state.location = window.ControlCheck(CUrlDialog::IDC_LOCATION);
    state.resizable = window.ControlCheck(CUrlDialog::IDC_RESIZABLE);
    state.scrollbars = window.ControlCheck(CUrlDialog::IDC_SCROLLBARS);
    state.menubar = window.ControlCheck(CUrlDialog::IDC_MENUBAR);
    state.scriptFlag = window.ControlCheck(CUrlDialog::IDC_SCRIPT_FLAG);
    state.top = window.ControlText(CUrlDialog::IDC_TOP);
    return state;
}

struct HyperlinkCase {
    const char* name;
    const char* stored; // the focus cell's URL before
    const char* shown; // the URL field when the dialog opens
    // A single value, 0 or 1, that each of the six window-feature boxes is checked against.
    int features; // the window-feature boxes when it opens
    const char* typed; // null: left as shown
    int button;
    const char* written; // null: nothing written
};

class HyperlinkTest : public ReportCommandFixture, public testing::WithParamInterface<HyperlinkCase> { };

TEST_P(HyperlinkTest, EditsTheFocusCellsAddress)
{
    const HyperlinkCase& c = GetParam();
    // The URL dialog uses the focus cell (3, 2); no selection is set.
    grid->SetFocusCell(3, 2);
    grid->AnswerCell(3, 2, CTesselCell::MemberURL, RecordingGrid::Text(c.stored));
    UrlDialogState seen;
    std::string caption;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        caption = window.Caption();
        seen = ReadUrlDialog(window);
        if (c.typed)
            window.SetControlText(CUrlDialog::IDC_URL, c.typed);
        window.Press(c.button);
    });
    grid->ClearLog();
    view->OnCommand(ID_INSERT_URL);

    EXPECT_EQ(caption, "editor cell's URL ");
    EXPECT_EQ(seen.url, c.shown);
    // Whatever the stored URL, every opening starts with target index 0, the modal box visible and
    // unchecked, the script flag checked, and top at "0".
    EXPECT_EQ(seen.target, 0);
    EXPECT_TRUE(seen.modalVisible);
    EXPECT_EQ(seen.modal, 0);
    // The six feature boxes open checked only when the cell already had a non-empty URL, even if
    // that URL is just the bare prefix.
    for (int box : { seen.toolbar, seen.status, seen.location, seen.resizable, seen.scrollbars, seen.menubar })
        EXPECT_EQ(box, c.features);
    EXPECT_EQ(seen.scriptFlag, 1);
    EXPECT_EQ(seen.top, "0");
    std::vector<RecordedCall> writes;
    for (const RecordedCall& call : Changes())
        writes.push_back(call);
    if (c.written)
        EXPECT_EQ(writes, std::vector<RecordedCall> { CellPut(3, 2, CTesselCell::MemberURL, Quoted(c.written)) });
    else
        EXPECT_TRUE(writes.empty());
    // The bars follow the cell after a change: its format is read after the
    // write. The idle refresh of the bars may run at any time after the
    // dialog and read the grid too; it is run here to show it changes nothing.
    app->UpdateCommandStates();
    const std::vector<RecordedCall> all = grid->Calls();
    // The first property put is the URL write. Bold reads on the cell are looked for only after
    // it, or in the whole log when nothing was written.
    const auto write = std::find_if(
        all.begin(), all.end(), [](const RecordedCall& call) { return call.kind == DISPATCH_PROPERTYPUT; });
    const bool refreshed
        = std::any_of(write == all.end() ? all.begin() : write, all.end(), [](const RecordedCall& call) {
              return call.target == CellTarget(3, 2) && call.kind == DISPATCH_PROPERTYGET
                  && call.id == CTesselCell::MemberBold;
          });
    // A write must be followed by a reread of the cell's format; with no write, even the idle
    // refresh must not read Bold from the cell.
    EXPECT_EQ(refreshed, c.written != nullptr);
}

// An empty stored URL opens as the bare scheme prefix. Saving the prefix alone, whether typed or
// left, writes an empty string, and Cancel writes nothing even after typing.
INSTANTIATE_TEST_SUITE_P(Cases, HyperlinkTest,
    testing::Values(
        HyperlinkCase { "NewLink", "", "http://", 0, "http://127.0.0.1/a.htm", IDOK, "http://127.0.0.1/a.htm" },
        HyperlinkCase { "NewLinkLeftEmpty", "", "http://", 0, nullptr, IDOK, "" },
        HyperlinkCase { "ExistingLinkPresetsTheWindow", "http://127.0.0.1/old", "http://127.0.0.1/old", 1,
            "ftp://127.0.0.1/new", IDOK, "ftp://127.0.0.1/new" },
        HyperlinkCase { "EditedBackToThePrefixStoresNothing", "http://127.0.0.1/old", "http://127.0.0.1/old", 1,
            "http://", IDOK, "" },
        HyperlinkCase { "StoredPrefixShowsAsNew", "http://", "http://", 1, nullptr, IDOK, "" },
        HyperlinkCase { "Cancelled", "http://127.0.0.1/old", "http://127.0.0.1/old", 1, "x", IDCANCEL, nullptr }),
    [](const testing::TestParamInfo<HyperlinkCase>& info) { return std::string(info.param.name); });

TEST_F(ReportCommandFixture, HyperlinkModalBoxFollowsTheTargetAndNoFocusCellSaysSo)
{
    std::vector<std::string> messages;
    {
        // This hook is scoped so that it is gone before the second one is installed for the
        // dialog.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            messages.push_back(window.Text());
            window.Press(IDOK);
        });
        view->OnCommand(ID_INSERT_URL);
    }
    EXPECT_EQ(messages, std::vector<std::string> { "No Select Cells !" });

    grid->SetFocusCell(1, 1);
    std::vector<bool> visible;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        auto* targets = dynamic_cast<ui::CComboBox*>(window.Control(CUrlDialog::IDC_TARGET));
        QWidget* modal = window.Control(CUrlDialog::IDC_MODAL);
        ASSERT_TRUE(targets && modal);
        // The target list holds four entries; of these, only index 0, the one preselected at
        // opening, shows the modal box.
        EXPECT_EQ(targets->count(), 4);
        for (int index : { 1, 3, 0, 2 }) {
            targets->setCurrentIndex(index);
            // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a
            // user's pick would send it.
            emit targets->activated(index);
            visible.push_back(modal->isVisibleTo(window.Widget()));
        }
        window.Press(IDCANCEL);
    });
    view->OnCommand(ID_INSERT_URL);
    // Picking 1, 3, 0, then 2 shows that the box follows each pick both ways: it hides, comes back
    // for 0, and hides again.
    EXPECT_EQ(visible, (std::vector<bool> { false, false, true, false }));
}

} // namespace
} // namespace reporttest
