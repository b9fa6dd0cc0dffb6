#include "outside/tessel/automation/ContentOrigin.h"

#include "common/http/UrlOrigin.h"

namespace tessel {

void CContentOrigin::SetLocal()
{
    m_origin.clear();
    m_severalOrigins = false;
}

void CContentOrigin::SetLoaded(const std::string& url)
{
    SetLocal();
    AddImported(url);
}

void CContentOrigin::AddImported(const std::string& url)
{
    const std::string origin = CUrlOrigin::Of(url);
    if (m_origin.empty()) {
        // An address whose origin cannot be told is trusted with nothing: it
        // still counts as web content, of an origin nothing else shares.
        m_origin = origin.empty() ? "unknown origin" : origin;
        return;
    }
    if (origin != m_origin)
        m_severalOrigins = true;
}

bool CContentOrigin::MayFetch(const std::string& address) const
{
    if (!IsWeb())
        return true;
    return !m_severalOrigins && CUrlOrigin::Of(address) == m_origin;
}

} // namespace tessel
