/*
 * Builds the short name that report lines and window rows use, preferring SoftName whenever it is
 * set.
 */
#include "outside/verup/UpdateEntry.h"

namespace verup {

std::string UpdateEntry::Label() const
{
    switch (kind) {
    case Component:
        return "COM " + (softName.empty() ? progId : softName);
    case Program:
        return "EXE " + (softName.empty() ? fileName : softName);
    case AutoRun:
        break;
    }
    return "AutoRun " + fileName;
}

} // namespace verup
