/*
 * Checks that CInstallTarget::Resolve turns an update entry into an install place only inside the
 * folders CTrustedFolders grants: the suite root and the folder of the program that started the
 * upgrade. Each TargetCase is written with marks that Expand replaces by folders made from the
 * temporary suite root, so the expected paths hold wherever that root is made. Components are
 * placed by InstallDir and programs by FileName. The table covers the GetSystemDirectory() mark,
 * letter case and separators, climbs with "..", look-alike prefixes, and relative and folder
 * paths. A second test checks how CTrustedFolders normalises its two paths.
 */
#include "outside/verup/InstallTarget.h"

#include "tests/support/TempSuiteRoot.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// {ROOT} is the suite root, {APP} the folder of the program that started the
// upgrade ({APP}/Plinth, outside the suite root), {HOME} any other folder the
// user can write; an empty path means refused.
struct TargetCase {
    const char* name;
    // Decides which path is resolved: InstallDir for a component, FileName for a program.
    verup::UpdateEntry::Kind kind;
    const char* fileName;
    const char* installDir;
    // The expected place, with forward slashes, after expansion.
    const char* path;
};

// Short names keep each table row on one line.
constexpr auto Com = verup::UpdateEntry::Component;
constexpr auto Exe = verup::UpdateEntry::Program;

// GetSystemDirectory() in any letter case stands for {ROOT}/system. A program resolves only as the
// caller itself or as a file inside the root, and an InstallDir inside the root does not admit a
// FileName elsewhere. The 0x5C byte after 0x81 stays part of the name rather than acting as a
// separator.
const TargetCase TargetCases[] = {
    { "SystemDirectoryMark", Com, "", "GetSystemDirectory()\\Kaldra.dll", "{ROOT}/system/Kaldra.dll" },
    { "MarkInAnyCaseAndSlashes", Com, "", "getsystemdirectory()/sub\\Kaldra.dll", "{ROOT}/system/sub/Kaldra.dll" },
    { "InsideTheSuiteRoot", Com, "", "{ROOT}\\plugins\\Tessel.dll", "{ROOT}/plugins/Tessel.dll" },
    { "CallersFolder", Com, "", "{APP}/Helper.dll", "{APP}/Helper.dll" },
    { "SecondByteLooksLikeABackslash", Com, "", "GetSystemDirectory()\\\x81\x5C.dll", "{ROOT}/system/\x81\x5C.dll" },
    { "Apostrophe", Com, "", "{ROOT}/it's/x.dll", "{ROOT}/it's/x.dll" },
    { "TheCallerItself", Exe, "{APP}/Plinth", "", "{APP}/Plinth" },
    { "ProgramInsideTheSuiteRoot", Exe, "{ROOT}\\bin\\Tool", "", "{ROOT}/bin/Tool" },
    { "ProgramElsewhereUnlocksNothing", Exe, "{HOME}/.bashrc", "", "" },
    { "ProgramElsewhereInstalledIntoTheRoot", Exe, "{HOME}/tool", "{ROOT}/bin/tool", "" },
    { "AnotherProgramBesideTheCaller", Exe, "{APP}/Other", "", "" },
    { "ProgramClimbingToTheCaller", Exe, "{APP}/sub/../Plinth", "", "" },
    { "ComponentWithoutInstallDir", Com, "", "", "" },
    { "Elsewhere", Com, "", "{HOME}/.config/autostart/x.desktop", "" },
    { "ClimbsOutOfTheSystemDirectory", Com, "", "GetSystemDirectory()\\..\\registry.db", "" },
    { "ClimbsWithinTheFolder", Com, "", "{APP}/sub/../Helper.dll", "" },
    { "SiblingWithTheRootsPrefix", Com, "", "{ROOT}-other/x.dll", "" },
    { "Relative", Com, "", "system/Kaldra.dll", "" },
    { "MarkWithoutFile", Com, "", "GetSystemDirectory()", "" },
    { "FolderPath", Com, "", "{ROOT}/system/", "" },
    { "TheRootItself", Com, "", "{ROOT}", "" },
};

class InstallTargetTest : public testing::TestWithParam<TargetCase> {
protected:
    // Replaces every occurrence of each mark. {APP} and {HOME} become siblings of the root named
    // with "-app" and "-home", so they share its prefix without lying inside it, as "{ROOT}-other"
    // does.
    std::string Expand(std::string text) const
    {
        const std::pair<std::string, std::string> marks[] = { { "{ROOT}", m_root.String() },
            { "{APP}", m_root.String() + "-app" }, { "{HOME}", m_root.String() + "-home" } };
        for (const auto& [mark, value] : marks)
            for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), value);
        return text;
    }

    test::TempSuiteRoot m_root;
};

TEST_P(InstallTargetTest, ResolvesOnlyIntoTheTrustedFolders)
{
    const TargetCase& c = GetParam();
    verup::UpdateEntry entry;
    entry.kind = c.kind;
    entry.fileName = Expand(c.fileName);
    entry.installDir = Expand(c.installDir);

    // The caller is {APP}/Plinth, which makes {APP} the second trusted folder.
    const verup::CInstallTarget target(verup::CTrustedFolders(m_root.String(), Expand("{APP}/Plinth")));
    verup::InstallPlace place;
    std::string error;
    const bool resolved = target.Resolve(entry, place, error);
    // A non-empty expected path means the entry must resolve; the error is printed when the
    // outcome differs.
    EXPECT_EQ(resolved, *c.path != '\0') << error;
    if (resolved) {
        EXPECT_EQ(place.Path(), Expand(c.path));
    } else {
        // Every refusal must carry a reason.
        EXPECT_FALSE(error.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(InstallDirs, InstallTargetTest, testing::ValuesIn(TargetCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrustedFoldersTest, KnowsOnlyTheRootAndTheCallersFolder)
{
    // The trailing slash, the "." and the doubled slash are dropped, and the caller's folder
    // follows the root in Folders().
    const verup::CTrustedFolders withCaller("/srv/plinth/", "/opt/app/./bin//Plinth");
    EXPECT_EQ(withCaller.SuiteRoot(), "/srv/plinth");
    EXPECT_EQ(withCaller.Caller(), "/opt/app/bin/Plinth");
    EXPECT_EQ(withCaller.Folders(), (std::vector<std::string> { "/srv/plinth", "/opt/app/bin" }));

    // An empty, bare or relative caller, or one directly under "/", adds no folder and leaves the
    // root alone.
    for (const char* caller : { "", "Plinth", "../bin/Plinth", "/Plinth" }) {
        const verup::CTrustedFolders folders("/srv/plinth", caller);
        EXPECT_EQ(folders.Folders(), std::vector<std::string> { "/srv/plinth" }) << caller;
    }
}

} // namespace
