// A new user's first start: a fresh suite root with nothing registered and
// the local site running. The designer says the grid is missing and offers to
// install it; after Yes the upgrade client fetches Mendor from the site,
// Mendor starts the updater (its own process), which installs the suite's
// components from the site into the system folder and registers them; the
// next start shows a report with the grid.

#include "designer/app/PlinthApp.h"
#include "designer/report/PlinthView.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TestHook.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DevSigning.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set while the story runs; the updater's children inherit it.
constexpr const char* StoryVariable = "PLINTH_TEST_INSTALL_STORY";
constexpr const char* RestartedMarker = "restarted-by-the-updater";

// When the updater is done it starts the designer again (the description's
// AutoRun entry), and here the designer is this test program. Such a copy
// leaves a mark in the suite root and ends at once instead of running the
// story again.
[[maybe_unused]] const bool restartedCopyEnds = [] {
    const char* root = std::getenv("PLINTH_ROOT");
    if (std::getenv(StoryVariable) && root) {
        std::ofstream(fs::path(root) / RestartedMarker) << "restarted\n";
        std::_Exit(0);
    }
    return false;
}();

// The updater downloads and registers several components on a loaded machine.
constexpr int InstallMilliseconds = 180000;

bool GridCanBeCreated()
{
    CLateBoundObject grid;
    return grid.Create("Tessel.Tessel", 7);
}

class InstallStoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!test::HasDevelopmentKey())
            GTEST_SKIP() << "this build carries a vendor key whose secret half is not here";
        m_environment.Set("LC_ALL", "en_US.UTF-8");
        m_environment.Set(StoryVariable, "1");
        // regsvr is found where an installed suite has it.
        const char* path = std::getenv("PATH");
        m_environment.Set(
            "PATH", fs::path(PLINTH_REGSVR).parent_path().string() + (path ? std::string(":") + path : std::string()));
        // plinth-site serves the deliverables of this build that lie beside it.
        m_site = std::make_unique<test::ChildProgram>(PLINTH_SITE_PROGRAM, std::vector<std::string> {});
        std::string line;
        ASSERT_TRUE(m_site->ReadLine(line));
        const std::size_t at = line.rfind(" at http://");
        ASSERT_NE(at, std::string::npos) << line;
        m_environment.Set("PLINTH_SITE_URL", line.substr(at + 4));
    }
    void TearDown() override
    {
        EXPECT_TRUE(CUpgradeCheckThread::WaitForUpgradeChecks(60000));
        ui::CResourceTable::Instance().Clear();
    }

    // Runs InitInstance, then shuts the designer down again when it runs.
    bool StartDesigner(std::string& gridText)
    {
        CPlinthApp app;
        const bool running = app.InitInstance();
        if (running) {
            ui::CChildFrame* child = app.GetMainWnd()->MDIGetActive();
            auto* view = child ? dynamic_cast<CPlinthView*>(child->GetActiveView()) : nullptr;
            gridText = view && !view->GetGrid().IsEmpty() ? "grid" : "no grid";
            app.GetMainWnd()->close();
            test::ProcessEvents();
        }
        app.ExitInstance();
        test::ProcessEvents();
        return running;
    }

    test::TempSuiteRoot m_root;
    test::ScopedEnvironment m_environment;
    std::unique_ptr<test::ChildProgram> m_site;
};

TEST_F(InstallStoryTest, YesInstallsTheSuiteFromTheSiteAndTheNextStartShowsTheGrid)
{
    ASSERT_FALSE(GridCanBeCreated());
    std::vector<std::string> messages;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        if (!window.Press(IDYES))
            window.Press(IDOK);
    });

    std::string grid;
    EXPECT_FALSE(StartDesigner(grid));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), CPlinthApp::GridMissingText());

    // The updater works in its own process, the designer has ended meanwhile;
    // when it is done the updater starts the designer again.
    ASSERT_TRUE(
        test::ProcessEventsUntil([&] { return fs::exists(m_root.Path() / RestartedMarker); }, InstallMilliseconds));
    EXPECT_TRUE(GridCanBeCreated());
    const fs::path system = m_root.Path() / "system";
    for (const char* file : { "Mendor.dll", "Verup.exe", "Tessel.dll", "Quillon.dll" })
        EXPECT_TRUE(fs::exists(system / file)) << file;
    // The designer's own description offers Kaldra 1.0.0.3 and Pressel
    // 1.0.0.2; this build makes 1.0.0.2 and 1.0.0.3, whose statements say so,
    // and the updater installs only the version offered.
    for (const char* file : { "Kaldra.dll", "Pressel.dll" })
        EXPECT_FALSE(fs::exists(system / file)) << file;

    // The next start finds the grid. Its background upgrade check is kept
    // from the site, so that no second updater outlives the test.
    m_environment.Set("PLINTH_SITE_URL", "http://127.0.0.1:9");
    EXPECT_TRUE(StartDesigner(grid));
    EXPECT_EQ(grid, "grid");
}

} // namespace
