/*
 * Checks how CWindowFeatures reads a window features text into a FeatureMap, and its lenient flag
 * and number readers. ParseWindowFeatures must replace the map's contents and return whether any
 * pair was read, but leave the map alone for empty text.
 */
#include "designer/web/WindowFeatures.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(WindowFeaturesTest, PairsAreReadIntoTheMap)
{
    struct Case {
        const char* text;
        FeatureMap map;
    };
    // Pairs split on ; or , and key from value on the first = or :, keys are trimmed and
    // lowercased, unquoted values keep their spaces, doubled quotes give one, a later duplicate
    // wins, and pairs with an empty key or value are dropped.
    const Case cases[] = {
        { "width=300;height=200", { { "width", "300" }, { "height", "200" } } },
        { "width:300,height='200'", { { "width", "300" }, { "height", "200" } } },
        { " Width = 300 ; HEIGHT=200", { { "width", " 300 " }, { "height", "200" } } },
        { "caption='My News Window'", { { "caption", "My News Window" } } },
        { "caption=''x''", { { "caption", "'x'" } } },
        { "caption='", { { "caption", "" } } },
        { "width=1;width=2", { { "width", "2" } } },
        { "a=b=c;d=e", { { "a", "b=c" }, { "d", "e" } } },
        { "url=http://h/p;domodal=no", { { "url", "http://h/p" }, { "domodal", "no" } } },
        { "=5;width=", {} },
        { "just words", {} },
        { ";;,,", {} },
        { "x", {} },
        { "  :1", {} },
        { "w h=1", { { "w h", "1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stale entry must be gone even when no pair is read.
        FeatureMap map = { { "stale", "1" } };
        EXPECT_EQ(CWindowFeatures::ParseWindowFeatures(c.text, map), !c.map.empty());
        EXPECT_EQ(map, c.map);
    }
    FeatureMap untouched = { { "stale", "1" } };
    EXPECT_FALSE(CWindowFeatures::ParseWindowFeatures("", untouched));
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(WindowFeaturesTest, FlagsAndNumbersAreReadLeniently)
{
    // Flag ignores case and surrounding spaces; any other text gives nullopt.
    for (const char* on : { "true", "YES", " 1 ", "True" })
        EXPECT_EQ(CWindowFeatures::Flag(on), true) << on;
    for (const char* off : { "false", "No", "0", " FALSE" })
        EXPECT_EQ(CWindowFeatures::Flag(off), false) << off;
    for (const char* neither : { "", "on", "2", "yes please" })
        EXPECT_EQ(CWindowFeatures::Flag(neither), std::nullopt) << neither;

    struct Number {
        const char* text;
        int value;
    };
    // Number skips leading spaces, reads a sign and digits, ignores what follows, gives 0 without
    // digits and clamps to the int range.
    for (const Number& n :
        { Number { "300", 300 }, Number { "  -5", -5 }, Number { "+7px", 7 }, Number { "px7", 0 }, Number { "", 0 },
            Number { "-", 0 }, Number { "99999999999999", INT_MAX }, Number { "-99999999999999", INT_MIN } })
        EXPECT_EQ(CWindowFeatures::Number(n.text), n.value) << n.text;
}

} // namespace
