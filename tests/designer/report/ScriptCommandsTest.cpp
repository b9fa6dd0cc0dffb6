/*
 * Checks the report view's script commands against a recording grid, with a test hook answering
 * every modal window. With no focus cell, each command shows exactly one message and changes
 * nothing. With a focus cell, Run reads the focus and calls that cell's own RunScript. Without the
 * script editor component, the edit, trial and XML import commands open no window and make no
 * change. With the editor registered, the parameterized cases check the text the editor opens
 * with. They also check that only a changed script, accepted with OK on the edit command, is
 * written back to the cell.
 */
#include "designer/report/ScriptCommands.h"
#include "designer/grid/Tessel.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/ReportCommandFixture.h"

#include <string>
#include <vector>

namespace reporttest {
namespace {

using test::RecordingGrid;

// The script edit of Quillon.Editor's dialog.
constexpr int EditorScriptControl = 1001;

// The edit control shows lines; the editor hands CR LF line ends back.
std::string WithoutCr(std::string text)
{
    // Removes every CR, so "a\r\nb" becomes "a\nb", the form in which the hook reads the script
    // edit's text.
    std::erase(text, '\r');
    return text;
}

// Turns each LF into CR LF, so "a\nb" becomes "a\r\nb". The input must hold no CR already, or
// "\r\n" would turn into "\r\r\n".
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Both defaults use CR LF line ends and differ only in their two comment lines. The bool picks the
// Chinese text.
TEST(DefaultCellScript, InBothLanguages)
{
    EXPECT_EQ(CScriptCommands::DefaultCellScript(false),
        "<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">\r\n"
        "//if u need to call IE Function,please update Engine=\"IE\"\r\n"
        "//Add your command code here \r\n\r\n"
        "</SCRIPT>");
    EXPECT_EQ(CScriptCommands::DefaultCellScript(true),
        "<SCRIPT language=\"JavaScript\" Engine=\"Tessel\">\r\n"
        "//如果要调用IE浏览器的功能,把上面的代码改为 Engine=\"IE\"\r\n"
        "//在下面输入你的单元格脚本代码\r\n\r\n"
        "</SCRIPT>");
}

// The name becomes the test's name suffix through the instantiation lambda. The message is the
// single text the command is expected to show.
struct MissingCellCase {
    const char* name;
    WORD command;
    const char* message;
};

class ScriptWithoutFocusTest : public ReportCommandFixture, public testing::WithParamInterface<MissingCellCase> { };

// No focus cell is set here. The hook records each window's text and presses OK, so the command
// must show exactly one message and leave the change log empty.
TEST_P(ScriptWithoutFocusTest, SaysWhichCellIsMissing)
{
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_EQ(messages, std::vector<std::string> { GetParam().message });
    EXPECT_TRUE(Changes().empty());
}

// Editing and the trial edit (ID_SCRIPT_IMPORT) share the "Setup" wording, while Run asks the user
// to run the script.
INSTANTIATE_TEST_SUITE_P(Commands, ScriptWithoutFocusTest,
    testing::Values(
        MissingCellCase { "Edit", ID_SCRIPT_CELL_EDIT, "Need to First Select a Cell,and Setup Cell's Script !" },
        MissingCellCase { "TrialEdit", ID_SCRIPT_IMPORT, "Need to First Select a Cell,and Setup Cell's Script !" },
        MissingCellCase { "Run", ID_SCRIPT_CELL_RUN, "Need to First Select a Cell,and Run Cell's Script !" }),
    [](const testing::TestParamInfo<MissingCellCase>& info) { return std::string(info.param.name); });

// The expected list is exact: one GetFocusCell on the grid, then RunScript as a method with no
// arguments on the cell target at row 2, column 5.
TEST_F(ReportCommandFixture, RunCallsTheFocusCellsOwnScript)
{
    grid->SetFocusCell(2, 5);
    grid->ClearLog();
    view->OnCommand(ID_SCRIPT_CELL_RUN);
    EXPECT_EQ(grid->Calls(),
        (std::vector<RecordedCall> { GridMethod(CTessel::MemberGetFocusCell),
            RecordedCall { CellTarget(2, 5), CTesselCell::MemberRunScript, DISPATCH_METHOD, {} } }));
}

// The hook counts and cancels any window, so a count of zero shows that none of the three commands
// opened anything, not even an error message.
TEST_F(ReportCommandFixture, WithoutTheEditorScriptCommandsEndSilently)
{
    grid->SetFocusCell(2, 5);
    int windows = 0;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        ++windows;
        window.Press(IDCANCEL);
    });
    for (WORD command : { ID_SCRIPT_CELL_EDIT, ID_SCRIPT_IMPORT, ID_IMPORT_XML }) {
        grid->ClearLog();
        view->OnCommand(command);
        EXPECT_TRUE(Changes().empty()) << command;
    }
    EXPECT_EQ(windows, 0);
}

// With the script editor registered: what the editor is shown and what is
// stored from its answer.
struct EditCase {
    const char* name;
    const char* locale;
    WORD command;
    // An empty string here, combined with useDefault, means the editor is expected to open with
    // the default script.
    const char* stored; // the cell's script before
    bool useDefault; // the editor opens with the default script
    const char* appended; // typed at the end; null: left as shown
    // The button the hook presses in the editor: IDOK or IDCANCEL.
    int button;
    // Expected outcome; when false, the change log must stay empty.
    bool written; // the edited text becomes the cell's script
};

class ScriptEditTest : public ReportCommandFixture, public testing::WithParamInterface<EditCase> {
protected:
    void SetUp() override
    {
        ReportCommandFixture::SetUp();
        // Registers the editor component; an ASSERT failure in SetUp stops the test before its
        // body runs.
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_QUILLON));
    }
};

TEST_P(ScriptEditTest, StoresOnlyAChangedScript)
{
    const EditCase& c = GetParam();
    StartIn(c.locale);
    grid->SetFocusCell(4, 2);
    grid->AnswerCell(4, 2, CTesselCell::MemberScript, RecordingGrid::Text(c.stored));
    // The locale chooses the default's language: "zh_CN.UTF-8" starts with "zh" and picks the
    // Chinese text.
    const std::string shown
        = c.useDefault ? CScriptCommands::DefaultCellScript(std::string(c.locale).starts_with("zh")) : c.stored;
    std::string seen;
    std::string edited;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        // Read before any change, so it holds exactly what the editor opened with.
        seen = window.ControlText(EditorScriptControl);
        if (c.appended)
            window.SetControlText(EditorScriptControl, seen + c.appended);
        // Read back after the append, so the expected write compares against the text the control
        // really holds.
        edited = window.ControlText(EditorScriptControl);
        window.Press(c.button);
    });
    grid->ClearLog();
    view->OnCommand(c.command);

    EXPECT_EQ(seen, WithoutCr(shown));
    std::vector<RecordedCall> expected;
    if (c.written)
        expected.push_back(CellPut(4, 2, CTesselCell::MemberScript, Quoted(c.useDefault ? WithCrLf(edited) : edited)));
    EXPECT_EQ(Changes(), expected);
}

// Only the three changed scripts accepted with OK write. Unchanged text, Cancel and the trial edit
// (ID_SCRIPT_IMPORT) write nothing, even though "TrialKeepsNothing" appends a line and presses OK.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptEditTest,
    testing::Values(EditCase { "DefaultUnchanged", "en_US.UTF-8", ID_SCRIPT_CELL_EDIT, "", true, nullptr, IDOK, false },
        EditCase { "DefaultChanged", "en_US.UTF-8", ID_SCRIPT_CELL_EDIT, "", true, "\nTessel.Redraw();", IDOK, true },
        EditCase { "ChineseDefaultChanged", "zh_CN.UTF-8", ID_SCRIPT_CELL_EDIT, "", true, "\n// 合计", IDOK, true },
        EditCase { "OwnScriptChanged", "en_US.UTF-8", ID_SCRIPT_CELL_EDIT, "x = 1;", false, "\nx = 2;", IDOK, true },
        EditCase { "OwnScriptUnchanged", "en_US.UTF-8", ID_SCRIPT_CELL_EDIT, "x = 1;", false, nullptr, IDOK, false },
        EditCase { "Cancelled", "en_US.UTF-8", ID_SCRIPT_CELL_EDIT, "x = 1;", false, "\nx = 2;", IDCANCEL, false },
        EditCase { "TrialKeepsNothing", "en_US.UTF-8", ID_SCRIPT_IMPORT, "x = 1;", false, "\nx = 2;", IDOK, false }),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace reporttest
