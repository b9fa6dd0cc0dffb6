// The report commands of command URLs in a started designer: OPENDOC opens a
// web report and passes print options to its grid, IMPORTXML gives the active
// report's grid the address to import. Checked against the recording grid,
// and the import once against the real grid fetching from a loopback server.

#include "designer/grid/Tessel.h"
#include "designer/grid/TesselCell.h"
#include "designer/report/PlinthView.h"
#include "designer/web/CommandUrlRunner.h"
#include "designer/web/WebCommandDialog.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/designer/support/RecordingGrid.h"
#include "tests/support/EventLoop.h"

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using test::RecordedCall;

// Builds the entry the recording grid logs for a method call on the object named "grid", so
// expected logs compare by value with what CallsTo returns.
RecordedCall Method(long id, std::vector<std::string> arguments)
{
    return RecordedCall { "grid", id, DISPATCH_METHOD, std::move(arguments) };
}

// String arguments appear in the log wrapped in double quotes, so PrintFullPage:yes is expected as
// "PrintFullPage:yes" with the quotes.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Every test in this fixture runs against a started designer; SetUp fails the test when Start
// returns false.
class WebReportCommandsTest : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
    }

    // Null when no report window is open.
    ui::CChildFrame* ActiveReport() const { return app->GetMainWnd()->MDIGetActive(); }
    // Null when there is no active report or its active view is not a CPlinthView.
    CPlinthView* ActiveView() const
    {
        ui::CChildFrame* child = ActiveReport();
        return child ? dynamic_cast<CPlinthView*>(child->GetActiveView()) : nullptr;
    }
    // Each call wraps the active view's grid dispatch in a new RecordingGrid, and gives null when
    // ActiveView does.
    std::unique_ptr<test::RecordingGrid> ActiveGrid() const
    {
        CPlinthView* view = ActiveView();
        return view ? std::make_unique<test::RecordingGrid>(view->GetGrid().Dispatch()) : nullptr;
    }
};

// The name becomes the test name; arguments are what OpenReportFromUrl gets, the address and then
// an optional features text.
struct OpenDocCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<RecordedCall> options; // SetOptions calls on the new report's grid
    bool maximized;
};

class OpenDocTest : public WebReportCommandsTest, public testing::WithParamInterface<OpenDocCase> { };

TEST_P(OpenDocTest, OpensTheReportAndSetsItsPrintOptions)
{
    // The child frame count is taken first, so exactly one new report window is required.
    const size_t before = app->GetMainWnd()->GetChildFrames().size();
    CCommandUrlRunner::OpenReportFromUrl(GetParam().arguments);
    ASSERT_EQ(app->GetMainWnd()->GetChildFrames().size(), before + 1);
    auto grid = ActiveGrid();
    ASSERT_NE(grid, nullptr);
    // Only SetOptions calls are compared, in order, so an empty options list requires that none
    // was made.
    EXPECT_EQ(grid->CallsTo("grid", CTessel::MemberSetOptions), GetParam().options);
    // The command maximizes the report window, or not, before it returns.
    EXPECT_EQ(ActiveReport()->isMaximized(), GetParam().maximized);
}

// Loopback report address; the cases check the window count, the SetOptions calls and the
// maximized state, not the report's contents.
const std::string Report = "http://127.0.0.1:9/reports/Sales.orn";

// Without a features text the report is maximized; with one, only showmax maximizes it. Keys are
// matched without case and with spaces or quotes around them, off values such as no or 0 set
// nothing, and the calls follow the map's key order, so printdirecth comes before printfullpage
// whatever order the text gives. In the last case printdirecth is still applied but showmax, read
// after printzoom=0, is not, so the window stays unmaximized.
INSTANTIATE_TEST_SUITE_P(Features, OpenDocTest,
    testing::Values(OpenDocCase { "AddressOnlyMaximizes", { Report }, {}, true },
        OpenDocCase { "FullPage", { Report, "printfullpage=yes" },
            { Method(CTessel::MemberSetOptions, { Quoted("PrintFullPage:yes") }) }, false },
        OpenDocCase { "BothInMapOrder", { Report, "printFullPage = 1; printDirectH='true'; showmax=yes" },
            { Method(CTessel::MemberSetOptions, { Quoted("PrintDirectH:yes") }),
                Method(CTessel::MemberSetOptions, { Quoted("PrintFullPage:yes") }) },
            true },
        OpenDocCase { "OffValuesSetNothing", { Report, "printfullpage=no;printdirecth=0" }, {}, false },
        // The map is visited in key order: printdirecth, printzoom, showmax.
        OpenDocCase { "ZoomOfZeroStopsTheReading", { Report, "printzoom=0;printdirecth=yes;showmax=yes" },
            { Method(CTessel::MemberSetOptions, { Quoted("PrintDirectH:yes") }) }, false }),
    [](const testing::TestParamInfo<OpenDocCase>& info) { return std::string(info.param.name); });

TEST_F(WebReportCommandsTest, OpenDocWithoutAWebAddressDoesNothing)
{
    const size_t before = app->GetMainWnd()->GetChildFrames().size();
    CCommandUrlRunner::OpenReportFromUrl({ "ftp://127.0.0.1/x.orn", "printfullpage=yes" });
    CCommandUrlRunner::OpenReportFromUrl({ "http://" });
    EXPECT_EQ(app->GetMainWnd()->GetChildFrames().size(), before);
}

TEST_F(WebReportCommandsTest, ImportXmlGivesTheActiveGridThePageAddress)
{
    auto grid = ActiveGrid();
    ASSERT_NE(grid, nullptr);
    // Drops what was logged before, so only calls made by the command are compared.
    grid->ClearLog();
    // Only the part before "::" reaches ImportXML; the second argument, matched without case,
    // maximizes the report.
    CCommandUrlRunner::ImportXmlFromUrl({ "http://127.0.0.1:9/data/Sales.xml::Sales.orn", "ShowMax" });
    EXPECT_EQ(grid->CallsTo("grid", CTessel::MemberImportXML),
        std::vector<RecordedCall> {
            Method(CTessel::MemberImportXML, { Quoted("http://127.0.0.1:9/data/Sales.xml") }) });
    // Before the command returns.
    EXPECT_TRUE(ActiveReport()->isMaximized());
}

// A file address and an empty argument list both leave ImportXML uncalled and the report
// unmaximized.
TEST_F(WebReportCommandsTest, ImportXmlNeedsAWebAddressAndAReport)
{
    auto grid = ActiveGrid();
    ASSERT_NE(grid, nullptr);
    grid->ClearLog();
    CCommandUrlRunner::ImportXmlFromUrl({ "file:///tmp/Sales.xml" });
    CCommandUrlRunner::ImportXmlFromUrl({});
    EXPECT_TRUE(grid->CallsTo("grid", CTessel::MemberImportXML).empty());
    EXPECT_FALSE(ActiveReport()->isMaximized());

    // The recording wrapper is released before the window whose grid it wraps is closed.
    grid.reset();
    ActiveReport()->close();
    // Closing goes through the event loop, so the test waits until no report is active before
    // calling the command with no report window.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return ActiveReport() == nullptr; }));
    // No report window: nothing to import into, and nothing breaks.
    CCommandUrlRunner::ImportXmlFromUrl({ "http://127.0.0.1:9/data/Sales.xml", "showmax" });
}

// The real grid fetches the address and merges the cells into the report.
class RealGridImportTest : public apptest::AppFixture {
protected:
    // The designer is not started here: SetUp registers the component file first and serves one
    // XML document with a single cell at row 2, column 3.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(apptest::RegisterComponentFile(PLINTH_TESSEL));
        m_server.Get("/data/Sales.xml", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("<Orlan><CellData><Cell row='2' col='3' text='合计'/></CellData></Orlan>", "text/xml");
        });
        // Binds a free loopback port, whose number the test puts in the address; the loop waits
        // until the server thread is listening, so the request cannot come too early.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    // The application is torn down before the server stops; the join is required, since destroying
    // a joinable std::thread terminates the program.
    void TearDown() override
    {
        AppFixture::TearDown();
        m_server.stop();
        m_thread.join();
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(RealGridImportTest, ImportXmlMergesTheFetchedCells)
{
    ASSERT_TRUE(Start());
    ui::CChildFrame* child = app->GetMainWnd()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* view = dynamic_cast<CPlinthView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The grid already holds cells, so the check below sees the imported cell merged into an
    // existing report.
    ASSERT_FALSE(view->GetGrid().IsEmpty());

    // The address uses the bound port; the "::ignored.orn" part is cut off as in the recording
    // test.
    CCommandUrlRunner::ImportXmlFromUrl(
        { "http://127.0.0.1:" + std::to_string(m_port) + "/data/Sales.xml::ignored.orn" });
    // The cell named in the served XML now holds its text.
    EXPECT_EQ(view->GetGrid().GetCell(2, 3).GetString(CTesselCell::MemberText), "合计");
}

} // namespace
