/*
 * Checks the regsvr tool end to end, along with its argument parser. Each table case names files
 * by placeholders that Resolve turns into real paths in a fresh suite root, then runs the built
 * regsvr and compares its exit code and both output streams. An empty expected stream must be
 * empty, while any other expected text only has to appear somewhere in it. A separate test makes
 * registration inside the component fail by putting PLINTH_ROOT below a plain file.
 */
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"
#include "tests/support/probe/ProbeSupport.h"
#include "tools/regsvr/Registration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

struct RegsvrCase {
    const char* name;
    std::vector<std::string> arguments; // "<probe>", "<text>", "<dir>", "<nac>" stand for files
    int exitCode;
    std::string output; // expected on standard output, "" for nothing
    std::string errors; // expected on standard error
};

class Regsvr : public testing::TestWithParam<RegsvrCase> {
protected:
    // Anything that is not a placeholder passes through unchanged, such as "/u", "-U" or
    // "/nonexistent/Gone.dll".
    std::string Resolve(const std::string& argument)
    {
        if (argument == "<probe>")
            return test::ProbeComponentPath();
        if (argument == "<nac>")
            return test::NotAComponentPath();
        if (argument == "<dir>")
            return m_root.String();
        // Writes a plain-text file with a .dll name, so regsvr accepts it as a file and then fails
        // to load it.
        if (argument == "<text>") {
            const std::string path = (m_root.Path() / "Notes.dll").string();
            std::ofstream(path) << "not a component\n";
            return path;
        }
        return argument;
    }

    test::TempSuiteRoot m_root;
};

TEST_P(Regsvr, ReportsTheOutcomeAndExitCode)
{
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(Resolve(argument));
    const test::ProgramResult result = test::RunProgram(test::RegsvrPath(), arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output << result.errors;
    if (GetParam().output.empty())
        EXPECT_EQ(result.output, "");
    else
        EXPECT_NE(result.output.find(GetParam().output), std::string::npos) << result.output;
    if (GetParam().errors.empty())
        EXPECT_EQ(result.errors, "");
    else
        EXPECT_NE(result.errors.find(GetParam().errors), std::string::npos) << result.errors;
}

// Exit codes by case: 0 on success, 1 for usage errors, 2 when the path is not a file, 3 when it
// cannot be loaded, 4 without DllRegisterServer. With /s a success prints nothing, while a failure
// still explains itself, on standard error instead of standard output. The name lambda turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(Cases, Regsvr,
    testing::Values(RegsvrCase { "Registers", { "<probe>" }, 0, "DllRegisterServer in ", "" },
        RegsvrCase { "Unregisters", { "/u", "<probe>" }, 0, "DllUnregisterServer in ", "" },
        RegsvrCase { "SilentSuccessSaysNothing", { "/s", "<probe>" }, 0, "", "" },
        RegsvrCase { "OptionsInAnyOrderAndCase", { "-U", "/S", "<probe>" }, 0, "", "" },
        RegsvrCase { "NoFile", {}, 1, "", "Usage: regsvr [/s] [/u] FILE" },
        RegsvrCase { "TwoFiles", { "<probe>", "<probe>" }, 1, "", "Usage:" },
        RegsvrCase { "MissingFile", { "/nonexistent/Gone.dll" }, 2, "/nonexistent/Gone.dll is not a file.", "" },
        RegsvrCase { "Folder", { "<dir>" }, 2, "is not a file.", "" },
        RegsvrCase { "TextFile", { "<text>" }, 3, "is not a component: it cannot be loaded", "" },
        RegsvrCase { "SharedObjectWithoutEntryPoints", { "<nac>" }, 4,
            "is not a component: it has no DllRegisterServer entry point.", "" },
        RegsvrCase { "SilentFailureStillExplains", { "/s", "<text>" }, 3, "", "is not a component" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegsvrFailure, EntryPointFailureGivesItsCode)
{
    // A suite root that cannot be made (a file stands in its place) leaves the
    // component nowhere to write its keys.
    test::TempSuiteRoot root;
    const std::string blocked = (root.Path() / "blocked").string();
    std::ofstream(blocked) << "x";
    test::ProgramResult result;
    {
        // Scoped so that PLINTH_ROOT is put back before the expectations run. The path cannot be
        // created because "blocked" is a file.
        test::ScopedEnvironment environment;
        environment.Set("PLINTH_ROOT", blocked + "/root");
        result = test::RunProgram(test::RegsvrPath(), { test::ProbeComponentPath() });
    }
    EXPECT_EQ(result.exitCode, 5);
    // The message must carry the component's path and the code its entry point returned, with exit
    // code 5 for this kind of failure.
    EXPECT_NE(result.output.find("DllRegisterServer in " + test::ProbeComponentPath() + " failed with 0x80040201"),
        std::string::npos)
        << result.output;
}

TEST(RegsvrArguments, ParsesOptionsAndOneFile)
{
    // Options may start with / or -. The test expects no file, or two files, to give an empty
    // result.
    const auto options = regsvr::ParseArguments({ "/u", "-s", "/abs/Kaldra.dll" });
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->unregister);
    EXPECT_TRUE(options->silent);
    EXPECT_EQ(options->file, "/abs/Kaldra.dll");
    EXPECT_FALSE(regsvr::ParseArguments({ "/s" }));
    EXPECT_FALSE(regsvr::ParseArguments({ "a.dll", "b.dll" }));
}

} // namespace
