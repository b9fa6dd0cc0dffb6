/*
 * Builds the designer's menus as data, in Chinese or English, from a shared set of popup
 * functions. Each public function creates a MenuBuilder for one language. The builder's Item and
 * Popup pick one of two texts and wrap it in a ui::MenuItem, and each popup function lists its
 * items in display order. MenuBar assembles the whole bar for a report window or for the empty
 * workspace, passing Bar to the popups whose items or captions differ. ChartMenu, FileNewMenu and
 * FileOpenMenu each wrap one list in a single popup. Nothing is cached: every call builds new
 * items.
 */
#include "designer/resources/MenuTables.h"

#include "designer/resources/CommandIds.h"
#include "platform/ui/StandardCommands.h"

#include <string>
#include <vector>

namespace resources {
namespace {

using ui::MenuItem;

// Builds the items of one menu in one language.
class MenuBuilder {
public:
    // The language is fixed for the builder's lifetime; the other language needs a second builder.
    explicit MenuBuilder(bool chinese)
        : m_chinese(chinese)
    {
    }
    // Returns a new std::string copied from whichever literal the flag picks.
    std::string Text(const char* english, const char* chinese) const { return m_chinese ? chinese : english; }
    // flags defaults to 0, an enabled, unchecked item. Callers pass MF_GRAYED or MF_CHECKED for
    // other starting states.
    MenuItem Item(WORD id, const char* english, const char* chinese, UINT flags = 0) const
    {
        return MenuItem::Command(id, Text(english, chinese), flags);
    }
    // items is taken by value and moved on, so a braced list passed in is not copied again.
    MenuItem Popup(const char* english, const char* chinese, std::vector<MenuItem> items) const
    {
        return MenuItem::Popup(Text(english, chinese), std::move(items));
    }
    // Lets a popup add items for one language only, as ToolsPopup does.
    bool Chinese() const { return m_chinese; }

private:
    bool m_chinese;
};

// The two menu bars differ in a few places; Bar says which one is built.
enum class Bar { Report, EmptyWorkspace };

// The same in both bars. The recent-files item starts grayed and uses ID_FILE_MRU_FILE1, which the
// command table lists under the Framework action.
MenuItem FilePopup(const MenuBuilder& m)
{
    return m.Popup("File(&F)", "文件(&F)",
        {
            m.Item(ID_FILE_NEW, "New Report File(&N)\tCtrl+N", "新建(&N)\tCtrl+N"),
            m.Item(ID_FILE_NEW_TABLE, "New Report(Rows,Cols)", "新建报表(指定行,列)"),
            m.Item(ID_FILE_OPEN, "Open Report File(&O)...\tCtrl+O", "打开(&O)...\tCtrl+O"),
            m.Item(ID_FILE_IMPORT_HTML, "Import HTML File", "引入HTML文档"),
            MenuItem::Separator(),
            m.Item(ID_FILE_SAVE, "Save Report(&S)\tCtrl+S", "保存(&S)\tCtrl+S"),
            m.Item(ID_FILE_SAVE_AS, "Save Report As(&A)...", "另存为(&A)..."),
            MenuItem::Separator(),
            m.Item(ID_FILE_CHANGE_TO_EXCEL, "Outport to Excel and Display", "转化为Excel并显示"),
            m.Item(ID_FILE_SAVE_AS_EXCEL, "Save as Excel File", "另存为Excel文件"),
            m.Item(ID_FILE_SAVE_TO_HTML, "Save as HTML File", "另存为HTML文件"),
            MenuItem::Separator(),
            m.Item(ID_FILE_PRINT, "Print(&P)...\tCtrl+P", "打印(&P)...\tCtrl+P"),
            m.Item(ID_FILE_PRINT_PREVIEW, "Print Preview(&V)", "打印预览(&V)"),
            m.Item(ID_FILE_PRINT_SETUP, "Print Setup(&R)...", "打印设置(&R)..."),
            MenuItem::Separator(),
            m.Item(ID_FILE_SEND_MAIL, "Send Mail(&D)...", "传送(&D)..."),
            m.Item(ID_FILE_UPDATE_VERSION, "Auto verup software...", "在线智能升级..."),
            MenuItem::Separator(),
            m.Item(ID_FILE_MRU_FILE1, "Recent Files...", "最近文件", MF_GRAYED),
            MenuItem::Separator(),
            m.Item(ID_FILE_CLOSE, "Close(&C)", "关闭(&C)"),
            m.Item(ID_APP_EXIT, "Exit(&X)", "退出(&X)"),
        });
}

// Only undo is here; redo exists only as a tool-bar command in the command table.
MenuItem EditPopup(const MenuBuilder& m)
{
    return m.Popup("Edit(&E)", "编辑(&E)",
        {
            m.Item(ID_EDIT_UNDO, "Undo(&U)\tCtrl+Z", "撤消(&U)\tCtrl+Z"),
            MenuItem::Separator(),
            m.Item(ID_EDIT_CUT, "Cut(&T)\tCtrl+X", "剪切(&T)\tCtrl+X"),
            m.Item(ID_EDIT_COPY, "Copy(&C)\tCtrl+C", "复制(&C)\tCtrl+C"),
            m.Item(ID_EDIT_PASTE, "Paste(&P)\tCtrl+V", "粘贴(&P)\tCtrl+V"),
        });
}

// Every item here maps to the Report action in the command table, so the report view or document
// handles them all.
MenuItem InsertPopup(const MenuBuilder& m)
{
    return m.Popup("Insert(&I)", "插入(&I)",
        {
            m.Item(ID_INSERT_IMG, "Insert Image", "插入图片"),
            m.Item(ID_INSERT_CHART, "Insert chart", "插入图表"),
            m.Item(ID_INSERT_URL, "Insert URL/Edit URL", "插入/编辑 URL"),
            MenuItem::Separator(),
            m.Item(ID_INSERT_BUTTON, "Insert Button", "插入按钮"),
            m.Item(ID_INSERT_BUTTON_COLOR, "Insert color button", "插入彩色按钮"),
            m.Item(ID_INSERT_CHECK, "Insert CheckBox", "插入CheckBox"),
            m.Item(ID_INSERT_COMBOBOX, "Insert ComboBox", "插入ComboBox"),
            m.Item(ID_INSERT_RADIO, "Insert RadioButton", "插入RadioButton"),
            m.Item(ID_INSERT_DATE, "Insert Date", "插入日期控件"),
            m.Item(ID_INSERT_LIST, "Insert List(more...)", "插入List(more...)"),
            m.Item(ID_INSERT_LIST_COLOR, "Inert List(more...)", "插入彩色List(more...)"),
            m.Item(ID_INSERT_TEXTAREA, "Insert TextArea", "插入多行文本TextArea"),
            m.Item(ID_INSERT_PASSWORD, "Insert Password", "插入密码Password"),
            m.Item(ID_INSERT_NUM, "Insert Number", "插入数字类型Num"),
            m.Item(ID_INSERT_MORE_TYPE, "Insert more type...", "设置更多类型..."),
            MenuItem::Separator(),
            m.Item(ID_DELETE_CONTROL, "Delete Type and Setup to Nomal", "删除控件设置Nomal类型"),
        });
}

MenuItem TablePopup(const MenuBuilder& m, Bar bar)
{
    // In the report bar the option items start checked and enabled, and the ruler starts checked.
    // In the empty-workspace bar the options are checked but grayed, and the ruler starts
    // unchecked.
    bool report = bar == Bar::Report;
    // With no report the option items show checked and grayed.
    UINT option = report ? MF_CHECKED : MF_CHECKED | MF_GRAYED;
    // The Chinese caption of the multi-select item drops its leading 允许 in the empty-workspace
    // bar; the English caption is the same in both.
    std::vector<MenuItem> items = {
        m.Item(ID_TABLE_MERGECELLS, "Merge Cells", "合并单元格"),
        m.Item(ID_TABLE_UNMERGECELLS, "Unmerge Cells", "单元格取消合并"),
        m.Item(ID_TABLE_MERGE_ROWS, "Merge Rows", "行组合"),
        m.Item(ID_TABLE_MERGE_COLS, "Merge Cols", "列组合"),
        MenuItem::Separator(),
        m.Item(ID_TABLE_ROW_HEIGHT, "Setup Rows Height", "设置行高"),
        m.Item(ID_TABLE_COL_WIDTH, "Setup Cols Width", "设置列宽"),
        MenuItem::Separator(),
        m.Item(ID_TABLE_INSERT_ROW, "Insert Row", "插入行"),
        m.Item(ID_TABLE_INSERT_COL, "Insert Col", "插入列"),
        m.Item(ID_TABLE_DELETE_ROW, "Delete Row", "删除行"),
        m.Item(ID_TABLE_DELETE_COL, "Delete Col", "删除列"),
        m.Item(ID_TABLE_APPEND_ROW, "Append Row", "追加行"),
        m.Item(ID_TABLE_APPEND_COL, "Append Col", "追加列"),
        MenuItem::Separator(),
        m.Item(ID_TABLE_NOTSCROLL_ROWCOL, "Setup NO Scroll Row and  Col", "设置不滚动的行和列"),
        m.Item(ID_TABLE_BK_COLOR, "Setup Report backcolor", "设置报表背景颜色"),
        m.Item(ID_TABLE_RULER, "Setup Ruler ", "显示标尺", report ? MF_CHECKED : 0),
        MenuItem::Separator(),
        m.Item(ID_SELECT_FIXED_CELL, "Select Fixed Cell ?", "允许选择固定单元", option),
        m.Item(ID_SELECT_MULTI, "Select Multi Cells?", report ? "允许选择多个单元" : "选择多个单元", option),
        MenuItem::Separator(),
        m.Item(ID_PRINT_BK_COLOR, "Print Report backcolor?", "打印报表背景", option),
        m.Item(ID_PRINT_CELL_BK_COLOR, "Print Cell backcolor?", "打印单元背景", option),
        m.Item(ID_PRINT_FULL_PAGE, "Print with Fullpage?", "打印充满整张纸", option),
    };
    // Only the empty-workspace bar gets this extra last item, which reuses the Select Fixed Cell
    // number with the grayed, checked state. The report bar ends with the print options.
    if (!report)
        items.push_back(m.Item(ID_SELECT_FIXED_CELL, "Select Fixed Cell?", "允许选择固定单元", option));
    return m.Popup("Table(&T)", "表格(&T)", std::move(items));
}

// Only the English caption differs between bars: mixed case for the report bar, upper case
// otherwise. Both commands are None in the command table, so they have no handler.
MenuItem CorrectPopup(const MenuBuilder& m, Bar bar)
{
    return m.Popup(bar == Bar::Report ? "Correct(&J)" : "CORRECT(&J)", "审核(&J)",
        {
            m.Item(ID_CORRECT_REPORT, "Report Correct", "整个报表审核"),
            m.Item(ID_CORRECT_CELLS, "Cells Correct", "单元格审核"),
        });
}

// The font colour, fixed, edit style, no-print and mask items are None in the command table, and
// the mask item also starts grayed. The read-only item goes to the report even though it has no
// name.
MenuItem CellFormatPopup(const MenuBuilder& m)
{
    return m.Popup("Cell Format(&G)", "单元格式(&G)",
        {
            m.Item(ID_SETUP_FACET, "Setup Facet", "单元格格式"),
            m.Item(ID_SETUP_FACET_TYPE, "Setup Facet Type", "单元格类型"),
            m.Item(ID_SETUP_FACET_FONT, "Setup Font Facet", "字体设置"),
            m.Item(ID_SETUP_CELL_FONT_COLOR, "...Setup Cell Font Color", "...字体颜色"),
            m.Item(ID_SETUP_FACET_AGIAN, "Setup Agian ", "文字对齐方式"),
            m.Item(ID_SETUP_FACET_BORDER, "Setup Border", "边框风格"),
            m.Item(ID_SETUP_FACET_BKCOLOR, "Setup Backcolor", "背景图案"),
            m.Item(ID_SETUP_FACET_PROTECT, "Setup Protect", "保护风格"),
            m.Item(ID_SETUP_CELL_READONLY, "...Setup Cell ReadOnly", "...单元格只读?"),
            m.Item(ID_SETUP_CELL_FIXED, "...Setup Cell Fixed", "...锁定单元格?"),
            m.Item(ID_SETUP_CELL_EDIT_STYLE, "..Setup Cell Edit Style", "..具有编辑风格?"),
            m.Item(ID_SETUP_CELL_NO_PRINT, "...Setup Cell to NO Print Mode", "...单元格是否套打?"),
            m.Item(ID_SETUP_CELL_MASK, "Setup Cell Mask", "格式化输入", MF_GRAYED),
            MenuItem::Separator(),
            m.Item(ID_SET_CELL_FINANCIAL_HEAD, "Header of Financial", "设置财务表头"),
            m.Item(ID_SET_CELL_FINANCIAL_DETAIL, "Detail of Financial", "设置财务表览"),
            m.Item(ID_SET_CELL_FINANCIAL_MONEYUP, "Money upper of Financial", "设置财务为大写"),
            m.Item(ID_DEL_CELL_FINANCIAL, "Delete Financial ", "删除财务类型"),
        });
}

MenuItem ScriptPopup(const MenuBuilder& m, Bar bar)
{
    // The five script items take their number from the bar. For example, Run Cell Script is
    // ID_SCRIPT_CELL_RUN in the report bar and ID_NOREPORT_SCRIPT_CELL_RUN in the empty workspace.
    // The ID_NOREPORT_* numbers are None in the command table. The formula and XML items keep one
    // number in both bars.
    bool report = bar == Bar::Report;
    return m.Popup("Script/Formula(&S)", "脚本/公式(&S)",
        {
            m.Item(report ? ID_SCRIPT_CELL_EDIT : ID_NOREPORT_SCRIPT_CELL_EDIT, "Edit Cell Script", "编辑单元脚本"),
            m.Item(report ? ID_SCRIPT_CELL_RUN : ID_NOREPORT_SCRIPT_CELL_RUN, "Run Cell Script", "执行单元脚本"),
            m.Item(report ? ID_SCRIPT_TABLE_EDIT : ID_NOREPORT_SCRIPT_TABLE_EDIT, "Edit Report init Script",
                "编辑报表的初始化脚本"),
            m.Item(report ? ID_SCRIPT_TABLE_RUN : ID_NOREPORT_SCRIPT_TABLE_RUN, "Run Report Init Script",
                "执行报表的初始化脚本"),
            m.Item(report ? ID_SCRIPT_IMPORT : ID_NOREPORT_SCRIPT_IMPORT, "Import Script", "在线调试运行程序"),
            MenuItem::Separator(),
            m.Item(ID_FORMULA_EDIT, "Edit Cell Formula", "编辑单元公式"),
            m.Item(ID_FORMULA_SUMH, "SumH", "水平求和"),
            m.Item(ID_FORMULA_SUMV, "SumV", "垂直求和"),
            m.Item(ID_FORMULA_SUMHV, "SumHV", "双向求和"),
            MenuItem::Separator(),
            m.Item(ID_IMPORT_XML, "Import XML", "引入XML数据"),
        });
}

// The three wizard items are None in the command table; the other four go to the report.
MenuItem DatabasePopup(const MenuBuilder& m)
{
    return m.Popup("Database(&D)", "数据库(&D)",
        {
            m.Item(ID_SETUP_ALIAS, "Setup Alias", "设置单元格别名"),
            m.Item(ID_SETUP_KALDRA, "Setup Kaldra", "设置Kaldra数据集"),
            m.Item(ID_SETUP_XFORM, "Setup xForms", "设置提交表单"),
            m.Item(ID_SETUP_PRESSEL, "Pressel", "输出代码"),
            MenuItem::Separator(),
            m.Item(ID_PREVIEW_WITH_DATA, "Preview with Data", "数据预览"),
            MenuItem::Separator(),
            m.Item(ID_WIZARD_GROUP, "Group Report Wizard", "分组报表Wizard"),
            m.Item(ID_WIZARD_CROSS, "xxx Report Wizard", "交叉报表Wizard"),
            m.Item(ID_WIZARD_MULTIROW, "MultiRow Report Wizard", "一条记录多行显示报表"),
        });
}

// Built step by step because its content depends on both the language and the bar. The English
// report bar gets six entries: the tool bar, status bar, a separator, the custom toolbar view,
// TOOLBAR_VH and Custom. The Chinese report bar gets ten.
MenuItem ToolsPopup(const MenuBuilder& m, Bar bar)
{
    std::vector<MenuItem> items = { m.Item(ID_VIEW_TOOLBAR, "Toolsbar view(&T)", "工具栏(&T)") };
    // Only the Chinese menu has the shortcut-bar and font-bar toggles. Command is called directly
    // because there is no English text to choose from.
    if (m.Chinese()) {
        items.push_back(MenuItem::Command(ID_VIEW_TABLE_BAR, "快捷方式"));
        items.push_back(MenuItem::Command(ID_VIEW_FORMAT_BAR, "字体工具条"));
    }
    items.push_back(m.Item(ID_VIEW_STATUS_BAR, "Statusbar view(&S)", "状态栏(&S)"));
    items.push_back(MenuItem::Separator());
    items.push_back(m.Item(ID_VIEW_CUSTOM_TOOLBAR, "Custom Toolbar view", "显示自定义工具栏"));
    // The cell-position item appears only in the report bar, between the two custom-toolbar items.
    if (bar == Bar::Report)
        items.push_back(m.Item(ID_TOOLBAR_VH, "TOOLBAR_VH", "单元格位置"));
    items.push_back(m.Item(ID_CUSTOM_TOOLBAR, "Custom ....", "定义工具栏的功能"));
    // The news item exists only in Chinese and starts checked. Its command is NoOp in the command
    // table.
    if (m.Chinese()) {
        items.push_back(MenuItem::Separator());
        items.push_back(MenuItem::Command(ID_VIEW_NEWS, "新闻快讯", MF_CHECKED));
    }
    return m.Popup("Tools(&V)", "工具(&V)", std::move(items));
}

// Only the report bar includes this popup. All four commands go to the framework.
MenuItem WindowsPopup(const MenuBuilder& m)
{
    return m.Popup("Windows(&W)", "窗口(&W)",
        {
            m.Item(ID_WINDOW_NEW, "New Window(&N)", "新建窗口(&N)"),
            m.Item(ID_WINDOW_CASCADE, "CASCADE(&C)", "层叠(&C)"),
            m.Item(ID_WINDOW_TILE_HORZ, "TILE_HORZ(&T)", "平铺(&T)"),
            m.Item(ID_WINDOW_ARRANGE, "ARRANGE(&A)", "排列图标(&A)"),
        });
}

// The same in both bars. About goes to the application object, and the other items go to the Help
// action.
MenuItem HelpPopup(const MenuBuilder& m)
{
    return m.Popup("Help(&H)", "帮助(&H)",
        {
            m.Item(ID_APP_HELP, "Plinth Help(F1)", "Plinth帮助主题(F1)"),
            m.Item(ID_APP_TESSEL_HELP, "Tessel SDK Help", "Tessel组件SDK文档"),
            m.Item(ID_APP_PLOVIS_HELP, "Plovis of Tessel", "Tessel支持的图表展示"),
            MenuItem::Separator(),
            m.Item(ID_APP_WEB_HELP, "Master WEB Site", "公司主站"),
            m.Item(ID_APP_BBS_HELP, "BBS ", "BBS技术讨论区"),
            m.Item(ID_APP_EMAIL_HELP, "Email Help", "Email帮助"),
            MenuItem::Separator(),
            m.Item(ID_APP_ABOUT, "About Plinth(&A)...", "关于 Plinth(&A)..."),
        });
}

ui::MenuResource MenuBar(bool chinese, Bar bar)
{
    MenuBuilder m(chinese);
    ui::MenuResource menu;
    // The popup order is fixed: File, Edit, Insert, Table, Correct, Cell Format, Script/Formula,
    // Database and Tools. Windows follows only in the report bar, and Help is always last. That
    // gives 11 popups for the report bar and 10 for the empty workspace.
    menu.popups = { FilePopup(m), EditPopup(m), InsertPopup(m), TablePopup(m, bar), CorrectPopup(m, bar),
        CellFormatPopup(m), ScriptPopup(m, bar), DatabasePopup(m), ToolsPopup(m, bar) };
    if (bar == Bar::Report)
        menu.popups.push_back(WindowsPopup(m));
    menu.popups.push_back(HelpPopup(m));
    return menu;
}

// The caption is used as given, so the three single-popup menus have English captions in both
// languages.
ui::MenuResource SinglePopup(const char* caption, std::vector<MenuItem> items)
{
    ui::MenuResource menu;
    menu.popups.push_back(MenuItem::Popup(caption, std::move(items)));
    return menu;
}

} // namespace

// The bar shown while a report window is open, with the Windows popup and the report script
// numbers.
ui::MenuResource ReportMenu(bool chinese)
{
    return MenuBar(chinese, Bar::Report);
}

// The bar without a report: no Windows popup, grayed options, and the ID_NOREPORT_* script
// numbers.
ui::MenuResource EmptyWorkspaceMenu(bool chinese)
{
    return MenuBar(chinese, Bar::EmptyWorkspace);
}

// Chart display and chart types. Every command here is None in the command table.
ui::MenuResource ChartMenu(bool chinese)
{
    MenuBuilder m(chinese);
    return SinglePopup("Chart",
        {
            m.Item(ID_CHART_HORIZONTAL, "Horizontal Displasy", "横向显示图表H"),
            m.Item(ID_CHART_VERTICAL, "Vertical Display", "纵向显示图表V"),
            MenuItem::Separator(),
            m.Item(ID_CHART_BAR, "BAR", "柱状图BAR"),
            m.Item(ID_CHART_BAR_COLOR, "BAR-COLOR", "柱状图BAR-COLOR"),
            m.Item(ID_CHART_BAR_3D, "BAR-3D", "柱状图BAR-3D"),
            m.Item(ID_CHART_STACKED_BAR, "STACKED-BAR", "柱状图STACKED-BAR"),
            m.Item(ID_CHART_STACKED_BAR_3D, "STACKED-BAR-3D", "柱状图STACKED-BAR-3D"),
            m.Item(ID_CHART_PIE, "PIE", "饼状图PIE"),
            m.Item(ID_CHART_PIE_3D, "PIE-3D", "饼状图PIE-3D"),
            m.Item(ID_CHART_LINE, "LINE", "折线图LINE"),
            m.Item(ID_CHART_LINE_3D, "LINE-3D", "折线图LINE-3D"),
        });
}

// The post-form item is enabled only in Chinese, and the Plovis item always starts grayed. The
// rows-and-columns item is the one command here handled by the welcome view; post form does
// nothing, and the rest are None.
ui::MenuResource FileNewMenu(bool chinese)
{
    MenuBuilder m(chinese);
    return SinglePopup("File New",
        {
            m.Item(ID_NEW_DEFAULT_REPORT, "New Default Report", "新建默认报表"),
            m.Item(ID_NEW_ROWS_COLS_REPORT, "New Rows and Cols Report", "新建指定行列报表"),
            m.Item(ID_NEW_PLOVIS, "New Plovis", "新建图表", MF_GRAYED),
            m.Item(ID_NEW_POST_FORM, "New  Post Form", "新建Form提交表单", chinese ? 0 : MF_GRAYED),
            m.Item(ID_NEW_SQL_QUERY, "New SQL Select Query", "新建SQL 查询"),
        });
}

// ID_FILE_OPEN_WEB is listed in the command table's tool-bar-only group as NoOp; the other three
// items are None.
ui::MenuResource FileOpenMenu(bool chinese)
{
    MenuBuilder m(chinese);
    return SinglePopup("File Open",
        {
            m.Item(ID_OPEN_LOCAL_REPORT, "Open Local Report", "打开本地报表"),
            m.Item(ID_FILE_OPEN_WEB, "Open WEB Report", "打开WEB报表"),
            m.Item(ID_OPEN_WEB_APPLICATION, "Open WEB Report Application", "打开WEB报表应用"),
            m.Item(ID_LOAD_REPORT_LIST, "Load Report List", "加载本地报表列表"),
        });
}

} // namespace resources
