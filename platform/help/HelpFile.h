#pragma once

// One compiled help file as the viewer uses it: its title, default topic,
// contents and index, its entries by topic, and a full-text search over its
// pages. Topics are entry paths without the leading "/" ("a.html",
// "b/c.html").

#include "platform/help/FullTextIndex.h"
#include "platform/help/HelpSystemInfo.h"
#include "platform/help/SiteMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

class CChmArchive;

class CHelpFile {
public:
    // Null when the file is missing, unreadable, not a compiled help file, or
    // its system table is damaged.
    static std::unique_ptr<CHelpFile> Open(const std::string& path);
    ~CHelpFile();
    CHelpFile(const CHelpFile&) = delete;
    CHelpFile& operator=(const CHelpFile&) = delete;

    const std::string& Path() const { return m_path; }
    // The file's title; its file name when it has none.
    const std::string& Title() const { return m_title; }
    const std::string& DefaultTopic() const { return m_defaultTopic; }
    const std::vector<SiteMapEntry>& Contents() const { return m_contents; }
    const std::vector<SiteMapEntry>& Index() const { return m_index; }

    // The bytes of a topic ("a.html", "/a.html", "a.html#part"); nothing
    // when the file has no such entry.
    std::optional<std::string> Read(std::string_view topic) const;
    bool HasTopic(std::string_view topic) const;
    // The HTML pages of the file, in the file's order.
    std::vector<std::string> Pages() const;
    // Full-text search; the pages are read on the first search.
    std::vector<SearchHit> Search(std::string_view query) const;

    // The topic a contents entry or a link names: "mk:@MSITStore:x.chm::/a.html"
    // and "/a.html" both give "a.html"; a "#part" stays on.
    static std::string TopicOf(std::string_view local);

private:
    CHelpFile(std::string path, std::unique_ptr<CChmArchive> archive);
    std::vector<SiteMapEntry> ReadSiteMap(const std::string& named, std::string_view extension) const;

    std::string m_path;
    std::unique_ptr<CChmArchive> m_archive;
    std::vector<std::string> m_entries;
    std::string m_title;
    std::string m_defaultTopic;
    std::vector<SiteMapEntry> m_contents;
    std::vector<SiteMapEntry> m_index;
    mutable std::unique_ptr<CFullTextIndex> m_search;
};

} // namespace help
