// The designer's right-click menu text given to the real grid: the menu the
// user sees in each language. TESSEL_MENU_GRAB=<folder> saves a picture of
// the open menu per language there.

#include "designer/grid/Tessel.h"
#include "designer/report/PlinthView.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/designer/app/AppFixture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ModalWatcher.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace apptest {
namespace {

struct MenuCase {
    const char* locale;
    const char* file; // the picture's name
    std::vector<const char8_t*> entries; // "-" for a separator
};

class PopupMenuGridTest : public AppFixture, public testing::WithParamInterface<MenuCase> { };

TEST_P(PopupMenuGridTest, TheGridShowsTheDesignersMenu)
{
    ASSERT_TRUE(RegisterComponentFile(PLINTH_TESSEL)); // the real grid, in place of the recording one
    SetLanguage(GetParam().locale);
    ASSERT_TRUE(Start());
    std::vector<ui::CChildFrame*> children = app->GetMainWnd()->GetChildFrames();
    ASSERT_EQ(children.size(), 1u);
    auto* view = dynamic_cast<CPlinthView*>(children[0]->GetActiveView());
    ASSERT_NE(view, nullptr);
    auto* grid
        = dynamic_cast<QAbstractScrollArea*>(ui::CWindowRegistry::Instance().WidgetOf(view->GetGrid().GetWindow()));
    ASSERT_NE(grid, nullptr);

    QStringList shown;
    bool allEnabled = true;
    QImage picture;
    test::ModalWatcher watcher([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !shown.isEmpty())
            return;
        for (QAction* action : menu->actions()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            allEnabled = allEnabled && action->isEnabled();
        }
        // The grid and its menu, as the user sees them.
        picture = QImage(
            grid->width() + menu->width(), std::max(grid->height(), menu->height() + 40), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, grid->grab());
        painter.drawPixmap(grid->width() / 2, 40, menu->grab());
        painter.end();
        menu->close();
    });
    const QPoint at = grid->viewport()->rect().center();
    QCoreApplication::postEvent(
        grid->viewport(), new QContextMenuEvent(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at)));
    ASSERT_TRUE(
        test::ProcessEventsUntil([&] { return !shown.isEmpty() && !QApplication::activePopupWidget(); }, 30000));
    ASSERT_FALSE(watcher.TimedOut()) << watcher.What();

    QStringList expected;
    for (const char8_t* entry : GetParam().entries)
        expected << QString::fromUtf8(entry);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(allEnabled);
    if (!qEnvironmentVariableIsEmpty("TESSEL_MENU_GRAB"))
        picture.save(qEnvironmentVariable("TESSEL_MENU_GRAB") + "/" + GetParam().file);
}

// Texts as the user reads them (UTF-8 literals: the designer's own are in
// the code page).
INSTANTIATE_TEST_SUITE_P(Languages, PopupMenuGridTest,
    testing::Values(
        MenuCase { "en_US.UTF-8", "menu-en.png",
            { u8"Cell Facet", u8"-", u8"Merge Cells", u8"UnMerge Cells", u8"-", u8"Insert Row", u8"Insert Col",
                u8"Delete Row", u8"Delete Col", u8"-", u8"Setup Alias", u8"Setup Kaldra", u8"-", u8"Setup xForms",
                u8"Setup Pressel", u8"-", u8"Print Preview(&V)", u8"Print(&P)..." } },
        MenuCase { "zh_CN.UTF-8", "menu-zh.png",
            { u8"单元格格式", u8"-", u8"合并单元格", u8"单元格取消合并", u8"-", u8"插入行", u8"插入列", u8"删除行",
                u8"删除列", u8"-", u8"设置单元格别名", u8"设置Kaldra数据集", u8"-", u8"设置提交表单", u8"输出代码",
                u8"-", u8"打印预览(&V)", u8"打印(&P)..." } }));

} // namespace
} // namespace apptest
