/*
 * Checks help::CHelpFile against a compiled sample file and against broken files. The sample tests
 * read the title, default topic, contents, index, page list, raw entries and full-text search.
 * TopicOf is tested on its own as a path normalizer. The DamagedHelpFile fixture writes truncated,
 * scrambled and foreign files into a per-process temp folder. Open must either refuse each of them
 * or return an object whose every query still returns.
 */
#include "platform/help/HelpFile.h"

#include "tests/support/FileContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using help::CHelpFile;

// Both paths come from build definitions: the compiled sample, and the folder holding its source
// files for byte comparisons.
const std::string SamplePath = PLINTH_HELP_SAMPLE;
const std::filesystem::path FixtureFolder = PLINTH_HELP_FIXTURE;

// Flattens a contents or index tree into "name=local" pairs, with children in brackets, so a whole
// tree is compared as one string.
std::string Outline(const std::vector<help::SiteMapEntry>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        text += (text.empty() ? "" : " ") + entry.name + "=" + entry.local;
        if (!entry.children.empty())
            text += " [" + Outline(entry.children) + "]";
    }
    return text;
}

TEST(HelpFile, ReadsTheCompiledSample)
{
    const auto file = CHelpFile::Open(SamplePath);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Title(), "Sample Help 示例") << "code page 936 as compiled";
    EXPECT_EQ(file->DefaultTopic(), "pages/welcome.html");
    EXPECT_EQ(Outline(file->Contents()),
        "Welcome=pages/welcome.html 报表 & tables=pages/tables.html [Zebra stripes=pages/zebra.html#stripes]");
    EXPECT_EQ(Outline(file->Index()), "cells=pages/tables.html stripes=pages/zebra.html welcome=pages/welcome.html");
    EXPECT_EQ(
        file->Pages(), (std::vector<std::string> { "pages/tables.html", "pages/welcome.html", "pages/zebra.html" }));
}

TEST(HelpFile, ReadsEntriesByTopic)
{
    const auto file = CHelpFile::Open(SamplePath);
    ASSERT_TRUE(file);
    const auto picture = file->Read("pictures/dot.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, test::ReadFile(FixtureFolder / "pictures/dot.png")) << "binary entries come back unchanged";
    // Read accepts a leading slash and a "#fragment", so a link can be passed as it stands;
    // HasTopic also takes a full mk:@MSITStore URL.
    EXPECT_TRUE(file->Read("/pages/zebra.html#stripes"));
    EXPECT_TRUE(file->HasTopic("mk:@MSITStore:Sample.chm::/pages/zebra.html"));
    EXPECT_NE(file->Read("pages/tables.html")->find("报表"), std::string::npos) << "pages are in code page 936";
    EXPECT_FALSE(file->Read("pages/missing.html"));
    // A folder name inside the file is not a topic, and a very long name is simply not found.
    EXPECT_FALSE(file->HasTopic("pages"));
    EXPECT_FALSE(file->Read(std::string(2000, 'x')));
}

TEST(HelpFile, SearchesEveryPage)
{
    const auto file = CHelpFile::Open(SamplePath);
    ASSERT_TRUE(file);
    // Both pages mentioning the word are hits, expected in topic order, each carrying its page
    // title.
    const auto hits = file->Search("zebra");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].topic, "pages/tables.html");
    EXPECT_EQ(hits[1].topic, "pages/zebra.html");
    EXPECT_EQ(hits[1].title, "Zebra");
    ASSERT_EQ(file->Search("合并").size(), 1u);
    EXPECT_EQ(file->Search("合并")[0].title, "报表 tables");
    // Words that appear only inside a script are not indexed.
    EXPECT_TRUE(file->Search("scriptword").empty()) << "scripts are not page text";
}

TEST(HelpFile, TopicOf)
{
    // Leading slashes and backslashes go, backslashes become slashes, everything up to "::" is
    // dropped, a fragment is kept, and empty stays empty.
    const std::pair<const char*, const char*> cases[] = {
        { "a.html", "a.html" },
        { "/b/c.html#part", "b/c.html#part" },
        { "\\b\\c.html", "b/c.html" },
        { "mk:@MSITStore:C:\\Help\\x.chm::/a.html", "a.html" },
        { "x.chm::/b/c.html", "b/c.html" },
        { "", "" },
    };
    for (const auto& [local, topic] : cases)
        EXPECT_EQ(CHelpFile::TopicOf(local), topic) << local;
}

class DamagedHelpFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs from sharing a folder; TearDown removes the folder
        // whatever the test left in it.
        m_folder = std::filesystem::temp_directory_path() / ("plinth-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        test::WriteFile(m_folder / name, bytes);
        return (m_folder / name).string();
    }

    // Whatever opens must still answer every question without failing.
    static void Exercise(const std::string& path)
    {
        const auto file = CHelpFile::Open(path);
        if (!file)
            return;
        // Reads every listed page and runs a search so that damage in any table is reached; the
        // results are discarded, since only returning from the calls matters.
        for (const std::string& page : file->Pages())
            (void)file->Read(page);
        (void)file->Search("cells");
    }

    std::filesystem::path m_folder;
};

TEST_F(DamagedHelpFile, OpensNothing)
{
    const std::string sample = test::ReadFile(SamplePath);
    ASSERT_GT(sample.size(), 1000u);
    EXPECT_FALSE(CHelpFile::Open(""));
    EXPECT_FALSE(CHelpFile::Open((m_folder / "missing.chm").string()));
    EXPECT_FALSE(CHelpFile::Open(m_folder.string())) << "a folder";
    EXPECT_FALSE(CHelpFile::Open(Write("empty.chm", "")));
    EXPECT_FALSE(CHelpFile::Open(Write("text.chm", "<html>not a help file</html>")));
    // The first 96 bytes, a header with nothing behind it, must not open.
    EXPECT_FALSE(CHelpFile::Open(Write("header.chm", sample.substr(0, 96)))) << "the header alone";
}

TEST_F(DamagedHelpFile, CutOrScrambledFilesNeverCrash)
{
    const std::string sample = test::ReadFile(SamplePath);
    // Cuts the file at a quarter, at a half, and ten bytes short of the end; each cut may or may
    // not open, but Exercise must return.
    for (size_t length : { sample.size() / 4, sample.size() / 2, sample.size() - 10 })
        Exercise(Write("cut" + std::to_string(length) + ".chm", sample.substr(0, length)));
    std::string scrambled = sample;
    // Flips bits in every 97th byte from offset 0x60 on, leaving the first 96 bytes intact so the
    // file still gets past its header.
    for (size_t i = 0x60; i < scrambled.size(); i += 97)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    Exercise(Write("scrambled.chm", scrambled));
}

// Files whose tables made the compiled-help library divide by zero, once
// while opening and once while reading a page: refused or read in part, they
// never bring the program down.
TEST_F(DamagedHelpFile, FilesThatFaultTheLibraryNeverCrash)
{
    // Both fixtures are only exercised; whether they open is not asserted.
    for (const char* name : { "OpenDividesByZero.chm", "ReadDividesByZero.chm" }) {
        SCOPED_TRACE(name);
        Exercise((FixtureFolder / "damaged" / name).string());
    }
}

} // namespace
