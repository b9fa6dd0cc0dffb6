/*
 * Holds the button lists of three tool-bar layouts and the four strings of each command, and
 * serves them by layout id. ToolBarButtons maps a layout id to its list. ToolBarLayoutOf wraps
 * that list with the 19-pixel button size and the PNG picture strip that CToolBarArt encodes from
 * it. ButtonTexts hands out the whole text table. All tables are namespace-scope constants, so the
 * references returned stay valid for the whole program and callers share them read-only.
 */
#include "designer/resources/ToolBarTables.h"

#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "designer/resources/ToolBarArt.h"
#include "platform/ui/StandardCommands.h"

namespace resources {
namespace {

// Main layout: 29 entries, 8 of them separators, so its strip holds 21 pictures. Separators split
// the bar into groups, so moving a command to another group means moving the ID_SEPARATOR entries
// around it as well.
const std::vector<WORD> MainButtons = { ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_OPEN_WEB, ID_FILE_SAVE, ID_FILE_SAVE_ALL,
    ID_SEPARATOR, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
    ID_SEPARATOR, ID_EDIT_UNDO_BUTTON, ID_EDIT_REDO_BUTTON, ID_SEPARATOR, ID_TABLE_NOTSCROLL_ROWCOL, ID_SEPARATOR,
    ID_SORT_DESCENDING, ID_SORT_ASCENDING, ID_SEPARATOR, ID_TABLE_RULER, ID_SETUP_CELL_READONLY, ID_SEPARATOR,
    ID_INSERT_CHART, ID_INSERT_IMG, ID_INSERT_URL, ID_SEPARATOR, ID_APP_ABOUT };

// Table layout: 28 entries with 4 separators, giving 24 pictures. The order here is the
// left-to-right order on the bar and the order of the pictures in the strip.
const std::vector<WORD> TableButtons = { ID_TABLE_INSERT_ROW, ID_TABLE_INSERT_COL, ID_TABLE_APPEND_ROW,
    ID_TABLE_APPEND_COL, ID_TABLE_DELETE_ROW, ID_TABLE_DELETE_COL, ID_TABLE_MERGECELLS, ID_TABLE_UNMERGECELLS,
    ID_TABLE_SPLITE_COLS, ID_TABLE_MERGE_ROWS, ID_TABLE_MERGE_COLS, ID_SEPARATOR, ID_FORMULA_SUMH, ID_FORMULA_SUMV,
    ID_FORMULA_SUMHV, ID_SEPARATOR, ID_DEL_CELL_FINANCIAL, ID_SET_CELL_FINANCIAL_HEAD, ID_SET_CELL_FINANCIAL_DETAIL,
    ID_SET_CELL_FINANCIAL_MONEYUP, ID_SEPARATOR, ID_SETUP_FACET, ID_SETUP_ALIAS, ID_SETUP_KALDRA, ID_SETUP_XFORM,
    ID_SETUP_PRESSEL, ID_SEPARATOR, ID_PREVIEW_WITH_DATA };

// Format layout: 14 entries with one separator, giving 13 pictures. ID_FONT_NAME and ID_FONT_SIZE
// have no row in Texts below, so this table gives them no prompt or tip.
const std::vector<WORD> FormatButtons = { ID_FONT_NAME, ID_FONT_SIZE, ID_FONT_BOLD, ID_FONT_ITALIC, ID_FONT_UNDERLINE,
    ID_CELL_BACKCOLOR, ID_CELL_FONTCOLOR, ID_SEPARATOR, ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT, ID_ALIGN_BOTTOM,
    ID_ALIGN_VCENTER, ID_ALIGN_TOP };

// The list returned for an unknown layout id. It is a named object rather than a temporary, so the
// reference handed back stays valid after the call.
const std::vector<WORD> NoButtons;

// English prompt, English tip, Chinese prompt, Chinese tip. The framework's
// commands keep its standard Chinese prompts.
const std::vector<ButtonText> Texts = {
    // Main tool bar
    { ID_FILE_NEW, "New Report File", "New Report File", "建立新文档", "新建" },
    { ID_FILE_OPEN, "Open Report File", "Open Report File", "打开一个现有文档", "打开" },
    { ID_FILE_OPEN_WEB, "Open Web Report File", "Open Web  Report File", "打开WEB报表", "打开WEB报表" },
    { ID_FILE_SAVE, "Save Report File", "Save Report File", "保存活动文档", "保存" },
    { ID_FILE_SAVE_ALL, "Save All Opened Report File", "Save All Opened Report File", "保存所有文档", "保存所有文档" },
    { ID_FILE_PRINT, "Print Current Report", "Print Current Report", "打印活动文档", "打印" },
    { ID_FILE_PRINT_PREVIEW, "Print Preveiw", "Print Preveiw", "显示整页", "打印预览" },
    { ID_EDIT_CUT, "Cut", "Cut", "剪切所选内容并将其放到剪贴板上", "剪切" },
    { ID_EDIT_COPY, "Copy", "Copy", "复制所选内容并将其放到剪贴板上", "复制" },
    { ID_EDIT_PASTE, "Paste", "Paste", "插入剪贴板内容", "粘贴" },
    { ID_EDIT_UNDO_BUTTON, "Undo", "Undo", "", "" },
    { ID_EDIT_REDO_BUTTON, "Redo", "Redo", "", "" },
    { ID_TABLE_NOTSCROLL_ROWCOL, "Setup Current Select Row and Col to NO Scroll",
        "Setup Current Select Row and Col to NO Scroll", "设置不滚动行/列", "设置不滚动行/列" },
    { ID_SORT_DESCENDING, "Sort with Z->A", "Sort with Z->A", "排序", "排序" },
    { ID_SORT_ASCENDING, "Sort with A->Z", "Sort with A->Z", "排序", "排序" },
    { ID_TABLE_RULER, "Display Ruler?", "Display Ruler?", "显示标尺", "显示标尺" },
    { ID_SETUP_CELL_READONLY, "Selected Cells to Readonly?", "Selected Cells to Readonly?", "锁定单元格",
        "锁定单元格" },
    { ID_INSERT_CHART, "Insert Chart", "Insert Chart", "插入图表", "插入图表" },
    { ID_INSERT_IMG, "Insert Image", "Insert Image", "插入图片", "插入图片" },
    { ID_INSERT_URL, "Insert URL", "Insert URL", "插入URL联接", "插入URL联接" },
    { ID_APP_ABOUT, "About Plinth", "About Plinth", "显示程序信息、版本号和版权", "关于" },
    // Table tool bar
    { ID_TABLE_INSERT_ROW, "Insert Row", "Insert Row", "插入行", "插入行" },
    { ID_TABLE_INSERT_COL, "Insert Col", "Insert Col", "插入列", "插入列" },
    { ID_TABLE_APPEND_ROW, "Append Row", "Append Row", "追加行", "追加行" },
    { ID_TABLE_APPEND_COL, "Append Col", "Append Col", "追加列", "追加列" },
    { ID_TABLE_DELETE_ROW, "Delete Row", "Delete Row", "删除行", "删除行" },
    { ID_TABLE_DELETE_COL, "Delete Col", "Delete Col", "删除列", "删除列" },
    { ID_TABLE_MERGECELLS, "Merge Cells", "Merge Cells", "合并单元格", "合并单元格" },
    { ID_TABLE_UNMERGECELLS, "Unmerge Cells", "Unmerge  Cells", "取消合并单元格", "取消合并单元格" },
    { ID_TABLE_SPLITE_COLS, "Split Cell to Two Cols", "Split Cell to Two Cols", "分割单元格", "分割单元格" },
    { ID_TABLE_MERGE_ROWS, "Merge Rows", "Merge Rows", "行组合", "行组合" },
    { ID_TABLE_MERGE_COLS, "Merge Cols", "Merge Cols", "列组合", "列组合" },
    { ID_FORMULA_SUMH, "Setup Formula SumH", "Setup Formula SumH", "水平求和", "水平求和" },
    { ID_FORMULA_SUMV, "Setup Formula SumV", "Setup Formula SumV", "垂直求和", "垂直求和" },
    { ID_FORMULA_SUMHV, "Setup Formula SumHV", "Setup Formula SumHV", "双向求和", "双向求和" },
    { ID_DEL_CELL_FINANCIAL, "Delete Financial ", "Delete Financial ", "删除财务类型", "删除财务类型" },
    { ID_SET_CELL_FINANCIAL_HEAD, "Header Of Financial ", "Header Of Financial ", "财务表头", "财务表头" },
    { ID_SET_CELL_FINANCIAL_DETAIL, "Detail Of Financial ", "Detail Of Financial ", "财务表栏", "财务表栏" },
    { ID_SET_CELL_FINANCIAL_MONEYUP, "Money Upper Of Financial ", "Money Upper Of Financial ", "财务大写", "财务大写" },
    { ID_SETUP_FACET, "Setup Cells Facet ", "Setup Cells Facet", "单元格格式", "单元格格式" },
    { ID_SETUP_ALIAS, "Setup Alias", "Setup Alias", "别名管理", "别名管理" },
    { ID_SETUP_KALDRA, "Setup Kaldra", "Setup Kaldra", "Kaldra数据集管理", "Kaldra数据集管理" },
    { ID_SETUP_XFORM, "Setup xForms", "Setup xForms", "提交数据xForm管理", "提交数据xForm管理" },
    { ID_SETUP_PRESSEL, "Pressel", "Pressel", "输出代码", "输出代码" },
    { ID_PREVIEW_WITH_DATA, "Preview with Data", "Preview with Data", "数据预览", "数据预览" },
    // Format tool bar
    { ID_FONT_BOLD, "Bold", "Bold", "粗体", "粗体" },
    { ID_FONT_ITALIC, "Italic", "Italic", "斜体", "斜体" },
    { ID_FONT_UNDERLINE, "Underline", "Underline", "下划线", "下划线" },
    { ID_CELL_BACKCOLOR, "Cells backcolor ", "Cells backcolor ", "单元格背景", "单元格背景" },
    { ID_CELL_FONTCOLOR, "Font Color ", "Font Color ", "字体颜色", "字体颜色" },
    { ID_ALIGN_LEFT, "Left", "Left", "水平居左", "水平居左" },
    { ID_ALIGN_CENTER, "Center", "Center", "水平居中", "水平居中" },
    { ID_ALIGN_RIGHT, "Right", "Right", "水平居右", "水平居右" },
    { ID_ALIGN_BOTTOM, "Bottom", "Bottom", "垂直居下", "垂直居下" },
    { ID_ALIGN_VCENTER, "HCenter", "HCenter", "垂直居中", "垂直居中" },
    { ID_ALIGN_TOP, "Top", "Top", "垂直居上", "垂直居上" },
};

} // namespace

// Picks the list by layout id. Any id other than the three layouts gets the empty list rather than
// a failure, so a bar built for an unknown id simply has no buttons.
const std::vector<WORD>& ToolBarButtons(UINT layoutId)
{
    switch (layoutId) {
    case IDR_MAINFRAME:
        return MainButtons;
    case IDR_TABLEBAR:
        return TableButtons;
    case IDR_FORMATBAR:
        return FormatButtons;
    default:
        return NoButtons;
    }
}

// Builds a fresh layout on each call and encodes the picture strip anew each time, so repeated
// calls for the same id redo the whole drawing and encoding.
ui::ToolBarLayout ToolBarLayoutOf(UINT layoutId)
{
    ui::ToolBarLayout layout;
    // Both sizes come from the art's grid size, so each picture in the strip is exactly one button
    // wide; changing ButtonSize changes buttons and pictures together.
    layout.buttonWidth = CToolBarArt::ButtonSize;
    layout.buttonHeight = CToolBarArt::ButtonSize;
    // The buttons must be set before the strip is encoded, because the strip is drawn from
    // layout.buttons; that keeps pictures and buttons in the same order and count.
    layout.buttons = ToolBarButtons(layoutId);
    layout.imageStrip = CToolBarArt::EncodedStrip(layout.buttons);
    return layout;
}

// Returns the single shared table, with its rows grouped by tool bar; finding the row for an id is
// left to the caller.
const std::vector<ButtonText>& ButtonTexts()
{
    return Texts;
}

} // namespace resources
