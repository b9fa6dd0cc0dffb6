// A report file the grid cannot read does not open as an empty report under
// its name (saving that would write over the file): the user is told which
// file and why, no window stays, and the file is left as it was.

#include "designer/report/PlinthView.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/RealGridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FileContent.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {
namespace {

namespace fs = std::filesystem;

struct UnreadableCase {
    const char* name;
    const char* file;
    std::string content;
    const char* why; // part of the grid's reason, as the message shows it
};

class UnreadableReportTest : public RealGridFixture, public testing::WithParamInterface<UnreadableCase> { };

TEST_P(UnreadableReportTest, SaysWhyAndLeavesNoWindowOverTheFile)
{
    const UnreadableCase& c = GetParam();
    const fs::path file = root.Path() / c.file;
    test::WriteFile(file, c.content);
    ui::CMdiFrame* frame = app->GetMainWnd();
    const std::vector<ui::CChildFrame*> before = frame->GetChildFrames();
    std::vector<std::string> messages;
    ui::CTestHook answer([&](ui::CModalWindow& window) {
        messages.push_back(window.Text());
        window.Press(IDOK);
    });

    EXPECT_EQ(app->OpenDocumentFile(file.string()), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Failed to open document."), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(file.string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.why), std::string::npos) << messages[0];
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return frame->GetChildFrames() == before; }))
        << "a window for the unreadable report stayed";
    EXPECT_EQ(test::ReadFile(file), c.content);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableReportTest,
    testing::Values(UnreadableCase { "CutShort", "Cut.orn",
                        "<?xml version='1.0' encoding='gb2312'?>\n<TesselReport version='1.0' rows='3' cols='3'>\n"
                        "<Cell row='1' col='1' text='kept",
                        "Cut.orn" },
        UnreadableCase { "NotAWorkbook", "Noise.xlsx", std::string(4096, '\x7f'), "Noise.xlsx" },
        UnreadableCase { "WrittenOnlyFormat", "Table.xls", "<Workbook/>", "Table.xls" }),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

} // namespace
} // namespace reporttest
