// The drop-down arrows of the tool bars, pressed with the mouse in a running
// designer: the chart, new and open menus under their buttons, what their
// items do, and the colour palettes.

#include "common/colour/ColorDropDown.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/MainFrame.h"
#include "designer/report/MyHtmlView.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/Text.h"
#include "tests/designer/report/RealGridFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/MouseClick.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace reporttest {
namespace {

struct Item {
    WORD id;
    std::string text;
    bool enabled;
    bool operator==(const Item&) const = default;
};

void PrintTo(const Item& item, std::ostream* out)
{
    *out << item.id << " \"" << item.text << "\"" << (item.enabled ? "" : " grayed");
}

struct PopupSeen {
    bool opened = false;
    QPoint position;
    std::vector<Item> items;
};

// The button of the command on the bar.
QToolButton* ButtonOf(ui::CToolBar* bar, WORD id)
{
    const RECT rect = bar->GetItemRect(bar->CommandToIndex(id));
    QWidget* found = bar->childAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return qobject_cast<QToolButton*>(found);
}

// Presses the button's arrow with the mouse.
void PressArrow(QToolButton* button)
{
    test::LeftClick(button, QPointF(button->width() - 4, button->height() / 2));
}

// Opens a drop-down; while the menu is up, records it and chooses the item
// with the id by keyboard (0: closes it with Escape).
PopupSeen OpenAndChoose(const std::function<void()>& open, WORD choose)
{
    PopupSeen seen;
    test::ModalWatcher watcher([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen.opened)
            return;
        seen.opened = true;
        seen.position = menu->pos();
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                seen.items.push_back({ ui::CommandIdOf(action), ui::FromQString(action->text()), action->isEnabled() });
        }
        QAction* target = choose ? ui::FindMenuItem(menu, choose) : nullptr;
        if (target)
            menu->setActiveAction(target);
        QKeyEvent key(QEvent::KeyPress, target ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &key);
    });
    open();
    // The menu ran its own loop inside the press; a menu still up would fail the test.
    EXPECT_TRUE(test::ProcessEventsUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_FALSE(watcher.TimedOut()) << watcher.What();
    return seen;
}

PopupSeen PressArrowAndChoose(QToolButton* button, WORD choose)
{
    return OpenAndChoose([button] { PressArrow(button); }, choose);
}

struct MenuCase {
    const char* name;
    const char* locale;
    WORD button;
    std::vector<Item> items;
};

class DropDownMenuTest : public RealGridFixture, public testing::WithParamInterface<MenuCase> {
protected:
    const char* Locale() const override { return GetParam().locale; }
};

TEST_P(DropDownMenuTest, OpensUnderTheButtonWithItsItems)
{
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    QToolButton* button = ButtonOf(frame->GetMainBar(), GetParam().button);
    ASSERT_NE(button, nullptr);
    // Insert Chart has no command yet, so the bars show its button disabled
    // and its arrow inert: its menu is asked for as the arrow asks for it.
    const QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const RECT screen { rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1 };
    const PopupSeen seen = GetParam().button == ID_INSERT_CHART
        ? OpenAndChoose([&] { ActiveView()->OnToolBarDropDown(ID_INSERT_CHART, screen); }, 0)
        : PressArrowAndChoose(button, 0);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.position, button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_EQ(seen.items, GetParam().items);
    EXPECT_EQ(frame->GetChildFrames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Menus, DropDownMenuTest,
    testing::Values(
        MenuCase { "Chart", "en_US.UTF-8", ID_INSERT_CHART,
            { { ID_CHART_HORIZONTAL, "Horizontal Displasy", true }, { ID_CHART_VERTICAL, "Vertical Display", true },
                { ID_CHART_BAR, "BAR", true }, { ID_CHART_BAR_COLOR, "BAR-COLOR", true },
                { ID_CHART_BAR_3D, "BAR-3D", true }, { ID_CHART_STACKED_BAR, "STACKED-BAR", true },
                { ID_CHART_STACKED_BAR_3D, "STACKED-BAR-3D", true }, { ID_CHART_PIE, "PIE", true },
                { ID_CHART_PIE_3D, "PIE-3D", true }, { ID_CHART_LINE, "LINE", true },
                { ID_CHART_LINE_3D, "LINE-3D", true } } },
        MenuCase { "ChartChinese", "zh_CN.UTF-8", ID_INSERT_CHART,
            { { ID_CHART_HORIZONTAL, "横向显示图表H", true }, { ID_CHART_VERTICAL, "纵向显示图表V", true },
                { ID_CHART_BAR, "柱状图BAR", true }, { ID_CHART_BAR_COLOR, "柱状图BAR-COLOR", true },
                { ID_CHART_BAR_3D, "柱状图BAR-3D", true }, { ID_CHART_STACKED_BAR, "柱状图STACKED-BAR", true },
                { ID_CHART_STACKED_BAR_3D, "柱状图STACKED-BAR-3D", true }, { ID_CHART_PIE, "饼状图PIE", true },
                { ID_CHART_PIE_3D, "饼状图PIE-3D", true }, { ID_CHART_LINE, "折线图LINE", true },
                { ID_CHART_LINE_3D, "折线图LINE-3D", true } } },
        // Grayed items stay grayed; the others are enabled even where nothing handles them.
        MenuCase { "FileNew", "en_US.UTF-8", ID_FILE_NEW,
            { { ID_NEW_DEFAULT_REPORT, "New Default Report", true },
                { ID_NEW_ROWS_COLS_REPORT, "New Rows and Cols Report", true }, { ID_NEW_PLOVIS, "New Plovis", false },
                { ID_NEW_POST_FORM, "New  Post Form", false }, { ID_NEW_SQL_QUERY, "New SQL Select Query", true } } },
        MenuCase { "FileNewChinese", "zh_CN.UTF-8", ID_FILE_NEW,
            { { ID_NEW_DEFAULT_REPORT, "新建默认报表", true }, { ID_NEW_ROWS_COLS_REPORT, "新建指定行列报表", true },
                { ID_NEW_PLOVIS, "新建图表", false }, { ID_NEW_POST_FORM, "新建Form提交表单", true },
                { ID_NEW_SQL_QUERY, "新建SQL 查询", true } } },
        MenuCase { "FileOpen", "en_US.UTF-8", ID_FILE_OPEN,
            { { ID_OPEN_LOCAL_REPORT, "Open Local Report", true }, { ID_FILE_OPEN_WEB, "Open WEB Report", true },
                { ID_OPEN_WEB_APPLICATION, "Open WEB Report Application", true },
                { ID_LOAD_REPORT_LIST, "Load Report List", true } } },
        MenuCase { "FileOpenChinese", "zh_CN.UTF-8", ID_FILE_OPEN,
            { { ID_OPEN_LOCAL_REPORT, "打开本地报表", true }, { ID_FILE_OPEN_WEB, "打开WEB报表", true },
                { ID_OPEN_WEB_APPLICATION, "打开WEB报表应用", true },
                { ID_LOAD_REPORT_LIST, "加载本地报表列表", true } } }),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

using ToolBarDropDownTest = RealGridFixture;

TEST_F(ToolBarDropDownTest, InertItemsChangeNothing)
{
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    for (auto [button, item] : { std::pair { ID_FILE_OPEN, ID_FILE_OPEN_WEB },
             std::pair { ID_FILE_OPEN, ID_OPEN_LOCAL_REPORT }, std::pair { ID_FILE_NEW, ID_NEW_DEFAULT_REPORT } }) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(PressArrowAndChoose(ButtonOf(frame->GetMainBar(), button), item).opened);
        EXPECT_EQ(frame->GetChildFrames().size(), 1u);
        EXPECT_EQ(ActiveView(), view);
    }
}

TEST_F(ToolBarDropDownTest, NewRowsAndColsReportOpensTheWelcomeViewInTheCorner)
{
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    CPlinthView* report = ActiveView();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(PressArrowAndChoose(ButtonOf(frame->GetMainBar(), ID_FILE_NEW), ID_NEW_ROWS_COLS_REPORT).opened);
    ASSERT_EQ(frame->GetChildFrames().size(), 2u);
    auto* welcome = dynamic_cast<CMyHtmlView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetParentFrame()->width(), CMyHtmlView::WelcomeWidth);
    EXPECT_EQ(welcome->GetParentFrame()->height(), CMyHtmlView::WelcomeHeight);

    // The command from the menu bar, with the report window active, does the same.
    frame->MDIActivate(report->GetParentFrame());
    EXPECT_TRUE(Command(ID_NEW_ROWS_COLS_REPORT));
    EXPECT_EQ(frame->GetChildFrames().size(), 3u);
}

struct PaletteCase {
    const char* name;
    const char* locale;
};

class ColourPaletteTest : public RealGridFixture, public testing::WithParamInterface<PaletteCase> {
protected:
    const char* Locale() const override { return GetParam().locale; }
};

colour::CColorDropDown* OpenPalette()
{
    colour::CColorDropDown* palette = nullptr;
    test::ProcessEventsUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<colour::CColorDropDown*>(widget); found && found->isVisible())
                palette = found;
        }
        return palette != nullptr;
    });
    return palette;
}

TEST_P(ColourPaletteTest, BackgroundArrowOpensThePaletteUnderTheButtonAtTheCellsColour)
{
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    Type(view, "Total", Qt::Key_Return);
    Press(view, Qt::Key_Up);
    // Red, one of the palette's own colours.
    view->GetGrid().GetFocusCell().SetBackColor(0x0000FF);

    QToolButton* button = ButtonOf(frame->GetFormatBar(), ID_CELL_BACKCOLOR);
    ASSERT_NE(button, nullptr);
    PressArrow(button);
    colour::CColorDropDown* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->pos(), button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_EQ(palette->Choice(), 0x0000FFu);
    EXPECT_NE(palette->ChosenIndex(), colour::CColorDropDown::NoBox);
    EXPECT_TRUE(palette->HasDefaultBox());
    EXPECT_TRUE(palette->HasCustomBox());
    // The whole palette is on the screen.
    EXPECT_TRUE(palette->screen()->geometry().contains(palette->frameGeometry()));

    // The report window as the user sees it, with the palette over it.
    if (const char* folder = std::getenv("PLINTH_SHOT_DIR")) {
        QImage shot = frame->grab().toImage();
        QPainter painter(&shot);
        painter.drawPixmap(frame->mapFromGlobal(palette->pos()), palette->grab());
        painter.end();
        shot.save(QString::fromUtf8(folder) + QStringLiteral("/palette-") + QString::fromLatin1(GetParam().name)
            + QStringLiteral(".png"));
    }

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(palette, &escape);
    EXPECT_TRUE(test::ProcessEventsUntil([] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (dynamic_cast<colour::CColorDropDown*>(widget) && widget->isVisible())
                return false;
        }
        return true;
    }));
    // A cancelled palette leaves the cell as it was.
    EXPECT_EQ(view->GetGrid().GetCell(1, 1).GetBackColor(), 0x0000FF);
}

// Each arrow clicked as a user clicks it: the press and the release come
// through the window system, so the release reaches the palette the press
// opened. The palette stays open; a click on a colour then chooses it.
struct ArrowCase {
    const char* name;
    WORD button;
};

class ColourArrowClickTest : public RealGridFixture, public testing::WithParamInterface<ArrowCase> { };

TEST_P(ColourArrowClickTest, AClickOnTheArrowLeavesThePaletteOpenForTheNextClick)
{
    auto* frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    CPlinthView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    Press(view, Qt::Key_Home, Qt::ControlModifier);
    QToolButton* button = ButtonOf(frame->GetFormatBar(), GetParam().button);
    ASSERT_NE(button, nullptr);
    QWindow* window = frame->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint arrow = button->mapTo(frame, QPoint(button->width() - 4, button->height() / 2));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, arrow);
    const QPointer<colour::CColorDropDown> palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, arrow);
    test::ProcessEvents();
    ASSERT_TRUE(palette && palette->isVisible()) << "the release of the opening click closed the palette";

    // Yellow, cell 26 of the palette.
    const RECT cell = palette->CellRect(26);
    QTest::mouseClick(palette->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !palette || !palette->isVisible(); }));
    CTesselCell focus = view->GetGrid().GetFocusCell();
    EXPECT_EQ(GetParam().button == ID_CELL_BACKCOLOR ? focus.GetBackColor() : focus.GetFontColor(), 0x00FFFF);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ColourArrowClickTest,
    testing::Values(ArrowCase { "Background", ID_CELL_BACKCOLOR }, ArrowCase { "Text", ID_CELL_FONTCOLOR }),
    [](const testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Languages, ColourPaletteTest,
    testing::Values(PaletteCase { "English", "en_US.UTF-8" }, PaletteCase { "Chinese", "zh_CN.UTF-8" }),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace reporttest
