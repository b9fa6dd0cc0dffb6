/*
 * Hosts the engine's page for one control, or, when the engine cannot be opened, a label giving
 * the reason. Calls from the host go to the page, with strings converted through the ui helpers.
 * The page reports back through the private IPageEvents overrides, which pass each event to
 * whichever host handler is set. While m_page is null, navigation does nothing and every accessor
 * returns an empty string.
 */
#include "platform/web/BrowserControl.h"

#include "platform/base/Language.h"
#include "platform/ui/Text.h"
#include "platform/web/EngineModule.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace web {

namespace {

QLabel* MissingEngineNotice(QWidget* parent)
{
    // The failure text goes on its own line under the fixed message.
    const QString reason = CEngineModule::Failure();
    const QString text = base::IsChineseUserInterface()
        ? ui::ToQString("此窗口无法显示网页：浏览器引擎无法加载。") + QLatin1Char('\n') + reason
        : QStringLiteral("This window cannot show web pages: the browser engine could not be loaded.\n") + reason;
    auto* notice = new QLabel(text, parent);
    notice->setObjectName(QStringLiteral("plinth-missing-browser-engine"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    // The text can be selected with the mouse, so the reason can be copied.
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return notice;
}

} // namespace

CBrowserControl::CBrowserControl(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the view or the notice fill the whole control.
    layout->setContentsMargins(0, 0, 0, 0);
    if (IBrowserEngine* engine = CEngineModule::Engine()) {
        // Both frame identities are derived from this control. The page reports to it through its
        // private IPageEvents base.
        m_page = engine->CreatePage(this, FrameIdentity::TopLevelOf(this), FrameIdentity::SubFrameOf(this), *this);
        layout->addWidget(m_page->View());
    } else {
        // m_page stays null for the life of this control.
        layout->addWidget(MissingEngineNotice(this));
    }
}

CBrowserControl::~CBrowserControl()
{
    // The page decides when it and its view can go: a host may be destroying
    // this control from inside one of its events.
    if (m_page)
        m_page->Release();
}

void CBrowserControl::Navigate2(const std::string& url)
{
    if (m_page)
        m_page->Navigate(ui::ToQString(url));
}

bool CBrowserControl::LoadPageText(FrameIdentity frame, std::string_view html)
{
    // Only the identity that Application() returns is accepted; a sub-frame's identity, or a
    // missing page, gives false.
    if (frame != Application() || !m_page)
        return false;
    // The bytes are passed on unchanged; decoding is left to the page.
    m_page->LoadText(QByteArray(html.data(), static_cast<qsizetype>(html.size())));
    return true;
}

std::string CBrowserControl::LocationUrl() const
{
    return m_page ? ui::FromQString(m_page->LocationUrl()) : std::string();
}

std::string CBrowserControl::NavigationOrigin() const
{
    return m_page ? ui::FromQString(m_page->NavigationOrigin()) : std::string();
}

std::string CBrowserControl::LocationName() const
{
    return m_page ? ui::FromQString(m_page->LocationName()) : std::string();
}

void CBrowserControl::SetBeforeNavigate2Handler(BeforeNavigate2Handler handler)
{
    // A handler may be replaced at any time. An empty handler means the matching event is dropped.
    m_beforeNavigate2 = std::move(handler);
}

void CBrowserControl::SetDocumentCompleteHandler(DocumentCompleteHandler handler)
{
    m_documentComplete = std::move(handler);
}

void CBrowserControl::SetTitleChangeHandler(TitleChangeHandler handler)
{
    m_titleChange = std::move(handler);
}

void CBrowserControl::SetNewWindowHandler(NewWindowHandler handler)
{
    m_newWindow = std::move(handler);
}

// Each event runs a copy of the host's handler, so that a host replacing or
// dropping its handler inside it is safe; a host may even destroy this
// control there, so nothing here touches the control afterwards.
void CBrowserControl::BeforeNavigate2(const QString& url, FrameIdentity frame, bool& cancel)
{
    // The copy is tested, so an empty handler skips the call and leaves cancel as the page set it.
    if (const BeforeNavigate2Handler handler = m_beforeNavigate2)
        handler(ui::FromQString(url), frame, cancel);
}

void CBrowserControl::DocumentComplete(FrameIdentity frame, const QString& url)
{
    if (const DocumentCompleteHandler handler = m_documentComplete)
        handler(frame, ui::FromQString(url));
}

void CBrowserControl::TitleChange(const QString& title)
{
    if (const TitleChangeHandler handler = m_titleChange)
        handler(ui::FromQString(title));
}

void CBrowserControl::NewWindow(const QString& url, bool& cancel)
{
    if (const NewWindowHandler handler = m_newWindow)
        handler(ui::FromQString(url), cancel);
}

} // namespace web
