#include "designer/resources/MenuTables.h"

#include "designer/resources/CommandIds.h"
#include "platform/ui/StandardCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ui::MenuItem;

std::vector<std::string> Captions(const ui::MenuResource& menu)
{
    std::vector<std::string> captions;
    for (const MenuItem& popup : menu.popups)
        captions.push_back(popup.text);
    return captions;
}

const MenuItem* Popup(const ui::MenuResource& menu, size_t index)
{
    return index < menu.popups.size() ? &menu.popups[index] : nullptr;
}

// The command items of a popup, separators left out.
std::vector<const MenuItem*> Items(const MenuItem& popup)
{
    std::vector<const MenuItem*> items;
    for (const MenuItem& item : popup.items)
        if (!item.IsSeparator())
            items.push_back(&item);
    return items;
}

const MenuItem* FindItem(const ui::MenuResource& menu, WORD id)
{
    for (const MenuItem& popup : menu.popups)
        for (const MenuItem& item : popup.items)
            if (!item.IsSeparator() && item.id == id)
                return &item;
    return nullptr;
}

TEST(MenuTables, PopupCaptionsOfBothBarsInBothLanguages)
{
    EXPECT_EQ(Captions(resources::ReportMenu(false)),
        (std::vector<std::string> { "File(&F)", "Edit(&E)", "Insert(&I)", "Table(&T)", "Correct(&J)", "Cell Format(&G)",
            "Script/Formula(&S)", "Database(&D)", "Tools(&V)", "Windows(&W)", "Help(&H)" }));
    EXPECT_EQ(Captions(resources::ReportMenu(true)),
        (std::vector<std::string> { "文件(&F)", "编辑(&E)", "插入(&I)", "表格(&T)", "审核(&J)", "单元格式(&G)",
            "脚本/公式(&S)", "数据库(&D)", "工具(&V)", "窗口(&W)", "帮助(&H)" }));
    // No report: no Windows popup, and the English Correct popup in capitals.
    EXPECT_EQ(Captions(resources::EmptyWorkspaceMenu(false)),
        (std::vector<std::string> { "File(&F)", "Edit(&E)", "Insert(&I)", "Table(&T)", "CORRECT(&J)", "Cell Format(&G)",
            "Script/Formula(&S)", "Database(&D)", "Tools(&V)", "Help(&H)" }));
    EXPECT_EQ(Captions(resources::EmptyWorkspaceMenu(true)).size(), 10u);
}

struct ItemCase {
    const char* name;
    bool reportBar;
    bool chinese;
    WORD id;
    const char* text;
    UINT flags;
};

class MenuItemTest : public testing::TestWithParam<ItemCase> { };

TEST_P(MenuItemTest, ItemHasItsTextAndFlags)
{
    const ItemCase& c = GetParam();
    ui::MenuResource menu = c.reportBar ? resources::ReportMenu(c.chinese) : resources::EmptyWorkspaceMenu(c.chinese);
    const MenuItem* item = FindItem(menu, c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, c.text);
    EXPECT_EQ(item->flags, c.flags);
}

INSTANTIATE_TEST_SUITE_P(Items, MenuItemTest,
    testing::Values(ItemCase { "New", true, false, ID_FILE_NEW, "New Report File(&N)\tCtrl+N", 0 },
        ItemCase { "NewChinese", true, true, ID_FILE_NEW, "新建(&N)\tCtrl+N", 0 },
        ItemCase { "RecentFiles", true, false, ID_FILE_MRU_FILE1, "Recent Files...", MF_GRAYED },
        ItemCase { "RecentFilesChinese", false, true, ID_FILE_MRU_FILE1, "最近文件", MF_GRAYED },
        ItemCase { "Upgrade", true, false, ID_FILE_UPDATE_VERSION, "Auto verup software...", 0 },
        ItemCase { "UpgradeChinese", false, true, ID_FILE_UPDATE_VERSION, "在线智能升级...", 0 },
        ItemCase { "InsertColourList", true, false, ID_INSERT_LIST_COLOR, "Inert List(more...)", 0 },
        ItemCase { "NoScroll", true, false, ID_TABLE_NOTSCROLL_ROWCOL, "Setup NO Scroll Row and  Col", 0 },
        ItemCase { "RulerChecked", true, false, ID_TABLE_RULER, "Setup Ruler ", MF_CHECKED },
        ItemCase { "RulerUncheckedWithoutReport", false, false, ID_TABLE_RULER, "Setup Ruler ", 0 },
        ItemCase { "MultiSelect", true, true, ID_SELECT_MULTI, "允许选择多个单元", MF_CHECKED },
        ItemCase { "MultiSelectWithoutReport", false, true, ID_SELECT_MULTI, "选择多个单元", MF_CHECKED | MF_GRAYED },
        ItemCase { "PrintFullPageWithoutReport", false, false, ID_PRINT_FULL_PAGE, "Print with Fullpage?",
            MF_CHECKED | MF_GRAYED },
        ItemCase { "CellMask", true, false, ID_SETUP_CELL_MASK, "Setup Cell Mask", MF_GRAYED },
        ItemCase { "CellMaskChinese", true, true, ID_SETUP_CELL_MASK, "格式化输入", MF_GRAYED },
        ItemCase { "Agian", true, false, ID_SETUP_FACET_AGIAN, "Setup Agian ", 0 },
        ItemCase { "ImportScript", true, true, ID_SCRIPT_IMPORT, "在线调试运行程序", 0 },
        ItemCase { "ImportScriptWithoutReport", false, false, ID_NOREPORT_SCRIPT_IMPORT, "Import Script", 0 },
        ItemCase { "Pressel", true, false, ID_SETUP_PRESSEL, "Pressel", 0 },
        ItemCase { "PreviewWithData", true, false, ID_PREVIEW_WITH_DATA, "Preview with Data", 0 },
        ItemCase { "PreviewWithDataChinese", true, true, ID_PREVIEW_WITH_DATA, "数据预览", 0 },
        ItemCase { "NewsFlash", true, true, ID_VIEW_NEWS, "新闻快讯", MF_CHECKED },
        ItemCase { "BBS", true, false, ID_APP_BBS_HELP, "BBS ", 0 },
        ItemCase { "About", false, true, ID_APP_ABOUT, "关于 Plinth(&A)...", 0 }),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(MenuTables, TablePopupWithoutReportEndsWithASecondFixedCellItem)
{
    ui::MenuResource empty = resources::EmptyWorkspaceMenu(false);
    const MenuItem* table = Popup(empty, 3);
    ASSERT_NE(table, nullptr);
    std::vector<const MenuItem*> items = Items(*table);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back()->id, ID_SELECT_FIXED_CELL);
    EXPECT_EQ(items.back()->text, "Select Fixed Cell?");
    EXPECT_EQ(items.back()->flags, MF_CHECKED | MF_GRAYED);
    ui::MenuResource report = resources::ReportMenu(false);
    const MenuItem* reportTable = Popup(report, 3);
    ASSERT_NE(reportTable, nullptr);
    EXPECT_EQ(Items(*reportTable).back()->id, ID_PRINT_FULL_PAGE);
}

TEST(MenuTables, ScriptItemsAreNumberedDifferentlyWithoutReport)
{
    auto ids = [](const ui::MenuResource& menu) {
        std::vector<WORD> ids;
        for (const MenuItem* item : Items(menu.popups.at(6)))
            ids.push_back(item->id);
        return ids;
    };
    EXPECT_EQ(ids(resources::ReportMenu(false)),
        (std::vector<WORD> { 32945, 32946, 32947, 32948, 32949, 32841, 32842, 32843, 32844, 32845 }));
    EXPECT_EQ(ids(resources::EmptyWorkspaceMenu(true)),
        (std::vector<WORD> { 32836, 32837, 32838, 32839, 32840, 32841, 32842, 32843, 32844, 32845 }));
}

TEST(MenuTables, ToolsPopupDiffersByLanguageAndBar)
{
    auto ids = [](const ui::MenuResource& menu) {
        std::vector<WORD> ids;
        for (const MenuItem* item : Items(menu.popups.at(8)))
            ids.push_back(item->id);
        return ids;
    };
    EXPECT_EQ(ids(resources::ReportMenu(false)), (std::vector<WORD> { 59392, 59393, 32853, 32865, 32854 }));
    EXPECT_EQ(ids(resources::ReportMenu(true)),
        (std::vector<WORD> { 59392, 32977, 32978, 59393, 32853, 32865, 32854, 32975 }));
    EXPECT_EQ(ids(resources::EmptyWorkspaceMenu(false)), (std::vector<WORD> { 59392, 59393, 32853, 32854 }));
    EXPECT_EQ(ids(resources::EmptyWorkspaceMenu(true)),
        (std::vector<WORD> { 59392, 32977, 32978, 59393, 32853, 32854, 32975 }));
}

TEST(MenuTables, DropDownMenus)
{
    auto items = [](const ui::MenuResource& menu) {
        std::vector<std::pair<WORD, UINT>> items;
        for (const MenuItem* item : Items(menu.popups.at(0)))
            items.emplace_back(item->id, item->flags);
        return items;
    };
    std::vector<std::pair<WORD, UINT>> chart;
    for (WORD id = 32950; id <= 32960; ++id)
        chart.emplace_back(id, 0);
    EXPECT_EQ(items(resources::ChartMenu(false)), chart);
    EXPECT_EQ(items(resources::FileNewMenu(false)),
        (std::vector<std::pair<WORD, UINT>> {
            { 32962, 0 }, { 32963, 0 }, { 32964, MF_GRAYED }, { 32968, MF_GRAYED }, { 32969, 0 } }));
    EXPECT_EQ(items(resources::FileNewMenu(true)),
        (std::vector<std::pair<WORD, UINT>> {
            { 32962, 0 }, { 32963, 0 }, { 32964, MF_GRAYED }, { 32968, 0 }, { 32969, 0 } }));
    EXPECT_EQ(items(resources::FileOpenMenu(true)),
        (std::vector<std::pair<WORD, UINT>> { { 32965, 0 }, { 32925, 0 }, { 32966, 0 }, { 32967, 0 } }));
    ui::MenuResource chineseChart = resources::ChartMenu(true);
    EXPECT_EQ(Items(chineseChart.popups.at(0)).front()->text, "横向显示图表H");
    ui::MenuResource open = resources::FileOpenMenu(false);
    EXPECT_EQ(Items(open.popups.at(0)).back()->text, "Load Report List");
}

} // namespace
