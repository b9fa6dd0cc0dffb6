#include "components/pressel/ComponentFile.h"

#include "platform/automation/ComponentModule.h"
#include "platform/system/FileVersion.h"

#include <cstdio>
#include <vector>

namespace pressel {

std::string ComponentPath()
{
    return automation::ModulePathOf(reinterpret_cast<const void*>(&ComponentPath));
}

std::optional<std::array<WORD, 4>> ComponentVersion()
{
    const std::string path = ComponentPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(path.c_str(), handle, size, block.data()))
        return std::nullopt;
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || length != sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return std::array<WORD, 4> { static_cast<WORD>(info->dwFileVersionMS >> 16),
        static_cast<WORD>(info->dwFileVersionMS & 0xFFFF), static_cast<WORD>(info->dwFileVersionLS >> 16),
        static_cast<WORD>(info->dwFileVersionLS & 0xFFFF) };
}

std::string DottedVersion(const std::array<WORD, 4>& version)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    return text;
}

} // namespace pressel
