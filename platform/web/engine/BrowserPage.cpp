#include "platform/web/engine/BrowserPage.h"

#include "platform/web/engine/CommandRequestInterceptor.h"
#include "platform/web/engine/EngineProfile.h"
#include "platform/web/engine/PageTextStore.h"

#include <QDesktopServices>
#include <QRandomGenerator>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include <atomic>
#include <utility>

namespace web {

namespace {

// A random marker per process, so that ordinary console output of a page is
// not taken for a sub-frame's load report.
const QString& SubFrameMarker()
{
    static const QString marker = QStringLiteral("plinth-subframe-complete-%1:")
                                      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    return marker;
}

// Only web and mail addresses leave the program; a blank window a script
// means to fill, or a local file, does not.
bool IsForDesktopBrowser(const QUrl& url)
{
    static const QStringList schemes
        = { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"), QStringLiteral("mailto") };
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

quint64 NextTextKey()
{
    static std::atomic<quint64> next { 1 };
    return next++;
}

} // namespace

CBrowserPage::CBrowserPage(QWidget* control, FrameIdentity topLevel, FrameIdentity subFrame, IPageEvents& events)
    : QWebEnginePage(engine::Profile())
    , m_events(&events)
    , m_view(new QWebEngineView(control))
    , m_topLevel(topLevel)
    , m_subFrame(subFrame)
    , m_textKey(NextTextKey())
{
    // Pages without a charset of their own are in the suite's code page.
    settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
    InstallSubFrameReporter();
    setUrlRequestInterceptor(new CCommandRequestInterceptor(
        [this](const QUrl& url, bool mainFrame, const QUrl& initiator) { OnCommandRequest(url, mainFrame, initiator); },
        this));
    connect(this, &QWebEnginePage::loadingChanged, this, &CBrowserPage::OnLoadingChanged);
    connect(this, &QWebEnginePage::titleChanged, this, &CBrowserPage::OnTitleChanged);
    connect(this, &QWebEnginePage::newWindowRequested, this, &CBrowserPage::OnNewWindowRequested);
    m_view->setPage(this);
}

CBrowserPage::~CBrowserPage()
{
    if (CPageTextStore* store = CPageTextStore::Instance())
        store->Remove(m_textKey);
}

QString CBrowserPage::PublicUrl(const QUrl& url)
{
    // A page text has no address of its own, as if written into a blank page.
    if (engine::IsPageTextUrl(url))
        return QStringLiteral("about:blank");
    // Command URLs are read as the link wrote them: the escapes the engine
    // added (spaces, quotes, non-ASCII letters) are undone.
    if (engine::IsCommandUrl(url))
        return QUrl::fromPercentEncoding(url.toEncoded());
    return url.toString();
}

QString CBrowserPage::PublicOrigin(const QUrl& initiator)
{
    if (initiator.isEmpty())
        return {};
    if (engine::IsPageTextUrl(initiator))
        return QStringLiteral("about:blank");
    // An opaque origin (a sandboxed frame, a data: page) has no host and names no one.
    if (initiator.host().isEmpty())
        return initiator.toString();
    QString origin = initiator.scheme() + QStringLiteral("://") + initiator.host(QUrl::FullyEncoded);
    if (initiator.port() != -1)
        origin += QLatin1Char(':') + QString::number(initiator.port());
    return origin;
}

QString CBrowserPage::PublicTitle(const QString& title)
{
    // The engine names an untitled page after its address.
    const QUrl url(title);
    return engine::IsPageTextUrl(url) ? PublicUrl(url) : title;
}

QWidget* CBrowserPage::View() const
{
    return m_view;
}

void CBrowserPage::Navigate(const QString& address)
{
    const QUrl url(address);
    load(url.scheme().isEmpty() ? QUrl::fromUserInput(address) : url);
}

void CBrowserPage::LoadText(const QByteArray& html)
{
    CPageTextStore* store = CPageTextStore::Instance();
    if (!store)
        return;
    m_textUrl = store->Put(m_textKey, html);
    load(m_textUrl);
}

QString CBrowserPage::LocationUrl() const
{
    return PublicUrl(url());
}

QString CBrowserPage::LocationName() const
{
    return PublicTitle(title());
}

void CBrowserPage::Release()
{
    m_events = nullptr;
    if (m_eventDepth == 0) {
        delete m_view;
        delete this;
        return;
    }
    m_released = true;
    // The control's children go with it; the view stays until the page goes.
    m_view->hide();
    m_view->setParent(nullptr);
}

template <typename Event, typename... Arguments> void CBrowserPage::Fire(Event event, Arguments&&... arguments)
{
    if (!m_events || m_released)
        return;
    ++m_eventDepth;
    (m_events->*event)(std::forward<Arguments>(arguments)...);
    --m_eventDepth;
    if (m_released && m_eventDepth == 0) {
        // The engine is still inside this page; let its call return first.
        m_view->deleteLater();
        deleteLater();
    }
}

bool CBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (m_released)
        return false;
    // Page texts are this control's own business: only its current text loads.
    if (engine::IsPageTextUrl(url))
        return isMainFrame && url.adjusted(QUrl::RemoveFragment) == m_textUrl;
    // Command URLs are reported when the engine asks for them (OnCommandRequest),
    // which names the document that started them; their scheme's handler then
    // aborts them, so the page stays whatever the host decides.
    if (engine::IsCommandUrl(url))
        return true;
    bool cancel = false;
    Fire(&IPageEvents::BeforeNavigate2, PublicUrl(url), isMainFrame ? m_topLevel : m_subFrame, cancel);
    return !cancel && !m_released;
}

void CBrowserPage::OnCommandRequest(const QUrl& url, bool mainFrame, const QUrl& initiator)
{
    ReportCommandLater(url, mainFrame ? m_topLevel : m_subFrame, PublicOrigin(initiator));
}

void CBrowserPage::ReportCommandLater(const QUrl& url, FrameIdentity frame, const QString& origin)
{
    // The host hears of it once the engine's call has returned: a command may
    // run a modal window, and until that call returns the engine serves no
    // page, not even the window's own.
    QMetaObject::invokeMethod(
        this,
        [this, url, frame, origin] {
            if (m_released)
                return;
            // A command run from this event may open a window whose page navigates in turn.
            const QString outer = std::exchange(m_navigationOrigin, origin);
            bool cancel = false;
            Fire(&IPageEvents::BeforeNavigate2, PublicUrl(url), frame, cancel);
            m_navigationOrigin = outer;
        },
        Qt::QueuedConnection);
}

void CBrowserPage::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // A stopped load (cancelled by a host, or replaced by another) completes no document.
    const auto status = info.status();
    if (status != QWebEngineLoadingInfo::LoadSucceededStatus && status != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    Fire(&IPageEvents::DocumentComplete, m_topLevel, PublicUrl(info.url()));
}

void CBrowserPage::OnTitleChanged(const QString& title)
{
    Fire(&IPageEvents::TitleChange, PublicTitle(title));
}

void CBrowserPage::OnNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    const QUrl url = request.requestedUrl();
    bool cancel = false;
    Fire(&IPageEvents::NewWindow, PublicUrl(url), cancel);
    if (cancel || m_released)
        return;
    if (engine::IsCommandUrl(url)) {
        // A command link opened in a new window still commands this page's
        // host; the engine does not say which of the page's frames asked.
        ReportCommandLater(url, m_topLevel, QString());
        return;
    }
    if (IsForDesktopBrowser(url))
        QDesktopServices::openUrl(url);
}

void CBrowserPage::javaScriptConsoleMessage(
    JavaScriptConsoleMessageLevel level, const QString& message, int line, const QString& source)
{
    if (message.startsWith(SubFrameMarker())) {
        Fire(&IPageEvents::DocumentComplete, m_subFrame, message.mid(SubFrameMarker().size()));
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
}

void CBrowserPage::InstallSubFrameReporter()
{
    // The engine reports finished loads of the top-level frame only; each
    // sub-frame reports its own through the console.
    QWebEngineScript script;
    script.setName(QStringLiteral("plinth-subframe-reporter"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral("(function () {"
                                        "  if (window === window.top) return;"
                                        "  function report() { console.log('%1' + location.href); }"
                                        "  if (document.readyState === 'complete') report();"
                                        "  else window.addEventListener('load', report);"
                                        "})();")
                             .arg(SubFrameMarker()));
    scripts().insert(script);
}

} // namespace web
