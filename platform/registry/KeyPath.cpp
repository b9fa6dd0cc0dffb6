/*
 * Splits registry key paths into names at backslashes, keeping two-byte characters whole, and
 * lower-cases ASCII letters in names so they compare without regard to case.
 */
#include "platform/registry/KeyPath.h"

#include "platform/base/AnsiText.h"
#include "platform/base/Errors.h"

namespace registry {

LONG SplitKeyPath(std::string_view path, std::vector<std::string>& names)
{
    names.clear();
    if (path.empty())
        return ERROR_SUCCESS;
    std::string current;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The second byte of a two-byte character may equal '\\', so both bytes are copied before
        // the separator test.
        if (base::CharacterLength(path, i) == 2) {
            current += path[i];
            current += path[++i];
        } else if (path[i] == '\\') {
            // A leading or doubled backslash makes an empty name and is rejected. One trailing
            // backslash is accepted.
            if (current.empty())
                return ERROR_BAD_PATHNAME;
            names.push_back(std::move(current));
            current.clear();
        } else {
            current += path[i];
        }
    }
    if (!current.empty())
        names.push_back(std::move(current));
    return ERROR_SUCCESS;
}

std::string FoldName(std::string_view name)
{
    return base::LowerAscii(name);
}

} // namespace registry
