#pragma once

// The browser engine as the program sees it. The engine lives in a module of
// its own (plinth-web-engine.so) that the program opens the first time a
// window needs a browser control, so that a start does not pay for loading
// it. The module exports one C entry point, PlinthWebEngine, that returns the
// engine; everything crosses through these interfaces, which need Qt Core and
// Qt Widgets alone. Texts are Qt strings; the controls convert them to and
// from code page 936.

#include "platform/web/FrameIdentity.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace web {

// What a page reports to the control that shows it. Addresses and titles are
// as hosts see them (a page text is "about:blank", a command URL as its link
// wrote it).
class IPageEvents {
public:
    virtual void BeforeNavigate2(const QString& url, FrameIdentity frame, bool& cancel) = 0;
    virtual void DocumentComplete(FrameIdentity frame, const QString& url) = 0;
    virtual void TitleChange(const QString& title) = 0;
    virtual void NewWindow(const QString& url, bool& cancel) = 0;

protected:
    ~IPageEvents() = default;
};

// One control's page and the engine view that shows it.
class IEnginePage {
public:
    // The view, a child of the control the page was made for.
    virtual QWidget* View() const = 0;
    // An address, or a local file path.
    virtual void Navigate(const QString& address) = 0;
    // Loads `html` as the top-level document, without a before-navigate event.
    virtual void LoadText(const QByteArray& html) = 0;
    virtual QString LocationUrl() const = 0;
    virtual QString LocationName() const = 0;
    virtual QString NavigationOrigin() const = 0;
    // The control is going: no event reaches it any more, and the page and its
    // view go at once, or as soon as the event running now has returned.
    virtual void Release() = 0;

protected:
    ~IEnginePage() = default;
};

// What a scheme of the program's own answers for one address.
struct SchemeReply {
    bool found = false;
    QByteArray mimeType;
    QByteArray content;
};
using SchemeSource = std::function<SchemeReply(const QUrl& url)>;

class IBrowserEngine {
public:
    // A scheme must be known to the engine before its first page is made:
    // the module's user declares each of its own right after opening it.
    // `hostSyntax`: addresses have a host ("scheme://host/path"); `secure`:
    // pages there count as a secure origin.
    virtual void DeclareScheme(const char* name, bool hostSyntax, bool secure) = 0;
    // Serves a declared scheme's requests from `source`, on the UI thread.
    virtual void ServeScheme(const char* name, SchemeSource source) = 0;
    // A page and its view for `control`, reporting to `events` until released.
    virtual IEnginePage* CreatePage(
        QWidget* control, FrameIdentity topLevel, FrameIdentity subFrame, IPageEvents& events)
        = 0;

protected:
    ~IBrowserEngine() = default;
};

// The module's entry point: the process's engine, or null when the module was
// built for another version of these interfaces.
inline constexpr char EngineEntryPoint[] = "PlinthWebEngine";
inline constexpr unsigned EngineInterfaceVersion = 1;
using EngineEntryFunction = IBrowserEngine* (*)(unsigned interfaceVersion);

} // namespace web
