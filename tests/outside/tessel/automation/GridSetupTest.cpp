// RunSetup through the grid's IDispatch: binding setups and the code-output
// setup with stand-in components (fake/FakeSetup.cpp) registered in the
// test's suite root, once with the real Kaldra.Setup, and the grid's own
// format dialog answered through the ui layer's test hook.

#include "outside/tessel/automation/DispatchIds.h"
#include "outside/tessel/setup/CellFormatDialog.h"
#include "platform/automation/Control.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/InProcessRegistration.h"
#include "tests/support/ScopedEnvironment.h"

#include <QTabWidget>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace tesseltest {
namespace {

using automation::CVariant;
namespace id = tessel::dispid;
using Dialog = tessel::CCellFormatDialog;

// The file is read in binary mode so that CRLF line ends stay as written; a file that cannot be
// opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class GridSetupTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        m_environment.Set("LC_ALL", "en_US.UTF-8");
    }

    // Any answer other than VARIANT_FALSE counts as success.
    bool RunSetup(const std::string& key) { return Call(grid, id::RunSetup, { Text(key) }).boolVal != VARIANT_FALSE; }
    // RunSetup with the modal windows it opens handed to `answer`.
    bool RunSetup(const std::string& key, const std::function<void(ui::CModalWindow&)>& answer)
    {
        // The hook exists only for the duration of this call, so modal windows opened by other
        // calls are not passed to `answer`.
        ui::CTestHook hook([&](ui::CModalWindow& window) { answer(window); });
        return RunSetup(key);
    }
    bool CanUndo() { return Get(grid, id::CanUndo).boolVal != VARIANT_FALSE; }
    void Answer(const std::string& text) { std::ofstream(root.Path() / "setup-answer.xml", std::ios::binary) << text; }
    std::string Calls() { return ReadFile(root.Path() / "setup-calls.txt"); }
    std::string Input(const std::string& method) { return ReadFile(root.Path() / (method + ".in")); }
    // A missing cell reads as false instead of being dereferenced.
    bool Flag(int row, int col, DISPID member)
    {
        IDispatch* cell = CellAt(row, col);
        const bool value = cell && Get(cell, member).boolVal != VARIANT_FALSE;
        if (cell)
            cell->Release();
        return value;
    }

    test::ScopedEnvironment m_environment;
};

// The opening shared by the answers and by the inputs the setup is expected to receive: a gb2312
// XML declaration and an opening Orlan tag, each line ending in CRLF.
const std::string Head = "<?xml version='1.0' encoding='gb2312'?>\r\n<Orlan>\r\n";

// Each setup keeps only the definitions its answer sets or adds; for example, the alias answer
// deletes AliasSet1 and sets A, so the next input holds only A. The inputs of the other two kinds
// stay empty.
TEST_F(GridSetupTest, EachBindingSetupEditsItsKindThroughTheSetupComponent)
{
    ASSERT_TRUE(test::RegisterInProcess(PLINTH_FAKE_SETUP_COMPONENT));
    const struct {
        const char* key;
        const char* method;
        std::string answer;
        std::string kept; // the element the next call of the same setup is given
    } cases[] = {
        { "AliasSetup", "SetupAlias",
            Head + "<AliasSet Name='AliasSet1' Type='Delete' />\r\n<AliasSet Name='A' Type='Set'>\r\n</AliasSet>\r\n",
            "<AliasSet Name='A' Type='Set'>\r\n</AliasSet>" },
        { "KaldraSetup", "SetupKaldra", Head + "<Kaldra Type='DeleteAll' />\r\n<Kaldra Name='D' Type='Add'/>\r\n",
            "<Kaldra Name='D' Type='Add'/>" },
        { "xForm", "SetupXForm", Head + "<XForms Type='DeleteAll' />\r\n<XForms Name='F' Type='Add'/>\r\n",
            "<XForms Name='F' Type='Add'/>" },
    };
    for (const auto& c : cases) {
        Answer(c.answer + "</Orlan>\r\n");
        EXPECT_TRUE(RunSetup(c.key)) << c.key;
        EXPECT_EQ(Input(c.method), "") << "the report had no definitions of this kind";
        // Removing the answer file means the second call runs without the first call's answer.
        std::filesystem::remove(root.Path() / "setup-answer.xml");
        EXPECT_TRUE(RunSetup(c.key)) << c.key;
        EXPECT_EQ(Input(c.method), Head + c.kept + "\r\n</Orlan>\r\n") << "only its own kind";
    }
    // The grid here has no widget, so the log shows none as the parent before each setup call;
    // each method is logged with only the first line of its input, and that line is empty on the
    // first call.
    EXPECT_EQ(Calls(),
        "SetParentHwnd none\nSetupAlias \nSetParentHwnd none\nSetupAlias <?xml version='1.0' encoding='gb2312'?>\r\n"
        "SetParentHwnd none\nSetupKaldra \nSetParentHwnd none\nSetupKaldra <?xml version='1.0' encoding='gb2312'?>\r\n"
        "SetParentHwnd none\nSetupXForm \nSetParentHwnd none\nSetupXForm <?xml version='1.0' encoding='gb2312'?>\r\n");

    // Each answer was one step; an answer equal to the input records none.
    ASSERT_TRUE(Call(grid, id::Undo).boolVal);
    EXPECT_TRUE(RunSetup("xForm"));
    EXPECT_EQ(Input("SetupXForm"), "");
    EXPECT_EQ(Input("SetupAlias"), Head + cases[0].kept + "\r\n</Orlan>\r\n");
}

TEST_F(GridSetupTest, AFailingOrUnreadableAnswerChangesNothing)
{
    ASSERT_TRUE(test::RegisterInProcess(PLINTH_FAKE_SETUP_COMPONENT));
    for (const char* answer : { "!fail", "<Orlan><AliasSet Name='A'>", "<Menu/>" }) {
        Answer(answer);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RunSetup("AliasSetup")) << answer;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(answer[0] == '!' ? "The fake setup failed" : "not a definitions text"), std::string::npos)
            << errors;
        EXPECT_FALSE(CanUndo()) << answer;
    }
}

TEST_F(GridSetupTest, PresselRunsTheCodeOutputSetup)
{
    ASSERT_TRUE(test::RegisterInProcess(PLINTH_FAKE_SETUP_COMPONENT));
    // The code-output setup calls Setup with an empty input and records no undo step.
    EXPECT_TRUE(RunSetup("Pressel"));
    EXPECT_EQ(Calls(), "Setup \n");
    EXPECT_FALSE(CanUndo());
}

TEST_F(GridSetupTest, AMissingComponentIsNamedAndNothingChanges)
{
    // No component is registered in this test, so Pressel names Pressel.Out and the three binding
    // setups name Kaldra.Setup.
    for (const char* key : { "AliasSetup", "KaldraSetup", "xForm", "Pressel" }) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(RunSetup(key)) << key;
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string name = std::string(key) == "Pressel" ? "Pressel.Out" : "Kaldra.Setup";
        EXPECT_NE(errors.find("The setup component " + name + " is not registered"), std::string::npos) << errors;
        EXPECT_FALSE(CanUndo()) << key;
    }
    testing::internal::CaptureStderr();
    // A key that matches no setup is reported by name.
    EXPECT_FALSE(RunSetup("Facet.9"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("There is no setup \"Facet.9\""), std::string::npos);
}

TEST_F(GridSetupTest, FormatPagesApplyToTheSelectionAsOneStep)
{
    ASSERT_TRUE(Call(grid, id::SelectRange, { Long(2), Long(2), Long(3), Long(4) }).boolVal);
    // The number after "Facet." chooses the page the dialog opens on: 3 opens the font page and 6
    // the protection page. Cancel makes RunSetup return false and applies nothing, even the
    // checked bold box.
    EXPECT_FALSE(RunSetup("Facet.3", [](ui::CModalWindow& window) {
        EXPECT_EQ(static_cast<QTabWidget*>(window.Control(Dialog::PageTabs))->currentIndex(), Dialog::FontPage);
        window.SetControlCheck(Dialog::FontBold, 1);
        window.Press(IDCANCEL);
    }));
    EXPECT_FALSE(Flag(2, 2, id::CellBold));
    EXPECT_FALSE(CanUndo());

    // On OK, every box checked on any page applies to every selected cell, whichever page the
    // dialog opened on.
    EXPECT_TRUE(RunSetup("Facet.6", [](ui::CModalWindow& window) {
        EXPECT_EQ(static_cast<QTabWidget*>(window.Control(Dialog::PageTabs))->currentIndex(), Dialog::ProtectionPage);
        window.SetControlCheck(Dialog::FontBold, 1);
        window.SetControlCheck(Dialog::ReadOnlyCheck, 1);
        window.Press(IDOK);
    }));
    const struct {
        int row;
        int col;
        bool inside;
    } cells[] = { { 2, 2, true }, { 3, 4, true }, { 1, 1, false }, { 4, 4, false } };
    for (const auto& cell : cells) {
        EXPECT_EQ(Flag(cell.row, cell.col, id::CellBold), cell.inside) << cell.row << "," << cell.col;
        EXPECT_EQ(Flag(cell.row, cell.col, id::CellReadOnly), cell.inside) << cell.row << "," << cell.col;
    }
    // A single undo clears both flags on every cell, leaving nothing to undo.
    ASSERT_TRUE(Call(grid, id::Undo).boolVal);
    EXPECT_FALSE(Flag(3, 4, id::CellBold));
    EXPECT_FALSE(Flag(2, 2, id::CellReadOnly));
    EXPECT_FALSE(CanUndo());
}

// The real setup component in a hosted grid: its editor asks the grid for
// the selection and starts from it.
// The real Kaldra.Setup editing the bindings of a grid shown in a window.
class KaldraSetupTest : public GridSetupTest {
protected:
    void SetUp() override
    {
        GridSetupTest::SetUp();
        ASSERT_TRUE(test::RegisterInProcess(PLINTH_KALDRA_COMPONENT));
        // The reference gained here is released in TearDown, and the widget is created inside a
        // parent that is shown, so the grid is displayed in a window.
        ASSERT_EQ(grid->QueryInterface(IID_IHostedControl, reinterpret_cast<void**>(&control)), S_OK);
        parent = std::make_unique<QWidget>();
        QWidget* widget = nullptr;
        ASSERT_EQ(control->CreateWidget(parent.get(), &widget), S_OK);
        parent->resize(640, 400);
        widget->setGeometry(0, 0, 640, 400);
        parent->show();
    }
    void TearDown() override
    {
        // SetUp can stop at an ASSERT before control is set, so the release is guarded.
        if (control)
            control->Release();
        parent.reset();
        GridSetupTest::TearDown();
    }
    std::string Saved(const char* name)
    {
        // EXPECT rather than ASSERT, so a failed save still returns whatever is on disk.
        const std::string saved = (root.Path() / name).string();
        EXPECT_TRUE(Call(grid, id::SaveFile, { Text(saved) }).boolVal);
        return ReadFile(saved);
    }

    IHostedControl* control = nullptr;
    std::unique_ptr<QWidget> parent;
};

TEST_F(KaldraSetupTest, EditsTheAliasSetsOfAHostedGrid)
{
    // The single cell at row 3, column 2, which the editor is expected to pick up as its starting
    // point.
    ASSERT_TRUE(Call(grid, id::SelectRange, { Long(3), Long(2), Long(3), Long(2) }).boolVal);

    std::string caption;
    // Message boxes are answered Yes; the editor window's caption is kept for checking and the
    // window is closed with OK.
    EXPECT_TRUE(RunSetup("AliasSetup", [&](ui::CModalWindow& window) {
        // The editor asks whether to keep its changes: yes.
        if (window.IsMessageBox()) {
            window.Press(IDYES);
            return;
        }
        caption = window.Caption();
        window.Press(IDOK);
    }));
    EXPECT_TRUE(caption.starts_with("Setup AliasSet")) << caption;
    EXPECT_TRUE(CanUndo());

    const std::string file = Saved("aliases.orn");
    EXPECT_NE(file.find("AliasSet1"), std::string::npos) << file;
    EXPECT_NE(file.find("Alias0"), std::string::npos) << file;
    // The alias set records the selected cell, stored escaped as Row 3, Col 2.
    EXPECT_NE(file.find("Row=&apos;3&apos; Col=&apos;2&apos;"), std::string::npos) << file;

    // Cancelled: the editor gives its input back and nothing changes.
    ASSERT_TRUE(Call(grid, id::Undo).boolVal);
    // Cancelling still returns true but records no undo step.
    EXPECT_TRUE(RunSetup("AliasSetup", [](ui::CModalWindow& window) { window.Press(IDCANCEL); }));
    EXPECT_FALSE(CanUndo());
}

TEST_F(KaldraSetupTest, DatasetOptionsSurviveTheSecondTripThroughTheEditor)
{
    constexpr int FixedRowsBox = 216; // the dataset editor's "Kaldra Rows Fixed"
    ASSERT_TRUE(Call(grid, id::SelectRange, { Long(2), Long(1), Long(9), Long(3) }).boolVal);
    // Each trip records the box as the editor opened with it, then OK.
    std::vector<int> shown;
    // The first trip clicks the box, which opens unchecked (0); the two trips after it only record
    // that the box opens checked (1), so the option survives being read back from the grid twice.
    const auto trip = [&](bool click) {
        return RunSetup("KaldraSetup", [&](ui::CModalWindow& window) {
            if (window.IsMessageBox()) {
                window.Press(IDYES);
                return;
            }
            shown.push_back(window.ControlCheck(FixedRowsBox));
            if (click)
                window.Press(FixedRowsBox);
            window.Press(IDOK);
        });
    };
    EXPECT_TRUE(trip(true));
    EXPECT_TRUE(trip(false));
    EXPECT_TRUE(trip(false));
    EXPECT_EQ(shown, (std::vector<int> { 0, 1, 1 }));
    const std::string file = Saved("datasets.orn");
    // The option also reaches the grid's saved file.
    EXPECT_NE(file.find("FixedRows=&apos;yes&apos;"), std::string::npos) << file;
}

} // namespace
} // namespace tesseltest
