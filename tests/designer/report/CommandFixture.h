#pragma once

// A designer started with the recording grid, the view of its report and
// helpers that spell the calls the recording grid logs.

#include "designer/report/PlinthView.h"
#include "platform/automation/Dispatch.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"

#include <memory>
#include <string>
#include <vector>

namespace reporttest {

using test::RecordedCall;

inline RecordedCall GridMethod(long id, std::vector<std::string> arguments = {})
{
    return RecordedCall { "grid", id, DISPATCH_METHOD, std::move(arguments) };
}

inline std::string CellTarget(long row, long col)
{
    return "cell " + std::to_string(row) + "," + std::to_string(col);
}

inline RecordedCall CellPut(long row, long col, long id, std::string value)
{
    return RecordedCall { CellTarget(row, col), id, DISPATCH_PROPERTYPUT, { std::move(value) } };
}

using test::Quoted;

class CommandFixture : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        view = dynamic_cast<CPlinthView*>(app->GetMainWnd()->GetChildFrames().front()->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = std::make_unique<test::RecordingGrid>(view->GetGrid().Dispatch());
    }
    void TearDown() override
    {
        grid.reset();
        AppFixture::TearDown();
    }

    // The calls on the grid itself, in order.
    std::vector<RecordedCall> GridCalls() const { return grid->CallsTo("grid"); }
    // What was written to cells, in order.
    std::vector<RecordedCall> CellWrites() const
    {
        std::vector<RecordedCall> writes = grid->Calls();
        std::erase_if(writes, [](const RecordedCall& call) {
            return call.target.rfind("cell ", 0) != 0 || call.kind != DISPATCH_PROPERTYPUT;
        });
        return writes;
    }

    CPlinthView* view = nullptr;
    std::unique_ptr<test::RecordingGrid> grid;
};

} // namespace reporttest
