#include "designer/app/MainFrame.h"

#include "common/SiteUrl.h"
#include "designer/app/ControlToolBar.h"
#include "designer/app/FontCombos.h"
#include "designer/app/LinkStatusBar.h"
#include "designer/help/HelpLinks.h"
#include "designer/report/MyHtmlView.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/ResourceIds.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "designer/web/WebCommandDialog.h"
#include "designer/workspace/WorkspaceWnd.h"
#include "platform/base/Language.h"
#include "platform/system/ShellExecute.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>

CMainFrame::CMainFrame()
{
    MapBarCommand(ID_VIEW_TABLE_BAR);
    MapBarCommand(ID_VIEW_FORMAT_BAR);
    // The news flash item keeps whatever check mark it has.
    MapCommand(ID_VIEW_NEWS, [] {});
    MapHelpCommands();
    m_workspaceWnd = std::make_unique<CWorkspaceWnd>();
    SetWorkspace(m_workspaceWnd.get());
    MapUpdate(ID_VIEW_NEWS, [](ui::CCommandState&) {});
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create()
{
    SetTitle(base::IsChineseUserInterface() ? "岱沃报表套件制表工具Plinth  " : "Corvane Software Plinth  ");
    if (!LoadFrame(IDR_MAINFRAME))
        return false;
    if (!CreateStatusBar())
        return false;
    CUpgradeCheckThread::Start(this);
    if (!CreateToolBars())
        return false;
    m_statusBar->SetPaneInfo(0, 0, SBPS_NORMAL, 180);
    m_statusBar->SetPaneInfo(1, 0, SBPS_NORMAL, 220);
    m_statusBar->SetPaneInfo(2, 0, SBPS_STRETCH, 50);
    m_statusBar->SetPaneText(1, SiteLink());
    m_statusBar->SetPaneText(2, base::IsChineseUserInterface() ? "=当前单元格的公式" : "=Current Cell Formula");
    m_statusBar->SetLinkHandler([this] { OpenLink(site::BaseUrl() + "/?from=PlinthA"); });
    m_workspaceWnd->Attach(this);
    // F1 asks the framework for help, which the help viewer shows.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [this] { ExecuteCommand(ID_HELP); });
    setAcceptDrops(true);
    // The news window brings up the browser engine, which costs more than the
    // rest of the start together: it comes once the user sees the designer.
    qApp->installEventFilter(this);
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_newsWindow && IsFirstPaintDone(watched)) {
        qApp->removeEventFilter(this);
        // A moment after the paint has reached the screen, so that the
        // engine's start does not hold up what the user does first.
        QTimer::singleShot(NewsStartDelayMs, this, [this] { StartNewsWindow(); });
    }
    return ui::CMdiFrame::eventFilter(watched, event);
}

bool CMainFrame::IsFirstPaintDone(QObject* painted) const
{
    auto* widget = qobject_cast<QWidget*>(painted);
    if (!widget || widget->window() != this)
        return false;
    // With report windows open, the user waits for the first of them; an
    // empty workspace is there with the frame.
    QMdiArea* client = GetMdiClient();
    if (!client || client->subWindowList().isEmpty())
        return true;
    for (QMdiSubWindow* report : client->subWindowList())
        if (report == widget || report->isAncestorOf(widget))
            return true;
    return false;
}

void CMainFrame::StartNewsWindow()
{
    if (m_newsWindow)
        return;
    m_newsWindow = std::make_unique<CWebCommandDialog>(this);
    // The news comes up beside the user's work without taking the keys
    // from the report being typed into.
    m_newsWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    m_newsWindow->hide();
    m_newsWindow->StartNews();
    m_newsWindow->PlaceNewsWindow(*this);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    ui::CMdiFrame::resizeEvent(event);
    if (m_newsWindow && event->size().width() > 0 && event->size().height() > 0)
        m_newsWindow->PlaceNewsWindow(*this);
}

bool CMainFrame::CreateStatusBar()
{
    m_statusBar = new CLinkStatusBar;
    SetStatusBar(m_statusBar);
    return m_statusBar->SetIndicators({ ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL });
}

bool CMainFrame::CreateToolBars()
{
    m_formatBar = new CControlToolBar(ID_VIEW_FORMAT_BAR, this);
    if (!m_formatBar->LoadToolBar(IDR_FORMATBAR))
        return false;
    m_fontNames = m_formatBar->AddComboBox(RECT { 0, 0, FontNameWidth, 120 }, ID_FONT_NAME);
    if (!m_fontNames)
        return false;
    FillFontNames(*m_fontNames);
    if (!SelectFontName("宋体", false) && m_fontNames->GetCount() > 0)
        m_fontNames->SetCurSel(0);
    m_fontSizes = m_formatBar->AddComboBox(RECT { 0, 0, FontSizeWidth, 120 }, ID_FONT_SIZE);
    if (!m_fontSizes)
        return false;
    FillFontSizes(*m_fontSizes);
    if (!SelectFontSize(12, false) && m_fontSizes->GetCount() > 0)
        m_fontSizes->SetCurSel(0);
    // Picking an entry is the combo's command, which the active report runs.
    connect(m_fontNames, &QComboBox::activated, this, [this] { ExecuteCommand(ID_FONT_NAME); });
    connect(m_fontSizes, &QComboBox::activated, this, [this] { ExecuteCommand(ID_FONT_SIZE); });
    m_formatBar->SetDropDownButton(ID_CELL_BACKCOLOR);
    m_formatBar->SetDropDownButton(ID_CELL_FONTCOLOR);

    m_tableBar = new CControlToolBar(ID_VIEW_TABLE_BAR, this);
    if (!m_tableBar->LoadToolBar(IDR_TABLEBAR))
        return false;

    m_mainBar = new CControlToolBar(ID_VIEW_TOOLBAR, this);
    if (!m_mainBar->LoadToolBar(IDR_MAINFRAME))
        return false;
    m_mainBar->SetDropDownButton(ID_FILE_NEW);
    m_mainBar->SetDropDownButton(ID_FILE_OPEN);
    m_mainBar->SetDropDownButton(ID_INSERT_CHART);

    // Each bar docks at the top on a row of its own, in this order.
    AddToolBar(m_mainBar);
    addToolBarBreak();
    AddToolBar(m_tableBar);
    addToolBarBreak();
    AddToolBar(m_formatBar);
    return true;
}

void CMainFrame::MapBarCommand(WORD barId)
{
    MapCommand(barId, [this, barId] { ShowControlBar(barId, !IsControlBarVisible(barId)); });
    MapUpdate(barId, [this, barId](ui::CCommandState& state) {
        state.Enable(GetToolBar(barId) != nullptr);
        state.SetCheck(IsControlBarVisible(barId) ? 1 : 0);
    });
}

void CMainFrame::FillFontNames(ui::CComboBox& combo)
{
    CFontCombos::FillNames(combo, CScreenFonts::Enumerate());
}

void CMainFrame::FillFontSizes(ui::CComboBox& combo)
{
    CFontCombos::FillSizes(combo);
}

bool CMainFrame::SelectFontName(const std::string& name, bool add)
{
    return m_fontNames && CFontCombos::SelectName(*m_fontNames, name, add);
}

bool CMainFrame::SelectFontSize(int size, bool add)
{
    return m_fontSizes && CFontCombos::SelectSize(*m_fontSizes, size, add);
}

std::string CMainFrame::SiteLink()
{
    std::string link = site::BaseUrl();
    std::transform(link.begin(), link.end(), link.begin(), [](unsigned char c) { return std::toupper(c); });
    return link + "/";
}

int CMainFrame::OpenLink(const std::string& url)
{
    if (m_linkOpener) {
        m_linkOpener(url);
        return url.empty() ? 0 : 1;
    }
    return CHelpLinks::OpenLink(url);
}

bool CMainFrame::ShowHelp(const std::string& file, const std::string& topic)
{
    return CHelpLinks::ShowHelp(GetSafeHwnd(), file, topic);
}

void CMainFrame::MapHelpCommands()
{
    MapCommand(ID_APP_HELP, [this] { ShowHelp(CHelpLinks::DesignerHelpFile, ""); });
    MapCommand(ID_APP_TESSEL_HELP, [this] { ShowHelp(CHelpLinks::GridHelpFile, ""); });
    MapCommand(ID_APP_WEB_HELP, [this] { OpenLink(site::BaseUrl() + "/?from=PlinthA"); });
    MapCommand(ID_APP_BBS_HELP, [this] { OpenLink(site::BaseUrl() + "/cgi-bin/?tid=2&from=PlinthA"); });
    MapCommand(
        ID_APP_PLOVIS_HELP, [this] { OpenLink(site::BaseUrl() + "/Plovis/TestTessel_Plovis.asp?from=PlinthA"); });
    MapCommand(ID_APP_EMAIL_HELP, [this] { OpenLink(std::string("mailto:") + CHelpLinks::SupportMail); });
    MapCommand(ID_NEW_ROWS_COLS_REPORT, [this] { CMyHtmlView::OpenWelcomeView(this); });
}

void CMainFrame::OnWindowMenuRefreshed(QMenu* windowMenu)
{
    CMdiFrame::OnWindowMenuRefreshed(windowMenu);
    m_workspaceWnd->OnWindowMenuRefreshed(windowMenu);
}

std::vector<ui::CCommandTarget*> CMainFrame::CommandChain()
{
    std::vector<ui::CCommandTarget*> chain = CMdiFrame::CommandChain();
    if (m_workspace)
        chain.insert(chain.begin(), m_workspace);
    return chain;
}

bool CMainFrame::OnClose()
{
    SaveBarState(BarStateSection);
    return CMdiFrame::OnClose();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    ui::CApplication* app = ui::GetApp();
    if (!app)
        return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            app->OpenDocumentFile(ui::FromQString(url.toLocalFile()));
    event->acceptProposedAction();
}
