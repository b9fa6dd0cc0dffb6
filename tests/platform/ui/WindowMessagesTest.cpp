/*
 * Exercises the window-handle layer: ui::CWindowRegistry gives each live widget an HWND number,
 * IsWindow and SendMessage look that number up, and a dead handle answers 0. On the window's own
 * thread, SendMessage runs a mapped handler directly; from another thread it queues the call and
 * blocks the sender until the window's thread handles it or the window is destroyed. PostMessage
 * only queues. AnsweringWindow records which thread handled a message and how often, and
 * WaitUntilAsleep reads /proc to tell when a sender is blocked.
 */
#include "platform/ui/WindowMessages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/EventLoop.h"

#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr UINT UM_QUERY = WM_USER + 0x1004;

// A window that answers UM_QUERY with wParam + lParam and notes its thread.
class AnsweringWindow : public QWidget, public ui::CWindow {
public:
    // CWindow is bound to this same widget, and MapMessage registers the handler that the tests'
    // UM_QUERY messages reach.
    AnsweringWindow()
        : CWindow(this)
    {
        MapMessage(UM_QUERY, [this](WPARAM wParam, LPARAM lParam) {
            handledOn = QThread::currentThread();
            ++calls;
            // Called before the answer is returned, so a test can record the sending thread's
            // state at the moment of handling.
            if (onHandle)
                onHandle();
            // Example: wParam 40 and lParam 2 give 42.
            return static_cast<LRESULT>(wParam) + lParam;
        });
    }
    QThread* handledOn = nullptr;
    std::atomic<int> calls { 0 };
    std::function<void()> onHandle;
};

// Waits until the thread sleeps in the kernel; whether it did. A thread that
// sends a message to another thread's window sleeps only while it waits for
// the answer, so this tells that its message is queued.
bool WaitUntilAsleep(pid_t thread)
{
    const std::string statPath = "/proc/self/task/" + std::to_string(thread) + "/stat";
    // At most 30000 polls about a millisecond apart, so the wait gives up after roughly 30
    // seconds.
    for (int waited = 0; waited < 30000; ++waited) {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        // The stat line reads "pid (name) state ...", and the name may itself hold spaces or
        // parentheses, so the last ") " is searched for and the state letter sits two characters
        // after it.
        const std::size_t nameEnd = line.rfind(") ");
        if (nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'S')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(WindowHandleTest, HandleIsA32BitNumberNamingTheLiveWindow)
{
    auto window = std::make_unique<AnsweringWindow>();
    HWND handle = window->GetSafeHwnd();
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(ui::CWindowRegistry::Instance().WidgetOf(handle), window.get());
    window.reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(IsWindow(0));
}

TEST(WindowHandleTest, HandlesAreNotReusedAfterAWindowIsGone)
{
    // The first window is a temporary destroyed at the end of this statement, so its handle is
    // already dead when the second window is made.
    HWND first = std::make_unique<AnsweringWindow>()->GetSafeHwnd();
    auto second = std::make_unique<AnsweringWindow>();
    EXPECT_NE(second->GetSafeHwnd(), first);
    // A dead handle finds no handler, so SendMessage answers 0 and the mapped handler never runs.
    EXPECT_EQ(SendMessage(first, UM_QUERY, 1, 2), 0);
}

TEST(WindowHandleTest, PlainWidgetGetsHandleThatGoesWithIt)
{
    auto widget = std::make_unique<QWidget>();
    // A plain QWidget has no CWindow; the registry makes a handle on the first request and returns
    // the same one afterwards.
    HWND handle = ui::CWindowRegistry::Instance().HandleOf(widget.get());
    EXPECT_EQ(ui::CWindowRegistry::Instance().HandleOf(widget.get()), handle);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(SendMessage(handle, UM_QUERY, 1, 2), 0);
    widget.reset();
    EXPECT_FALSE(IsWindow(handle));
}

TEST(SendMessageTest, SameThreadCallsHandlerDirectly)
{
    AnsweringWindow window;
    EXPECT_EQ(SendMessage(window.GetSafeHwnd(), UM_QUERY, 40, 2), 42);
    EXPECT_EQ(window.handledOn, QThread::currentThread());
    // A message with no mapped handler answers 0.
    EXPECT_EQ(SendMessage(window.GetSafeHwnd(), WM_USER + 1, 0, 0), 0);
}

TEST(SendMessageTest, WorkerThreadBlocksUntilWindowThreadHandledIt)
{
    AnsweringWindow window;
    HWND handle = window.GetSafeHwnd();
    std::atomic<bool> returned { false };
    std::optional<bool> returnedBeforeHandled;
    // Runs on the handling thread and records whether the worker had already returned at that
    // moment.
    window.onHandle = [&] { returnedBeforeHandled = returned.load(); };
    std::promise<LRESULT> result;
    std::thread worker([&] {
        LRESULT answer = SendMessage(handle, UM_QUERY, 1400, 3);
        returned = true;
        result.set_value(answer);
    });
    // The window lives on this thread, so the worker's queued message is handled only while events
    // are pumped here.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return returned.load(); }));
    worker.join();
    // 1400 + 3 from the handler, reached exactly once.
    EXPECT_EQ(result.get_future().get(), 1403);
    EXPECT_EQ(window.calls, 1);
    EXPECT_EQ(window.handledOn, QThread::currentThread());
    // The worker cannot get its answer before this thread handles the message.
    EXPECT_EQ(returnedBeforeHandled, false);
}

TEST(SendMessageTest, WorkerIsReleasedWithZeroWhenWindowGoesAwayFirst)
{
    auto window = std::make_unique<AnsweringWindow>();
    HWND handle = window->GetSafeHwnd();
    std::promise<LRESULT> result;
    auto answer = result.get_future();
    // The worker hands over its kernel thread ID so WaitUntilAsleep can watch its /proc entry.
    std::promise<pid_t> workerId;
    std::thread worker([&] {
        workerId.set_value(gettid());
        result.set_value(SendMessage(handle, UM_QUERY, 1, 1));
    });
    // Wait until the worker's message is queued, then destroy the window
    // without letting the queue run.
    ASSERT_TRUE(WaitUntilAsleep(workerId.get_future().get()));
    window.reset();
    // Bounded wait, so a sender that is never released fails the test instead of hanging it.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // Destroying the window releases the blocked sender with 0 although the handler never ran.
    EXPECT_EQ(answer.get(), 0);
    worker.join();
}

TEST(PostMessageTest, QueuedUntilTheWindowThreadRuns)
{
    AnsweringWindow window;
    EXPECT_TRUE(PostMessage(window.GetSafeHwnd(), UM_QUERY, 1, 1));
    // Posting does not run the handler inline; the call waits for the event loop.
    EXPECT_EQ(window.calls, 0);
    test::ProcessEvents();
    EXPECT_EQ(window.calls, 1);
    EXPECT_FALSE(PostMessage(0x7FFFFFFF, UM_QUERY, 1, 1));
}

TEST(WindowMessageTest, WmCommandAndWmCloseHaveDefaultHandling)
{
    struct CommandWindow : QWidget, ui::CWindow {
        CommandWindow()
            : CWindow(this)
        {
        }
        WORD last = 0;
        bool OnCommandMessage(WORD id) override
        {
            last = id;
            return true;
        }
    } window;
    // Shown first, so isVisible turning false proves that WM_CLOSE closed it.
    window.show();
    // MAKEWPARAM puts the command ID in the low word; the default WM_COMMAND handling passes it to
    // OnCommandMessage, whose true comes back as 1.
    EXPECT_EQ(SendMessage(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(32811, 0), 0), 1);
    EXPECT_EQ(window.last, 32811);
    SendMessage(window.GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
