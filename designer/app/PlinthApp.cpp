/*
 * Runs the designer's application object. Start-up brings up the network library and the component
 * layer, and stops unless the grid control can be created. It then registers the report template
 * and builds the main frame before handing the command line to the framework. Opening a web report
 * already shown in a window brings that window forward instead of opening it again, and a
 * recent-file entry is dropped only when its report could neither be opened nor found open.
 */
#include "designer/app/PlinthApp.h"
#include "designer/report/MyFileDialog.h"

#include "designer/help/HelpLinks.h"

#include "common/SiteUrl.h"
#include "designer/app/AboutDialog.h"
#include "designer/app/MainFrame.h"
#include "designer/report/ChildFrame.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/ApplicationIcon.h"
#include "designer/resources/CommandIds.h"
#include "designer/resources/PlinthResources.h"
#include "designer/resources/ResourceIds.h"
#include "designer/upgrade/UpgradeClient.h"
#include "platform/automation/ComponentLibrary.h"
#include "platform/automation/LateBoundObject.h"
#include "platform/base/AnsiText.h"
#include "platform/base/Language.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/StandardCommands.h"

#include <QApplication>
#include <QScreen>

#include <curl/curl.h>

CPlinthApp::CPlinthApp()
    : CApplication("Plinth")
{
    MapCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    MapCommand(ID_FILE_UPDATE_VERSION, [] { CUpgradeClient::UpgradeSuite(); });
    // Single entries come before the framework's range of the same commands.
    for (WORD id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        MapCommand(id, [this, id] { OnRecentFile(id); });
}

CPlinthApp::~CPlinthApp() = default;

bool CPlinthApp::InitInstance()
{
    CPlinthResources::Register();
    // Network start-up comes first; if it fails, the user is told and start-up ends before any
    // window exists.
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) {
        ui::MessageBox(ui::LoadString(IDP_SOCKETS_INIT_FAILED), MB_OK);
        return false;
    }
    m_networkReady = true;
    // Report views host the grid control on this thread for the program's life.
    m_componentsReady = SUCCEEDED(CoInitialize(nullptr));
    QApplication::setWindowIcon(CApplicationIcon::Icon());
    SetRegistryKey(RegistryKey);
    LoadStdProfileSettings(4);
    SetHelpFilePath(HelpFile);
    // The grid check comes before the template and frame are made, so a missing control stops the
    // program without ever showing a window.
    if (!CheckGridInstalled())
        return false;
    AddDocTemplate(ui::CDocumentTemplate::Make<CPlinthDoc, CChildFrame, CPlinthView>(IDR_PLINTHTYPE));
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create())
        return false;
    SetMainWnd(std::move(frame));
    // Report windows are placed in the area the maximized frame will have.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        GetMainWnd()->resize(screen->availableGeometry().size());
    // The command line is processed while the frame is still hidden. The frame is shown maximized
    // only after a new or named report has been opened, and a failed open ends start-up.
    if (!ProcessShellCommand(ParseCommandLine()))
        return false;
    GetMainWnd()->showMaximized();
    GetMainWnd()->update();
    return true;
}

int CPlinthApp::ExitInstance()
{
    // The network layer stays up: a background upgrade check may still be
    // using it while the program ends.
    int code = CApplication::ExitInstance();
    // CoUninitialize is paired only with a successful CoInitialize, and clearing the flag keeps a
    // repeated exit from undoing it twice.
    if (m_componentsReady)
        CoUninitialize();
    m_componentsReady = false;
    return code;
}

void CPlinthApp::WinHelp(DWORD data, UINT command)
{
    CMainFrame* frame = GetMainFrame();
    // When there is no main window yet, or it is not a CMainFrame, the help request carries a
    // window handle of 0.
    CHelpLinks::ForwardHelpRequest(frame ? frame->GetSafeHwnd() : 0, GetHelpFilePath(), command, data);
}

CMainFrame* CPlinthApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(GetMainWnd());
}

ui::CDocument* CPlinthApp::OpenDocumentFile(const std::string& path)
{
    if (base::UpperAscii(path).rfind("HTTP://", 0) != 0)
        return CApplication::OpenDocumentFile(path);
    std::vector<ui::CDocumentTemplate*> templates = GetDocTemplates();
    if (templates.empty())
        return nullptr;
    // When a window already shows this page, it is activated and nullptr comes back even though
    // nothing failed; OnRecentFile tells the two cases apart with IsWebReportOpen.
    if (CPlinthView::ActivateReports({ templates.front() }, CPlinthDoc::WebPagePart(path), false))
        return nullptr;
    return templates.front()->OpenDocumentFile(path, true);
}

bool CPlinthApp::IsWebReportOpen(const std::string& path) const
{
    if (!CPlinthDoc::IsWebPath(path))
        return false;
    const std::string page = CPlinthDoc::WebPagePart(path);
    for (ui::CDocumentTemplate* docTemplate : GetDocTemplates()) {
        for (ui::CDocument* document : docTemplate->GetDocuments()) {
            auto* report = dynamic_cast<CPlinthDoc*>(document);
            if (report && report->GetPagePath() == page)
                return true;
        }
    }
    return false;
}

void CPlinthApp::OnRecentFile(WORD id)
{
    ui::CRecentFileList* recent = GetRecentFileList();
    // For example, the third entry's id, ID_FILE_MRU_FILE1 + 2, gives index 2; an index past the
    // list's current length, or a missing list, does nothing.
    const size_t index = id - ID_FILE_MRU_FILE1;
    if (!recent || index >= recent->GetFiles().size())
        return;
    // The path is held as a copy so it stays valid whatever the open does to the list.
    const std::string path = recent->GetFiles()[index];
    // A web report that is already open opens no document: its window comes
    // forward instead, and the entry stays. Only a report that could not be
    // opened leaves the list.
    if (OpenDocumentFile(path) || IsWebReportOpen(path))
        return;
    recent->Remove(index);
    recent->Save(GetProfile());
}

bool CPlinthApp::CheckGridInstalled()
{
    {
        CLateBoundObject grid;
        if (grid.Create("Tessel.Tessel", 7))
            return true;
    }
    // Either answer ends in false: Yes only starts the suite upgrade, and start-up still stops.
    if (ui::MessageBox(0, GridMissingText(), GridMissingCaption(), MB_YESNO) == IDYES)
        CUpgradeClient::UpgradeSuite();
    return false;
}

std::string CPlinthApp::GridMissingCaption()
{
    return base::IsChineseUserInterface() ? "你还没有安装Tessel控件,需要安装吗?" : "Install Tessel ActiveX Control?";
}

std::string CPlinthApp::GridMissingText()
{
    // The prompt's language follows the user interface language, and only the Chinese text builds
    // in the site's base address.
    if (!base::IsChineseUserInterface())
        return std::string("your machine need to Install Tessel ActiveX Control?\r\n\r\n")
            + "because Plinth Report Tool Complete with Tessel,\r\n" + "Run Plinth need Tessel to Support!\r\n\r\n"
            + "if you install,please press \"yes\"!\r\n" + "if you no install,please press \"no\"!\r\n\r\n"
            + "notice: when install,first connect to Internet.\r\n";
    return std::string("你还没有安装Tessel控件,需要安装吗?\r\n\r\n") + "因为Plinth制表工具是由Tessel开发完成,\r\n"
        + "Plinth的运行需要Tessel的支持!\r\n\r\n" + "如果按 \"是\",会自动从网站" + site::BaseUrl() + "/" + "安装!\r\n"
        + "如果按 \"否\",那么将会退出运行!\r\n\r\n" + "备注: 安装时,请确保已经连接Internet.\r\n";
}

void CPlinthApp::OnFileOpen()
{
    // The report file dialog, as in a report window; a report already open
    // comes forward.
    CMyFileDialog dialog(true, "*.orn", nullptr);
    // Cancel, or a chosen report that is already open and is activated, ends here without opening
    // a second copy.
    if (dialog.DoModal() != IDOK || CPlinthView::ActivateOpenDocument(dialog.GetPathName()))
        return;
    OpenDocumentFile(dialog.GetPathName());
}

void CPlinthApp::OnAppAbout()
{
    CAboutDialog about(GetMainWnd());
    about.DoModal();
}
