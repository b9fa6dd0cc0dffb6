#pragma once

// A web command window: a small dialog whose whole client area is a web
// browser control. Pages reach it by navigation (the start address) or as
// HTML text (SetPageText). A navigation to a command URL ("Tessel:..." or
// "Orlan:...") is never followed; when the page that asks for it may run
// commands (CCommandOrigin) the command is carried out: a designer command by
// name, help, a report or an XML import from the web, or another command
// window. Text the program hands over may ask for any of them; a page that
// came over the network (a loaded page, the news text) only for those on the
// list of CPageCommands, and a refusal leaves one line on standard error.
//
// The news window is one of these: it starts hidden with the first news page,
// a news thread (CNewsPoller) polls the site's news page, and every new text
// arrives through WM_NEWSARRIVED, sent from the thread and handled here while
// the thread waits. Closing the window only hides it; destroying it stops the
// thread at once, also in the middle of a fetch or a wait.

#include "designer/web/CommandWindowSettings.h"
#include "designer/web/NewsPoller.h"
#include "designer/web/WindowFeatures.h"
#include "platform/ui/Dialog.h"
#include "platform/web/FrameIdentity.h"

#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

namespace ui {
class CMdiFrame;
}
namespace web {
class CBrowserControl;
}

// New news for the news window; no parameters, result 0.
constexpr UINT WM_NEWSARRIVED = WM_USER + 1204;

class CWebCommandDialog : public ui::CDialog {
public:
    static constexpr WORD BrowserId = 1003;
    static constexpr int NewsWidth = 330;
    static constexpr int NewsHeight = 220;

    explicit CWebCommandDialog(QWidget* owner = nullptr);
    ~CWebCommandDialog() override;

    // What the window is to be, read when it is first shown.
    CommandWindowSettings& Settings() { return m_settings; }
    const CommandWindowSettings& Settings() const { return m_settings; }

    // Shows HTML text (code page 936): at once when the browser has finished
    // its first document, else when it does (a later text replaces a pending
    // one). `fetchedFrom` is the address the text was fetched from, empty for
    // text the program made itself.
    void SetPageText(const std::string& html, const std::string& fetchedFrom = {});
    // Loads the text into `frame` when that is the browser's top-level frame.
    bool LoadPageText(web::FrameIdentity frame, const std::string& html);

    // Shows the first news page and starts the news thread (once).
    void StartNews();
    // The news thread's timing; tests shorten it before StartNews.
    void SetNewsTiming(CNewsPoller::Timing timing) { m_newsTiming = timing; }
    // Moves the window into the bottom-right corner of the frame's
    // workspace and shows it.
    void PlaceNewsWindow(ui::CMdiFrame& frame);
    std::string GetNewsText() const;
    bool NewsRunning() const;

    // The command of a command URL, during the browser's before-navigate
    // event; false when the URL is no command. A command URL that the page,
    // or the frame that asked for it, may not run is refused whole.
    bool RunCommandUrl(const std::string& url);
    // How many command URLs the window has handled, run or refused.
    int CommandUrlsHandled() const { return m_commandUrlsHandled; }
    // Reads the features into the window, then runs it modally or shows it
    // modeless with `parent` as owner.
    static bool ApplyWindowFeatures(CWebCommandDialog& window, const FeatureMap& map, QWidget* parent);

    web::CBrowserControl& GetBrowser() const { return *m_browser; }
    // Whether the shown document was handed over as text.
    bool ShowsPageText() const { return m_showsText; }
    // The address the news is fetched from.
    static std::string NewsUrl();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Caption, placement and the first navigation; once, when the window is
    // first shown or started as the news window.
    void Initialise();
    void SizeBrowser();
    void OnBeforeNavigate2(const std::string& url, web::FrameIdentity frame, bool& cancel);
    void OnDocumentComplete(web::FrameIdentity frame, const std::string& url);
    bool LoadText(web::FrameIdentity frame, const std::string& html, const std::string& fetchedFrom);
    // The network page that asks for the command URL being handled: the
    // fetched text's address, the loaded page's or the asking frame's; empty
    // when the program's own text asks.
    std::string AskingNetworkPage() const;
    LRESULT OnNewsArrived();
    // Runs on the news thread: stores the text, then sends WM_NEWSARRIVED and
    // waits for it to be handled, unless stopped meanwhile.
    void DeliverNews(const std::string& news, std::stop_token stop);

    web::CBrowserControl* m_browser = nullptr;
    std::string m_pendingPage;
    std::string m_pendingSource;
    bool m_hasPending = false;
    bool m_documentComplete = false;
    CommandWindowSettings m_settings;
    bool m_showsText = false;
    int m_commandUrlsHandled = 0;
    std::string m_textSource; // where the shown text was fetched from; empty for the program's own
    bool m_initialisedWindow = false;
    web::FrameIdentity m_loadedFrame {};
    mutable std::mutex m_newsMutex;
    std::string m_newsText;
    CNewsPoller::Timing m_newsTiming;
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::unique_ptr<CNewsPoller> m_newsThread;
};
