#include "platform/web/engine/CommandRequestInterceptor.h"

#include "platform/web/engine/EngineProfile.h"

namespace web {

CCommandRequestInterceptor::CCommandRequestInterceptor(Handler handler, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , m_handler(std::move(handler))
{
}

void CCommandRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!engine::IsCommandUrl(info.requestUrl()))
        return;
    // A command URL as a picture or a script source is no navigation; the
    // command scheme's handler refuses it like every other.
    const auto type = info.resourceType();
    if (type != QWebEngineUrlRequestInfo::ResourceTypeMainFrame
        && type != QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
        return;
    if (m_handler)
        m_handler(info.requestUrl(), type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame, info.initiator());
}

} // namespace web
