/*
 * Tests two parsers that help files rely on. CSiteMap::Parse turns HTML-like contents and index
 * text into a tree of name/local entries. HelpSystemInfo::Parse reads a binary table of coded
 * records. The sitemap cases cover nesting, entity references, case and quoting variants,
 * comments, unclosed markup and stray list tags. The table cases cover which record fills which
 * field and which kinds of damage refuse the whole table.
 */
#include "platform/help/SiteMap.h"
#include "platform/help/HelpSystemInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using help::CSiteMap;
using help::HelpSystemInfo;
using help::SiteMapEntry;

// The tree as one line: "name=local" per entry, children in brackets.
std::string Outline(const std::vector<SiteMapEntry>& entries)
{
    std::string text;
    for (const SiteMapEntry& entry : entries) {
        if (!text.empty())
            text += ' ';
        text += entry.name + "=" + entry.local;
        if (!entry.children.empty())
            text += " [" + Outline(entry.children) + "]";
    }
    return text;
}

// Builds one list item holding a text/sitemap object with Name and Local parameters, the shape a
// contents file uses.
std::string Item(const std::string& name, const std::string& local)
{
    return "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"" + name
        + "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>\n";
}

struct SiteMapCase {
    const char* name;
    std::string text;
    std::string outline;
};

class SiteMapParse : public testing::TestWithParam<SiteMapCase> { };

TEST_P(SiteMapParse, ReadsTheTree)
{
    EXPECT_EQ(Outline(CSiteMap::Parse(GetParam().text)), GetParam().outline);
}

// Each case is named for the rule it shows. For example, Nested shows that a <UL> opens the
// children of the entry just before it, and ChapterWithoutTopic shows that an entry may have an
// empty local.
INSTANTIATE_TEST_SUITE_P(SiteMap, SiteMapParse,
    testing::Values(
        SiteMapCase { "Flat", "<UL>" + Item("A", "a.html") + Item("B", "b.html") + "</UL>", "A=a.html B=b.html" },
        SiteMapCase { "Nested",
            "<UL>" + Item("A", "a.html") + "<UL>" + Item("A1", "a/1.html") + "<UL>" + Item("A1x", "x.html")
                + "</UL></UL>" + Item("B", "b.html") + "</UL>",
            "A=a.html [A1=a/1.html [A1x=x.html]] B=b.html" },
        SiteMapCase { "SitePropertiesAreNoEntries",
            "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"no\"></OBJECT><UL>"
                + Item("A", "a.html") + "</UL>",
            "A=a.html" },
        SiteMapCase { "References", "<UL>" + Item("&lt;Tom &amp; Jerry&gt; &#65;&#x42;", "a.html") + "</UL>",
            "<Tom & Jerry> AB=a.html" },
        SiteMapCase {
            "UnknownReferenceStays", "<UL>" + Item("a &bogus; b &", "a.html") + "</UL>", "a &bogus; b &=a.html" },
        SiteMapCase { "LowerCaseUnquotedAndSingleQuoted",
            "<ul><li><object type=text/sitemap><param name=name value='Single quoted'>"
            "<param name=local value=s.html></object></ul>",
            "Single quoted=s.html" },
        SiteMapCase { "FirstNameAndLocalOfAKeyword",
            "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"key\">"
            "<param name=\"Name\" value=\"first topic\"><param name=\"Local\" value=\"1.html\">"
            "<param name=\"Local\" value=\"2.html\"></OBJECT></UL>",
            "key=1.html" },
        SiteMapCase { "CommentsAreSkipped",
            "<UL><!-- " + Item("Hidden", "h.html") + " -->" + Item("Shown", "s.html") + "</UL>", "Shown=s.html" },
        SiteMapCase { "ChapterWithoutTopic",
            "<UL>" + Item("Chapter", "") + "<UL>" + Item("Page", "p.html") + "</UL></UL>", "Chapter= [Page=p.html]" },
        SiteMapCase { "UnclosedObjectKeepsItsParameters",
            "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Cut\">", "Cut=" },
        SiteMapCase { "StrayClosingLists", "</UL></UL>" + Item("A", "a.html") + "</UL>", "A=a.html" },
        SiteMapCase { "ListBeforeAnyEntry", "<UL><UL>" + Item("A", "a.html") + "</UL>" + Item("B", "b.html"),
            "A=a.html B=b.html" },
        SiteMapCase { "Empty", "", "" }),
    [](const testing::TestParamInfo<SiteMapCase>& info) { return std::string(info.param.name); });

TEST(SiteMap, ChineseNamesStayInTheCodePage)
{
    // A name written as characters and the same name written as numeric references must come out
    // byte for byte equal, both matching the literal.
    const auto entries
        = CSiteMap::Parse("<UL>" + Item("报表", "a.html") + Item("&#25253;&#34920;", "b.html") + "</UL>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "报表");
    EXPECT_EQ(entries[1].name, "报表");
}

TEST(SiteMap, NestingBeyondTheLimitStaysAtTheDeepestLevel)
{
    std::string text;
    // Opens MaxDepth * 4 nested lists, each followed by one entry; lists deeper than the limit add
    // their entries at the deepest level instead of going further.
    for (size_t i = 0; i < CSiteMap::MaxDepth * 4; ++i)
        text += "<UL>" + Item("L" + std::to_string(i), "");
    const auto entries = CSiteMap::Parse(text);
    size_t depth = 0;
    const std::vector<SiteMapEntry>* level = &entries;
    size_t count = 0;
    // Follows the last entry of each level downward, counting levels and entries. With a limit of
    // 2: L0 is alone on level one, L1 to L7 are its children, and the walk gives depth 2 and count
    // 8.
    while (!level->empty()) {
        ++depth;
        count += level->size();
        level = &level->back().children;
    }
    EXPECT_EQ(depth, CSiteMap::MaxDepth);
    EXPECT_EQ(count, CSiteMap::MaxDepth * 4);
}

// Builds one record: a 16-bit code and a 16-bit data length, each low byte first, followed by the
// data.
std::string Record(int code, const std::string& data)
{
    std::string record;
    record += static_cast<char>(code & 0xFF);
    record += static_cast<char>(code >> 8);
    record += static_cast<char>(data.size() & 0xFF);
    record += static_cast<char>(data.size() >> 8);
    return record + data;
}

TEST(HelpSystemInfo, ReadsTheNamedRecords)
{
    // A table starts with a 4-byte version word ahead of its records.
    const std::string version("\x03\0\0\0", 4);
    // Code 9 is not read and must be passed over. A NUL ends a string, but the title record has
    // none and is taken whole. The language comes from the first two bytes of code 4, low byte
    // first.
    const std::string table = version + Record(9, std::string("compiler\0", 9)) + Record(0, std::string("toc.hhc\0", 8))
        + Record(1, std::string("idx.hhk\0", 8)) + Record(2, std::string("start.html\0", 11))
        + Record(3, "No terminator") + Record(4, std::string("\x04\x08\0\0\0\0\0\0", 8));
    const auto info = HelpSystemInfo::Parse(table);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->contentsFile, "toc.hhc");
    EXPECT_EQ(info->indexFile, "idx.hhk");
    EXPECT_EQ(info->defaultTopic, "start.html");
    EXPECT_EQ(info->title, "No terminator");
    EXPECT_EQ(info->language, 0x0804u);
}

TEST(HelpSystemInfo, RefusesDamagedTables)
{
    const std::string version("\x03\0\0\0", 4);
    const std::string good = Record(3, std::string("Title\0", 6));
    EXPECT_FALSE(HelpSystemInfo::Parse(""));
    // Three bytes cannot hold the version word.
    EXPECT_FALSE(HelpSystemInfo::Parse(std::string("\x03\0\0", 3)));
    EXPECT_FALSE(HelpSystemInfo::Parse(version + good.substr(0, good.size() - 1))) << "record runs past the end";
    // Two trailing bytes begin a 4-byte record header that never ends.
    EXPECT_FALSE(HelpSystemInfo::Parse(version + good + "\x03\0")) << "header cut off";
    EXPECT_TRUE(HelpSystemInfo::Parse(version)) << "a table without records";
    // A language record too short to read is skipped without refusing the table.
    EXPECT_TRUE(HelpSystemInfo::Parse(version + Record(4, "\x01"))) << "a short language record is skipped";
}

} // namespace
