// Scripts of web content run sandboxed: they change the report, fetch from
// the report's own origin, and nothing more. Each refused call returns the
// grid's failure value and says why in the status; nothing is written, read
// or sent. Local reports keep the whole grid. Real grid, reports served on
// 127.0.0.1.

#include "outside/tessel/automation/DispatchIds.h"
#include "tests/common/http/RequestLog.h"
#include "tests/outside/tessel/automation/GridFixture.h"
#include "tests/support/FileContent.h"

#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tesseltest {
namespace {

namespace fs = std::filesystem;
namespace id = tessel::dispid;

// A report of 4 by 4 cells; cell (1, 1) carries the script (attribute text).
std::string ReportWithScript(const std::string& scriptAttribute)
{
    return "<?xml version='1.0' encoding='gb2312'?>\n<TesselReport version='1.0' rows='4' cols='4'>\n"
           "<Cell row='2' col='2' text='kept'/>\n<Cell row='1' col='1' script='"
        + scriptAttribute + "'/>\n</TesselReport>\n";
}

class GridSandboxTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        m_folder = root.Path() / "user";
        fs::create_directories(m_folder);
        m_local = m_folder / "Local.orn";
        test::WriteFile(m_local, ReportWithScript(""));
        m_requests.Watch(m_server);
        m_server.Get("/web.orn", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(ReportWithScript(m_cellScript), "text/xml");
        });
        m_server.Get("/pictures.xml", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content("<Orlan><CellData><Cell type='picture' row='1' col='2' src='" + m_local.string()
                    + "'/></CellData></Orlan>",
                "text/xml");
        });
        m_server.Get("/same.xml", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "<Orlan><CellData><Cell row='4' col='4' text='fetched'/></CellData></Orlan>", "text/xml");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    void TearDown() override
    {
        m_server.stop();
        m_thread.join();
        GridFixture::TearDown();
    }

    std::string Base(const char* host = "127.0.0.1") const
    {
        return std::string("http://") + host + ":" + std::to_string(m_port);
    }
    bool Open(const std::string& pathOrUrl) { return Call(grid, id::OpenFile, { Text(pathOrUrl) }).boolVal != 0; }
    bool Save(const std::string& path) { return Call(grid, id::SaveFile, { Text(path) }).boolVal != 0; }
    // Runs `expression` as a script and answers what it gave, as text in cell (3, 3).
    std::string Result(const std::string& expression)
    {
        Call(grid, id::RunScript,
            { Text("Tessel.GetCell(3, 3).Text = String(" + expression + ");"), Text("JavaScript"), Text("Tessel") });
        return TextAt(3, 3);
    }
    bool Requested(const std::string& path) const { return m_requests.Has(path); }
    static std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

    fs::path m_folder;
    fs::path m_local;
    std::string m_cellScript;
    test::RequestLog m_requests; // outlives the server
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

// Every refused call: its failure value, the reason in the status, and no
// trace of it outside the report.
TEST_F(GridSandboxTest, AWebReportsScriptsCannotActOutsideTheReport)
{
    const fs::path written = m_folder / "Written.orn";
    struct Case {
        const char* name;
        std::string expression;
        const char* result;
        std::string reason; // after "A report from <origin> " in the status line
    };
    const Case cases[] = {
        { "save", "Tessel.SaveFile(" + Quoted(written) + ")", "false", "may not save files" },
        { "export", "Tessel.SaveFile(" + Quoted(m_folder / "Written.xls") + ")", "false", "may not save files" },
        { "spreadsheet program", "Tessel.ShowInExcel()", "false", "may not export files" },
        { "print", "Tessel.Print(false)", "false", "may not print" },
        { "open a local report", "Tessel.OpenFile(" + Quoted(m_local) + ")", "false",
            "may not open files or other reports" },
        { "open a web report", "Tessel.OpenFile('" + Base() + "/web.orn')", "false",
            "may not open files or other reports" },
        { "another origin", "Tessel.ImportXML('" + Base("localhost") + "/leak?text=kept')", "false",
            "may not fetch from " + Base("localhost") + "/leak?text=kept" },
        { "local picture",
            "Tessel.ImportXML(\"<Orlan><CellData><Cell type='picture' row='2' col='3' src='" + m_local.string()
                + "'/></CellData></Orlan>\")",
            "false", "" },
        { "clipboard", "Tessel.Paste()", "false", "may not read the clipboard" },
        { "file name", "Tessel.SelectFile('', '*.orn', true)", "", "may not ask for file names" },
        { "code output", "Tessel.RunSetup('pressel')", "false", "may not write files through the code output" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(Base() + "/web.orn"));
        Call(grid, id::SelectRange, { Long(2), Long(2), Long(2), Long(2) });
        testing::internal::CaptureStderr();
        const std::string result = Result(c.expression);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        // A picture that may not be fetched refuses the import it is part of.
        const std::string line = c.reason.empty() ? "cannot be read from " + m_local.string() + ": a report from "
                + Base() + " may fetch pictures only from there\n"
                                                  : "Tessel: A report from " + Base() + " " + c.reason + "\n";
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
        EXPECT_EQ(TextAt(2, 2), "kept");
        EXPECT_FALSE(fs::exists(written));
        EXPECT_FALSE(fs::exists(m_folder / "Written.xls"));
    }
    EXPECT_FALSE(Requested("/leak"));
}

// Within the report, and from its own origin, a web report's script works.
TEST_F(GridSandboxTest, AWebReportsScriptsChangeTheReportAndFetchFromItsOwnOrigin)
{
    ASSERT_TRUE(Open(Base() + "/web.orn"));
    EXPECT_EQ(Result("Tessel.GetCell(2, 2).Text = 'changed'"), "changed");
    EXPECT_EQ(Result("Tessel.InsertRow(1)"), "true");
    EXPECT_EQ(TextAt(3, 2), "changed");
    EXPECT_EQ(Result("Tessel.ImportXML('" + Base() + "/same.xml')"), "true");
    EXPECT_EQ(TextAt(4, 4), "fetched");
    EXPECT_EQ(Result("Tessel.ImportXML(\"<Orlan><CellData><Cell row='1' col='4' text='given'/></CellData></Orlan>\")"),
        "true");
    EXPECT_EQ(TextAt(1, 4), "given");
}

// The report's own cell script, run through its cell, is held the same way;
// so is a script that a script runs.
TEST_F(GridSandboxTest, CellScriptsAndNestedScriptsOfAWebReportAreSandboxedToo)
{
    const fs::path written = m_folder / "Written.orn";
    m_cellScript = "Tessel.GetCell(3, 3).Text = String(Tessel.SaveFile(&apos;" + written.string() + "&apos;));";
    ASSERT_TRUE(Open(Base() + "/web.orn"));
    IDispatch* cell = CellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    Call(cell, id::CellRunScript);
    cell->Release();
    EXPECT_EQ(TextAt(3, 3), "false");
    EXPECT_EQ(Result("Tessel.RunScript(\"Tessel.GetCell(4, 1).Text = String(Tessel.SaveFile(" + Quoted(written)
                  + "))\", 'JavaScript', 'Tessel')"),
        "true");
    EXPECT_EQ(TextAt(4, 1), "false");
    EXPECT_FALSE(fs::exists(written));
}

TEST_F(GridSandboxTest, ALocalReportsScriptsKeepTheWholeGrid)
{
    const fs::path written = m_folder / "Written.orn";
    ASSERT_TRUE(Open(m_local.string()));
    EXPECT_EQ(Result("Tessel.SaveFile(" + Quoted(written) + ")"), "true");
    EXPECT_TRUE(fs::exists(written));
    EXPECT_EQ(Result("Tessel.ImportXML('" + Base("localhost") + "/same.xml')"), "true");
    EXPECT_TRUE(Requested("/same.xml"));
}

// Saving a web report in the grid's own format to a local file, at the
// container's request, makes it the user's; an export does not. Importing
// from a web address marks a local report as web content.
TEST_F(GridSandboxTest, TheOriginFollowsWhereTheReportWasLoadedSavedAndImportedFrom)
{
    const fs::path written = m_folder / "Written.orn";
    const std::string save = "Tessel.SaveFile(" + Quoted(written) + ")";
    struct Step {
        const char* name;
        std::function<bool()> action;
        const char* scriptSaves;
    };
    const Step steps[] = {
        { "opened from the web", [&] { return Open(Base() + "/web.orn"); }, "false" },
        { "exported", [&] { return Save((m_folder / "Copy.htm").string()); }, "false" },
        { "saved to a local report", [&] { return Save((m_folder / "Copy.orn").string()); }, "true" },
        { "imported from the web",
            [&] { return Call(grid, id::ImportXML, { Text(Base() + "/same.xml") }).boolVal != 0; }, "false" },
        { "opened from a local file", [&] { return Open(m_local.string()); }, "true" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        fs::remove(written);
        ASSERT_TRUE(step.action());
        EXPECT_EQ(Result(save), step.scriptSaves);
        EXPECT_EQ(fs::exists(written), std::string(step.scriptSaves) == "true");
    }
}

// XML from the web brings pictures from its own origin only, whoever imports
// it: a local file named in it is not read, into a local report or a web one.
TEST_F(GridSandboxTest, WebContentTakesNoLocalPictures)
{
    for (const bool webReport : { false, true }) {
        SCOPED_TRACE(webReport ? "into a web report" : "into a local report");
        ASSERT_TRUE(Open(webReport ? Base() + "/web.orn" : m_local.string()));
        testing::internal::CaptureStderr();
        const bool imported = Call(grid, id::ImportXML, { Text(Base() + "/pictures.xml") }).boolVal != 0;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(imported);
        EXPECT_NE(errors.find("a report from " + Base() + " may fetch pictures only from there"), std::string::npos)
            << errors;
    }
}

// Once a report holds web content of two origins, its scripts may fetch from
// neither: each origin's content could otherwise reach the other's.
TEST_F(GridSandboxTest, ContentOfSeveralOriginsFetchesFromNone)
{
    const std::string own = "Tessel.ImportXML('" + Base() + "/same.xml')";
    ASSERT_TRUE(Open(Base() + "/web.orn"));
    EXPECT_EQ(Result(own), "true");
    ASSERT_EQ(Call(grid, id::ImportXML, { Text(Base("localhost") + "/same.xml") }).boolVal, VARIANT_TRUE);
    EXPECT_EQ(Result(own), "false");
    EXPECT_EQ(Result("Tessel.ImportXML('" + Base("localhost") + "/same.xml')"), "false");
}

} // namespace
} // namespace tesseltest
