/*
 * Walks help::CHelpHistory through visits, Back and Forward. An empty history cannot go back and
 * answers "". Visiting the current page again adds no entry. A visit made after going back drops
 * the pages ahead.
 */
#include "platform/help/HelpHistory.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpHistory, BackAndForwardWalkThePagesShown)
{
    help::CHelpHistory history;
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Back(), "");
    history.Visit("a");
    history.Visit("b");
    history.Visit("b");
    history.Visit("c");
    EXPECT_EQ(history.Back(), "b");
    EXPECT_EQ(history.Back(), "a");
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_EQ(history.Forward(), "b");
    EXPECT_TRUE(history.CanGoForward());

    // A new page from the middle forgets the pages ahead.
    history.Visit("d");
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(history.Current(), "d");
    EXPECT_EQ(history.Back(), "b");
    EXPECT_EQ(history.Back(), "a");
}

} // namespace
