/*
 * Finds the file that holds this code by passing the address of one of its own functions, and
 * formats that file's version record as dotted text.
 */
#include "components/kaldra/ModuleVersion.h"

#include "platform/automation/ComponentModule.h"
#include "platform/system/FileVersion.h"

#include <cstdio>

namespace kaldra {

std::string ModulePath()
{
    // Any address inside the module identifies it, so the address of this very function is enough.
    return automation::ModulePathOf(reinterpret_cast<const void*>(&ModulePath));
}

std::string ModuleVersionText()
{
    const auto version = sys::ReadFileVersion(ModulePath());
    // With no readable version record the result is empty; SetVersionCaption checks for that.
    if (!version)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(version->dwFileVersionMS), LOWORD(version->dwFileVersionMS),
        HIWORD(version->dwFileVersionLS), LOWORD(version->dwFileVersionLS));
    return text;
}

} // namespace kaldra
