/*
 * Checks how CSiteTexts ties a description to a text fetched from the site. MadeFrom accepts a
 * description only when it equals the fetched text with every GetPlinthRunFileName() mark replaced
 * by one and the same value. StateOf reports the FetchOutcome that Remember stored for such a
 * text, and prefers a signed match.
 */
#include "components/mendor/SiteTexts.h"

#include <gtest/gtest.h>

namespace {

using mendor::FetchOutcome;

// Three marks, in AutoRun FileName, EXE FileName and EXE AfterVerupRun; a case counts as made from
// this text only if all three are replaced alike.
const std::string Fetched = "<Verup><AutoRun FileName='GetPlinthRunFileName()'/>"
                            "<EXE FileName='GetPlinthRunFileName()' AfterVerupRun='GetPlinthRunFileName()'/></Verup>";

TEST(SiteTextsTest, ADescriptionIsMadeFromATextWhenOneValueStandsForEveryMark)
{
    // An escaped or empty value still counts; two different values, a mark left beside a path, or
    // extra entries do not.
    const struct {
        const char* name;
        std::string description;
        bool madeFrom;
    } cases[] = {
        { "AsFetched", Fetched, true },
        { "PathPutIn",
            "<Verup><AutoRun FileName='/opt/Plinth'/><EXE FileName='/opt/Plinth' AfterVerupRun='/opt/Plinth'/></Verup>",
            true },
        { "EscapedPath",
            "<Verup><AutoRun FileName='/R&amp;D'/><EXE FileName='/R&amp;D' AfterVerupRun='/R&amp;D'/></Verup>", true },
        { "EmptyPath", "<Verup><AutoRun FileName=''/><EXE FileName='' AfterVerupRun=''/></Verup>", true },
        { "PathLookingLikeTheText",
            "<Verup><AutoRun FileName=''/><EXE FileName=''/><EXE FileName=''/>"
            "<EXE FileName='' AfterVerupRun=''/></Verup>",
            false },
        { "TwoPaths",
            "<Verup><AutoRun FileName='/opt/Plinth'/><EXE FileName='/opt/Other' AfterVerupRun='/opt/Plinth'/></Verup>",
            false },
        { "OneMarkLeft",
            "<Verup><AutoRun FileName='/opt/Plinth'/><EXE FileName='GetPlinthRunFileName()' "
            "AfterVerupRun='GetPlinthRunFileName()'/></Verup>",
            false },
        { "AnotherText", "<Verup/>", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(mendor::CSiteTexts::MadeFrom(c.description, Fetched), c.madeFrom) << c.name;
    // Without marks the texts must match byte for byte: one added blank before the slash is enough
    // to fail.
    EXPECT_TRUE(mendor::CSiteTexts::MadeFrom("<Verup/>", "<Verup/>"));
    EXPECT_FALSE(mendor::CSiteTexts::MadeFrom("<Verup />", "<Verup/>"));
}

TEST(SiteTextsTest, ADescriptionTakesTheStateOfTheTextItWasMadeFrom)
{
    mendor::CSiteTexts texts;
    const std::string withPath
        = "<Verup><AutoRun FileName='/opt/P'/><EXE FileName='/opt/P' AfterVerupRun='/opt/P'/></Verup>";
    EXPECT_FALSE(texts.StateOf(withPath).has_value()) << "nothing fetched yet: the caller's own";
    texts.Remember(Fetched, FetchOutcome::NotSigned);
    EXPECT_EQ(texts.StateOf(withPath), FetchOutcome::NotSigned);
    // Its AutoRun already holds /opt/P and its EXE keeps the marks, so withPath can be made from
    // this text as well as from Fetched.
    texts.Remember("<Verup><AutoRun FileName='/opt/P'/><EXE FileName='GetPlinthRunFileName()' "
                   "AfterVerupRun='GetPlinthRunFileName()'/></Verup>",
        FetchOutcome::Signed);
    EXPECT_EQ(texts.StateOf(withPath), FetchOutcome::Signed) << "a signed text it can be made from wins";
    // Remembering the same text again replaces its state, so Fetched now reads Older rather than
    // NotSigned.
    texts.Remember(Fetched, FetchOutcome::Older);
    EXPECT_EQ(texts.StateOf(Fetched), FetchOutcome::Older) << "fetched again, the newer state counts";
    EXPECT_FALSE(texts.StateOf("<Verup/>").has_value());
}

} // namespace
