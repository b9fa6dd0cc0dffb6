/*
 * Keeps the visited URLs and an index into them; Back and Forward move the index and Visit cuts
 * the list.
 */
#include "platform/help/HelpHistory.h"

namespace help {

void CHelpHistory::Visit(const std::string& url)
{
    if (!m_pages.empty() && m_pages[m_current] == url)
        return;
    if (!m_pages.empty())
        m_pages.resize(m_current + 1);
    m_pages.push_back(url);
    m_current = m_pages.size() - 1;
}

std::string CHelpHistory::Back()
{
    if (!CanGoBack())
        return {};
    return m_pages[--m_current];
}

std::string CHelpHistory::Forward()
{
    if (!CanGoForward())
        return {};
    return m_pages[++m_current];
}

} // namespace help
