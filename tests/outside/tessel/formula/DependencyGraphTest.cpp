#include "outside/tessel/formula/DependencyGraph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessel {
namespace {

size_t IndexOf(const std::vector<CellAddress>& order, CellAddress a)
{
    return static_cast<size_t>(std::find(order.begin(), order.end(), a) - order.begin());
}

TEST(DependencyGraph, OrdersDependantsAfterWhatTheyReadAndLeavesOthersOut)
{
    CDependencyGraph graph;
    // B1 = A1, C1 = B1 + A1, D1 = C1, E1 = Z9 (unrelated)
    graph.SetPrecedents({ 1, 2 }, { CellRange::Single(1, 1) });
    graph.SetPrecedents({ 1, 3 }, { CellRange::Single(1, 2), CellRange::Single(1, 1) });
    graph.SetPrecedents({ 1, 4 }, { CellRange::Single(1, 3) });
    graph.SetPrecedents({ 1, 5 }, { CellRange::Single(9, 26) });

    RecalcOrder order = graph.Dependants({ { 1, 1 } });
    ASSERT_EQ(order.order.size(), 3u);
    EXPECT_TRUE(order.cyclic.empty());
    EXPECT_LT(IndexOf(order.order, { 1, 2 }), IndexOf(order.order, { 1, 3 }));
    EXPECT_LT(IndexOf(order.order, { 1, 3 }), IndexOf(order.order, { 1, 4 }));
}

TEST(DependencyGraph, FindsCyclesAndWhatFollowsThem)
{
    CDependencyGraph graph;
    // A1 = B1, B1 = A1, C1 = A1; D1 = D1
    graph.SetPrecedents({ 1, 1 }, { CellRange::Single(1, 2) });
    graph.SetPrecedents({ 1, 2 }, { CellRange::Single(1, 1) });
    graph.SetPrecedents({ 1, 3 }, { CellRange::Single(1, 1) });
    graph.SetPrecedents({ 1, 4 }, { CellRange::Single(1, 4) });
    RecalcOrder all = graph.All();
    EXPECT_TRUE(all.order.empty());
    EXPECT_EQ(all.cyclic.size(), 4u);

    // Breaking the cycle frees all of them.
    graph.SetPrecedents({ 1, 1 }, {});
    graph.Remove({ 1, 4 });
    RecalcOrder after = graph.All();
    EXPECT_TRUE(after.cyclic.empty());
    EXPECT_EQ(after.order.size(), 3u);
}

TEST(DependencyGraph, LargeRangesReachTheirFormulas)
{
    CDependencyGraph graph;
    graph.SetPrecedents({ 1, 1 }, { CellRange { 2, 1, 5000, 3 } });
    graph.SetPrecedents({ 1, 2 }, { CellRange { 2, 1, 3, 1 } });
    EXPECT_EQ(graph.Dependants({ { 4000, 2 } }).order, std::vector<CellAddress>({ { 1, 1 } }));
    EXPECT_EQ(graph.Dependants({ { 3, 1 } }).order.size(), 2u);
    EXPECT_TRUE(graph.Dependants({ { 5001, 1 } }).order.empty());
}

} // namespace
} // namespace tessel
