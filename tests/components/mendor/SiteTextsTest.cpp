#include "components/mendor/SiteTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(SiteTextsTest, KnowsAnUnsignedTextAsFetchedAndWithTheCallersPathPutIn)
{
    mendor::CSiteTexts texts;
    const std::string fetched
        = "<Verup><AutoRun FileName='GetPlinthRunFileName()'/>"
          "<EXE FileName='GetPlinthRunFileName()' AfterVerupRun='GetPlinthRunFileName()'/></Verup>";
    EXPECT_FALSE(texts.IsUnsigned(fetched, "/opt/Plinth"));
    texts.RememberUnsigned(fetched);

    const struct {
        std::string description;
        bool unsigned_;
    } cases[] = {
        { fetched, true },
        { "<Verup><AutoRun FileName='/opt/Plinth'/><EXE FileName='/opt/Plinth' AfterVerupRun='/opt/Plinth'/></Verup>",
            true },
        { "<Verup><AutoRun FileName='/opt/Plinth'/><EXE FileName='GetPlinthRunFileName()' "
          "AfterVerupRun='GetPlinthRunFileName()'/></Verup>",
            false }, // not what the caller makes of it
        { "<Verup><AutoRun FileName='/opt/Other'/><EXE FileName='/opt/Other' AfterVerupRun='/opt/Other'/></Verup>",
            false },
        { "<Verup/>", false }, // the caller's own description
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts.IsUnsigned(c.description, "/opt/Plinth"), c.unsigned_) << c.description;
}

} // namespace
