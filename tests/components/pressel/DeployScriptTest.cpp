// scripts/examples/deploy-page.js as a user runs it with plinth-script. The
// tests run offscreen, where the host stays a console program: the dialog
// cannot open and the script runs on to its end.

#include "tests/support/ChildProgram.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DeployScriptTest, NamesTheComponentAndRunsToItsEndWithoutADisplay)
{
    test::TempSuiteRoot root;
    test::ChildProgram regsvr(PLINTH_REGSVR, { "/s", PLINTH_PRESSEL_COMPONENT });
    ASSERT_EQ(regsvr.Wait(), 0);

    test::ChildProgram script(PLINTH_SCRIPT_HOST, { PLINTH_DEPLOY_SCRIPT });
    std::vector<std::string> lines;
    for (std::string line; script.ReadLine(line);)
        lines.push_back(line);
    EXPECT_EQ(script.Wait(), 0);
    EXPECT_EQ(lines,
        (std::vector<std::string> {
            "Pressel 1.0.0.3 at " + std::filesystem::canonical(PLINTH_PRESSEL_COMPONENT).string(),
            "The code-output dialog is closed." }));
}

} // namespace
