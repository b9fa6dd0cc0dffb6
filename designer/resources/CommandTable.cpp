/*
 * Holds the designer's single list of command records and answers lookups against it. The table is
 * a const vector at namespace scope. It is never changed after initialisation, so the reference
 * from Records and the pointers from Find stay valid for the rest of the program. Find searches by
 * number, FindByName by name and WithAction by action. All three walk the table from front to
 * back, so when two records share a number or a name, the earlier one wins. A record with a null
 * name can be found by number or by action, but never by name.
 */
#include "designer/resources/CommandTable.h"

#include "designer/resources/CommandIds.h"
#include "platform/ui/StandardCommands.h"

#include <algorithm>

namespace {

using enum CommandAction;

// Framework numbers the ui layer does not name.
constexpr WORD ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;

// The groups follow the top-level menus, then come the tool-bar-only commands and the drop-down
// menus. A null name means web pages cannot run the command by name. The action says who handles
// the command: None entries are disabled, and NoOp entries are enabled but do nothing. The
// recent-files group is covered by one record only, under the first recent-file number. The five
// ID_NOREPORT_* script records are the numbers the empty-workspace menu uses in place of the
// ID_SCRIPT_* ones; they have no handler.
const std::vector<CommandRecord> Table = {
    // File
    { ID_FILE_NEW, "ID_FILE_NEW", Framework },
    { ID_FILE_NEW_TABLE, "ID_FILE_NEW_TABLE", None },
    { ID_FILE_OPEN, "ID_FILE_OPEN", Report },
    { ID_FILE_IMPORT_HTML, "ID_FILE_IMPORT_HTML", None },
    { ID_FILE_SAVE, "ID_FILE_SAVE", Report },
    { ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", Report },
    { ID_FILE_CHANGE_TO_EXCEL, "ID_FILE_CHANGE_TO_EXCEL", Report },
    { ID_FILE_SAVE_AS_EXCEL, "ID_FILE_SAVE_AS_EXCEL", Report },
    { ID_FILE_SAVE_TO_HTML, "ID_FILE_SAVE_TO_HTML", Report },
    { ID_FILE_PRINT, "ID_FILE_PRINT", Report },
    { ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", Report },
    { ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", Framework },
    { ID_FILE_SEND_MAIL, "ID_FILE_SEND_MAIL", Framework },
    { ID_FILE_UPDATE_VERSION, "ID_FILE_UPDATE_VERSION", Upgrade },
    { ID_FILE_MRU_FIRST, nullptr, Framework },
    { ID_FILE_CLOSE, "ID_FILE_CLOSE", Framework },
    { ID_APP_EXIT, "ID_APP_EXIT", Framework },
    // Edit
    { ID_EDIT_UNDO, "ID_EDIT_UNDO", Report },
    { ID_EDIT_CUT, "ID_EDIT_CUT", Report },
    { ID_EDIT_COPY, "ID_EDIT_COPY", Report },
    { ID_EDIT_PASTE, "ID_EDIT_PASTE", Report },
    // Insert
    { ID_INSERT_IMG, "ID_INSERT_IMG", Report },
    { ID_INSERT_CHART, "ID_INSERT_CHART", Report },
    { ID_INSERT_URL, "ID_INSERT_URL", Report },
    { ID_INSERT_BUTTON, "ID_INSERT_BUTTON", Report },
    { ID_INSERT_BUTTON_COLOR, "ID_INSERT_BUTTON_COLOR", Report },
    { ID_INSERT_CHECK, "ID_INSERT_CHECK", Report },
    { ID_INSERT_COMBOBOX, "ID_INSERT_COMBOBOX", Report },
    { ID_INSERT_RADIO, "ID_INSERT_RADIO", Report },
    { ID_INSERT_DATE, "ID_INSERT_DATE", Report },
    { ID_INSERT_LIST, "ID_INSERT_LIST", Report },
    { ID_INSERT_LIST_COLOR, "ID_INSERT_LIST_COLOR", Report },
    { ID_INSERT_TEXTAREA, "ID_INSERT_TEXTAREA", Report },
    { ID_INSERT_PASSWORD, "ID_INSERT_PASSWORD", Report },
    { ID_INSERT_NUM, "ID_INSERT_NUM", Report },
    { ID_INSERT_MORE_TYPE, "ID_INSERT_MORE_TYPE", Report },
    { ID_DELETE_CONTROL, "ID_DELETE_CONTROL", Report },
    // Table
    { ID_TABLE_MERGECELLS, "ID_TABLE_MERGECELLS", Report },
    { ID_TABLE_UNMERGECELLS, "ID_TABLE_UNMERGECELLS", Report },
    { ID_TABLE_MERGE_ROWS, "ID_TABLE_MERGE_ROWS", Report },
    { ID_TABLE_MERGE_COLS, "ID_TABLE_MERGE_COLS", Report },
    { ID_TABLE_ROW_HEIGHT, "ID_TABLE_ROW_HEIGHT", Report },
    { ID_TABLE_COL_WIDTH, "ID_TABLE_COL_WIDTH", Report },
    { ID_TABLE_INSERT_ROW, "ID_TABLE_INSERT_ROW", Report },
    { ID_TABLE_INSERT_COL, "ID_TABLE_INSERT_COL", Report },
    { ID_TABLE_DELETE_ROW, "ID_TABLE_DELETE_ROW", Report },
    { ID_TABLE_DELETE_COL, "ID_TABLE_DELETE_COL", Report },
    { ID_TABLE_APPEND_ROW, "ID_TABLE_APPEND_ROW", Report },
    { ID_TABLE_APPEND_COL, "ID_TABLE_APPEND_COL", Report },
    { ID_TABLE_NOTSCROLL_ROWCOL, "ID_TABLE_NOTSCROLL_ROWCOL", Report },
    { ID_TABLE_BK_COLOR, "ID_TABLE_BK_COLOR", Report },
    { ID_TABLE_RULER, "ID_TABLE_RULER", Report },
    { ID_SELECT_FIXED_CELL, "ID_SELECT_FIXED_CELL", Report },
    { ID_SELECT_MULTI, "ID_SELECT_MULTI", Report },
    { ID_PRINT_BK_COLOR, "ID_PRINT_BK_COLOR", Report },
    { ID_PRINT_CELL_BK_COLOR, "ID_PRINT_CELL_BK_COLOR", Report },
    { ID_PRINT_FULL_PAGE, "ID_PRINT_FULL_PAGE", Report },
    { ID_TABLE_SPLITE_COLS, "ID_TABLE_SPLITE_COLS", Report },
    // Correct
    { ID_CORRECT_REPORT, nullptr, None },
    { ID_CORRECT_CELLS, nullptr, None },
    // Cell format
    { ID_SETUP_FACET, "ID_SETUP_FACET", Report },
    { ID_SETUP_FACET_TYPE, "ID_SETUP_FACET_TYPE", Report },
    { ID_SETUP_FACET_FONT, "ID_SETUP_FACET_FONT", Report },
    { ID_SETUP_CELL_FONT_COLOR, nullptr, None },
    { ID_SETUP_FACET_AGIAN, "ID_SETUP_FACET_AGIAN", Report },
    { ID_SETUP_FACET_BORDER, "ID_SETUP_FACET_BORDER", Report },
    { ID_SETUP_FACET_BKCOLOR, "ID_SETUP_FACET_BKCOLOR", Report },
    { ID_SETUP_FACET_PROTECT, "ID_SETUP_FACET_PROTECT", Report },
    { ID_SETUP_CELL_READONLY, nullptr, Report },
    { ID_SETUP_CELL_FIXED, nullptr, None },
    { ID_SETUP_CELL_EDIT_STYLE, nullptr, None },
    { ID_SETUP_CELL_NO_PRINT, nullptr, None },
    { ID_SETUP_CELL_MASK, nullptr, None },
    { ID_SET_CELL_FINANCIAL_HEAD, "ID_SET_CELL_FINANCIAL_HEAD", Report },
    { ID_SET_CELL_FINANCIAL_DETAIL, "ID_SET_CELL_FINANCIAL_DETAIL", Report },
    { ID_SET_CELL_FINANCIAL_MONEYUP, "ID_SET_CELL_FINANCIAL_MONEYUP", Report },
    { ID_DEL_CELL_FINANCIAL, "ID_DEL_CELL_FINANCIAL", Report },
    // Script and formula
    { ID_SCRIPT_CELL_EDIT, "ID_SCRIPT_CELL_EDIT", Report },
    { ID_SCRIPT_CELL_RUN, "ID_SCRIPT_CELL_RUN", Report },
    { ID_SCRIPT_TABLE_EDIT, "ID_SCRIPT_TABLE_EDIT", NoOp },
    { ID_SCRIPT_TABLE_RUN, "ID_SCRIPT_TABLE_RUN", NoOp },
    { ID_SCRIPT_IMPORT, "ID_SCRIPT_IMPORT", Report },
    { ID_NOREPORT_SCRIPT_CELL_EDIT, nullptr, None },
    { ID_NOREPORT_SCRIPT_CELL_RUN, nullptr, None },
    { ID_NOREPORT_SCRIPT_TABLE_EDIT, nullptr, None },
    { ID_NOREPORT_SCRIPT_TABLE_RUN, nullptr, None },
    { ID_NOREPORT_SCRIPT_IMPORT, nullptr, None },
    { ID_FORMULA_EDIT, "ID_FORMULA_EDIT", Report },
    { ID_FORMULA_SUMH, "ID_FORMULA_SUMH", Report },
    { ID_FORMULA_SUMV, "ID_FORMULA_SUMV", Report },
    { ID_FORMULA_SUMHV, "ID_FORMULA_SUMHV", Report },
    { ID_IMPORT_XML, "ID_IMPORT_XML", Report },
    // Database
    { ID_SETUP_ALIAS, "ID_SETUP_ALIAS", Report },
    { ID_SETUP_KALDRA, "ID_SETUP_KALDRA", Report },
    { ID_SETUP_XFORM, "ID_SETUP_XFORM", Report },
    { ID_SETUP_PRESSEL, "ID_SETUP_PRESSEL", Report },
    { ID_PREVIEW_WITH_DATA, "ID_PREVIEW_WITH_DATA", Report },
    { ID_WIZARD_GROUP, nullptr, None },
    { ID_WIZARD_CROSS, nullptr, None },
    { ID_WIZARD_MULTIROW, nullptr, None },
    // Tools
    { ID_VIEW_TOOLBAR, nullptr, Frame },
    { ID_VIEW_TABLE_BAR, nullptr, Frame },
    { ID_VIEW_FORMAT_BAR, nullptr, Frame },
    { ID_VIEW_STATUS_BAR, nullptr, Frame },
    { ID_VIEW_CUSTOM_TOOLBAR, nullptr, None },
    { ID_TOOLBAR_VH, nullptr, None },
    { ID_CUSTOM_TOOLBAR, nullptr, None },
    { ID_VIEW_NEWS, nullptr, NoOp },
    // Windows
    { ID_WINDOW_NEW, nullptr, Framework },
    { ID_WINDOW_CASCADE, nullptr, Framework },
    { ID_WINDOW_TILE_HORZ, nullptr, Framework },
    { ID_WINDOW_ARRANGE, nullptr, Framework },
    // Help
    { ID_APP_HELP, "ID_APP_HELP", Help },
    { ID_APP_TESSEL_HELP, "ID_APP_TESSEL_HELP", Help },
    { ID_APP_PLOVIS_HELP, "ID_APP_PLOVIS_HELP", Help },
    { ID_APP_WEB_HELP, "ID_APP_WEB_HELP", Help },
    { ID_APP_BBS_HELP, "ID_APP_BBS_HELP", Help },
    { ID_APP_EMAIL_HELP, "ID_APP_EMAIL_HELP", Help },
    { ID_APP_ABOUT, "ID_APP_ABOUT", Application },
    // Tool-bar only
    { ID_FILE_OPEN_WEB, nullptr, NoOp },
    { ID_FILE_SAVE_ALL, nullptr, NoOp },
    { ID_EDIT_UNDO_BUTTON, nullptr, Report },
    { ID_EDIT_REDO_BUTTON, nullptr, Report },
    { ID_SORT_DESCENDING, nullptr, None },
    { ID_SORT_ASCENDING, nullptr, None },
    { ID_FONT_NAME, nullptr, Report },
    { ID_FONT_SIZE, nullptr, Report },
    { ID_FONT_BOLD, nullptr, Report },
    { ID_FONT_ITALIC, nullptr, Report },
    { ID_FONT_UNDERLINE, nullptr, Report },
    { ID_CELL_BACKCOLOR, nullptr, NoOp },
    { ID_CELL_FONTCOLOR, nullptr, NoOp },
    { ID_ALIGN_LEFT, nullptr, Report },
    { ID_ALIGN_CENTER, nullptr, Report },
    { ID_ALIGN_RIGHT, nullptr, Report },
    { ID_ALIGN_BOTTOM, nullptr, Report },
    { ID_ALIGN_VCENTER, nullptr, Report },
    { ID_ALIGN_TOP, nullptr, Report },
    // Drop-down menus
    { ID_CHART_HORIZONTAL, nullptr, None },
    { ID_CHART_VERTICAL, nullptr, None },
    { ID_CHART_BAR, nullptr, None },
    { ID_CHART_BAR_COLOR, nullptr, None },
    { ID_CHART_BAR_3D, nullptr, None },
    { ID_CHART_STACKED_BAR, nullptr, None },
    { ID_CHART_STACKED_BAR_3D, nullptr, None },
    { ID_CHART_PIE, nullptr, None },
    { ID_CHART_PIE_3D, nullptr, None },
    { ID_CHART_LINE, nullptr, None },
    { ID_CHART_LINE_3D, nullptr, None },
    { ID_NEW_DEFAULT_REPORT, nullptr, None },
    { ID_NEW_ROWS_COLS_REPORT, nullptr, Welcome },
    { ID_NEW_PLOVIS, nullptr, None },
    { ID_NEW_POST_FORM, nullptr, NoOp },
    { ID_NEW_SQL_QUERY, nullptr, None },
    { ID_OPEN_LOCAL_REPORT, nullptr, None },
    { ID_OPEN_WEB_APPLICATION, nullptr, None },
    { ID_LOAD_REPORT_LIST, nullptr, None },
};

} // namespace

// Returns the table itself, not a copy, with the records in the order written above.
const std::vector<CommandRecord>& CCommandTable::Records()
{
    return Table;
}

const CommandRecord* CCommandTable::Find(WORD id)
{
    // A linear search; the lambda captures the number by value.
    auto found
        = std::find_if(Table.begin(), Table.end(), [id](const CommandRecord& record) { return record.id == id; });
    // &*found turns the iterator into a pointer to the record stored in the table.
    return found == Table.end() ? nullptr : &*found;
}

WORD CCommandTable::FindByName(std::string_view name)
{
    // Nameless records are skipped before the comparison, because building a string_view from a
    // null pointer is undefined. For example, "ID_FILE_SAVE" matches, but "id_file_save" returns
    // 0.
    auto found = std::find_if(
        Table.begin(), Table.end(), [name](const CommandRecord& record) { return record.name && name == record.name; });
    // A result of 0 means no record matched.
    return found == Table.end() ? 0 : found->id;
}

// Numbers come back in table order. For example, Frame yields ID_VIEW_TOOLBAR, ID_VIEW_TABLE_BAR,
// ID_VIEW_FORMAT_BAR and ID_VIEW_STATUS_BAR, in that order. An action with no records yields an
// empty vector.
std::vector<WORD> CCommandTable::WithAction(CommandAction action)
{
    std::vector<WORD> ids;
    for (const CommandRecord& record : Table)
        if (record.action == action)
            ids.push_back(record.id);
    return ids;
}
