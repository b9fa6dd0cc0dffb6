/*
 * Checks how sys::SuiteRoot picks its folder from PLINTH_ROOT, XDG_DATA_HOME and HOME, and that it
 * and sys::SystemDirectory create the folders they return. The root's permissions must end up
 * owner-only, except for a folder with the sticky bit. GetSystemDirectoryA must report the system
 * folder under the usual buffer-size rules and fail when the root cannot be made. Each test works
 * in a TempSuiteRoot scratch folder and sets variables through ScopedEnvironment.
 */
#include "platform/system/SuiteRoot.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSuiteRoot.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each variable's value is a path under the scratch folder, an empty string meaning set but empty,
// or nullptr meaning unset.
struct RootCase {
    const char* name;
    const char* root;     // relative to a scratch folder; nullptr unsets
    const char* dataHome; // likewise
    const char* home;     // likewise
    const char* expected; // relative to the scratch folder
};

// The precedence these rows fix is a non-empty PLINTH_ROOT first, then XDG_DATA_HOME/plinth, then
// HOME/.local/share/plinth; an empty value falls through just like an unset one.
const RootCase RootCases[] = {
    {"PlinthRootWins", "given/root", "data", "home", "given/root"},
    {"EmptyPlinthRootCountsAsUnset", "", "data", "home", "data/plinth"},
    {"DataHomeWithoutPlinthRoot", nullptr, "data", "home", "data/plinth"},
    {"HomeWithoutEither", nullptr, nullptr, "home", "home/.local/share/plinth"},
    {"EmptyDataHomeCountsAsUnset", nullptr, "", "home", "home/.local/share/plinth"},
};

class SuiteRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(SuiteRootTest, ChoosesTheRootAndCreatesIt)
{
    test::TempSuiteRoot scratch;
    // Maps a row's relative path to an absolute one, keeping nullptr as nullopt (unset) and an
    // empty string as an empty string (set but empty).
    auto under = [&](const char* relative) -> std::optional<std::string> {
        if (!relative)
            return std::nullopt;
        return *relative ? (scratch.Path() / relative).string() : std::string();
    };
    auto root = under(GetParam().root), dataHome = under(GetParam().dataHome), home = under(GetParam().home);
    test::ScopedEnvironment variables;
    variables.Set("PLINTH_ROOT", root ? root->c_str() : nullptr);
    variables.Set("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    variables.Set("HOME", home ? home->c_str() : nullptr);
    fs::path expected = scratch.Path() / GetParam().expected;
    // SuiteRoot must return the chosen path and must also have created it, along with its system
    // folder.
    EXPECT_EQ(sys::SuiteRoot(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(sys::SystemDirectory(), (expected / "system").string());
    EXPECT_TRUE(fs::is_directory(expected / "system"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SuiteRootTest, testing::ValuesIn(RootCases),
                         [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

// The root is its owner's alone, also when it already existed more open; a
// folder shared by design (the sticky bit) is left as it is.
TEST(SuiteRootModeTest, TheRootIsKeptToItsOwner)
{
    struct Case {
        const char* name;
        fs::perms before; // none: the root does not exist yet
        fs::perms after;
    };
    const Case cases[] = {
        { "created", fs::perms::none, fs::perms(0700) },
        { "existing and open", fs::perms(0755), fs::perms(0700) },
        { "existing and private", fs::perms(0700), fs::perms(0700) },
        { "shared by design", fs::perms(01777), fs::perms(01777) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempSuiteRoot scratch;
        const fs::path root = scratch.Path() / "root";
        // Only the cases that have earlier permissions make the folder first; in the created case
        // SuiteRoot makes it.
        if (c.before != fs::perms::none) {
            fs::create_directory(root);
            fs::permissions(root, c.before);
        }
        test::ScopedEnvironment variables;
        variables.Set("PLINTH_ROOT", root.string().c_str());
        ASSERT_EQ(sys::SuiteRoot(), root.string());
        // Masks to the permission and sticky bits, so, for example, an open 0755 must become 0700,
        // while 01777 must stay 01777.
        EXPECT_EQ(fs::status(root).permissions() & (fs::perms::all | fs::perms::sticky_bit), c.after);
    }
}

TEST(SystemDirectoryTest, FollowsThePlatformsBufferRules)
{
    test::TempSuiteRoot root;
    // Expected at root.Path()/system, so SuiteRoot must resolve to the TempSuiteRoot's path while
    // it exists.
    std::string expected = (root.Path() / "system").string();
    char small[4];
    // A buffer that is too small gets the needed size, counting the terminating null; a
    // 20-character path would give 21.
    EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), expected.size() + 1);
    EXPECT_EQ(GetSystemDirectoryA(nullptr, 0), expected.size() + 1);
    std::vector<char> exact(expected.size() + 1);
    // With room for the text and its null, the call returns the length without the null.
    EXPECT_EQ(GetSystemDirectoryA(exact.data(), static_cast<UINT>(exact.size())), expected.size());
    EXPECT_EQ(std::string(exact.data()), expected);
}

TEST(SystemDirectoryTest, RootThatCannotBeCreatedGivesAnError)
{
    test::TempSuiteRoot scratch;
    fs::path file = scratch.Path() / "file";
    std::ofstream(file) << "x";
    test::ScopedEnvironment variables;
    // A path under a regular file cannot be created as a folder, so SuiteRoot returns an empty
    // string.
    variables.Set("PLINTH_ROOT", (file / "root").string());
    EXPECT_EQ(sys::SuiteRoot(), "");
    char buffer[MAX_PATH];
    // GetSystemDirectoryA reports this failure by returning 0.
    EXPECT_EQ(GetSystemDirectoryA(buffer, sizeof buffer), 0u);
}

} // namespace
