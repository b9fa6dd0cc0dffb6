// What the designer program loads as it starts: every library the dynamic
// linker brings in before main, as ldd lists them.

#include "tests/support/ChildProgram.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string LoadedLibraries(const std::string& file)
{
    test::ChildProgram ldd("/usr/bin/ldd", { file });
    std::string all;
    for (std::string line; ldd.ReadLine(line);)
        all += line + '\n';
    EXPECT_EQ(ldd.Wait(), 0) << all;
    return all;
}

struct LinkCase {
    const char* name;
    const char* file;
    bool bringsTheEngine;
};

// The engine's module is checked too, so that a pattern that matched nothing
// could not pass the designer.
TEST(ProgramLibraries, OnlyTheEngineModuleBringsTheBrowserEngine)
{
    const LinkCase cases[] = {
        { "designer", PLINTH_DESIGNER_PROGRAM, false },
        { "engine module", PLINTH_WEB_ENGINE_MODULE, true },
    };
    for (const LinkCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::string libraries = LoadedLibraries(entry.file);
        EXPECT_EQ(libraries.find("libQt6WebEngineCore") != std::string::npos, entry.bringsTheEngine) << libraries;
        EXPECT_EQ(libraries.find("libQt6WebEngineWidgets") != std::string::npos, entry.bringsTheEngine) << libraries;
        EXPECT_EQ(libraries.find("not found"), std::string::npos) << libraries;
    }
}

} // namespace
