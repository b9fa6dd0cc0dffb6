// scripts/examples/aliases.js as a user runs it with plinth-script. The
// tests run offscreen, where the host has no display and so the editor
// cannot open: the bindings come back unchanged.

#include "tests/support/ChildProgram.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> RunScript(const std::vector<std::string>& arguments, int& exitCode)
{
    std::vector<std::string> all { PLINTH_ALIASES_SCRIPT };
    all.insert(all.end(), arguments.begin(), arguments.end());
    test::ChildProgram script(PLINTH_SCRIPT_HOST, all);
    std::vector<std::string> lines;
    std::string line;
    while (script.ReadLine(line))
        lines.push_back(line);
    exitCode = script.Wait();
    return lines;
}

TEST(AliasesScriptTest, CallsEachEditorLateBound)
{
    test::TempSuiteRoot root;
    test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", PLINTH_KALDRA_COMPONENT });
    ASSERT_EQ(regsvr.Wait(), 0);
    for (const char* editor : { "Alias", "Kaldra", "XForm" }) {
        int exitCode = -1;
        const auto lines = RunScript({ editor }, exitCode);
        EXPECT_EQ(exitCode, 0) << editor;
        EXPECT_EQ(lines, (std::vector<std::string> { "Kaldra.Setup 1.0.0.2", "unchanged" })) << editor;
    }
}

TEST(AliasesScriptTest, WithoutKaldraTheScriptFails)
{
    test::TempSuiteRoot root;
    int exitCode = 0;
    RunScript({}, exitCode);
    EXPECT_NE(exitCode, 0);
}

} // namespace
