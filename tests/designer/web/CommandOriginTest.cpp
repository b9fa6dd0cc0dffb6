#include "designer/web/CommandOrigin.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandOriginTest, OnlyTextPagesAndTheSitesOwnPagesRunCommands)
{
    const std::string site = "http://127.0.0.1:8080";
    struct Case {
        const char* page;
        bool givenAsText;
        bool allowed;
    };
    const Case cases[] = {
        { "about:blank", true, true },
        { "http://127.0.0.1:8080/", false, true },
        { "http://127.0.0.1:8080/news/a.htm?x=1#top", false, true },
        { "HTTP://127.0.0.1:08080/x", false, true },
        { "http://127.0.0.1:8081/", false, false },
        { "http://127.0.0.1/", false, false },
        { "https://127.0.0.1:8080/", false, false },
        { "http://127.0.0.2:8080/", false, false },
        { "http://127.0.0.1:8080@evil.example/", false, false },
        { "http://evil.example/?http://127.0.0.1:8080/", false, false },
        { "about:blank", false, false },
        { "file:///tmp/page.htm", false, false },
        { "", false, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCommandOrigin::MayRunCommands(c.page, c.givenAsText, site), c.allowed) << c.page;
}

// The document that asks for a command URL must be allowed as well as the
// page that holds it: a frame of another origin inside a site page may not.
TEST(CommandOriginTest, TheDocumentThatAsksMustBeAllowedToo)
{
    const std::string site = "http://127.0.0.1:8080";
    struct Case {
        const char* page;
        bool givenAsText;
        const char* startedBy;
        bool allowed;
    };
    const Case cases[] = {
        { "http://127.0.0.1:8080/a.htm", false, "http://127.0.0.1:8080", true },
        { "about:blank", true, "about:blank", true },
        { "about:blank", true, "http://127.0.0.1:8080", true },
        { "http://127.0.0.1:8080/a.htm", false, "http://127.0.0.1:9090", false },
        { "about:blank", true, "http://evil.example", false },
        { "http://127.0.0.1:8080/a.htm", false, "about:blank", false },
        { "http://127.0.0.1:8080/a.htm", false, "null", false },
        { "http://127.0.0.1:8080/a.htm", false, "", false },
        { "http://evil.example/", false, "http://127.0.0.1:8080", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCommandOrigin::MayRunCommands(c.page, c.givenAsText, c.startedBy, site), c.allowed)
            << c.page << " / " << c.startedBy;
}

TEST(CommandOriginTest, DefaultPortsAndLetterCaseDoNotMatter)
{
    EXPECT_TRUE(
        CCommandOrigin::MayRunCommands("http://Update.Plinth.Example:80/x", false, "http://update.plinth.example"));
    EXPECT_TRUE(CCommandOrigin::MayRunCommands("https://site/x", false, "https://SITE:443"));
    EXPECT_FALSE(CCommandOrigin::MayRunCommands("http://site/x", false, "not an address"));
    EXPECT_EQ(CCommandOrigin::Origin("http://[::1]:81/x"), "http://[::1]:81");
    EXPECT_EQ(CCommandOrigin::Origin("http://[::1]/x"), "http://[::1]:80");
    EXPECT_EQ(CCommandOrigin::Origin("http://host:port/"), "");
    EXPECT_EQ(CCommandOrigin::Origin("http:///path"), "");
}

} // namespace
