/*
 * Builds a searchable copy of each help page and answers word queries against it. AddPage converts
 * the page's title and body text from the ANSI code page to UTF-16, folds ASCII capitals and keeps
 * the result beside its hit. Find splits the query the same way and tests each stored page by
 * plain substring search.
 */
#include "platform/help/FullTextIndex.h"

#include "platform/base/CodePage.h"
#include "platform/help/HtmlText.h"

#include <algorithm>

namespace help {

namespace {

std::u16string Folded(std::string_view ansi)
{
    std::u16string text = base::AnsiToUtf16(ansi);
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

std::vector<std::u16string> Words(std::string_view query)
{
    std::vector<std::u16string> words;
    const std::u16string folded = Folded(query);
    size_t position = 0;
    while (position < folded.size()) {
        // Spaces, tabs, line breaks and the ideographic space U+3000 separate words, so "Open
        // File" gives "open" and "file".
        const size_t start = folded.find_first_not_of(u" \t\r\n\u3000", position);
        if (start == std::u16string::npos)
            break;
        size_t end = folded.find_first_of(u" \t\r\n\u3000", start);
        if (end == std::u16string::npos)
            end = folded.size();
        words.push_back(folded.substr(start, end - start));
        position = end;
    }
    return words;
}

} // namespace

void CFullTextIndex::AddPage(const std::string& topic, std::string_view html)
{
    Page page;
    page.hit.topic = topic;
    page.hit.title = PageTitle(html);
    if (page.hit.title.empty())
        page.hit.title = topic;
    // The title is searched too. The space keeps its last word from running into the body's first.
    page.text = Folded(page.hit.title + ' ' + PageText(html));
    m_pages.push_back(std::move(page));
}

std::vector<SearchHit> CFullTextIndex::Find(std::string_view query) const
{
    const std::vector<std::u16string> words = Words(query);
    std::vector<SearchHit> hits;
    if (words.empty())
        return hits;
    for (const Page& page : m_pages) {
        // Matching is by substring, so "cat" also finds a page containing "concatenate".
        const bool all = std::all_of(words.begin(), words.end(),
            [&](const std::u16string& word) { return page.text.find(word) != std::u16string::npos; });
        if (all)
            hits.push_back(page.hit);
    }
    return hits;
}

} // namespace help
