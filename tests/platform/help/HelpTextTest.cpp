/*
 * Tests the HTML text helpers and the full-text index built on them. PageText keeps what a reader
 * sees, and PageTitle returns the title with entities decoded and whitespace collapsed.
 * CFullTextIndex finds pages holding every query word, ignoring case and including titles.
 */
#include "platform/help/FullTextIndex.h"
#include "platform/help/HtmlText.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlText, PageTextIsWhatAReaderSees)
{
    const char* html = "<html><head><title>T</title><style>h1 { color: red }</style>"
                       "<SCRIPT type='text/javascript'>var hidden = 1;</SCRIPT></head>"
                       "<body><!-- note --><h1>Cells&nbsp;&amp;\r\n  rows</h1><p>单元格</p></body></html>";
    // The title is kept while style, script and comment bodies go; &nbsp; turns into a space, and
    // the CR LF plus indent collapses into one space.
    EXPECT_EQ(help::PageText(html), "T Cells & rows 单元格");
}

TEST(HtmlText, PageTitle)
{
    EXPECT_EQ(help::PageTitle("<HTML><TITLE lang=en> Two\n words </TITLE>"), "Two words");
    EXPECT_EQ(help::PageTitle("<title>报表 &amp; 图表</title>"), "报表 & 图表");
    EXPECT_EQ(help::PageTitle("<title>Unclosed"), "Unclosed");
    EXPECT_EQ(help::PageTitle("<p>none</p>"), "");
}

TEST(HtmlText, UnclosedMarkupEndsTheText)
{
    // A tag, comment or script left open cuts the text where it starts, and the trailing space is
    // trimmed.
    EXPECT_EQ(help::PageText("before <b"), "before");
    EXPECT_EQ(help::PageText("before <!-- open"), "before");
    EXPECT_EQ(help::PageText("before <script>never closed"), "before");
}

class FullTextIndexTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_index.AddPage("a.html", "<title>Cells</title><p>Merged CELLS keep their value.</p>");
        m_index.AddPage("b.html", "<title>报表</title><p>单元格可以合并。Rows and cells.</p>");
        // c.html has no title and its only "cells" sits in a script, so it matches "rows" but not
        // "cells" and reports its topic as its title.
        m_index.AddPage("c.html", "<p>No title here; rows only.</p><script>cells</script>");
    }

    std::string Topics(std::string_view query) const
    {
        std::string topics;
        for (const help::SearchHit& hit : m_index.Find(query))
            topics += (topics.empty() ? "" : " ") + hit.topic + "(" + hit.title + ")";
        return topics;
    }

    help::CFullTextIndex m_index;
};

TEST_F(FullTextIndexTest, FindsPagesWithEveryWord)
{
    EXPECT_EQ(Topics("cells"), "a.html(Cells) b.html(报表)");
    EXPECT_EQ(Topics("ROWS"), "b.html(报表) c.html(c.html)");
    EXPECT_EQ(Topics("rows  cells"), "b.html(报表)");
    EXPECT_EQ(Topics("合并"), "b.html(报表)") << "Chinese words are found inside a sentence";
    EXPECT_EQ(Topics("报表"), "b.html(报表)") << "titles are searched too";
    EXPECT_EQ(Topics("zebra"), "");
    // A query made only of blanks matches nothing rather than every page.
    EXPECT_EQ(Topics("   "), "");
}

} // namespace
