#pragma once

// A designer started with the recording grid and the view of its first
// report, for the tests of the view's cell commands: helpers that spell the
// calls the recording grid is expected to log.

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

using test::Quoted;

inline RecordedCall GridMethod(long id, std::vector<std::string> arguments = {})
{
    return RecordedCall { "grid", id, DISPATCH_METHOD, std::move(arguments) };
}

inline std::string CellTarget(long row, long col)
{
    return "cell " + std::to_string(row) + "," + std::to_string(col);
}

inline RecordedCall CellGet(long row, long col, long id)
{
    return RecordedCall { CellTarget(row, col), id, DISPATCH_PROPERTYGET, {} };
}

inline RecordedCall CellPut(long row, long col, long id, const std::string& rendered)
{
    return RecordedCall { CellTarget(row, col), id, DISPATCH_PROPERTYPUT, { rendered } };
}

class ReportCommandFixture : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartIn("en_US.UTF-8");
    }
    void TearDown() override
    {
        grid.reset();
        AppFixture::TearDown();
    }
    void StartIn(const char* locale)
    {
        grid.reset();
        Stop();
        SetLanguage(locale);
        ASSERT_TRUE(Start());
        view = dynamic_cast<CPlinthView*>(app->GetMainWnd()->GetChildFrames().front()->GetActiveView());
        ASSERT_NE(view, nullptr);
        grid = std::make_unique<test::RecordingGrid>(view->GetGrid().Dispatch());
    }
    // The calls that write cells or call the grid's and cells' methods, in
    // order: what a command did, without the reads of the bars' refresh.
    std::vector<RecordedCall> Changes() const
    {
        std::vector<RecordedCall> changes;
        for (const RecordedCall& call : grid->Calls()) {
            const bool read = call.kind == DISPATCH_PROPERTYGET
                || (call.target == "grid"
                    && (call.id == 0x07 || call.id == 0x5A || call.id == 0x35 || call.id == 0x47 || call.id == 0x48
                        || call.id == 0x4F));
            if (!read && call.target != "message")
                changes.push_back(call);
        }
        return changes;
    }
    // Every call but the grid reads of the bars' refresh, which runs
    // whenever a message box or dialog lets the event loop turn.
    std::vector<RecordedCall> CallsWithoutRefresh() const
    {
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : grid->Calls()) {
            if (call.target != "grid" || (call.id != 0x07 && call.id != 0x5A))
                calls.push_back(call);
        }
        return calls;
    }
    void NameCells(long rows, long cols)
    {
        for (long row = 1; row <= rows; ++row)
            for (long col = 1; col <= cols; ++col)
                grid->AnswerCell(row, col, CTesselCell::MemberName,
                    test::RecordingGrid::Text(std::string(1, static_cast<char>('A' + col - 1)) + std::to_string(row)));
    }

    CPlinthView* view = nullptr;
    std::unique_ptr<test::RecordingGrid> grid;
};

} // namespace reporttest
