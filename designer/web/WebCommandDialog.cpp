/*
 * Hosts a browser control in a dialog whose CommandWindowSettings decide caption, geometry and
 * first page in Initialise. Every navigation passes through OnBeforeNavigate2. Command URLs are
 * always cancelled there, and they run only after the origin test and, for network pages, the
 * CPageCommands list. Page text set before the first document completes is held until
 * OnDocumentComplete. In news mode a CNewsPoller thread stores text under m_newsMutex and hands it
 * to the window's thread through a queued call. The m_alive flag lets that thread notice the
 * window is gone.
 */
#include "designer/web/WebCommandDialog.h"

#include "common/SiteUrl.h"
#include "designer/grid/Tessel.h"
#include "designer/help/HelpLinks.h"
#include "designer/report/PlinthDoc.h"
#include "designer/report/PlinthView.h"
#include "designer/resources/CommandTable.h"
#include "designer/resources/ResourceIds.h"
#include "designer/upgrade/UpgradeCheckThread.h"
#include "designer/web/CommandOrigin.h"
#include "designer/web/CommandUrl.h"
#include "designer/web/CommandUrlRunner.h"
#include "designer/web/FirstNewsPage.h"
#include "designer/web/PageCommands.h"
#include "platform/base/CodePage.h"
#include "platform/base/Language.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChildFrame.h"
#include "platform/ui/MdiFrame.h"
#include "platform/web/BrowserControl.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdio>

namespace {

std::string Upper(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// m_alive is shared so that the poller's weak copy sees false, or nothing, once the dialog is
// destroyed.
CWebCommandDialog::CWebCommandDialog(QWidget* owner)
    : ui::CDialog(IDD_WEB_COMMAND, owner)
    , m_alive(std::make_shared<std::atomic<bool>>(true))
{
    // The default caption depends on the interface language; window features may replace it.
    m_settings.title = base::IsChineseUserInterface() ? "新闻消息  每天教你一招!" : "news information window";
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The window is sized by its settings, not by a template.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_browser = new web::CBrowserControl(this);
    m_browser->setObjectName(QString::number(BrowserId));
    // The handlers capture this; the browser is a child of the dialog, so it goes away with the
    // dialog.
    m_browser->SetBeforeNavigate2Handler([this](const std::string& url, web::FrameIdentity frame, bool& cancel) {
        OnBeforeNavigate2(url, frame, cancel);
    });
    m_browser->SetDocumentCompleteHandler(
        [this](web::FrameIdentity frame, const std::string& url) { OnDocumentComplete(frame, url); });
    MapMessage(WM_NEWSARRIVED, [this](WPARAM, LPARAM) { return OnNewsArrived(); });
}

CWebCommandDialog::~CWebCommandDialog()
{
    // The thread ends before the news text and the window go away; a send
    // in progress is given up rather than waited for.
    m_alive->store(false);
    if (m_newsThread)
        m_newsThread->Stop();
    m_newsThread.reset();
}

bool CWebCommandDialog::OnInitDialog()
{
    Initialise();
    return true;
}

void CWebCommandDialog::Initialise()
{
    // Both OnInitDialog and StartNews call this; the guard makes the geometry and first navigation
    // happen once.
    if (m_initialisedWindow)
        return;
    m_initialisedWindow = true;
    SetWindowText(m_settings.title);
    // Without a primary screen, a 1024 by 768 desktop is assumed.
    const QRect desktop
        = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const int w = desktop.width();
    const int h = desktop.height();
    // Centred by default: a 1920-wide desktop and width 500 give left 710.
    int left = w / 2 - m_settings.width / 2;
    int top = h / 2 - m_settings.height / 2;
    // A position is taken only if it lies inside the desktop less 10 pixels, so left 1915 on a
    // 1920 desktop falls back to centring.
    if (m_settings.left >= 0 && m_settings.left < w - 10)
        left = m_settings.left;
    if (m_settings.top >= 0 && m_settings.top < h - 10)
        top = m_settings.top;
    // A window larger than the desktop starts at its corner rather than off screen.
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (m_settings.fullscreen)
        setGeometry(desktop.x(), desktop.y(), w, h);
    else
        setGeometry(desktop.x() + left, desktop.y() + top, m_settings.width, m_settings.height);
    if (m_settings.resizable)
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    SizeBrowser();
    // With no start URL, about:blank is loaded so that a document completes and queued text can be
    // shown.
    m_browser->Navigate2(m_settings.startUrl.empty() ? "about:blank" : m_settings.startUrl);
}

void CWebCommandDialog::OnCancel()
{
    // A modal window ends its dialog loop; a modeless self-deleting one closes for good; any other
    // one only hides, so it can be shown again.
    if (m_settings.modal && isModal()) {
        ui::CDialog::OnCancel();
        return;
    }
    // Nothing can show a hidden self-deleting window again: the Escape key
    // closes it for good, like its close box.
    if (m_settings.selfDeleting && !m_settings.modal) {
        close();
        return;
    }
    hide();
}

void CWebCommandDialog::closeEvent(QCloseEvent* event)
{
    // Other windows ignore the close request and go through OnCancel, so their close box hides
    // them instead of destroying them.
    if (m_settings.selfDeleting && !m_settings.modal) {
        event->accept();
        hide();
        deleteLater();
        return;
    }
    event->ignore();
    OnCancel();
}

void CWebCommandDialog::resizeEvent(QResizeEvent* event)
{
    ui::CDialog::resizeEvent(event);
    SizeBrowser();
}

void CWebCommandDialog::SizeBrowser()
{
    m_browser->setGeometry(0, 0, width(), height());
}

void CWebCommandDialog::SetPageText(const std::string& html, const std::string& fetchedFrom)
{
    // Until a document has completed, only the latest text and source are kept.
    if (!m_documentComplete) {
        m_pendingPage = html;
        m_pendingSource = fetchedFrom;
        m_hasPending = true;
        return;
    }
    LoadText(m_loadedFrame, html, fetchedFrom);
}

bool CWebCommandDialog::LoadPageText(web::FrameIdentity frame, const std::string& html)
{
    return LoadText(frame, html, {});
}

bool CWebCommandDialog::LoadText(web::FrameIdentity frame, const std::string& html, const std::string& fetchedFrom)
{
    // Text is loaded only into the top-level frame; any other frame is refused.
    if (frame.IsNone() || !(frame == m_browser->Application()))
        return false;
    if (!m_browser->LoadPageText(frame, html))
        return false;
    m_showsText = true;
    // The source is empty for text the program gives and holds the news URL for fetched news,
    // which AskingNetworkPage reads.
    m_textSource = fetchedFrom;
    return true;
}

void CWebCommandDialog::OnDocumentComplete(web::FrameIdentity frame, const std::string&)
{
    if (!(frame == m_browser->Application()))
        return;
    m_documentComplete = true;
    m_loadedFrame = frame;
    if (m_hasPending) {
        m_hasPending = false;
        // The pending fields are emptied before the reload; SetPageText now loads at once because
        // a document has completed.
        SetPageText(std::exchange(m_pendingPage, {}), std::exchange(m_pendingSource, {}));
    }
    SizeBrowser();
}

void CWebCommandDialog::OnBeforeNavigate2(const std::string& url, web::FrameIdentity frame, bool& cancel)
{
    // A command URL is cancelled whether it ran or was refused, so it is never followed.
    if (RunCommandUrl(url)) {
        cancel = true;
        return;
    }
    // A page loaded from an address replaces the text the window was given.
    if (frame == m_browser->Application())
        m_showsText = false;
}

bool CWebCommandDialog::RunCommandUrl(const std::string& url)
{
    if (!CCommandUrl::IsCommandUrl(url))
        return false;
    // Every command URL is counted, refused ones included.
    ++m_commandUrlsHandled;
    if (!CCommandOrigin::MayRunCommands(
            m_browser->LocationUrl(), m_showsText, m_browser->NavigationOrigin(), site::BaseUrl()))
        return true;
    std::vector<std::string> arguments;
    // The name is upper-cased so that the runner and the network list match; a malformed URL gives
    // an empty name.
    const std::string name = Upper(CCommandUrl::ParseCommandUrl(url, arguments));
    const std::string page = AskingNetworkPage();
    // An empty page means text the program gave, which skips the network list.
    if (!page.empty()) {
        const std::string requested = CPageCommands::Requested(name, arguments);
        // EXECCOMMAND without arguments, or a malformed URL, asks for nothing, so nothing runs.
        if (requested.empty())
            return true;
        if (!CPageCommands::MayRunFromNetwork(requested)) {
            std::fprintf(stderr, "%s\n", CPageCommands::RefusalLine(page, requested).c_str());
            return true;
        }
    }
    CCommandUrlRunner::Run(name, arguments);
    return true;
}

std::string CWebCommandDialog::AskingNetworkPage() const
{
    const std::string startedBy = m_browser->NavigationOrigin();
    if (m_showsText)
        return startedBy == "about:blank" ? m_textSource : startedBy;
    return m_browser->LocationUrl();
}

bool CWebCommandDialog::ApplyWindowFeatures(CWebCommandDialog& window, const FeatureMap& map, QWidget* parent)
{
    for (const auto& [key, value] : map) {
        if (key == "left" || key == "top") {
            const int number = CWindowFeatures::Number(value);
            // An invalid value stops the loop, so later features are ignored; width=5 would also
            // leave every feature after it unapplied.
            if (number < 0)
                break;
            (key == "left" ? window.Settings().left : window.Settings().top) = number;
        } else if (key == "width" || key == "height") {
            const int number = CWindowFeatures::Number(value);
            if (number < 10)
                break;
            (key == "width" ? window.Settings().width : window.Settings().height) = number;
        } else if (key == "caption" || key == "title") {
            window.Settings().title = value;
        } else if (key == "resizable" || key == "fullscreen") {
            // A value that Flag cannot read leaves the setting as it was.
            if (const auto flag = CWindowFeatures::Flag(value))
                (key == "resizable" ? window.Settings().resizable : window.Settings().fullscreen) = *flag;
        } else if (key == "closeable" || key == "toolbar" || key == "menubar" || key == "statusbar") {
            if (const auto flag = CWindowFeatures::Flag(value)) {
                bool& field = key == "closeable" ? window.Settings().closeable
                    : key == "toolbar"           ? window.Settings().toolbar
                    : key == "menubar"           ? window.Settings().menubar
                                                 : window.Settings().statusbar;
                field = *flag;
            }
        }
    }
    // The settings as changed above decide how the window is shown: DoModal for modal, Create
    // after reparenting for modeless.
    if (window.Settings().modal) {
        window.DoModal();
    } else {
        // Reparenting keeps the current window flags so that the window stays a dialog.
        if (parent && window.parentWidget() != parent)
            window.setParent(parent, window.windowFlags());
        window.Create();
    }
    return true;
}

void CWebCommandDialog::StartNews()
{
    Initialise();
    // The first page is given with an empty source, so it counts as the program's own text.
    SetPageText(CFirstNewsPage::Text(site::BaseUrl()));
    // A second call shows the first page again but never starts a second poller.
    if (m_newsThread)
        return;
    // A weak pointer keeps the check from extending the flag's life; once the flag is false or
    // freed, the poller ends.
    std::weak_ptr<std::atomic<bool>> alive = m_alive;
    m_newsThread = std::make_unique<CNewsPoller>(
        NewsUrl(),
        [alive] {
            const auto flag = alive.lock();
            return flag && flag->load();
        },
        [this](const std::string& news, std::stop_token stop) { DeliverNews(news, std::move(stop)); }, m_newsTiming);
}

void CWebCommandDialog::DeliverNews(const std::string& news, std::stop_token stop)
{
    {
        std::lock_guard lock(m_newsMutex);
        // The text is stored under the mutex before the queued call reads it on the window's
        // thread.
        m_newsText = news;
    }
    struct Handoff {
        std::mutex mutex;
        std::condition_variable_any done;
        bool handled = false;
    };
    // The handoff is shared so that the queued call can still write it after the poller has
    // stopped waiting.
    auto handoff = std::make_shared<Handoff>();
    // The queued call runs on the dialog's thread, where WindowProc dispatches WM_NEWSARRIVED to
    // OnNewsArrived as mapped in the constructor.
    QMetaObject::invokeMethod(
        this,
        [this, handoff] {
            WindowProc(WM_NEWSARRIVED, 0, 0);
            std::lock_guard lock(handoff->mutex);
            handoff->handled = true;
            handoff->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handoff->mutex);
    // Waiting also ends on stop, so a window thread blocked in Stop does not deadlock against a
    // queued call it cannot run.
    handoff->done.wait(lock, stop, [&] { return handoff->handled; });
}

LRESULT CWebCommandDialog::OnNewsArrived()
{
    const std::string news = GetNewsText();
    // Empty news changes nothing and does not show the window.
    if (news.empty())
        return 0;
    // The news URL is given as the source, so command links in the news obey the network list.
    SetPageText(news, NewsUrl());
    if (!isVisible()) {
        showNormal();
        update();
    }
    return 0;
}

std::string CWebCommandDialog::NewsUrl()
{
    return site::BaseUrl() + "/verup/NewsTip.asp";
}

std::string CWebCommandDialog::GetNewsText() const
{
    std::lock_guard lock(m_newsMutex);
    return m_newsText;
}

bool CWebCommandDialog::NewsRunning() const
{
    // False before StartNews and after the poller has ended.
    return m_newsThread && !m_newsThread->Finished();
}

void CWebCommandDialog::PlaceNewsWindow(ui::CMdiFrame& frame)
{
    QMdiArea* client = frame.GetMdiClient();
    // Uses the MDI client area in screen coordinates, or the frame's own geometry when there is no
    // client.
    const QRect area = client ? QRect(client->mapToGlobal(QPoint(0, 0)), client->size()) : frame.geometry();
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    // Sets the window at the area's bottom-right corner, NewsWidth by NewsHeight.
    setGeometry(right - NewsWidth, bottom - NewsHeight, NewsWidth, NewsHeight);
    showNormal();
    update();
}
