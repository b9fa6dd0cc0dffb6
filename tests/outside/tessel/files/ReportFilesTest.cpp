/*
 * Checks how CReportFiles handles paths. FormatFor picks a format from a path's extension. Save
 * followed by Open reproduces the sample report, and Save leaves only the target file in the
 * folder. A failed Save or Open returns a FileResult whose error names the cause, and it leaves
 * both existing files and the passed-in report unchanged. Each test works in its own TempSuiteRoot
 * folder and counts the folder's entries at the end to prove no temporary file stays behind.
 */
#include "outside/tessel/files/ReportFiles.h"
#include "outside/tessel/model/Report.h"
#include "tests/outside/tessel/files/ReportSample.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempSuiteRoot.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(ReportFiles, ChooseTheFormatByExtensionInAnyCase)
{
    // The extension is matched in any case. A query after '?' does not count, so the URL ending in
    // .txt still gives the .orn format. A bare name with no dot gives no format, and neither does
    // a dot in a folder name followed by a plain last part.
    const std::pair<const char*, bool> cases[] = {
        { "a.orn", true },
        { "/tmp/B.ORN", true },
        { "http://127.0.0.1/r.Orn?x=1.txt", true },
        { "a.txt", false },
        { "orn", false },
        { "/tmp/x.orn/report", false },
    };
    for (const auto& [path, known] : cases)
        EXPECT_EQ(CReportFiles::FormatFor(path) != nullptr, known) << path;
}

TEST(ReportFiles, SaveThenOpenGivesTheSameReportAndLeavesNoTemporaryFile)
{
    ::test::TempSuiteRoot folder;
    // A non-ASCII file name with an upper-case extension shows that both Save and Open accept such
    // paths.
    std::string path = folder.String() + "/报表.ORN";
    CReport sample = test::SampleReport();
    FileResult saved = CReportFiles::Save(path, sample);
    ASSERT_TRUE(saved) << saved.error;
    // Opening into a 2 by 2 report shows that Open replaces the target's size and content rather
    // than adding to them.
    CReport opened(2, 2);
    FileResult result = CReportFiles::Open(path, opened);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(opened.SameContent(sample));
    // Row 4, column 1 holds SUM(A2:A3)*2 over 10 and -2.5. That gives (10 - 2.5) * 2 = 15 once the
    // report is opened again.
    EXPECT_EQ(opened.DisplayText(4, 1), "15");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    // One entry means the saved file alone: anything written while saving must be gone.
    EXPECT_EQ(files, 1u);
}

TEST(ReportFiles, FailedSavesAndOpensSayWhyAndKeepWhatWasThere)
{
    ::test::TempSuiteRoot folder;
    std::string existing = folder.String() + "/kept.orn";
    ::test::WriteFile(existing, "old bytes");
    std::string notAFolder = folder.String() + "/file";
    ::test::WriteFile(notAFolder, "x");
    // A folder with a .orn name cannot be replaced by a save, and an open finds a folder there
    // instead of a file.
    std::filesystem::create_directory(folder.Path() / "dir.orn");

    CReport report = test::SampleReport();
    // Each bad path is paired with part of the message it must give. A missing parent and a parent
    // that is a plain file cannot be written. A folder in the way cannot be replaced. An unknown
    // extension, or none at all, is refused by format.
    const std::pair<std::string, const char*> saves[] = {
        { folder.String() + "/missing/r.orn", "Cannot write" },
        { notAFolder + "/r.orn", "Cannot write" },
        { folder.String() + "/dir.orn", "Cannot replace" },
        { folder.String() + "/r.doc", "not one the grid writes" },
        { folder.String() + "/", "not one the grid writes" },
    };
    for (const auto& [path, why] : saves) {
        FileResult result = CReportFiles::Save(path, report);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.error.find(why), std::string::npos) << path << ": " << result.error;
    }
    // None of the failed saves may touch the file that was already there.
    EXPECT_EQ(::test::ReadFile(existing), "old bytes");

    // The kept.orn file has a known extension, but its content "old bytes" cannot be parsed as a
    // report.
    const std::pair<std::string, const char*> opens[] = {
        { folder.String() + "/absent.orn", "Cannot open" },
        { folder.String() + "/dir.orn", "folder" },
        { existing, "cannot be read" },
        { folder.String() + "/r.doc", "not one the grid reads" },
    };
    for (const auto& [path, why] : opens) {
        FileResult result = CReportFiles::Open(path, report);
        EXPECT_FALSE(result) << path;
        EXPECT_NE(result.error.find(why), std::string::npos) << path << ": " << result.error;
    }
    // After every failed Open the report still matches a fresh sample, so no failure leaves a
    // partial change.
    EXPECT_TRUE(report.SameContent(test::SampleReport()));
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    // The three entries are kept.orn, file and dir.orn.
    EXPECT_EQ(files, 3u); // no temporary files left behind
}

} // namespace
} // namespace tessel
