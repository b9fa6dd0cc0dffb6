#include "designer/resources/CommandTable.h"

#include "designer/resources/CommandIds.h"
#include "designer/resources/MenuTables.h"
#include "designer/resources/ResourceIds.h"
#include "designer/resources/ToolBarTables.h"
#include "platform/ui/StandardCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

void CollectIds(const std::vector<ui::MenuItem>& items, std::set<WORD>& ids)
{
    for (const ui::MenuItem& item : items) {
        if (item.IsPopup())
            CollectIds(item.items, ids);
        else if (!item.IsSeparator())
            ids.insert(item.id);
    }
}

TEST(CommandTable, NumbersAndNamesAreUnique)
{
    std::set<WORD> ids;
    std::set<std::string> names;
    for (const CommandRecord& record : CCommandTable::Records()) {
        EXPECT_TRUE(ids.insert(record.id).second) << record.id;
        if (record.name) {
            EXPECT_TRUE(names.insert(record.name).second) << record.name;
        }
    }
}

TEST(CommandTable, NamesAreFoundExactlyAndCaseMatters)
{
    EXPECT_EQ(CCommandTable::FindByName("ID_TABLE_SPLITE_COLS"), ID_TABLE_SPLITE_COLS);
    EXPECT_EQ(CCommandTable::FindByName("ID_FILE_UPDATE_VERSION"), ID_FILE_UPDATE_VERSION);
    EXPECT_EQ(CCommandTable::FindByName("ID_APP_EXIT"), ID_APP_EXIT);
    EXPECT_EQ(CCommandTable::FindByName("id_app_exit"), 0);
    EXPECT_EQ(CCommandTable::FindByName("ID_APP_EXIT "), 0);
    EXPECT_EQ(CCommandTable::FindByName(""), 0);
    // A command that has no name is not reached by one.
    ASSERT_NE(CCommandTable::Find(ID_CORRECT_REPORT), nullptr);
    EXPECT_EQ(CCommandTable::Find(ID_CORRECT_REPORT)->name, nullptr);
}

TEST(CommandTable, EveryMenuItemAndButtonIsACommandOfTheTable)
{
    std::set<WORD> used;
    for (bool chinese : { false, true })
        for (const ui::MenuResource& menu : { resources::ReportMenu(chinese), resources::EmptyWorkspaceMenu(chinese),
                 resources::ChartMenu(chinese), resources::FileNewMenu(chinese), resources::FileOpenMenu(chinese) })
            CollectIds(menu.popups, used);
    for (UINT layout : { IDR_MAINFRAME, IDR_TABLEBAR, IDR_FORMATBAR })
        for (WORD id : resources::ToolBarButtons(layout))
            if (id != ID_SEPARATOR)
                used.insert(id);
    for (WORD id : used)
        EXPECT_NE(CCommandTable::Find(id), nullptr) << "command " << id << " is not in the table";
}

TEST(CommandTable, ActionsWithoutHandlerAndNoOps)
{
    for (WORD id : { ID_FILE_NEW_TABLE, ID_FILE_IMPORT_HTML, ID_CORRECT_REPORT, ID_SETUP_CELL_MASK, ID_WIZARD_GROUP,
             ID_SORT_ASCENDING, ID_CHART_PIE, ID_NEW_SQL_QUERY, ID_NOREPORT_SCRIPT_IMPORT })
        EXPECT_EQ(CCommandTable::Find(id)->action, CommandAction::None) << id;
    for (WORD id : { ID_SCRIPT_TABLE_EDIT, ID_SCRIPT_TABLE_RUN, ID_FILE_OPEN_WEB, ID_FILE_SAVE_ALL, ID_NEW_POST_FORM })
        EXPECT_EQ(CCommandTable::Find(id)->action, CommandAction::NoOp) << id;
}

} // namespace
