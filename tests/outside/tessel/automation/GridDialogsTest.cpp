// The grid's colour and file dialogs, answered through the ui layer's test hook.

#include "outside/tessel/automation/DispatchIds.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/TestHook.h"
#include "tests/outside/tessel/automation/GridFixture.h"

#include <QColorDialog>
#include <QFileDialog>

#include <fstream>

namespace tesseltest {
namespace {

namespace id = tessel::dispid;

class GridDialogsTest : public GridFixture { };

TEST_F(GridDialogsTest, ChooseColorAnswersTheChosenColourOrTheGivenOneWhenCancelled)
{
    {
        // The hook answers the colour dialog that the call opens. Long(0x332211) shows up as
        // QColor(0x11, 0x22, 0x33) because the low byte is red.
        ui::CTestHook hook([](ui::CModalWindow& window) {
            auto* colours = dynamic_cast<QColorDialog*>(window.Widget());
            ASSERT_NE(colours, nullptr);
            EXPECT_EQ(colours->currentColor(), QColor(0x11, 0x22, 0x33));
            // By the same byte order, picking red FF, green 80 and blue 00 comes back from the
            // call as 0x0080FF.
            colours->setCurrentColor(QColor(0xFF, 0x80, 0x00));
            window.Press(IDOK);
        });
        EXPECT_EQ(Call(grid, id::ChooseColor, { Long(0x332211) }).lVal, 0x0080FF);
    }
    // The first hook ended with its block. This one cancels, and the call then answers the colour
    // it was given.
    ui::CTestHook hook([](ui::CModalWindow& window) { window.Press(IDCANCEL); });
    EXPECT_EQ(Call(grid, id::ChooseColor, { Long(0x332211) }).lVal, 0x332211);
}

TEST_F(GridDialogsTest, SelectFileFiltersByThePatternAndAnswersThePathOrNothing)
{
    const std::string existing = (root.Path() / "sales.xls").string();
    // The file is created first, so the path typed into the dialog names a file that exists.
    std::ofstream(existing) << "x";
    QStringList filters;
    {
        // The hook records the dialog's name filters, types the path into the name box and
        // accepts. The filters are checked after the call returns.
        ui::CTestHook hook([&](ui::CModalWindow& window) {
            filters = dynamic_cast<QFileDialog*>(window.Widget())->nameFilters();
            window.SetControlText(FILE_DIALOG_NAME_EDIT, existing);
            window.Press(IDOK);
        });
        EXPECT_EQ(AnsiOf(Call(grid, id::SelectFile, { Text(""), Text("*.xls"), Bool(true) })), existing);
    }
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].contains("*.xls"));
    // A cancelled dialog yields empty text rather than a path.
    ui::CTestHook hook([](ui::CModalWindow& window) { window.Press(IDCANCEL); });
    EXPECT_EQ(AnsiOf(Call(grid, id::SelectFile, { Text("out.htm"), Text("*.htm"), Bool(false) })), "");
}

} // namespace
} // namespace tesseltest
