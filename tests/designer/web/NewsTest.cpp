/*
 * Exercises CNewsBackOff, which turns each news poll's outcome into a Step. The outcome is the
 * fetched text, a status, an error text and the text already shown. The Step says whether the
 * answer is new news and how many units to wait before the next poll. It also exercises
 * CFirstNewsPage, which builds the first page from a site address. One CNewsBackOff object keeps
 * its counter across calls to After, so the order of those calls decides each wait.
 */
#include "designer/web/FirstNewsPage.h"
#include "designer/web/NewsBackOff.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(NewsBackOffTest, RepeatedFailuresBackOffThenAlternate)
{
    CNewsBackOff backOff;
    std::vector<unsigned> waits;
    // Nine failed polls: the waits climb from 1 to 5 and then alternate between 4 and 5 instead of
    // growing further, so the wait stays bounded however long the failures last.
    for (int poll = 0; poll < 9; ++poll)
        waits.push_back(backOff.After("", 1, "cannot connect", "").waitUnits);
    EXPECT_EQ(waits, (std::vector<unsigned> { 1, 2, 3, 4, 5, 4, 5, 4, 5 }));

    // News resets the counter; the same page again backs off from the start.
    const CNewsBackOff::Step news = backOff.After("<p>1</p>", 0, "", "");
    EXPECT_TRUE(news.newNews);
    EXPECT_EQ(news.waitUnits, 1u);
    EXPECT_EQ(backOff.Counter(), 0u);
    // With fetched equal to shown, the first repeat waits 1 and the second waits 2: after news the
    // counter climbs again from zero rather than from where the failures left it.
    EXPECT_EQ(backOff.After("<p>1</p>", 0, "", "<p>1</p>").waitUnits, 1u);
    EXPECT_EQ(backOff.After("<p>1</p>", 0, "", "<p>1</p>").waitUnits, 2u);
}

TEST(NewsBackOffTest, EachKindOfAnswerIsTakenAsItComes)
{
    struct Case {
        const char* fetched;
        int status;
        const char* errorText;
        const char* shown;
        bool newNews;
        unsigned waitUnits;
    };
    // Each case uses a fresh object, so every wait is the first step from counter zero and is 1.
    // Only newNews differs: it is true only when the fetched text is non-empty and differs from
    // the shown text.
    const Case cases[] = {
        { "<p>new</p>", 0, "", "<p>old</p>", true, 1 }, { "<p>new</p>", 0, "", "", true, 1 },
        { "<p>old</p>", 0, "", "<p>old</p>", false, 1 }, // same text: counter 1
        { "", 0, "", "", false, 1 }, // both empty count as the same
        { "", 0, "", "<p>old</p>", false, 1 }, // empty answer while news is shown
        { "", 3, "", "<p>old</p>", false, 1 }, // a failure needs its text
        { "", 3, "timed out", "<p>old</p>", false, 1 }, // failed: counter 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched + std::string("|") + c.errorText + "|" + c.shown);
        CNewsBackOff backOff;
        const CNewsBackOff::Step step = backOff.After(c.fetched, c.status, c.errorText, c.shown);
        EXPECT_EQ(step.newNews, c.newNews);
        EXPECT_EQ(step.waitUnits, c.waitUnits);
    }
    // Only failures and repeats count.
    CNewsBackOff backOff;
    backOff.After("", 0, "", "<p>old</p>");
    EXPECT_EQ(backOff.Counter(), 0u);
    backOff.After("", 3, "timed out", "<p>old</p>");
    EXPECT_EQ(backOff.Counter(), 1u);
}

TEST(FirstNewsPageTest, PageCarriesTheSiteAndTheHelpLink)
{
    const std::string page = CFirstNewsPage::Text("http://127.0.0.1:81");
    EXPECT_TRUE(page.starts_with("<html>\r\n<title>"));
    EXPECT_TRUE(page.ends_with("</p>\r\n</body>\r\n</html>\r\n"));
    // Full-width spaces in code page 936.
    EXPECT_NE(page.find("th\xA1\xA1{FONT-SIZE: 12pt}\r\ntd\xA1\xA1{FONT-SIZE: 12pt}\r\n"), std::string::npos);
    EXPECT_NE(page.find("<a href='http://127.0.0.1:81/' target='_blank'>http://127.0.0.1:81/</a><br>\r\n\r\n"),
        std::string::npos);
    EXPECT_NE(page.find("<a href='http://127.0.0.1:81/cgi-bin/?tid=2' target='_blank'>http://127.0.0.1:81/cgi-bin/"
                        "?tid=2</a><br>\r\n"),
        std::string::npos);
    EXPECT_NE(page.find("<a href='Tessel:execCommand(ID_APP_TESSEL_HELP)' >"), std::string::npos);
    // Counting line ends pins the layout of the whole page, not just the pieces found above.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 34);
}

} // namespace
