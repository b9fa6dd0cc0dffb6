#pragma once

// The default value of a key in the class root of the current suite root's
// registry, as a registration left it; nothing when the key is missing.
// Header only: its users link the registry themselves.

#include "platform/base/Errors.h"
#include "platform/registry/Registry.h"

#include <optional>
#include <string>

namespace test {

inline std::optional<std::string> ClassRootValue(const std::string& key)
{
    char text[1024];
    LONG size = sizeof text;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::string(text);
}

} // namespace test
