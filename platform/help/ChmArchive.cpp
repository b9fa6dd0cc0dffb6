#include "platform/help/ChmArchive.h"

#include <chm_lib.h>

namespace help {

namespace {

// Far above any page, picture or table a help file carries; a damaged
// directory can claim any length, and this keeps it from becoming an allocation.
constexpr LONGUINT64 MaxEntryBytes = 64ull * 1024 * 1024;

int CollectEntry(chmFile*, chmUnitInfo* unit, void* context)
{
    auto* entries = static_cast<std::vector<std::string>*>(context);
    const std::string path = unit->path;
    if (path.size() > 1 && path[0] == '/' && path[1] != '#' && path[1] != '$' && path.back() != '/')
        entries->push_back(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

std::unique_ptr<CChmArchive> CChmArchive::Open(const std::string& path)
{
    if (path.empty())
        return nullptr;
    chmFile* file = chm_open(path.c_str());
    if (!file)
        return nullptr;
    return std::unique_ptr<CChmArchive>(new CChmArchive(file));
}

CChmArchive::CChmArchive(chmFile* file)
    : m_file(file)
{
}

CChmArchive::~CChmArchive()
{
    chm_close(m_file);
}

std::optional<std::string> CChmArchive::Read(const std::string& entryPath) const
{
    if (entryPath.empty() || entryPath.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo unit {};
    if (chm_resolve_object(m_file, entryPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (unit.length > MaxEntryBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(unit.length), '\0');
    if (bytes.empty())
        return bytes;
    const LONGINT64 read = chm_retrieve_object(
        m_file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, static_cast<LONGINT64>(unit.length));
    if (read != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> CChmArchive::Entries() const
{
    std::vector<std::string> entries;
    chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectEntry, &entries);
    return entries;
}

} // namespace help
