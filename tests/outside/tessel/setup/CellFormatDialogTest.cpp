// The format dialog through the ui layer's test hook. With PLINTH_GRAB_DIR set
// every page is saved as a picture, in English and in Chinese, for a person
// to look at.

#include "outside/tessel/setup/CellFormatDialog.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/TestHook.h"
#include "tests/support/ScopedEnvironment.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPixmap>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace {

using tessel::CCellFormatDialog;
using tessel::FormatChoice;
using Dialog = tessel::CCellFormatDialog;

// Runs the dialog on the choice at the page; `answer` handles its window.
std::optional<FormatChoice> RunDialog(
    const FormatChoice& initial, int page, const std::function<void(ui::CModalWindow&)>& answer)
{
    // The hook lives for the whole DoModal call. Each modal window opened meanwhile is handed to
    // answer instead of waiting for a user, and that includes the nested colour dialog, as the
    // step counter in the background test shows.
    ui::CTestHook hook([&](ui::CModalWindow& window) { answer(window); });
    CCellFormatDialog dialog(initial, page, nullptr);
    // Any result other than IDOK, Cancel included, becomes nullopt. Tests can therefore tell a
    // cancel apart from an OK that changed nothing.
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.Choice();
}

int CurrentPage(ui::CModalWindow& window)
{
    // The page tab control is a QTabWidget, and its current index is compared directly with page
    // constants such as BorderPage.
    return static_cast<QTabWidget*>(window.Control(Dialog::PageTabs))->currentIndex();
}

TEST(CellFormatDialog, SetupKeysNameThePages)
{
    // PageOfKey ignores case in its prefix. "Facet" alone, ".0" and ".1" all open TypePage, and
    // ".2" to ".6" open the following pages in order. Any other suffix, a missing suffix after the
    // dot, a longer word or an empty key gives nullopt.
    const struct {
        const char* key;
        std::optional<int> page;
    } cases[] = {
        { "Facet", Dialog::TypePage },
        { "Facet.0", Dialog::TypePage },
        { "facet.1", Dialog::TypePage },
        { "Facet.2", Dialog::AlignmentPage },
        { "Facet.3", Dialog::FontPage },
        { "FACET.4", Dialog::BorderPage },
        { "Facet.5", Dialog::BackgroundPage },
        { "Facet.6", Dialog::ProtectionPage },
        { "Facet.7", std::nullopt },
        { "Facet.", std::nullopt },
        { "Facet.22", std::nullopt },
        { "Facets", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCellFormatDialog::PageOfKey(c.key), c.page) << c.key;
}

// Change writes only the fields that differ between before and after. Bold, the left border and
// readOnly were changed, so the cell takes them. The font name is equal on both sides, so the cell
// keeps Arial, and its type, italic and top border stay as they were.
TEST(CellFormatDialog, OnlyWhatTheUserChangedReachesACell)
{
    FormatChoice before;
    before.format.fontName = "SimSun";
    FormatChoice after = before;
    after.format.bold = true;
    after.format.left = { 2, RGB(255, 0, 0) };
    after.readOnly = true;

    tessel::Cell cell;
    cell.type = "Num";
    cell.format.fontName = "Arial"; // differs from the model cell, untouched by the user
    cell.format.italic = true;
    FormatChoice::Change(before, after, cell);
    EXPECT_EQ(cell.type, "Num");
    EXPECT_EQ(cell.format.fontName, "Arial");
    EXPECT_TRUE(cell.format.italic);
    EXPECT_TRUE(cell.format.bold);
    EXPECT_TRUE(cell.readOnly);
    EXPECT_EQ(cell.format.left, (tessel::Border { 2, RGB(255, 0, 0) }));
    EXPECT_EQ(cell.format.top, tessel::Border {});
}

TEST(CellFormatDialog, OpensAtItsPageAndAnswersTheControlsOnOk)
{
    test::ScopedEnvironment environment;
    // An English locale makes the caption and list texts compare against their English strings.
    environment.Set("LC_ALL", "en_US.UTF-8");
    FormatChoice initial;
    // The type list shows a display name for the stored code, and the display name chosen maps
    // back to a code. Here "Financial detail" becomes "Amount in capital figures", which the
    // choice reports as NUM-FINANCIAL-MONEYUP.
    initial.type = "NUM-FINANCIAL-DETAIL";
    initial.format.fontColour = RGB(0, 0, 255);
    const auto choice = RunDialog(initial, Dialog::BorderPage, [](ui::CModalWindow& window) {
        EXPECT_EQ(window.Caption(), "Format Cells");
        EXPECT_EQ(CurrentPage(window), Dialog::BorderPage);
        EXPECT_EQ(window.ControlText(Dialog::TypeList), "Financial detail");
        // An explicit blue font colour starts with the automatic box unticked, and ticking it
        // makes the choice report DefaultColour.
        EXPECT_EQ(window.ControlCheck(Dialog::FontColourAuto), 0);
        window.SetControlText(Dialog::TypeList, "Amount in capital figures");
        window.SetControlCheck(Dialog::AlignRight, 1);
        window.SetControlCheck(Dialog::AlignBottom, 1);
        window.SetControlText(Dialog::FontFace, "Noto Sans");
        window.SetControlText(Dialog::FontSize, "14");
        window.SetControlCheck(Dialog::FontUnderline, 1);
        window.SetControlCheck(Dialog::FontColourAuto, 1);
        // The border style is chosen by combo index, so bottom.style comes back as 5 while the
        // untouched top stays 0.
        static_cast<QComboBox*>(window.Control(Dialog::BorderBottomStyle))->setCurrentIndex(5);
        window.SetControlCheck(Dialog::ReadOnlyCheck, 1);
        window.Press(IDOK);
    });
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->type, "NUM-FINANCIAL-MONEYUP");
    EXPECT_EQ(choice->format.hAlign, tessel::HAlign::Right);
    EXPECT_EQ(choice->format.vAlign, tessel::VAlign::Bottom);
    EXPECT_EQ(choice->format.fontName, "Noto Sans");
    EXPECT_EQ(choice->format.fontSize, 14);
    EXPECT_TRUE(choice->format.underline);
    // Bold was never set in the initial choice or in the controls, so it stays false.
    EXPECT_FALSE(choice->format.bold);
    EXPECT_EQ(choice->format.fontColour, tessel::DefaultColour);
    EXPECT_EQ(choice->format.bottom.style, 5);
    EXPECT_EQ(choice->format.top.style, 0);
    EXPECT_TRUE(choice->readOnly);
}

TEST(CellFormatDialog, AColourChosenInTheColourDialogIsTheCellsBackground)
{
    // The step counter tells the hook calls apart. The first call gets the format dialog and the
    // second gets the colour dialog that the button opens.
    int step = 0;
    const auto choice = RunDialog({}, Dialog::BackgroundPage, [&](ui::CModalWindow& window) {
        if (step++ == 0) {
            EXPECT_EQ(window.ControlCheck(Dialog::BackNone), 1);
            window.Press(Dialog::BackColourButton); // opens the colour dialog: the next step
            window.Press(IDOK);
            return;
        }
        // In the second call the window's widget is the QColorDialog, and the colour chosen there
        // becomes backColour once both dialogs return OK.
        static_cast<QColorDialog*>(window.Widget())->setCurrentColor(QColor(0x12, 0x34, 0x56));
        window.Press(IDOK);
    });
    ASSERT_TRUE(choice);
    // Exactly two modal windows were handed to the hook.
    EXPECT_EQ(step, 2);
    EXPECT_EQ(choice->format.backColour, RGB(0x12, 0x34, 0x56));
}

TEST(CellFormatDialog, CancelAnswersNothing)
{
    // Bold is ticked and then the dialog is cancelled, so no choice comes back at all.
    const auto choice = RunDialog({}, Dialog::FontPage, [](ui::CModalWindow& window) {
        window.SetControlCheck(Dialog::FontBold, 1);
        window.Press(IDCANCEL);
    });
    EXPECT_FALSE(choice);
}

TEST(CellFormatDialog, EveryPageInBothLanguages)
{
    // The variable is null when unset, and then every page is still checked but no picture is
    // saved.
    const char* folder = std::getenv("PLINTH_GRAB_DIR");
    FormatChoice initial;
    initial.type = "Num";
    initial.format.fontName = "Noto Sans CJK SC";
    initial.format.fontSize = 12;
    initial.format.bold = true;
    initial.format.fontColour = RGB(0x20, 0x40, 0xA0);
    initial.format.backColour = RGB(0xFF, 0xF4, 0xC0);
    initial.format.hAlign = tessel::HAlign::Centre;
    initial.format.bottom = { 2, RGB(0, 0, 0) };
    const struct {
        const char* name;
        const char* locale;
        const char* caption;
        const char* ok;
    } languages[] = { { "en", "en_US.UTF-8", "Format Cells", "OK" }, { "zh", "zh_CN.UTF-8", "单元格格式", "确定" } };
    for (const auto& language : languages) {
        test::ScopedEnvironment environment;
        environment.Set("LC_ALL", language.locale);
        // The loop assumes the page constants run without gaps from TypePage to ProtectionPage.
        for (int page = Dialog::TypePage; page <= Dialog::ProtectionPage; ++page) {
            // The result is ignored because each page is cancelled after its checks.
            RunDialog(initial, page, [&](ui::CModalWindow& window) {
                EXPECT_EQ(window.Caption(), language.caption);
                EXPECT_EQ(window.ControlText(IDOK), language.ok);
                EXPECT_EQ(CurrentPage(window), page);
                if (folder)
                    window.Widget()->grab().save(QString::fromStdString(
                        std::string(folder) + "/format-" + language.name + "-" + std::to_string(page) + ".png"));
                window.Press(IDCANCEL);
            });
        }
    }
}

} // namespace
