/*
 * Drives ui::MessageBox and MessageBoxA through a ui::CTestHook, whose callback is handed the
 * modal window once it is up and then inspects it and presses a button, so no test waits for a
 * person. The tests check the button set for each box type, read the caption and text back, and
 * require a call from a worker thread to show its box on the user interface thread while the
 * worker blocks. Closing the widget is checked to map to a cancel answer.
 */
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestHook.h"
#include "tests/support/EventLoop.h"

#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// One box type and the button IDs it must show, listed in the order the hook probes them rather
// than the order on screen.
struct ButtonCase {
    const char* name;
    UINT type;
    std::vector<int> buttons;
};

class MessageBoxButtonsTest : public testing::TestWithParam<ButtonCase> { };

// Opens one box for each button of the case and presses that button, so every button is checked as
// an answer.
TEST_P(MessageBoxButtonsTest, BoxHasThePlatformButtonsAndAnswersThePressedOne)
{
    for (int pressed : GetParam().buttons) {
        std::vector<int> present;
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            // IDs are probed in this fixed order, so for MB_YESNOCANCEL present becomes {
            // IDCANCEL, IDYES, IDNO }, which is why that case lists IDCANCEL first.
            for (int id : { IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO })
                if (window.Control(id))
                    present.push_back(id);
            window.Press(pressed);
        });
        // The hook runs while MessageBox is open, so present is already filled when the answer
        // comes back.
        EXPECT_EQ(ui::MessageBox(0, "text", "caption", GetParam().type), pressed);
        EXPECT_EQ(present, GetParam().buttons);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, MessageBoxButtonsTest,
    testing::Values(ButtonCase { "Ok", MB_OK, { IDOK } }, ButtonCase { "OkCancel", MB_OKCANCEL, { IDOK, IDCANCEL } },
        ButtonCase { "AbortRetryIgnore", MB_ABORTRETRYIGNORE, { IDABORT, IDRETRY, IDIGNORE } },
        ButtonCase { "YesNoCancel", MB_YESNOCANCEL | MB_ICONQUESTION, { IDCANCEL, IDYES, IDNO } },
        ButtonCase { "YesNo", MB_YESNO | MB_DEFBUTTON2, { IDYES, IDNO } },
        ButtonCase { "RetryCancel", MB_RETRYCANCEL | MB_ICONERROR, { IDCANCEL, IDRETRY } }),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST(MessageBoxTest, TestSeesCaptionAndText)
{
    std::string caption;
    std::string text;
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        EXPECT_TRUE(window.IsMessageBox());
        caption = window.Caption();
        text = window.Text();
        window.Press(IDYES);
    });
    // MessageBoxA reaches the same hook, and the text is read back unchanged, trailing line break
    // included.
    EXPECT_EQ(
        MessageBoxA(0, "你还没有安装Tessel控件,需要安装吗?\r\n", "Install Tessel ActiveX Control?", MB_YESNO), IDYES);
    EXPECT_EQ(caption, "Install Tessel ActiveX Control?");
    EXPECT_EQ(text, "你还没有安装Tessel控件,需要安装吗?\r\n");
}

TEST(MessageBoxTest, FromWorkerThreadRunsOnUserInterfaceThreadAndBlocksTheCaller)
{
    // Captured on the test thread before the worker starts; the hook must report this same thread.
    QThread* uiThread = QThread::currentThread();
    QThread* shownOn = nullptr;
    std::atomic<bool> answered { false };
    ui::CTestHook hook([&](ui::CModalWindow& window) {
        shownOn = QThread::currentThread();
        EXPECT_FALSE(answered) << "the worker waits while the box is open";
        window.Press(IDNO);
    });
    std::promise<int> result;
    std::thread worker([&] {
        result.set_value(ui::MessageBox(0, "from a worker", "Worker", MB_YESNO));
        answered = true;
    });
    // The worker's answer depends on the box that the hook sees on this thread, so events are
    // pumped here until the worker returns instead of joining at once.
    ASSERT_TRUE(test::ProcessEventsUntil([&] { return answered.load(); }));
    worker.join();
    EXPECT_EQ(result.get_future().get(), IDNO);
    EXPECT_EQ(shownOn, uiThread);
}

TEST(MessageBoxTest, EscapeAnswersCancelWhereThereIsOne)
{
    struct EscapeCase {
        UINT type;
        int expected;
    };
    for (EscapeCase c :
        { EscapeCase { MB_OK, IDOK }, EscapeCase { MB_OKCANCEL, IDCANCEL }, EscapeCase { MB_YESNOCANCEL, IDCANCEL } }) {
        // Closes the widget without pressing a button: MB_OK answers IDOK, and the types that have
        // a Cancel button answer IDCANCEL.
        ui::CTestHook hook([](ui::CModalWindow& window) { window.Widget()->close(); });
        EXPECT_EQ(ui::MessageBox(0, "t", "c", c.type), c.expected) << c.type;
    }
}

} // namespace
