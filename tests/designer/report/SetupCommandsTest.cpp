/*
 * Checks that each setup command sends RunSetup to the grid with its key as a single quoted string
 * argument. The fixture starts the app, takes the active view of the first child frame and wraps
 * that view's grid dispatch in a RecordingGrid. Each case runs twice. First, without a focus cell,
 * the Facet pages show one message and call nothing, while the other setups run. Then, with focus
 * at row 2, column 3, every command runs with no message.
 */
#include "designer/grid/Tessel.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/automation/Dispatch.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using test::RecordedCall;

struct SetupCase {
    WORD command;
    // The RunSetup argument before quoting, e.g. Facet.0 is sent as "\"Facet.0\"".
    const char* key;
    // True when the command refuses to run without a focus cell.
    bool needsFocus;
};

class SetupCommandTest : public apptest::AppFixture, public testing::WithParamInterface<SetupCase> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // The dynamic_cast yields null when the active view is not a CPlinthView, which the ASSERT
        // then stops on.
        view = dynamic_cast<CPlinthView*>(app->GetMainWnd()->GetChildFrames().front()->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = std::make_unique<test::RecordingGrid>(view->GetGrid().Dispatch());
    }
    void TearDown() override
    {
        // Drops the recording wrapper around the view's grid dispatch before the app that owns
        // that grid is torn down.
        grid.reset();
        AppFixture::TearDown();
    }
    // Keeps only RunSetup calls on the "grid" target, so reads such as GetFocusCell do not affect
    // the comparison.
    std::vector<RecordedCall> Setups() const { return grid->CallsTo("grid", CTessel::MemberRunSetup); }

    CPlinthView* view = nullptr;
    std::unique_ptr<test::RecordingGrid> grid;
};

TEST_P(SetupCommandTest, RunsTheGridsSetupOrAsksForACell)
{
    const RecordedCall expected { "grid", CTessel::MemberRunSetup, DISPATCH_METHOD,
        { "\"" + std::string(GetParam().key) + "\"" } };
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });

    // No focus cell: the format pages ask for one, the others run anyway.
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    if (GetParam().needsFocus) {
        EXPECT_TRUE(Setups().empty());
        EXPECT_EQ(messages, std::vector<std::string> { "Need to First Select Cells,and Setup Cells's Facet !" });
    } else {
        EXPECT_EQ(Setups(), std::vector<RecordedCall> { expected });
        EXPECT_TRUE(messages.empty());
    }

    messages.clear();
    grid->SetFocusCell(2, 3);
    grid->ClearLog();
    view->OnCommand(GetParam().command);
    EXPECT_EQ(Setups(), std::vector<RecordedCall> { expected });
    EXPECT_TRUE(messages.empty());
}

// ID_SETUP_FACET_TYPE and ID_INSERT_MORE_TYPE share the key Facet.0. Every Facet key needs a focus
// cell, while the four other setups do not.
INSTANTIATE_TEST_SUITE_P(Keys, SetupCommandTest,
    testing::Values(SetupCase { ID_SETUP_FACET, "Facet", true }, SetupCase { ID_SETUP_FACET_TYPE, "Facet.0", true },
        SetupCase { ID_INSERT_MORE_TYPE, "Facet.0", true }, SetupCase { ID_SETUP_FACET_AGIAN, "Facet.2", true },
        SetupCase { ID_SETUP_FACET_FONT, "Facet.3", true }, SetupCase { ID_SETUP_FACET_BORDER, "Facet.4", true },
        SetupCase { ID_SETUP_FACET_BKCOLOR, "Facet.5", true }, SetupCase { ID_SETUP_FACET_PROTECT, "Facet.6", true },
        SetupCase { ID_SETUP_ALIAS, "AliasSetup", false }, SetupCase { ID_SETUP_KALDRA, "KaldraSetup", false },
        SetupCase { ID_SETUP_XFORM, "xForm", false }, SetupCase { ID_SETUP_PRESSEL, "Pressel", false }));

} // namespace
