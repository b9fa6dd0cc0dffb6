/*
 * Shows the welcome page in an HTML view whose page title drives its window caption. OnTitleChange
 * stores the title and puts it on the parent frame, and activation repeats that. When the view has
 * a document, OnUpdate gives the title to the document instead. OpenWelcomeView builds the frame
 * from a template made once per run and loads the WelcomePage text into the view.
 */
#include "designer/report/MyHtmlView.h"

#include "common/SiteUrl.h"
#include "designer/report/ChildFrame.h"
#include "designer/resources/ResourceIds.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentTemplate.h"
#include "platform/ui/MdiFrame.h"

#include <QMdiArea>

CMyHtmlView::CMyHtmlView() = default;

void CMyHtmlView::OnInitialUpdate()
{
    web::CHtmlView::OnInitialUpdate();
    // The view starts on a blank page; OpenWelcomeView loads the welcome text afterwards.
    Navigate2("about:blank");
}

void CMyHtmlView::OnTitleChange(const std::string& title)
{
    m_title = title;
    ShowTitleAsCaption();
}

void CMyHtmlView::OnActivateView(bool active)
{
    web::CHtmlView::OnActivateView(active);
    // The stored title is put back on the frame each time the view becomes active.
    if (active)
        ShowTitleAsCaption();
}

void CMyHtmlView::OnUpdate(ui::CView*, LPARAM)
{
    if (ui::CDocument* document = GetDocument())
        document->SetTitle(m_title);
    else
        ShowTitleAsCaption();
}

void CMyHtmlView::ShowTitleAsCaption()
{
    if (ui::CChildFrame* frame = GetParentFrame())
        frame->SetWindowText(m_title);
}

CMyHtmlView* CMyHtmlView::OpenWelcomeView(ui::CMdiFrame* mainFrame)
{
    if (!mainFrame)
        return nullptr;
    // The welcome view has no document; its template is not one of the
    // application's, so File New and Open never choose it.
    static const std::unique_ptr<ui::CDocumentTemplate> welcomeTemplate = std::make_unique<ui::CDocumentTemplate>(
        IDR_PLINTHTYPE, nullptr, [] { return new CChildFrame(); }, [] { return new CMyHtmlView(); });
    // No document is passed, so the frame and its view exist without one, and OnUpdate therefore
    // falls back to the caption.
    ui::CChildFrame* frame = welcomeTemplate->CreateNewFrame(nullptr);
    if (!frame)
        return nullptr;
    welcomeTemplate->InitialUpdateFrame(frame, nullptr, true);
    auto* view = dynamic_cast<CMyHtmlView*>(frame->GetActiveView());
    if (!view)
        return nullptr;
    view->LoadPageText(view->GetApplication(), WelcomePage());
    const QRect area = mainFrame->GetMdiClient()->viewport()->rect();
    // QRect's right() and bottom() are one less than the edge, hence the +1. In a 1000 by 700
    // viewport the window goes to 650, 500.
    frame->setGeometry(area.right() + 1 - WelcomeWidth, area.bottom() + 1 - WelcomeHeight, WelcomeWidth, WelcomeHeight);
    return view;
}

std::string CMyHtmlView::WelcomePage()
{
    const std::string site = site::BaseUrl();
    return "<html><title>欢迎使用Tessel报表控件/WEB插件</title>\r\n"
           "<body style='OVERFLOW-Y: hidden;OVERFLOW-X: hidden'>\r\n"
           "<h1>Tessel报表控件</h1>\r\n"
           "<p>主站网址.<br>\r\n"
           "<a href='"
        + site + "/' target='_blank'>" + site + "/</a><br>\r\n" + "\r\n" + "BBS论坛.<br>\r\n" + "<a href='" + site
        + "/cgi-bin/?tid=2' target='_blank'>" + site + "/cgi-bin/?tid=2</a><br>\r\n" + "</p>\r\n" + "</body>\r\n"
        + "</html>\r\n";
}
