/*
 * Fails every command-scheme request as aborted, so a command URL a host lets through loads
 * nothing and the current page stays.
 */
#include "platform/web/engine/CommandSchemeHandler.h"

#include <QWebEngineUrlRequestJob>

namespace web {

void CCommandSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    job->fail(QWebEngineUrlRequestJob::RequestAborted);
}

} // namespace web
