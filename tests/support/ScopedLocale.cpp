/*
 * Sets the three locale variables through one scoped environment held by the object.
 */
#include "tests/support/ScopedLocale.h"

namespace test {

ScopedLocale::ScopedLocale(const char* all, const char* messages, const char* lang)
{
    m_environment.Set("LC_ALL", all);
    m_environment.Set("LC_MESSAGES", messages);
    m_environment.Set("LANG", lang);
}

} // namespace test
