/*
 * Keeps a most-recent-first list of file paths, at most m_size long and free of duplicates, saved
 * in a profile section as the keys File1 to FileN. Add and Remove change the list in memory; Load
 * replaces it from the profile and Save writes every slot back. MenuText turns one entry into a
 * numbered menu label.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/registry/Profile.h"

#include <algorithm>

namespace ui {

CRecentFileList::CRecentFileList(std::string section, size_t size)
    : m_section(std::move(section))
    , m_size(size)
{
}

void CRecentFileList::Add(const std::string& path)
{
    // An empty path is ignored, and a list of size zero keeps nothing.
    if (path.empty() || m_size == 0)
        return;
    // Dropping any earlier copy before inserting at the front moves a reopened path to the top:
    // with size 3, [a,b,c] plus b gives [b,a,c], then plus d gives [d,b,a,c], which is cut to
    // [d,b,a].
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > m_size)
        m_files.resize(m_size);
}

void CRecentFileList::Remove(size_t index)
{
    if (index < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::Load(const registry::Profile& profile)
{
    m_files.clear();
    for (size_t i = 0; i < m_size; ++i) {
        // Keys count from 1. Empty or repeated values are skipped, so the loaded list has no holes
        // and may be shorter than m_size.
        std::string path = profile.GetString(m_section, "File" + std::to_string(i + 1), "");
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(path);
    }
}

void CRecentFileList::Save(registry::Profile& profile) const
{
    // Every slot is written, so entries that dropped off do not come back.
    for (size_t i = 0; i < m_size; ++i)
        profile.WriteString(m_section, "File" + std::to_string(i + 1), i < m_files.size() ? m_files[i] : "");
}

std::string CRecentFileList::MenuText(size_t index) const
{
    if (index >= m_files.size())
        return {};
    // The number is the menu mnemonic: index 0 with path "a&b" gives "&1 a&&b".
    std::string text = "&";
    text += std::to_string(index + 1);
    text += ' ';
    // A "&" in a path must show as itself, not as a mnemonic.
    for (char c : m_files[index]) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

} // namespace ui
