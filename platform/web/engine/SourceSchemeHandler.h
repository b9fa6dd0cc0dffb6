#pragma once

#include "platform/web/BrowserEngine.h"

#include <QWebEngineUrlSchemeHandler>

namespace web {

// Answers the requests of a scheme of the program's own from its source: the
// reply's content, or "not found".
class CSourceSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    CSourceSchemeHandler(SchemeSource source, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    SchemeSource m_source;
};

} // namespace web
