/*
 * Serves one scheme's requests from a source callback, replying with the content and MIME type it
 * returns or failing as not found.
 */
#include "platform/web/engine/SourceSchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace web {

CSourceSchemeHandler::CSourceSchemeHandler(SchemeSource source, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_source(std::move(source))
{
}

void CSourceSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    SchemeReply reply = m_source(job->requestUrl());
    if (!reply.found) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job is the buffer's QObject parent, so the buffer is freed along with the job.
    auto* buffer = new QBuffer(job);
    buffer->setData(std::move(reply.content));
    job->reply(reply.mimeType, buffer);
}

} // namespace web
