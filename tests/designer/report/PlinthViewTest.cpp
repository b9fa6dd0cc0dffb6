/*
 * Drives a report view of a running designer against a recording grid and checks, through the log
 * of automation calls that grid keeps, which grid methods and properties each command, toggle,
 * save and open reaches, with which arguments and in what order. ReportViewTest sets a locale,
 * starts the designer, takes the view of its only child frame and wraps that view's grid dispatch
 * in a RecordingGrid. Each test then primes answers, clears the log, sends a command and compares
 * the log or the visible window state. Parameterised suites cover commands, export formats, option
 * toggles, message codes, menu languages and focused-cell states, and single tests cover saving,
 * opening, web reports and the colour drop-down.
 */
#include "designer/report/PlinthView.h"
#include "common/colour/ColorDropDown.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/LinkStatusBar.h"
#include "designer/app/MainFrame.h"
#include "designer/grid/Tessel.h"
#include "designer/report/PlinthDoc.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/Dispatch.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandState.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"

#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using test::RecordedCall;

// Builds the expected record of a DISPATCH_METHOD call on the target "grid", with the member id
// and its arguments already rendered as text; by default there are no arguments.
RecordedCall Method(long id, std::vector<std::string> arguments = {})
{
    return RecordedCall { "grid", id, DISPATCH_METHOD, std::move(arguments) };
}

// A text argument as the recording renders it (tabs travel as "\t").
std::string Quoted(const std::string& text)
{
    // Wraps the text in double quotes, so Quoted("*.xls") gives the seven characters "*.xls" with
    // the quotes included.
    std::string out = "\"";
    // A tab becomes the two characters backslash and t, and every other byte is copied unchanged,
    // so non-ASCII paths pass through as they are.
    for (char c : text)
        out += c == '\t' ? std::string("\\t") : std::string(1, c);
    return out + "\"";
}

// A designer started with the recording grid, and the view of its first report.
class ReportViewTest : public apptest::AppFixture {
protected:
    // An ASSERT here returns only from StartIn, not from the test, so after a failure view or grid
    // may be left unset while gtest records the fatal failure.
    void StartIn(const char* locale)
    {
        // The language is set before Start; the message and menu suites call Stop and then StartIn
        // again to change it.
        SetLanguage(locale);
        ASSERT_TRUE(Start());
        auto* frame = app->GetMainWnd();
        ASSERT_NE(frame, nullptr);
        std::vector<ui::CChildFrame*> children = frame->GetChildFrames();
        ASSERT_EQ(children.size(), 1u);
        view = dynamic_cast<CPlinthView*>(children[0]->GetActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->GetGrid().IsEmpty());
        // PopupMenuTest finds the menu import made during Start in this wrapper's log, so the log
        // holds calls made before the wrapper was created.
        grid = std::make_unique<test::RecordingGrid>(view->GetGrid().Dispatch());
    }
    void SetUp() override
    {
        AppFixture::SetUp();
        StartIn("en_US.UTF-8");
    }
    void TearDown() override
    {
        // The wrapper is released before the base tear-down, in the reverse of the order StartIn
        // builds things.
        grid.reset();
        AppFixture::TearDown();
    }
    // The view's update handler must claim the command. An empty optional means the handler left
    // the check unset, which the PrintFullPage toggle case expects.
    std::optional<int> CheckOf(WORD id)
    {
        ui::CCommandState state(id);
        EXPECT_TRUE(view->OnUpdateCommand(state));
        return state.Check();
    }

    CPlinthView* view = nullptr;
    std::unique_ptr<test::RecordingGrid> grid;
};

// One command and the exact, ordered list of grid calls it must produce; name becomes the test's
// suffix.
struct CommandCase {
    const char* name;
    WORD command;
    std::vector<RecordedCall> expected;
};

class ViewCommandTest : public ReportViewTest, public testing::WithParamInterface<CommandCase> { };

TEST_P(ViewCommandTest, CallsTheGridInOrder)
{
    // Clearing the log first drops the calls made during start and idle refresh, so only the
    // command's own calls are compared.
    grid->ClearLog();
    EXPECT_TRUE(view->OnCommand(GetParam().command));
    EXPECT_EQ(grid->Calls(), GetParam().expected);
}

// ShowInExcel must be followed at once by a read of the MemberLeftOut property. Both save commands
// open the grid's file chooser with an empty start name, their filter and false. Print passes
// true. With no selection, the no-scroll command only reads the selection start and sets no
// options.
INSTANTIATE_TEST_SUITE_P(Commands, ViewCommandTest,
    testing::Values(CommandCase { "ShowInExcel", ID_FILE_CHANGE_TO_EXCEL,
                        { Method(CTessel::MemberShowInExcel),
                            RecordedCall { "grid", CTessel::MemberLeftOut, DISPATCH_PROPERTYGET, {} } } },
        // The recording grid's file chooser answers "" (cancelled): nothing is saved.
        CommandCase { "SaveAsExcelCancelled", ID_FILE_SAVE_AS_EXCEL,
            { Method(CTessel::MemberSelectFile, { Quoted(""), Quoted("*.xls"), "false" }) } },
        CommandCase { "SaveToHtmlCancelled", ID_FILE_SAVE_TO_HTML,
            { Method(CTessel::MemberSelectFile, { Quoted(""), Quoted("*.htm"), "false" }) } },
        CommandCase { "Print", ID_FILE_PRINT, { Method(CTessel::MemberPrint, { "true" }) } },
        CommandCase { "Preview", ID_FILE_PRINT_PREVIEW, { Method(CTessel::MemberPrintPreview) } },
        CommandCase { "PrintSetup", ID_FILE_PRINT_SETUP, { Method(CTessel::MemberPageSetup) } },
        CommandCase { "Copy", ID_EDIT_COPY, { Method(CTessel::MemberCopy) } },
        CommandCase { "Cut", ID_EDIT_CUT, { Method(CTessel::MemberCut) } },
        CommandCase { "Paste", ID_EDIT_PASTE, { Method(CTessel::MemberPaste) } },
        CommandCase {
            "NoScrollWithoutSelection", ID_TABLE_NOTSCROLL_ROWCOL, { Method(CTessel::MemberGetSelectStartCell) } }),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The command, the filter its file chooser must receive, and the path the chooser returns.
struct ExportCase {
    WORD command;
    const char* filter;
    const char* chosen;
};

class ExportTest : public ReportViewTest, public testing::WithParamInterface<ExportCase> { };

TEST_P(ExportTest, SavesToTheChosenFile)
{
    // The primed answer makes the chooser return a path, so the view goes on to call SaveFile with
    // it, unchanged.
    grid->Answer(CTessel::MemberSelectFile, test::RecordingGrid::Text(GetParam().chosen));
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_EQ(grid->Calls(),
        (std::vector<RecordedCall> {
            Method(CTessel::MemberSelectFile, { Quoted(""), Quoted(GetParam().filter), "false" }),
            Method(CTessel::MemberSaveFile, { Quoted(GetParam().chosen) }) }));
}

// The Excel path holds non-ASCII characters, which must reach SaveFile byte for byte.
INSTANTIATE_TEST_SUITE_P(Formats, ExportTest,
    testing::Values(ExportCase { ID_FILE_SAVE_AS_EXCEL, "*.xls", "/tmp/报表.xls" },
        ExportCase { ID_FILE_SAVE_TO_HTML, "*.htm", "/tmp/page.htm" }));

// Frozen counts come from the selection start: the rows above it and the columns to its left, each
// being the start minus one. A start at row 3, column 5 gives NotScrollRows:2;NotScrollCols:4;,
// and a start at 1,1 gives zero for both.
TEST_F(ReportViewTest, NoScrollStopsRowsAboveAndColumnsLeftOfTheSelection)
{
    for (auto [row, col, expected] : { std::tuple { 1L, 1L, "NotScrollRows:0;NotScrollCols:0;" },
             std::tuple { 3L, 5L, "NotScrollRows:2;NotScrollCols:4;" } }) {
        // Only the start cell counts; the end is set one past it in each direction.
        grid->SetSelection(row, col, row + 1, col + 1);
        grid->ClearLog();
        view->OnCommand(ID_TABLE_NOTSCROLL_ROWCOL);
        // Only SetOptions calls are taken from the log, so the reads of the selection around them
        // do not matter.
        std::vector<RecordedCall> options = grid->CallsTo("grid", CTessel::MemberSetOptions);
        ASSERT_EQ(options.size(), 1u);
        EXPECT_EQ(options[0].arguments, std::vector<std::string> { Quoted(expected) });
    }
}

// option is the name read with GetOption, answer is the text the grid returns, sent is the options
// text written back, and check is what the update handler then reports.
struct ToggleCase {
    WORD command;
    const char* option;
    const char* answer;
    const char* sent;
    std::optional<int> check;
};

class OptionToggleTest : public ReportViewTest, public testing::WithParamInterface<ToggleCase> { };

TEST_P(OptionToggleTest, FlipsTheOptionAndShowsItsState)
{
    // The primed text decides which way the option is flipped.
    grid->Answer(CTessel::MemberGetOption, test::RecordingGrid::Text(GetParam().answer));
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_EQ(grid->Calls(),
        (std::vector<RecordedCall> { Method(CTessel::MemberGetOption, { Quoted(GetParam().option) }),
            Method(CTessel::MemberSetOptions, { Quoted(GetParam().sent) }) }));
    // The primed answer still stands when the check is read, so the check follows it: 1 for true
    // in any letter case, 0 for false.
    EXPECT_EQ(CheckOf(GetParam().command), GetParam().check);
}

// Answers are compared without regard to case: TRUE and True flip to no, and false and FALSE flip
// to yes.
INSTANTIATE_TEST_SUITE_P(Options, OptionToggleTest,
    testing::Values(ToggleCase { ID_SELECT_FIXED_CELL, "FixedCellSelect", "TRUE", "FixedCellSelect:no", 1 },
        ToggleCase { ID_SELECT_MULTI, "EnableMultiSelection", "false", "EnableMultiSelection:yes", 0 },
        ToggleCase { ID_PRINT_BK_COLOR, "Print-BkColor", "True", "Print-BkColor:no", 1 },
        ToggleCase { ID_PRINT_CELL_BK_COLOR, "Print-Cell-BkColor", "FALSE", "Print-Cell-BkColor:yes", 0 },
        // Neither TRUE nor FALSE: an empty option text, the check left as it is.
        ToggleCase { ID_PRINT_FULL_PAGE, "PrintFullPage", "1", "", std::nullopt }));

// For each starting state the view reads the Ruler property once and writes its inverse once,
// rendered as false or true.
TEST_F(ReportViewTest, RulerToggleReadsAndWritesTheRuler)
{
    for (bool shown : { true, false }) {
        grid->Answer(CTessel::MemberRuler, automation::CVariant::FromBool(shown));
        grid->ClearLog();
        view->OnCommand(ID_TABLE_RULER);
        std::vector<RecordedCall> calls = grid->CallsTo("grid", CTessel::MemberRuler);
        // Exactly one get and then one put, in that order.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, DISPATCH_PROPERTYGET);
        EXPECT_EQ(calls[1].kind, DISPATCH_PROPERTYPUT);
        EXPECT_EQ(calls[1].arguments, std::vector<std::string> { shown ? "false" : "true" });
        // The grid keeps what it was told: the check shows the new state.
        EXPECT_EQ(CheckOf(ID_TABLE_RULER), shown ? 0 : 1);
    }
}

// A locale, a message code, and the caption and text of the one box it must show; a null caption
// and text mean no box appears.
struct MessageCase {
    const char* locale;
    int code;
    const char* caption;
    const char* text;
};

class CommandMessageTest : public ReportViewTest, public testing::WithParamInterface<MessageCase> { };

TEST_P(CommandMessageTest, ShowsTheNumberedTextInTheLanguage)
{
    // The fixture has already started in English, so the designer is stopped and started again in
    // the case's locale.
    Stop();
    StartIn(GetParam().locale);
    std::vector<std::string> seen;
    // The hook records each modal window as caption|text and closes it with OK, so
    // ShowCommandMessage returns.
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        seen.push_back(window.Caption() + "|" + window.Text());
        window.Press(IDOK);
    });
    view->ShowCommandMessage(GetParam().code);
    if (GetParam().text)
        EXPECT_EQ(seen, std::vector<std::string> { std::string(GetParam().caption) + "|" + GetParam().text });
    else
        EXPECT_TRUE(seen.empty());
}

// Codes 3 to 9 each have a text, while 2 and 10 show nothing. The English code 0x10009 gives the
// run-script text, the same one code 9 gives in Chinese.
INSTANTIATE_TEST_SUITE_P(Codes, CommandMessageTest,
    testing::Values(MessageCase { "en_US.UTF-8", 3, "Error Window", "Need to First Select a Cell,and Insert Image !" },
        MessageCase { "en_US.UTF-8", 4, "Error Window", "Need to First Select Cells,and Setup Cells's Facet !" },
        MessageCase { "en_US.UTF-8", 5, "Error Window", "No Select Cells !" },
        MessageCase { "en_US.UTF-8", 6, "Error Window", "Please First Select Cols,and to Setup !" },
        MessageCase { "en_US.UTF-8", 7, "Error Window", "Please First Select Rows,and to Setup !" },
        MessageCase { "en_US.UTF-8", 8, "Error Window", "Need to First Select a Cell,and Setup Cell's Script !" },
        MessageCase { "en_US.UTF-8", 0x10009, "Error Window", "Need to First Select a Cell,and Run Cell's Script !" },
        MessageCase { "zh_CN.UTF-8", 3, "错误消息窗口", "没有选择插入图片的单元格!" },
        MessageCase { "zh_CN.UTF-8", 4, "错误消息窗口", "需要先选择一个单元格,然后才能设置单元格的格式!" },
        MessageCase { "zh_CN.UTF-8", 5, "错误消息窗口", "没有选择单元格!" },
        MessageCase { "zh_CN.UTF-8", 6, "错误消息窗口", "请先选择需要设置的列!" },
        MessageCase { "zh_CN.UTF-8", 7, "错误消息窗口", "请先选择需要设置的行!" },
        MessageCase { "zh_CN.UTF-8", 8, "错误消息窗口", "需要先选择一个单元格,然后才能编辑单元格的脚本!" },
        MessageCase { "zh_CN.UTF-8", 9, "错误消息窗口", "需要先选择一个单元格,然后才能运行单元格的脚本!" },
        MessageCase { "en_US.UTF-8", 2, nullptr, nullptr }, MessageCase { "en_US.UTF-8", 10, nullptr, nullptr }));

// The locale and the exact XML the grid must import as its right-click menu.
struct MenuCase {
    const char* locale;
    const char* xml;
};

class PopupMenuTest : public ReportViewTest, public testing::WithParamInterface<MenuCase> { };

TEST_P(PopupMenuTest, TheGridGetsItsMenuOnceAfterLoading)
{
    Stop();
    StartIn(GetParam().locale);
    // The import happens while the designer loads and must happen exactly once.
    std::vector<RecordedCall> imports = grid->CallsTo("grid", CTessel::MemberImportXML);
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].arguments, std::vector<std::string> { Quoted(GetParam().xml) });
}

// The two texts differ only in their captions. Both keep the gb2312 declaration and the tab before
// the print-preview item, which Quoted renders as \t the way the recording does.
INSTANTIATE_TEST_SUITE_P(Languages, PopupMenuTest,
    testing::Values(MenuCase { "en_US.UTF-8",
                        "<?xml version='1.0' encoding='gb2312'?><Orlan><OrlanMenu type='POPUP' Name='PopupMenu1'  "
                        "load='yes'><POPUP name='File' caption='File(&F)'><MENUITEM name='IID_FORMAT' caption='Cell "
                        "Facet' /><MENUITEM SEPARATOR='yes' /><MENUITEM name='IID_MERGE_CELL' caption='Merge Cells' "
                        "/><MENUITEM name='IID_UNMERGE_CELL' caption='UnMerge Cells' /><MENUITEM SEPARATOR='yes' "
                        "/><MENUITEM name='IID_INSERT_ROW' caption='Insert Row'  /><MENUITEM name='IID_INSERT_COL' "
                        "caption='Insert Col'  /><MENUITEM name='IID_DELETE_ROW' caption='Delete Row'  /><MENUITEM "
                        "name='IID_DELETE_COL' caption='Delete Col'  /><MENUITEM SEPARATOR='yes' /><MENUITEM "
                        "name='IID_ALIASSET' caption='Setup Alias' /><MENUITEM name='IID_KALDRA' caption='Setup "
                        "Kaldra' /><MENUITEM SEPARATOR='yes' /><MENUITEM name='IID_XFORM' caption='Setup xForms' "
                        "/><MENUITEM name='IID_PRESSEL' caption='Setup Pressel' /><MENUITEM SEPARATOR='yes' "
                        "/>\t<MENUITEM name='IID_PRINTPREVIEW' caption='Print Preview(&V)' /><MENUITEM "
                        "name='IID_PRINT' caption='Print(&P)...' /></POPUP></OrlanMenu></Orlan>" },
        MenuCase { "zh_CN.UTF-8",
            "<?xml version='1.0' encoding='gb2312'?><Orlan><OrlanMenu type='POPUP' Name='PopupMenu1'  "
            "load='yes'><POPUP name='File' caption='文件(&F)'><MENUITEM name='IID_FORMAT' caption='单元格格式' "
            "/><MENUITEM SEPARATOR='yes' /><MENUITEM name='IID_MERGE_CELL' caption='合并单元格' /><MENUITEM "
            "name='IID_UNMERGE_CELL' caption='单元格取消合并' /><MENUITEM SEPARATOR='yes' /><MENUITEM "
            "name='IID_INSERT_ROW' caption='插入行'  /><MENUITEM name='IID_INSERT_COL' caption='插入列'  /><MENUITEM "
            "name='IID_DELETE_ROW' caption='删除行'  /><MENUITEM name='IID_DELETE_COL' caption='删除列'  /><MENUITEM "
            "SEPARATOR='yes' /><MENUITEM name='IID_ALIASSET' caption='设置单元格别名' /><MENUITEM name='IID_KALDRA' "
            "caption='设置Kaldra数据集' /><MENUITEM SEPARATOR='yes' /><MENUITEM name='IID_XFORM' "
            "caption='设置提交表单' /><MENUITEM name='IID_PRESSEL' caption='输出代码' /><MENUITEM SEPARATOR='yes' "
            "/>\t<MENUITEM name='IID_PRINTPREVIEW' caption='打印预览(&V)' /><MENUITEM name='IID_PRINT' "
            "caption='打印(&P)...' /></POPUP></OrlanMenu></Orlan>" }));

// Per-case answers for the focused cell (alias, URL, both alignments and bold), the format-bar
// buttons that must end up checked in the order of buttons, and the expected texts of status panes
// 0 and 2. An empty pane0 means pane 0 keeps its earlier text.
struct CellStateCase {
    const char* name;
    const char* alias;
    const char* url;
    long hAlign;
    long vAlign;
    bool bold;
    std::vector<WORD> checked;
    const char* pane0;
    const char* pane2;
};

class CellStateTest : public ReportViewTest, public testing::WithParamInterface<CellStateCase> { };

TEST_P(CellStateTest, TheFocusedCellReachesCombosButtonsAndPanes)
{
    const CellStateCase& c = GetParam();
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    // Every answer is for row 4, column 3, the cell the focus event below reports, so the view
    // reads these values when it refreshes the bars.
    grid->AnswerCell(4, 3, CTesselCell::MemberFontName, test::RecordingGrid::Text("Plinth Test Face"));
    grid->AnswerCell(4, 3, CTesselCell::MemberFontSize, automation::CVariant::FromLong(37));
    grid->AnswerCell(4, 3, CTesselCell::MemberBold, automation::CVariant::FromBool(c.bold));
    grid->AnswerCell(4, 3, CTesselCell::MemberItalic, automation::CVariant::FromBool(true));
    grid->AnswerCell(4, 3, CTesselCell::MemberUnderline, automation::CVariant::FromBool(false));
    grid->AnswerCell(4, 3, CTesselCell::MemberHAlign, automation::CVariant::FromLong(c.hAlign));
    grid->AnswerCell(4, 3, CTesselCell::MemberVAlign, automation::CVariant::FromLong(c.vAlign));
    grid->AnswerCell(4, 3, CTesselCell::MemberAlias, test::RecordingGrid::Text(c.alias));
    grid->AnswerCell(4, 3, CTesselCell::MemberName, test::RecordingGrid::Text("C4"));
    grid->AnswerCell(4, 3, CTesselCell::MemberFormula, test::RecordingGrid::Text("=A1+1"));
    grid->AnswerCell(4, 3, CTesselCell::MemberURL, test::RecordingGrid::Text(c.url));
    // Every button starts checked, so that clearing shows.
    ui::CToolBar* bar = frame->GetFormatBar();
    const std::vector<WORD> buttons { ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_TOP, ID_ALIGN_VCENTER,
        ID_ALIGN_BOTTOM, ID_FONT_BOLD, ID_FONT_ITALIC, ID_FONT_UNDERLINE };
    for (WORD id : buttons)
        bar->CheckButton(id, true);
    // Pane 0 is saved so the test can show that a cell with no URL leaves it unchanged.
    std::string before = frame->GetLinkStatusBar()->GetPaneText(0);

    ASSERT_EQ(grid->Fire(CTessel::EventFocusChanged, 4, 3), S_OK);
    // Firing the event returns before the bars are updated, so the event loop runs until pane 2
    // shows the expected text.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return frame->GetLinkStatusBar()->GetPaneText(2) == c.pane2; }));

    EXPECT_EQ(frame->GetFontNameCombo()->GetWindowText(), "Plinth Test Face");
    EXPECT_EQ(frame->GetFontSizeCombo()->GetWindowText(), "37");
    std::vector<WORD> checked;
    // Checked buttons are collected in the order of buttons, so each expected list must follow
    // that order.
    for (WORD id : buttons) {
        if (bar->IsButtonChecked(id))
            checked.push_back(id);
    }
    EXPECT_EQ(checked, c.checked);
    // Pane 0 shows the cell's URL, and with no URL it keeps what it showed before.
    EXPECT_EQ(frame->GetLinkStatusBar()->GetPaneText(0), *c.pane0 ? std::string(c.pane0) : before);
}

// Pane 2 reads "Cell", then the alias in brackets when there is one, the cell name, and "Formula="
// followed by the formula, which itself starts with "=". An hAlign of 2 checks right and a vAlign
// of 1 checks vertical centre, while 0 and 2 check left and bottom. In the odd case, 0x10001 keeps
// 1 (centre) and a vAlign of 7 checks nothing.
INSTANTIATE_TEST_SUITE_P(Cells, CellStateTest,
    testing::Values(CellStateCase { "AliasAndAddress", "Total", "http://host/x", 2, 1, true,
                        { ID_ALIGN_RIGHT, ID_ALIGN_VCENTER, ID_FONT_BOLD, ID_FONT_ITALIC }, "http://host/x",
                        "Cell [Total] C4 Formula==A1+1" },
        CellStateCase { "PlainCell", "", "", 0, 2, false, { ID_ALIGN_LEFT, ID_ALIGN_BOTTOM, ID_FONT_ITALIC }, "",
            "Cell C4 Formula==A1+1" },
        // Values beyond the three alignments check no alignment button; only
        // the low 16 bits count.
        CellStateCase { "OddAlignments", "", "", 0x10001, 7, false, { ID_ALIGN_CENTER, ID_FONT_ITALIC }, "",
            "Cell C4 Formula==A1+1" }),
    [](const testing::TestParamInfo<CellStateCase>& info) { return std::string(info.param.name); });

// The first save of a report with no file opens the file dialog with an empty name. The view adds
// .orn to the typed name and uses the result as both page path and title, and a second save goes
// straight to SaveFile with that path.
TEST_F(ReportViewTest, SaveOfANewReportAsksForANameThenSavesThereDirectly)
{
    std::vector<std::string> initial;
    const std::string chosen = (root.Path() / "first").string();
    {
        // This hook lives only inside the block; the later hook fails the test if any dialog
        // opens.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            initial.push_back(window.ControlText(FILE_DIALOG_NAME_EDIT));
            window.SetControlText(FILE_DIALOG_NAME_EDIT, chosen);
            window.Press(IDOK);
        });
        grid->ClearLog();
        view->OnCommand(ID_FILE_SAVE);
        EXPECT_EQ(initial, std::vector<std::string> { "" });
        // Only SaveFile calls are compared, and the argument carries the added extension.
        EXPECT_EQ(grid->CallsTo("grid", CTessel::MemberSaveFile),
            std::vector<RecordedCall> { Method(CTessel::MemberSaveFile, { Quoted(chosen + ".orn") }) });
        EXPECT_EQ(view->GetDocument()->GetPagePath(), chosen + ".orn");
        EXPECT_EQ(view->GetDocument()->GetTitle(), chosen + ".orn");
    }
    // Now it has a file: no dialog.
    ui::CTestHook none([&](ui::CModalWindow& window) {
        ADD_FAILURE() << "unexpected dialog";
        window.Press(IDCANCEL);
    });
    grid->ClearLog();
    view->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(grid->CallsTo("grid", CTessel::MemberSaveFile),
        std::vector<RecordedCall> { Method(CTessel::MemberSaveFile, { Quoted(chosen + ".orn") }) });
}

// For a web page path the dialog proposes the last path segment, and the upper-case HTTP scheme is
// still treated as web. Cancel writes nothing and keeps the page path.
TEST_F(ReportViewTest, SaveOfAWebReportProposesTheLastSegmentAndCancelKeepsEverything)
{
    view->GetDocument()->SetPagePath("HTTP://host/dir/Page.htm");
    std::vector<std::string> initial;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        initial.push_back(window.ControlText(FILE_DIALOG_NAME_EDIT));
        window.Press(IDCANCEL);
    });
    grid->ClearLog();
    view->OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(initial, std::vector<std::string> { "Page.htm" });
    // The bars' idle refresh may read the grid while the dialog runs: only saves count.
    EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberSaveFile).empty());
    EXPECT_EQ(view->GetDocument()->GetPagePath(), "HTTP://host/dir/Page.htm");
}

// Opening a file puts it in a new child frame whose grid receives one OpenFile call with the path.
// Opening the same path again from the first report brings that frame forward instead of adding a
// third one.
TEST_F(ReportViewTest, OpenLoadsTheChosenReportAndOpeningItAgainActivatesIt)
{
    const std::string path = (root.Path() / "saved.orn").string();
    // The test checks only the path passed to OpenFile, not the file's content.
    std::ofstream(path) << "report";
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        window.SetControlText(FILE_DIALOG_NAME_EDIT, path);
        window.Press(IDOK);
    });
    view->OnCommand(ID_FILE_OPEN);
    ui::CMdiFrame* frame = app->GetMainWnd();
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    auto* opened = dynamic_cast<CPlinthView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetDocument()->GetPagePath(), path);
    // A second wrapper reads the new view's grid, and its log already holds the load.
    test::RecordingGrid openedGrid(opened->GetGrid().Dispatch());
    std::vector<RecordedCall> loads = openedGrid.CallsTo("grid", CTessel::MemberOpenFile);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].arguments, std::vector<std::string> { Quoted(path) });

    // Back to the first report, then the same file again: its window comes forward.
    frame->MDIActivate(view->GetParentFrame());
    view->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    // Activation can complete through the event loop, so the test waits for it.
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->MDIGetActive() == opened->GetParentFrame(); }));
}

TEST_F(ReportViewTest, WebReportLoadsPageAndDataAndASecondOpenOfThePageActivatesIt)
{
    ui::CDocument* opened = app->OpenDocumentFile("HTTP://127.0.0.1:9/a/page.htm::data.xml");
    ASSERT_NE(opened, nullptr);
    auto* web = dynamic_cast<CPlinthView*>(opened->GetViews().front());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(opened->GetTitle(), "HTTP://127.0.0.1:9/a/page.htm");
    test::RecordingGrid webGrid(web->GetGrid().Dispatch());
    std::vector<RecordedCall> calls;
    // Only the OpenFile, Ruler and ImportXML calls on the grid are kept, in log order.
    for (const RecordedCall& call : webGrid.Calls()) {
        if (call.target == "grid"
            && (call.id == CTessel::MemberOpenFile || call.id == CTessel::MemberRuler
                || call.id == CTessel::MemberImportXML))
            calls.push_back(call);
    }
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], Method(CTessel::MemberOpenFile, { Quoted("HTTP://127.0.0.1:9/a/page.htm") }));
    // The ruler is switched on between loading the page and importing the data.
    EXPECT_EQ(calls[1], (RecordedCall { "grid", CTessel::MemberRuler, DISPATCH_PROPERTYPUT, { "true" } }));
    EXPECT_EQ(calls[2], Method(CTessel::MemberImportXML, { Quoted("HTTP://127.0.0.1:9/a/data.xml") }));
    // The last is the right-click menu.
    EXPECT_EQ(calls[3].id, CTessel::MemberImportXML);

    ui::CMdiFrame* frame = app->GetMainWnd();
    frame->MDIActivate(view->GetParentFrame());
    // The same page with different data opens no new document, returns nullptr and brings the
    // existing web window forward.
    EXPECT_EQ(app->OpenDocumentFile("HTTP://127.0.0.1:9/a/page.htm::other.xml"), nullptr);
    EXPECT_EQ(frame->GetChildFrames().size(), 2u);
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->MDIGetActive() == web->GetParentFrame(); }));
}

// The background-colour arrow reads the focused cell's BackColor once and opens the colour
// drop-down as a visible top-level widget at the button's left and bottom edge, so a button from
// (100, 40) to (123, 62) puts the palette at (100, 62).
TEST_F(ReportViewTest, ColourArrowOpensTheDesignersPaletteUnderTheButton)
{
    grid->SetFocusCell(2, 2);
    grid->AnswerCell(2, 2, CTesselCell::MemberBackColor, automation::CVariant::FromLong(0x00FF00));
    // The window is given a known size before the palette is placed.
    view->window()->resize(700, 500);
    grid->ClearLog();
    const RECT button { 100, 40, 123, 62 };
    EXPECT_TRUE(view->OnToolBarDropDown(ID_CELL_BACKCOLOR, button));
    EXPECT_EQ(grid->CallsTo("cell 2,2", CTesselCell::MemberBackColor).size(), 1u);
    colour::CColorDropDown* palette = nullptr;
    // The palette appears through the event loop, so top-level widgets are scanned until a visible
    // one is found.
    ASSERT_TRUE(test::ProcessEventsUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<colour::CColorDropDown*>(widget); found && found->isVisible())
                palette = found;
        }
        return palette != nullptr;
    }));
    EXPECT_TRUE(palette->HasDefaultBox());
    EXPECT_TRUE(palette->HasCustomBox());
    EXPECT_EQ(palette->pos(), QPoint(100, 62));
    // When PLINTH_SHOT is set, it names the file that receives a picture of the open palette.
    if (const char* out = std::getenv("PLINTH_SHOT"))
        palette->grab().save(out);
    palette->close();
    // The arrow of a command with no drop-down is refused.
    EXPECT_FALSE(view->OnToolBarDropDown(ID_FONT_BOLD, button));
}

} // namespace
