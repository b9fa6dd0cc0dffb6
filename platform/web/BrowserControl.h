#pragma once

// The web browser control: a widget that shows web pages, reports every
// navigation before it happens (so that a host can cancel it and act on
// command URLs such as "Tessel:execCommand(...)"), reports finished documents
// with the frame they belong to, and takes HTML text for its top-level frame.
// All texts crossing this interface are 8-bit, code page 936. The engine is
// opened with the first control; when it cannot be, a control says so in
// its window and shows no pages.

#include "platform/web/BrowserEngine.h"
#include "platform/web/FrameIdentity.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

namespace web {

class CBrowserControl : public QWidget, private IPageEvents {
public:
    // `url` as the page asked for it; setting `cancel` leaves the current page where it is.
    // A command URL ("tessel:", "orlan:") never loads, cancelled or not; its
    // event comes once the engine's own call has returned, so that a host may
    // run a modal window from it.
    using BeforeNavigate2Handler = std::function<void(const std::string& url, FrameIdentity frame, bool& cancel)>;
    // A frame finished loading its document (also after a failed load, which shows an error page).
    using DocumentCompleteHandler = std::function<void(FrameIdentity frame, const std::string& url)>;
    using TitleChangeHandler = std::function<void(const std::string& title)>;
    // The page asks for `url` in a new window. Unless cancelled, the desktop's web browser opens it.
    using NewWindowHandler = std::function<void(const std::string& url, bool& cancel)>;

    explicit CBrowserControl(QWidget* parent = nullptr);
    ~CBrowserControl() override;
    CBrowserControl(const CBrowserControl&) = delete;
    CBrowserControl& operator=(const CBrowserControl&) = delete;

    // Starts loading `url` (an address, or a local file path) into the
    // top-level frame; the before-navigate event sees it first.
    void Navigate2(const std::string& url);

    // Replaces the top-level document with `html`. The text is decoded as the
    // page's own <meta> charset says, else as code page 936. Returns false, and
    // changes nothing, when `frame` is not this control's top-level frame.
    bool LoadPageText(FrameIdentity frame, std::string_view html);

    // The identity of the top-level frame.
    FrameIdentity Application() const { return FrameIdentity::TopLevelOf(this); }

    // While a before-navigate event for a command URL runs: the origin
    // ("scheme://host:port") of the document that started the navigation, or
    // "about:blank" when that is text handed to this control. Empty when the
    // engine does not name it (every other navigation, and a command URL asked
    // for in a new window, which any frame of the page may do).
    std::string NavigationOrigin() const;

    // Address and title of the top-level document.
    std::string LocationUrl() const;
    std::string LocationName() const;

    void SetBeforeNavigate2Handler(BeforeNavigate2Handler handler);
    void SetDocumentCompleteHandler(DocumentCompleteHandler handler);
    void SetTitleChangeHandler(TitleChangeHandler handler);
    void SetNewWindowHandler(NewWindowHandler handler);

private:
    void BeforeNavigate2(const QString& url, FrameIdentity frame, bool& cancel) override;
    void DocumentComplete(FrameIdentity frame, const QString& url) override;
    void TitleChange(const QString& title) override;
    void NewWindow(const QString& url, bool& cancel) override;

    // Null when the engine could not be opened.
    IEnginePage* m_page = nullptr;
    BeforeNavigate2Handler m_beforeNavigate2;
    DocumentCompleteHandler m_documentComplete;
    TitleChangeHandler m_titleChange;
    NewWindowHandler m_newWindow;
};

} // namespace web
