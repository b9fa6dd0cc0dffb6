/*
 * Finds the file that serves a COM class by reading default values under HKEY_CLASSES_ROOT.
 * CKeyReader opens one key for reading and yields its default string, and ReadClassRootDefault
 * wraps it for a single lookup. ProgIdToServerPath follows a ProgID's CurVer chain until it
 * reaches a key that has a CLSID, then reads that class's InprocServer32 path. ClassIdToServerPath
 * goes straight to the class, but first requires a ProgID key under it. Each lookup returns an
 * empty path when any key or value is missing.
 */
#include "components/mendor/ServerLookup.h"

#include "components/mendor/Text.h"
#include "platform/base/AnsiText.h"
#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"

#include <set>
#include <vector>

namespace mendor {

namespace {

class CKeyReader {
public:
    explicit CKeyReader(const std::string& keyPath)
    {
        // A key that cannot be opened leaves m_key null, so ReadDefault fails and the destructor
        // closes nothing.
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~CKeyReader()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    CKeyReader(const CKeyReader&) = delete;
    CKeyReader& operator=(const CKeyReader&) = delete;

    bool ReadDefault(std::string& value) const
    {
        if (!m_key)
            return false;
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (RegQueryValueExA(m_key, nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return false;
        // The first query only learns the size. The extra zeroed byte keeps the copy
        // NUL-terminated even when the stored string lacks its own terminator.
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueExA(m_key, nullptr, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            return false;
        // Only string types are taken; a DWORD or binary default value reads as a failure.
        if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_LINK)
            return false;
        value.assign(reinterpret_cast<const char*>(data.data())); // up to the terminating NUL
        return true;
    }

private:
    HKEY m_key = nullptr;
};

// ProgIDs are registry key names, found without regard to ASCII letter case.
struct NoCaseLess {
    bool operator()(const std::string& left, const std::string& right) const
    {
        return base::UpperAscii(left) < base::UpperAscii(right);
    }
};

std::string ServerOfClass(const std::string& bareClassId)
{
    std::string path;
    return ReadClassRootDefault("CLSID\\{" + bareClassId + "}\\InprocServer32", path) ? path : std::string();
}

} // namespace

bool ReadClassRootDefault(const std::string& keyPath, std::string& value)
{
    return CKeyReader(keyPath).ReadDefault(value);
}

std::string StripBraces(const std::string& classId)
{
    std::string bare = classId;
    if (!bare.empty() && bare.front() == '{')
        bare.front() = ' ';
    if (!bare.empty() && bare.back() == '}')
        bare.back() = ' ';
    return TrimBlanks(bare);
}

std::string ProgIdToServerPath(const std::string& progId)
{
    // Remembers each name already tried. A CurVer chain that loops, such as A.B to A.B.2 and back
    // to a.b, then ends with an empty path instead of running forever.
    std::set<std::string, NoCaseLess> visited;
    std::string current = progId;
    std::string classId;
    while (!ReadClassRootDefault(current + "\\CLSID", classId)) {
        if (!visited.insert(current).second)
            return {};
        std::string next;
        if (!ReadClassRootDefault(current + "\\CurVer", next))
            return {};
        current = next;
    }
    return ServerOfClass(StripBraces(classId));
}

std::string ClassIdToServerPath(const std::string& classId)
{
    const std::string bare = StripBraces(classId);
    std::string progId;
    // The ProgID value itself is not used; only whether it exists decides if the class is looked
    // up at all.
    if (!ReadClassRootDefault("CLSID\\{" + bare + "}\\ProgID", progId))
        return {};
    return ServerOfClass(StripBraces(bare));
}

} // namespace mendor
