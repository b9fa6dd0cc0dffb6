/*
 * Opens a compiled help file and works out what the viewer shows from it. Open reads the archive
 * and parses its system table, then fills in the title, contents, index and default topic. The
 * constructor reads the entry list once, and HasTopic, Pages and the site-map fallback all use it.
 * Every topic given to Read or HasTopic passes through TopicOf and EntryPath first, so links,
 * contents entries and plain paths all name the same entry. The search index is built on the first
 * Search and kept.
 */
#include "platform/help/HelpFile.h"

#include "platform/help/ChmArchive.h"

#include <algorithm>
#include <cctype>

namespace help {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    return std::equal(
        suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
}

bool IsPage(std::string_view entry)
{
    return EndsWithIgnoringCase(entry, ".htm") || EndsWithIgnoringCase(entry, ".html");
}

std::string EntryPath(std::string_view topic)
{
    // Example: "mk:@MSITStore:x.chm::/a.html#p" becomes "a.html#p", and then "/a.html" once the
    // fragment is cut.
    std::string path = CHelpFile::TopicOf(topic);
    const size_t fragment = path.find('#');
    if (fragment != std::string::npos)
        path.erase(fragment);
    return "/" + path;
}

std::string FileName(const std::string& path)
{
    // Both separators count, so "C:\help\x.chm" and "docs/x.chm" both give "x.chm".
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const SiteMapEntry* FirstWithTopic(const std::vector<SiteMapEntry>& entries)
{
    // The walk is depth-first with each parent before its children, so an entry with no page
    // yields its first descendant that has one.
    for (const SiteMapEntry& entry : entries) {
        if (!entry.local.empty())
            return &entry;
        if (const SiteMapEntry* child = FirstWithTopic(entry.children))
            return child;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<CHelpFile> CHelpFile::Open(const std::string& path)
{
    std::unique_ptr<CChmArchive> archive = CChmArchive::Open(path);
    if (!archive)
        return nullptr;
    const std::optional<std::string> table = archive->Read("/#SYSTEM");
    if (!table)
        return nullptr;
    const std::optional<HelpSystemInfo> info = HelpSystemInfo::Parse(*table);
    if (!info)
        return nullptr;

    std::unique_ptr<CHelpFile> file(new CHelpFile(path, std::move(archive)));
    file->m_title = info->title.empty() ? FileName(path) : info->title;
    file->m_contents = file->ReadSiteMap(info->contentsFile, ".hhc");
    file->m_index = file->ReadSiteMap(info->indexFile, ".hhk");
    // The default topic is the system table's, when that entry exists. Otherwise it is the first
    // contents entry with a page, then the first page of the file; if none of these exists it
    // stays empty.
    if (!info->defaultTopic.empty() && file->HasTopic(info->defaultTopic)) {
        file->m_defaultTopic = TopicOf(info->defaultTopic);
    } else if (const SiteMapEntry* first = FirstWithTopic(file->m_contents)) {
        file->m_defaultTopic = TopicOf(first->local);
    } else {
        const std::vector<std::string> pages = file->Pages();
        if (!pages.empty())
            file->m_defaultTopic = TopicOf(pages.front());
    }
    return file;
}

CHelpFile::CHelpFile(std::string path, std::unique_ptr<CChmArchive> archive)
    : m_path(std::move(path))
    , m_archive(std::move(archive))
    , m_entries(m_archive->Entries())
{
}

CHelpFile::~CHelpFile() = default;

std::vector<SiteMapEntry> CHelpFile::ReadSiteMap(const std::string& named, std::string_view extension) const
{
    // The system table names the file; older compilers leave that out, and
    // then the first entry of the kind serves.
    std::optional<std::string> text;
    if (!named.empty())
        text = m_archive->Read(EntryPath(named));
    // This fallback also runs when a named file could not be read, not only when no file is named.
    if (!text) {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(),
            [&](const std::string& entry) { return EndsWithIgnoringCase(entry, extension); });
        if (found != m_entries.end())
            text = m_archive->Read(*found);
    }
    return text ? CSiteMap::Parse(*text) : std::vector<SiteMapEntry> {};
}

std::optional<std::string> CHelpFile::Read(std::string_view topic) const
{
    return m_archive->Read(EntryPath(topic));
}

bool CHelpFile::HasTopic(std::string_view topic) const
{
    const std::string path = EntryPath(topic);
    // The comparison is exact, byte for byte, against the stored paths, so letter case must agree.
    return std::find(m_entries.begin(), m_entries.end(), path) != m_entries.end();
}

std::vector<std::string> CHelpFile::Pages() const
{
    std::vector<std::string> pages;
    for (const std::string& entry : m_entries) {
        if (IsPage(entry))
            pages.push_back(entry.substr(1));
    }
    return pages;
}

std::vector<SearchHit> CHelpFile::Search(std::string_view query) const
{
    // m_search is mutable so that this const method can build the index on demand. Pages that fail
    // to read are left out of it.
    if (!m_search) {
        m_search = std::make_unique<CFullTextIndex>();
        for (const std::string& page : Pages()) {
            if (const std::optional<std::string> html = Read(page))
                m_search->AddPage(page, *html);
        }
    }
    return m_search->Find(query);
}

std::string CHelpFile::TopicOf(std::string_view local)
{
    // Only the part after the first "::" is kept. Example: "mk:@MSITStore:x.chm::\b\c.html" gives
    // "\b\c.html", and then "b/c.html" once the leading slash is trimmed and the backslashes are
    // turned.
    const size_t separator = local.find("::");
    if (separator != std::string_view::npos)
        local.remove_prefix(separator + 2);
    while (!local.empty() && (local.front() == '/' || local.front() == '\\'))
        local.remove_prefix(1);
    std::string topic(local);
    std::replace(topic.begin(), topic.end(), '\\', '/');
    return topic;
}

} // namespace help
