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

TEST(DependencyGraph, PlainAndFormulaCellsChangedTogetherKeepTheOrder)
{
    CDependencyGraph graph;
    // B1 = A1 + C1, C1 = A1, D1 = D2 + B1; A1 and D2 are plain texts.
    graph.SetPrecedents({ 1, 2 }, { CellRange::Single(1, 1), CellRange::Single(1, 3) });
    graph.SetPrecedents({ 1, 3 }, { CellRange::Single(1, 1) });
    graph.SetPrecedents({ 1, 4 }, { CellRange::Single(2, 4), CellRange::Single(1, 2) });
    // The same set of changes in every order the caller may list them.
    const std::vector<std::vector<CellAddress>> changes = {
        { { 1, 1 }, { 1, 3 }, { 2, 4 } },
        { { 1, 3 }, { 2, 4 }, { 1, 1 } },
        { { 2, 4 }, { 1, 1 } },
        { { 1, 1 }, { 1, 1 }, { 1, 3 }, { 2, 4 }, { 7, 7 } },
    };
    for (const std::vector<CellAddress>& changed : changes) {
        RecalcOrder order = graph.Dependants(changed);
        ASSERT_EQ(order.order.size(), 3u);
        EXPECT_TRUE(order.cyclic.empty());
        EXPECT_LT(IndexOf(order.order, { 1, 3 }), IndexOf(order.order, { 1, 2 }));
        EXPECT_LT(IndexOf(order.order, { 1, 2 }), IndexOf(order.order, { 1, 4 }));
    }
    // A plain cell read by a cycle reaches it as cyclic, not in the order.
    graph.SetPrecedents({ 5, 1 }, { CellRange::Single(5, 2), CellRange::Single(6, 1) });
    graph.SetPrecedents({ 5, 2 }, { CellRange::Single(5, 1) });
    RecalcOrder cycle = graph.Dependants({ { 6, 1 } });
    EXPECT_TRUE(cycle.order.empty());
    EXPECT_EQ(cycle.cyclic.size(), 2u);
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

TEST(DependencyGraph, LargeRangesFollowTheirFormulasChangesAndRemoval)
{
    CDependencyGraph graph;
    // E1 sums two large ranges over column B; F1 a wide one over rows 2..30.
    graph.SetPrecedents({ 1, 5 }, { CellRange { 2, 1, 1000, 2 }, CellRange { 2, 2, 900, 2 } });
    graph.SetPrecedents({ 1, 6 }, { CellRange { 2, 1, 30, 26 } });
    struct Case {
        CellAddress changed;
        std::vector<CellAddress> dependants;
    };
    const Case before[] = {
        { { 500, 2 }, { { 1, 5 } } }, // named twice, recalculated once
        { { 20, 1 }, { { 1, 5 }, { 1, 6 } } },
        { { 20, 26 }, { { 1, 6 } } },
        { { 31, 26 }, {} },
        { { 1001, 1 }, {} },
    };
    for (const Case& c : before) {
        std::vector<CellAddress> order = graph.Dependants({ c.changed }).order;
        std::sort(order.begin(), order.end(), [](CellAddress a, CellAddress b) { return a.col < b.col; });
        EXPECT_EQ(order, c.dependants) << c.changed.row << "," << c.changed.col;
    }
    // E1 now reads one cell: its old columns no longer reach it.
    graph.SetPrecedents({ 1, 5 }, { CellRange::Single(7, 7) });
    graph.Remove({ 1, 6 });
    EXPECT_TRUE(graph.Dependants({ { 20, 1 } }).order.empty());
    EXPECT_TRUE(graph.Dependants({ { 500, 2 } }).order.empty());
    EXPECT_EQ(graph.Dependants({ { 7, 7 } }).order, std::vector<CellAddress>({ { 1, 5 } }));
}

} // namespace
} // namespace tessel
