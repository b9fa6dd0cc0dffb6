/*
 * Tests the window that shows progress during an update run: each test builds it over two rows, a
 * component and an AutoRun start, feeds it step and run reports, and spins the event loop until
 * the change shows. Reports sent from another thread reach the rows only after events are
 * processed, which is why the tests poll with ProcessEventsUntil. A single QApplication, created
 * in SetUpTestSuite and destroyed in TearDownTestSuite, serves the whole suite. The window closes
 * by itself after the close delay only when the run succeeded, and it stays open otherwise.
 */
#include "outside/verup/VerupWindow.h"

#include "tests/support/EventLoop.h"
#include "tests/support/ScopedEnvironment.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

class VerupWindowTest : public testing::Test {
protected:
    // Made and ended within the test program's run: ending it among the
    // exit handlers would outlive parts of the toolkit it needs.
    static void SetUpTestSuite()
    {
        // argc and argv are static because QApplication keeps referring to them for as long as it
        // exists.
        static int argc = 1;
        static char name[] = "verup-window-test";
        static char* argv[] = { name, nullptr };
        s_application = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { s_application.reset(); }

    void SetUp() override
    {
        // LC_ALL=C makes the window use the English texts that the tests compare against; the
        // Chinese test overrides this value.
        m_environment.Set("LC_ALL", "C");
        verup::UpdateEntry component;
        component.softName = "Probe";
        verup::UpdateEntry start;
        start.kind = verup::UpdateEntry::AutoRun;
        start.fileName = "/opt/Plinth";
        // Row 0 is the component named "Probe"; row 1 is the AutoRun entry for /opt/Plinth.
        m_steps = { component, start };
    }

    // Runs events until a timer started now, twice the window's close delay,
    // has fired: a close the window had scheduled before it has happened by then.
    static bool OutlastCloseDelay()
    {
        bool fired = false;
        // With CloseDelay at 50 this timer fires after 100 ms.
        QTimer::singleShot(2 * CloseDelay, [&fired] { fired = true; });
        return test::ProcessEventsUntil([&fired] { return fired; });
    }

    static constexpr int CloseDelay = 50;
    static inline std::unique_ptr<QApplication> s_application;
    test::ScopedEnvironment m_environment;
    std::vector<verup::UpdateEntry> m_steps;
};

TEST_F(VerupWindowTest, ReportsFromTheWorkingThreadReachTheRows)
{
    verup::CVerupWindow window(m_steps, CloseDelay);
    window.show();
    EXPECT_EQ(window.Outcome(0), "Waiting");
    // The report is sent from another thread and joined at once; the row only changes after the
    // event loop runs.
    std::thread([&] { window.StepStarted(0); }).join();
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return window.Outcome(0) == "Working..."; }));
    EXPECT_EQ(window.Progress(0)->maximum(), 0); // busy
    std::thread([&] {
        window.StepFinished(0, true, "installed and registered /tmp/探针.dll");
        window.StepFinished(1, false, "there is no program /opt/Plinth to start");
        window.RunFinished(false);
    }).join();
    // CanClose becomes true only once RunFinished has been handled.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return window.CanClose(); }));
    EXPECT_EQ(window.Outcome(0), QString::fromUtf8(u8"installed and registered /tmp/探针.dll"));
    // A successful row ends at value 1 of maximum 1, while the failed row 1 stays at 0.
    EXPECT_EQ(window.Progress(0)->value(), 1);
    EXPECT_EQ(window.Progress(0)->maximum(), 1);
    EXPECT_EQ(window.Progress(1)->value(), 0);
    EXPECT_EQ(window.Status(), "Some entries were not updated.");
    // Waiting past twice the delay shows that a run with a failure does not close the window.
    ASSERT_TRUE(OutlastCloseDelay());
    EXPECT_TRUE(window.isVisible()); // stays so that the reasons can be read
}

TEST_F(VerupWindowTest, ClosesByItselfWhenEverythingSucceeded)
{
    verup::CVerupWindow window(m_steps, CloseDelay);
    window.show();
    EXPECT_FALSE(window.CanClose());
    // The reports here come from the test's own thread instead of a worker thread.
    window.StepFinished(0, true, "installed");
    window.StepFinished(1, true, "started");
    window.RunFinished(true);
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return window.CanClose(); }));
    EXPECT_EQ(window.Status(), "Everything was updated.");
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !window.isVisible(); }));
}

TEST_F(VerupWindowTest, SpeaksChineseOnAChineseSystem)
{
    // The locale is set before the window is built; with it the title and row 1's waiting text are
    // in Chinese.
    m_environment.Set("LC_ALL", "zh_CN.UTF-8");
    verup::CVerupWindow window(m_steps, CloseDelay);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(u8"正在升级"));
    EXPECT_EQ(window.Outcome(1), QString::fromUtf8(u8"等待"));
}

} // namespace
