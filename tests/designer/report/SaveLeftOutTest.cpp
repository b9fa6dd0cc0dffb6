// Saving into a format that cannot hold the whole report: the file is
// written and one message tells what was left out and where.

#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/TestHook.h"
#include "tests/designer/report/RealGridFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace reporttest {
namespace {

class SaveLeftOutTest : public RealGridFixture { };

TEST_F(SaveLeftOutTest, SavingAPageTellsOnceWhatItLeftOut)
{
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "=1+2", Qt::Key_Return);
    const std::string page = (root.Path() / "page.htm").string();
    std::vector<std::string> messages;
    {
        ui::CTestHook answer([&](ui::CModalWindow& window) {
            if (window.IsMessageBox()) {
                messages.push_back(window.Text());
                window.Press(IDOK);
                return;
            }
            window.SetControlText(FILE_DIALOG_NAME_EDIT, page);
            window.Press(IDOK);
        });
        EXPECT_TRUE(Command(ID_FILE_SAVE_TO_HTML));
    }
    EXPECT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(messages,
        (std::vector<std::string> { "Saved, but this file format cannot hold everything:\n\nLeft out "
                                    "of page.htm, which cannot hold them: formulas (their values are "
                                    "kept) (A1)." }));

    // A report the format holds whole saves without a word.
    messages.clear();
    {
        ui::CTestHook answer([&](ui::CModalWindow& window) {
            messages.push_back(window.Text());
            window.Press(IDOK);
        });
        EXPECT_TRUE(view->SaveFile((root.Path() / "whole.orn").string()));
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace reporttest
