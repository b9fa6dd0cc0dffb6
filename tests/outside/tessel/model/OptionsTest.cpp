/*
 * Tests COptions, which reads "Name:value;" text. Names match in any case, and spaces around
 * names, colons and values are ignored. A value such as yes, true or 1 reads as "TRUE", and no,
 * false or 0 as "FALSE". Bad values and entries without a colon are skipped and leave the option
 * at its default. Unknown names read as empty. Count options report "TRUE" when nonzero and keep
 * their number, and SetOptions reports whether anything changed.
 */
#include "outside/tessel/model/Options.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

TEST(Options, ReadValuesInAnyCaseAndSkipWhatTheyDoNotKnow)
{
    struct Case {
        const char* text;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        { "FixedCellSelect:yes", "FixedCellSelect", "TRUE" },
        { "fixedcellselect:TRUE;", "FIXEDCELLSELECT", "TRUE" },
        { "PrintFullPage:1;PrintDirectH:true;", "PrintDirectH", "TRUE" },
        { "EnableMultiSelection:No", "EnableMultiSelection", "FALSE" },
        { "Print-Cell-BkColor:false;", "Print-Cell-BkColor", "FALSE" },
        { "Print-BkColor:0", "Print-BkColor", "FALSE" },
        { "NotScrollRows:3;", "NotScrollRows", "TRUE" },
        { "NotScrollCols:0;", "NotScrollCols", "FALSE" },
        { " PrintFullPage : yes ; ", "PrintFullPage", "TRUE" },
        // skipped: bad values, unknown names, no colon, empty text
        { "FixedCellSelect:maybe", "FixedCellSelect", "FALSE" },
        { "FixedCellSelect:2", "FixedCellSelect", "FALSE" },
        { "Unknown:yes", "Unknown", "" },
        { "FixedCellSelect", "FixedCellSelect", "FALSE" },
        { "", "EnableMultiSelection", "TRUE" },
    };
    for (const Case& c : cases) {
        COptions options;
        options.SetOptions(c.text);
        EXPECT_EQ(options.GetOption(c.name), c.expected) << c.text;
    }
}

TEST(Options, CountsKeepTheirNumberAndChangesAreReported)
{
    COptions options;
    EXPECT_TRUE(options.SetOptions("NotScrollRows:2;NotScrollCols:1;"));
    EXPECT_EQ(options.Number("notscrollrows"), 2);
    EXPECT_EQ(options.Number("NotScrollCols"), 1);
    // SetOptions returns false when the text changes nothing: the same count again, a count it
    // refuses, or empty text.
    EXPECT_FALSE(options.SetOptions("NotScrollRows:2;"));
    EXPECT_FALSE(options.SetOptions("NotScrollRows:99999999;"));
    EXPECT_FALSE(options.SetOptions(""));
    COptions copy;
    // Reading back the text from ToText gives options equal to the original.
    copy.SetOptions(options.ToText());
    EXPECT_EQ(copy, options);
}

} // namespace
} // namespace tessel
