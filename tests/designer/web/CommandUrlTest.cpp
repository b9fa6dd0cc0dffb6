#include "designer/web/CommandUrl.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandUrlTest, CommandsAreParsedIntoNameAndArguments)
{
    struct Case {
        const char* url;
        bool command; // the navigation is not followed
        const char* name;
        Arguments arguments;
    };
    const Case cases[] = {
        { "Tessel:execCommand(ID_APP_TESSEL_HELP)", true, "execCommand", { "ID_APP_TESSEL_HELP" } },
        { "tessel:execcommand(id_app_tessel_help)", true, "execcommand", { "id_app_tessel_help" } },
        { "ORLAN:OpenDoc(http://h/r.orn::d.xml)", true, "OpenDoc", { "http://h/r.orn::d.xml" } },
        { "Orlan:OpenWindow('http://h/p.htm','width=300;height=200')", true, "OpenWindow",
            { "http://h/p.htm", "width=300;height=200" } },
        // A comma inside quotes still splits: the height became an argument.
        { "Tessel:OpenWindow(http://h/p,'width=300,height=200')", true, "OpenWindow",
            { "http://h/p", "width=300", "height=200" } },
        { "Tessel:ShowHelp(\"a.chm\",\"topic 1\")", true, "ShowHelp", { "a.chm", "topic 1" } },
        { "Tessel:X()", true, "X", { "" } },
        { "Tessel:X(a,)", true, "X", { "a", "" } },
        { "Tessel:X(,a)", true, "X", { ",a" } },
        { "Tessel:X(a,,b)", true, "X", { "a", "", "b" } },
        { "Tessel:X('')", true, "X", { "" } },
        { "Tessel:X(''a'')", true, "X", { "'a'" } },
        { "Tessel:X(' a ')", true, "X", { " a " } },
        { "Tessel:X(f(1))", true, "X", { "f(1)" } },
        { "Tessel:X(a)b)", true, "X", { "a)b" } },
        // Malformed commands: cancelled, nothing runs.
        { "Tessel:execCommand", true, "", {} },
        { "Tessel:execCommand(ID_APP_ABOUT", true, "", {} },
        { "Tessel:(ID_APP_ABOUT)", true, "", {} },
        { "Tessel:)", true, "", {} },
        // Not commands at all.
        { "Tessel:", false, "", {} },
        { "http://h/Tessel:X(a)", false, "", {} },
        { " Tessel:X(a)", false, "", {} },
        { "", false, "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CCommandUrl::IsCommandUrl(c.url), c.command);
        Arguments arguments = { "left over" };
        EXPECT_EQ(CCommandUrl::ParseCommandUrl(c.url, arguments), c.name);
        EXPECT_EQ(arguments, c.arguments);
    }
}

TEST(CommandUrlTest, OnlyHttpAddressesPassTheWebAddressCheck)
{
    for (const char* address : { "http://h", "HTTP://host/page.htm", "Http://x/y" })
        EXPECT_TRUE(CCommandUrl::IsWebAddress(address)) << address;
    for (const char* address : { "http://", "https://host/", "file:///etc/passwd", "ftp://h/x", " http://h", "" })
        EXPECT_FALSE(CCommandUrl::IsWebAddress(address)) << address;
}

} // namespace
