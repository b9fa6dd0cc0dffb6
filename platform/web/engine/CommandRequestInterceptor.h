#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include <functional>

namespace web {

// Watches one page's requests for command URLs ("tessel:", "orlan:") that a
// frame navigates to. Unlike the navigation check before it, the engine names
// here the document that started the navigation, so a host can tell a command
// link of its own page from one in a sub-frame of another origin (or one that
// such a frame aims at the top-level frame).
class CCommandRequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    // `initiator` is the origin of the document that started the navigation,
    // empty when the engine does not know it.
    using Handler = std::function<void(const QUrl& url, bool mainFrame, const QUrl& initiator)>;

    CCommandRequestInterceptor(Handler handler, QObject* parent);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    Handler m_handler;
};

} // namespace web
