#pragma once

#include "platform/web/BrowserEngine.h"

#include <QWebEnginePage>

class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace web {

// The page behind one browser control, and the view that shows it: turns the
// engine's callbacks into the control's events. A host may destroy its control
// from inside an event (a command URL that closes the window); the page then
// outlives the control until the engine's call has returned, since the engine
// is still using it.
class CBrowserPage : public QWebEnginePage, public IEnginePage {
public:
    CBrowserPage(QWidget* control, FrameIdentity topLevel, FrameIdentity subFrame, IPageEvents& events);
    ~CBrowserPage() override;

    // Addresses and titles as hosts see them.
    static QString PublicUrl(const QUrl& url);
    static QString PublicTitle(const QString& title);

    static QString PublicOrigin(const QUrl& initiator);

    QWidget* View() const override;
    void Navigate(const QString& address) override;
    void LoadText(const QByteArray& html) override;
    QString LocationUrl() const override;
    QString LocationName() const override;
    QString NavigationOrigin() const override { return m_navigationOrigin; }
    void Release() override;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString& message, int line, const QString& source) override;

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnTitleChanged(const QString& title);
    void OnNewWindowRequested(QWebEngineNewWindowRequest& request);
    void OnCommandRequest(const QUrl& url, bool mainFrame, const QUrl& initiator);
    void ReportCommandLater(const QUrl& url, FrameIdentity frame, const QString& origin);
    void InstallSubFrameReporter();

    // Tells the control, unless it is gone; the control may go during the event.
    template <typename Event, typename... Arguments> void Fire(Event event, Arguments&&... arguments);

    IPageEvents* m_events;
    QWebEngineView* m_view;
    FrameIdentity m_topLevel;
    FrameIdentity m_subFrame;
    quint64 m_textKey;
    QUrl m_textUrl;
    QString m_navigationOrigin;
    int m_eventDepth = 0;
    bool m_released = false;
};

} // namespace web
