#pragma once

// Full-text search over the pages of one help file. The text of each page is
// kept in UTF-16 with ASCII letters folded to lower case, so a query finds
// English words in any case and Chinese words (which have no spaces between
// them) anywhere inside a sentence.

#include <string>
#include <string_view>
#include <vector>

namespace help {

struct SearchHit {
    std::string topic; // entry path without the leading "/"
    std::string title; // the page's title, or its topic when it has none
};

class CFullTextIndex {
public:
    // `html` is the page as stored in the file (code page 936).
    void AddPage(const std::string& topic, std::string_view html);

    // The pages that contain every space-separated word of `query`, in the
    // order they were added. An empty query finds nothing.
    std::vector<SearchHit> Find(std::string_view query) const;

private:
    struct Page {
        SearchHit hit;
        std::u16string text;
    };
    std::vector<Page> m_pages;
};

} // namespace help
