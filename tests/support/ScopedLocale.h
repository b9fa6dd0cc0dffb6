#pragma once

#include "tests/support/ScopedEnvironment.h"

namespace test {

// Sets the variables the system-language rule reads (LC_ALL, LC_MESSAGES,
// LANG, in that order) for one test and gives them back when it goes away.
class ScopedLocale {
public:
    // A null value removes the variable.
    ScopedLocale(const char* all, const char* messages, const char* lang);
    // LANG alone, with LC_ALL and LC_MESSAGES removed.
    explicit ScopedLocale(const char* lang)
        : ScopedLocale(nullptr, nullptr, lang)
    {
    }

    void SetLang(const char* lang) { m_environment.Set("LANG", lang); }

private:
    ScopedEnvironment m_environment;
};

} // namespace test
