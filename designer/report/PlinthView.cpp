/*
 * Hosts the Tessel grid control in a form view and turns menu and toolbar commands into calls on
 * it. The constructor wraps the control site in m_grid, subscribes to the grid's cell and
 * web-script events, and fills the command table, both here and through the helper command
 * classes. OnUpdate loads the document's page path into the grid. The save, save-as and mail
 * commands write through SaveFile, which reports what the file format leaves out. After cell
 * events and undo steps, ShowCellState copies a cell's font, alignment, address and formula into
 * the main frame's bars and status bar.
 */
#include "designer/report/PlinthView.h"

#include "common/colour/ColorDropDown.h"
#include "designer/grid/TesselEvents.h"
#include "designer/report/CellFontTarget.h"
#include "designer/report/FormatCommands.h"
#include "designer/report/FormulaCommands.h"
#include "designer/report/InsertCommands.h"
#include "designer/report/MyFileDialog.h"
#include "designer/report/MyHtmlView.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PreviewWithData.h"
#include "designer/report/ScriptCommands.h"
#include "designer/report/SetupCommands.h"
#include "designer/report/TableCommands.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "platform/base/AnsiText.h"
#include "platform/base/CodePage.h"
#include "platform/base/Language.h"
#include "platform/system/Spawn.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/DialogResults.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <cstdio>

// m_grid is assigned only when the control site exists.
CPlinthView::CPlinthView()
    : CFormView(IDD_PLINTH_FORM)
{
    if (ui::CControlSite* site = GetControlSite(IDC_TESSEL))
        m_grid = CTessel(site->GetDispatch(), site->GetWindowHandle());
    // Each cell event from the grid refreshes the bars and the status for that cell.
    CTesselEvents::Subscribe(*this, IDC_TESSEL, [this](const CTesselCell& cell) { ShowCellState(cell); });
    // The grid asks whether a page's script may run; m_webScripts decides from the origin and the
    // main window's handle, which is 0 when there is no main window.
    CTesselEvents::SubscribeWebScripts(*this, IDC_TESSEL, [this](const std::string& origin) {
        ui::CApplication* app = ui::GetApp();
        return m_webScripts.MayRun(origin, app && app->GetMainWnd() ? app->GetMainWnd()->GetSafeHwnd() : 0);
    });
    // Commands that are there but do nothing.
    for (WORD id : { ID_FILE_OPEN_WEB, ID_FILE_SAVE_ALL, ID_SCRIPT_TABLE_EDIT, ID_SCRIPT_TABLE_RUN, ID_NEW_POST_FORM,
             ID_CELL_BACKCOLOR, ID_CELL_FONTCOLOR })
        MapCommand(id, [] {});
    // The view's own commands are mapped first, and then each helper class adds its commands to
    // the same table.
    MapGridCommands();
    CSetupCommands::Map(*this);
    CTableCommands::Map(*this);
    CFormatCommands::Map(*this);
    CInsertCommands::Map(*this);
    CFormulaCommands::Map(*this);
    CScriptCommands::Map(*this);
    CPreviewWithData::Map(*this);
}

void CPlinthView::MapGridCommands()
{
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    MapCommand(ID_FILE_SEND_MAIL, [this] { OnFileSendMail(); });
    // After the grid is handed to Excel, anything GetLeftOut names is reported just as after a
    // save.
    MapCommand(ID_FILE_CHANGE_TO_EXCEL, [this] {
        m_grid.ShowInExcel();
        ReportLeftOut();
    });
    // Both exports use the grid's own file chooser with a fixed filter, and a cancelled choice
    // gives an empty path. Unlike Save As, they leave the document's path and title as they were.
    for (auto [id, filter] :
        { std::pair { ID_FILE_SAVE_AS_EXCEL, "*.xls" }, std::pair { ID_FILE_SAVE_TO_HTML, "*.htm" } }) {
        MapCommand(id, [this, filter] {
            std::string path = m_grid.SelectFile("", filter, false);
            if (!path.empty())
                SaveFile(path);
        });
    }
    MapCommand(ID_FILE_PRINT, [this] { m_grid.Print(true); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { m_grid.PrintPreview(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { m_grid.PageSetup(); });
    MapCommand(ID_EDIT_COPY, [this] { m_grid.Copy(); });
    MapCommand(ID_EDIT_CUT, [this] { m_grid.Cut(); });
    MapCommand(ID_EDIT_PASTE, [this] { m_grid.Paste(); });
    MapUndoCommands();
    MapCommand(ID_TABLE_NOTSCROLL_ROWCOL, [this] { OnNoScrollRowCol(); });
    // Also chosen from the File New drop-down, whose commands reach only the
    // view and its document.
    MapCommand(ID_NEW_ROWS_COLS_REPORT, [] {
        if (ui::CApplication* app = ui::GetApp())
            CMyHtmlView::OpenWelcomeView(app->GetMainWnd());
    });
    // Flips whatever state the grid reports; the update handler shows that same state as a check
    // mark.
    MapCommand(ID_TABLE_RULER, [this] { m_grid.SetRuler(!m_grid.GetRuler()); });
    MapUpdate(ID_TABLE_RULER, [this](ui::CCommandState& state) { state.SetCheck(m_grid.GetRuler() ? 1 : 0); });
    // Each option name is the grid's own option key, read and written as text.
    MapOptionToggle(ID_SELECT_FIXED_CELL, "FixedCellSelect");
    MapOptionToggle(ID_SELECT_MULTI, "EnableMultiSelection");
    MapOptionToggle(ID_PRINT_BK_COLOR, "Print-BkColor");
    MapOptionToggle(ID_PRINT_CELL_BK_COLOR, "Print-Cell-BkColor");
    MapOptionToggle(ID_PRINT_FULL_PAGE, "PrintFullPage");
}

void CPlinthView::MapUndoCommands()
{
    // The grid keeps the history; the bars and the status show the focus
    // cell as the step left it.
    const auto undo = [this] {
        if (m_grid.Undo())
            ShowCellState(m_grid.GetFocusCell());
    };
    const auto redo = [this] {
        if (m_grid.Redo())
            ShowCellState(m_grid.GetFocusCell());
    };
    const auto canUndo = [this](ui::CCommandState& state) { state.Enable(m_grid.CanUndo()); };
    const auto canRedo = [this](ui::CCommandState& state) { state.Enable(m_grid.CanRedo()); };
    // The menu item and the toolbar button share one handler and one enable rule; redo exists only
    // as a button.
    for (WORD id : { ID_EDIT_UNDO, ID_EDIT_UNDO_BUTTON }) {
        MapCommand(id, undo);
        MapUpdate(id, canUndo);
    }
    MapCommand(ID_EDIT_REDO_BUTTON, redo);
    MapUpdate(ID_EDIT_REDO_BUTTON, canRedo);
}

void CPlinthView::MapOptionToggle(WORD id, const char* option)
{
    // The grid answers "TRUE" or "FALSE" in any case; any other answer is
    // neither: the toggle then sends an empty option text and the check
    // mark stays as it is.
    MapCommand(id, [this, option = std::string(option)] {
        // Upper-casing lets "true" or "True" count. A grid answering "true" for FixedCellSelect is
        // sent "FixedCellSelect:no".
        std::string value = base::UpperAscii(m_grid.GetOption(option));
        if (value == "TRUE")
            m_grid.SetOptions(option + ":no");
        else if (value == "FALSE")
            m_grid.SetOptions(option + ":yes");
        else
            m_grid.SetOptions("");
    });
    MapUpdate(id, [this, option = std::string(option)](ui::CCommandState& state) {
        std::string value = base::UpperAscii(m_grid.GetOption(option));
        if (value == "TRUE")
            state.SetCheck(1);
        else if (value == "FALSE")
            state.SetCheck(0);
    });
}

void CPlinthView::OnNoScrollRowCol() const
{
    CTesselCell start = m_grid.GetSelectStartCell();
    if (start.IsEmpty())
        return;
    // These are the counts of rows above and columns left of the start cell. A selection starting
    // at row 3, column 2 sends "NotScrollRows:2;NotScrollCols:1;".
    m_grid.SetOptions("NotScrollRows:" + std::to_string(start.GetRow() - 1)
        + ";NotScrollCols:" + std::to_string(start.GetCol() - 1) + ";");
}

const char* CPlinthView::CommandMessageText(int code)
{
    const bool chinese = base::IsChineseUserInterface();
    // Only the low 16 bits choose the text, so 0x10005 reads as 5; any code outside 3 to 9 gives
    // null.
    switch (code & 0xFFFF) {
    case 3:
        return chinese ? "没有选择插入图片的单元格!" : "Need to First Select a Cell,and Insert Image !";
    case 4:
        return chinese ? "需要先选择一个单元格,然后才能设置单元格的格式!"
                       : "Need to First Select Cells,and Setup Cells's Facet !";
    case 5:
        return chinese ? "没有选择单元格!" : "No Select Cells !";
    case 6:
        return chinese ? "请先选择需要设置的列!" : "Please First Select Cols,and to Setup !";
    case 7:
        return chinese ? "请先选择需要设置的行!" : "Please First Select Rows,and to Setup !";
    case 8:
        return chinese ? "需要先选择一个单元格,然后才能编辑单元格的脚本!"
                       : "Need to First Select a Cell,and Setup Cell's Script !";
    case 9:
        return chinese ? "需要先选择一个单元格,然后才能运行单元格的脚本!"
                       : "Need to First Select a Cell,and Run Cell's Script !";
    default:
        return nullptr;
    }
}

void CPlinthView::ShowCommandMessage(int code) const
{
    const char* text = CommandMessageText(code);
    // A code without a text shows nothing at all.
    if (!text)
        return;
    const char* caption = base::IsChineseUserInterface() ? "错误消息窗口" : "Error Window";
    ui::CApplication* app = ui::GetApp();
    // The box is owned by the main window, or by no window when there is no application or no main
    // window.
    HWND owner = app && app->GetMainWnd() ? app->GetMainWnd()->GetSafeHwnd() : 0;
    ui::MessageBox(owner, text, caption, MB_OK);
}

// The grid receives the menu as XML. Only the captions change with the interface language, and the
// item names stay the same.
std::string CPlinthView::PopupMenuXml()
{
    const bool zh = base::IsChineseUserInterface();
    std::string xml = "<?xml version='1.0' encoding='gb2312'?>";
    xml += "<Orlan>";
    xml += "<OrlanMenu type='POPUP' Name='PopupMenu1'  load='yes'>";
    xml += zh ? "<POPUP name='File' caption='文件(&F)'>" : "<POPUP name='File' caption='File(&F)'>";
    xml += zh ? "<MENUITEM name='IID_FORMAT' caption='单元格格式' />"
              : "<MENUITEM name='IID_FORMAT' caption='Cell Facet' />";
    xml += "<MENUITEM SEPARATOR='yes' />";
    xml += zh ? "<MENUITEM name='IID_MERGE_CELL' caption='合并单元格' />"
              : "<MENUITEM name='IID_MERGE_CELL' caption='Merge Cells' />";
    xml += zh ? "<MENUITEM name='IID_UNMERGE_CELL' caption='单元格取消合并' />"
              : "<MENUITEM name='IID_UNMERGE_CELL' caption='UnMerge Cells' />";
    xml += "<MENUITEM SEPARATOR='yes' />";
    xml += zh ? "<MENUITEM name='IID_INSERT_ROW' caption='插入行'  />"
              : "<MENUITEM name='IID_INSERT_ROW' caption='Insert Row'  />";
    xml += zh ? "<MENUITEM name='IID_INSERT_COL' caption='插入列'  />"
              : "<MENUITEM name='IID_INSERT_COL' caption='Insert Col'  />";
    xml += zh ? "<MENUITEM name='IID_DELETE_ROW' caption='删除行'  />"
              : "<MENUITEM name='IID_DELETE_ROW' caption='Delete Row'  />";
    xml += zh ? "<MENUITEM name='IID_DELETE_COL' caption='删除列'  />"
              : "<MENUITEM name='IID_DELETE_COL' caption='Delete Col'  />";
    xml += "<MENUITEM SEPARATOR='yes' />";
    xml += zh ? "<MENUITEM name='IID_ALIASSET' caption='设置单元格别名' />"
              : "<MENUITEM name='IID_ALIASSET' caption='Setup Alias' />";
    xml += zh ? "<MENUITEM name='IID_KALDRA' caption='设置Kaldra数据集' />"
              : "<MENUITEM name='IID_KALDRA' caption='Setup Kaldra' />";
    xml += "<MENUITEM SEPARATOR='yes' />";
    xml += zh ? "<MENUITEM name='IID_XFORM' caption='设置提交表单' />"
              : "<MENUITEM name='IID_XFORM' caption='Setup xForms' />";
    xml += zh ? "<MENUITEM name='IID_PRESSEL' caption='输出代码' />"
              : "<MENUITEM name='IID_PRESSEL' caption='Setup Pressel' />";
    xml += "<MENUITEM SEPARATOR='yes' />\t";
    xml += zh ? "<MENUITEM name='IID_PRINTPREVIEW' caption='打印预览(&V)' />"
              : "<MENUITEM name='IID_PRINTPREVIEW' caption='Print Preview(&V)' />";
    xml += zh ? "<MENUITEM name='IID_PRINT' caption='打印(&P)...' />"
              : "<MENUITEM name='IID_PRINT' caption='Print(&P)...' />";
    xml += "</POPUP>";
    xml += "</OrlanMenu>";
    xml += "</Orlan>";
    return xml;
}

void CPlinthView::LoadPopupMenu() const
{
    m_grid.ImportXML(PopupMenuXml());
}

CPlinthView::~CPlinthView() = default;

CPlinthDoc* CPlinthView::GetDocument() const
{
    // Null when the view has no document or has one of another type; every caller checks for this.
    return dynamic_cast<CPlinthDoc*>(CFormView::GetDocument());
}

void CPlinthView::OnInitialUpdate()
{
    // The popup menu is imported last, into a grid that has already been activated and sized to
    // the view.
    CFormView::OnInitialUpdate();
    if (ui::CChildFrame* frame = GetParentFrame())
        frame->ResizeToFitView(true);
    m_grid.Activate();
    if (QWidget* grid = GridWidget())
        grid->setGeometry(0, 0, width(), height());
    LoadPopupMenu();
}

void CPlinthView::OnUpdate(ui::CView*, LPARAM)
{
    CPlinthDoc* document = GetDocument();
    if (!document)
        return;
    // PrepareLoad runs on every update that has a document, including a new report with no page
    // path, which returns just below.
    m_grid.PrepareLoad();
    if (document->GetPagePath().empty())
        return;
    // A report from the web is fetched while the program goes on: its window
    // comes up first, titled with the address, so that the user sees what
    // loads and closing the active report window closes this one.
    ui::CChildFrame* frame = GetParentFrame();
    // Only a web report whose frame is still hidden is shown and titled early.
    if (CPlinthDoc::IsWebPath(document->GetPagePath()) && frame && frame->isHidden()) {
        document->SetTitle(document->GetPagePath());
        frame->ActivateFrame();
    }
    const bool opened = m_grid.OpenFile(document->GetPagePath());
    // Its document may have been closed meanwhile.
    document = GetDocument();
    if (!document)
        return;
    // A web report keeps its window even when loading fails.
    if (!opened && !CPlinthDoc::IsWebPath(document->GetPagePath())) {
        // An empty window named after a report file that could not be read
        // would invite saving over it: the user is told why, and the window
        // goes. (A grid that does not say why keeps its window as before.)
        const std::string failure = m_grid.GetOpenFailure();
        if (!failure.empty()) {
            CloseUnreadableReport(*document, failure);
            return;
        }
    }
    // Reached after a successful open, after a failed open for which the grid gave no reason, or
    // after any web load.
    m_grid.SetRuler(true);
    document->SetTitle(document->GetPagePath());
    if (!document->GetDataUrl().empty()) {
        // The data URL text is handed to ImportXML unchanged; afterwards the document is looked up
        // again, for the same reason as after OpenFile.
        m_grid.ImportXML(document->GetDataUrl());
        if (!GetDocument())
            return;
        // The data belongs to the opened report: nothing to save yet.
        m_grid.SetModified(false);
    }
}

void CPlinthView::CloseUnreadableReport(CPlinthDoc& document, const std::string& failure)
{
    ui::CDocument::ShowOpenFailure(document.GetPagePath(), failure);
    // OnUpdate returns straight after this call and uses the document no more.
    document.OnCloseDocument();
}

void CPlinthView::OnSize(int cx, int cy)
{
    if (QWidget* grid = GridWidget()) {
        // The grid fills the whole view; nothing happens while the control site is missing.
        grid->setGeometry(0, 0, cx, cy);
        grid->update();
    }
}

void CPlinthView::ShowCellState(const CTesselCell& cell)
{
    ui::CApplication* app = ui::GetApp();
    ui::CMdiFrame* frame = app ? app->GetMainWnd() : nullptr;
    // An empty cell or a missing main frame leaves the bars and the status as they are.
    if (cell.IsEmpty() || !frame)
        return;
    // Font name and size go only to a main frame that implements CCellFontTarget.
    if (auto* fonts = dynamic_cast<CCellFontTarget*>(frame)) {
        fonts->SelectFontName(cell.GetFontName(), true);
        fonts->SelectFontSize(cell.GetFontSize(), true);
    }
    ui::CToolBar* bar = frame->GetToolBar(ID_VIEW_FORMAT_BAR);
    if (!bar)
        return;
    // Index by the alignment value: left, centre, right and top, middle, bottom.
    constexpr WORD horizontal[] = { ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT };
    constexpr WORD vertical[] = { ID_ALIGN_TOP, ID_ALIGN_VCENTER, ID_ALIGN_BOTTOM };
    // All six buttons are cleared first, so an alignment value of 3 or more leaves none of them
    // checked.
    for (WORD id : horizontal)
        bar->CheckButton(id, false);
    for (WORD id : vertical)
        bar->CheckButton(id, false);
    const auto hAlign = static_cast<WORD>(cell.GetHAlign() & 0xFFFF);
    const auto vAlign = static_cast<WORD>(cell.GetVAlign() & 0xFFFF);
    // Example: a horizontal value of 1 and a vertical value of 2 check ID_ALIGN_CENTER and
    // ID_ALIGN_BOTTOM.
    if (hAlign < 3)
        bar->CheckButton(horizontal[hAlign], true);
    if (vAlign < 3)
        bar->CheckButton(vertical[vAlign], true);
    bar->CheckButton(ID_FONT_BOLD, cell.GetBold());
    bar->CheckButton(ID_FONT_ITALIC, cell.GetItalic());
    bar->CheckButton(ID_FONT_UNDERLINE, cell.GetUnderline());

    ui::CStatusBar* status = frame->GetStatusBar();
    if (!status)
        return;
    std::string url = cell.GetURL();
    // An empty address leaves pane 0 showing whatever it held before.
    if (!url.empty())
        status->SetPaneText(0, url);
    const bool chinese = base::IsChineseUserInterface();
    std::string alias = cell.GetAlias();
    std::string text = chinese ? "单元格 " : "Cell ";
    if (!alias.empty())
        text += "[" + alias + "] ";
    // With the alias "x", the text reads "Cell [x] ", then the cell's name, " Formula=" and its
    // formula.
    text += cell.GetName() + (chinese ? " 公式=" : " Formula=") + cell.GetFormula();
    status->SetPaneText(2, text);
}

QWidget* CPlinthView::GridWidget() const
{
    ui::CControlSite* site = GetControlSite(IDC_TESSEL);
    // Null when the control site is missing, in which case OnSize and OnInitialUpdate skip the
    // resize.
    return site ? site->GetWidget() : nullptr;
}

bool CPlinthView::ActivateReports(
    const std::vector<ui::CDocumentTemplate*>& templates, const std::string& pagePath, bool firstOnly)
{
    bool found = false;
    for (ui::CDocumentTemplate* docTemplate : templates) {
        for (ui::CDocument* document : docTemplate->GetDocuments()) {
            auto* report = dynamic_cast<CPlinthDoc*>(document);
            // Paths must match exactly, with no case folding or other normalisation.
            if (!report || report->GetPagePath() != pagePath)
                continue;
            for (ui::CView* view : report->GetViews()) {
                // Every frame of every view of a matching document is brought forward.
                if (ui::CChildFrame* frame = view->GetParentFrame())
                    frame->ActivateFrame();
            }
            // With firstOnly the search stops at the first matching document. Otherwise every
            // matching document is activated, and found tells whether there was any.
            if (firstOnly)
                return true;
            found = true;
        }
    }
    return found;
}

bool CPlinthView::ActivateOpenDocument(const std::string& path)
{
    ui::CApplication* app = ui::GetApp();
    return app && ActivateReports(app->GetDocTemplates(), path, true);
}

void CPlinthView::OnFileOpen()
{
    // The dialog starts with "*.orn" in its name field and has no owner window.
    CMyFileDialog dialog(true, "*.orn", nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // A report already open under that exact path is brought forward instead of being opened a
    // second time.
    if (ActivateOpenDocument(dialog.GetPathName()))
        return;
    if (ui::CApplication* app = ui::GetApp())
        app->OpenDocumentFile(dialog.GetPathName());
}

void CPlinthView::OnFileSave()
{
    CPlinthDoc* document = GetDocument();
    if (!document)
        return;
    std::string path = document->GetPagePath();
    // WebPathToFileName answers false for a local path and leaves it untouched, so only local
    // files are saved here directly.
    if (!path.empty() && !CPlinthDoc::WebPathToFileName(path)) {
        SaveFile(path);
        return;
    }
    // A new report has no file yet, a web report is saved as a local copy.
    OnFileSaveAs();
}

void CPlinthView::OnFileSaveAs()
{
    CPlinthDoc* document = GetDocument();
    if (!document)
        return;
    std::string name = document->GetPagePath();
    // For a web report only the last segment is suggested; a local path is suggested whole, and a
    // new report suggests an empty name.
    CPlinthDoc::WebPathToFileName(name);
    CMyFileDialog dialog(false, name, this);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string& chosen = dialog.GetPathName();
    SaveFile(chosen);
    // The saved file joins the recent-file list, and opening it again while
    // this window is open brings the window forward.
    document->SetPathName(chosen, true);
    document->SetTitle(chosen);
    document->SetPagePath(chosen);
}

bool CPlinthView::SaveFile(const std::string& path)
{
    const bool saved = m_grid.SaveFile(path);
    // The note on left-out content follows only a successful save.
    if (saved)
        ReportLeftOut();
    return saved;
}

void CPlinthView::ReportLeftOut()
{
    // An empty answer from the grid means the format held everything, and no box appears.
    const std::string leftOut = m_grid.GetLeftOut();
    if (leftOut.empty())
        return;
    const bool chinese = base::IsChineseUserInterface();
    const std::string text = (chinese ? "已保存, 但该文件格式容纳不下以下内容:\n\n"
                                      : "Saved, but this file format cannot hold everything:\n\n")
        + leftOut;
    ui::MessageBox(GetSafeHwnd(), text, "", MB_OK | MB_ICONINFORMATION);
}

void CPlinthView::OnFileSendMail()
{
    CPlinthDoc* document = GetDocument();
    if (!document)
        return;
    std::string path = document->GetPagePath();
    // A new or web report must first be saved locally. If Save As is cancelled, the page path is
    // unchanged and nothing is sent.
    if (path.empty() || CPlinthDoc::IsWebPath(path)) {
        OnFileSaveAs();
        path = document->GetPagePath();
        if (path.empty() || CPlinthDoc::IsWebPath(path))
            return;
    } else if (m_grid.GetModified()) {
        SaveFile(path);
    }
    const bool chinese = base::IsChineseUserInterface();
    sys::SpawnRequest request;
    request.program = sys::FindProgram("xdg-email");
    // The path is converted from the ANSI code page to UTF-8 for the command line, and the first
    // argument repeats the program's name.
    request.arguments = { "xdg-email", "--attach", base::AnsiToUtf8(path) };
    // When xdg-email is not found, no spawn is attempted and a default result goes on to the pid
    // check.
    const sys::SpawnResult started = request.program.empty() ? sys::SpawnResult {} : sys::Spawn(request);
    if (started.pid < 0) {
        ui::MessageBox(GetSafeHwnd(),
            chinese ? "无法启动邮件程序 (xdg-email)。" : "No mail program (xdg-email) could be started.", "",
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The view does not wait for the mail program; its exit is collected in the background.
    sys::ReapInBackground(started.pid);
}

bool CPlinthView::SaveModified()
{
    CPlinthDoc* document = GetDocument();
    // An unmodified grid closes without asking.
    if (!document || !m_grid.GetModified())
        return true;
    const bool chinese = base::IsChineseUserInterface();
    const std::string text
        = chinese ? "是否保存对 " + document->GetTitle() + " 的修改?" : "Save changes to " + document->GetTitle() + "?";
    ui::CApplication* app = ui::GetApp();
    HWND owner = app && app->GetMainWnd() ? app->GetMainWnd()->GetSafeHwnd() : 0;
    // Yes saves through OnFileSave, which means Save As for a new or web report. No discards the
    // changes, and Cancel or any other answer keeps the window.
    switch (ui::MessageBox(owner, text, "", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        OnFileSave();
        // A save dialog cancelled, or a save that failed, keeps the window.
        return !m_grid.GetModified();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CPlinthView::OnToolBarDropDown(WORD buttonId, const RECT& screenRect)
{
    // The chart, New and Open buttons show the first popup of their menu resource at the button's
    // lower-left corner. The two colour buttons open the palette instead, and any other button
    // answers false.
    UINT menuId = 0;
    switch (buttonId) {
    case ID_INSERT_CHART:
        menuId = IDR_CHART_MENU;
        break;
    case ID_FILE_NEW:
        menuId = IDR_FILE_NEW_MENU;
        break;
    case ID_FILE_OPEN:
        menuId = IDR_FILE_OPEN_MENU;
        break;
    case ID_CELL_BACKCOLOR:
    case ID_CELL_FONTCOLOR:
        OpenColourDropDown(buttonId, screenRect);
        return true;
    default:
        return false;
    }
    const ui::MenuResource* menu = ui::CResourceTable::Instance().FindMenu(menuId);
    if (menu && !menu->popups.empty()) {
        ui::CPopupMenu popup(*menu, 0, this, this);
        popup.Track(POINT { screenRect.left, screenRect.bottom });
    }
    // Answers true even when the menu resource is missing, so the button still counts as handled.
    return true;
}

void CPlinthView::OpenColourDropDown(WORD buttonId, const RECT& screenRect)
{
    const bool background = buttonId == ID_CELL_BACKCOLOR;
    colour::ColorDropDownOptions options;
    options.anchor = screenRect;
    // Without a focus cell the palette starts at black.
    CTesselCell focus = m_grid.GetFocusCell();
    if (!focus.IsEmpty())
        options.initial = static_cast<COLORREF>(background ? focus.GetBackColor() : focus.GetFontColor());
    const bool chinese = base::IsChineseUserInterface();
    options.defaultText = chinese ? "缺省颜色" : "Default Color";
    options.customText = chinese ? "自定制颜色" : "Custom Color";
    options.notify = GetSafeHwnd();
    // Marks the palette's choice: 0 for the background colour, 1 for the font colour.
    options.tag = background ? 0 : 1;
    options.variant = colour::ColorDropDownOptions::Variant::Designer;
    colour::CColorDropDown::Open(options, this);
}
