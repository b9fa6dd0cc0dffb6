#pragma once

// The pages a help window has shown, for its back and forward buttons.

#include <string>
#include <vector>

namespace help {

class CHelpHistory {
public:
    // A page was shown: it becomes the current one and the pages ahead of the
    // previous one are forgotten. Showing the current page again changes nothing.
    void Visit(const std::string& url);
    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_pages.size(); }
    // Moves one page back or forward and returns it; empty when there is none.
    std::string Back();
    std::string Forward();
    std::string Current() const { return m_pages.empty() ? std::string() : m_pages[m_current]; }

private:
    std::vector<std::string> m_pages;
    size_t m_current = 0;
};

} // namespace help
