/*
 * Checks the list helpers: clamped and looped indexing, random picks, shuffles, index search and
 * the collecting of components from an object tree. The random results are not hard-coded; a
 * second generator with the same seed replays the draws, so these tests also fix how many draws
 * are made and in which order. The plain tests need no engine, while those on the global generator
 * and on scene objects use the engine fixture.
 */
#include "library/extensions/Collections.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

using testing::ElementsAre;
using Vornkit::Assembly::Miscellaneous::ExtensionMethods::Collections;

const std::vector<std::string> kAbc{"a", "b", "c"};

TEST(CollectionsTest, ClampedAndLoopedIndexing) {
    struct Case {
        int index;
        const char* clamped;
        const char* looped;
    };
    // With three elements, looping takes the index modulo 3 and shifts a negative remainder up: -4
    // % 3 is -1 in C++, and -1 + 3 gives 2, which is "c". Likewise 7 gives 1, "b", and 300 gives
    // 0, "a". Clamping instead stops at 0 and 2.
    const Case cases[] = {
        {-4, "a", "c"}, {-2, "a", "c"}, {-1, "a", "c"}, {0, "a", "a"},
        {2, "c", "c"},  {3, "c", "a"},  {7, "c", "b"},  {300, "c", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Collections::GetClamped(kAbc, c.index), c.clamped);
        EXPECT_EQ(Collections::GetLooped(kAbc, c.index), c.looped);
    }
}

TEST(CollectionsTest, IndexingReturnsTheElementItselfForAnyRandomAccessList) {
    std::array<int, 3> values{1, 2, 3};
    // Index 5 loops to 5 % 3 = 2. The assignment reaches the array only if the helper returns a
    // reference and not a copy.
    Collections::GetLooped(values, 5) = 30;
    EXPECT_EQ(values[2], 30);
}

TEST(CollectionsTest, AnEmptyListIsRefusedWithTheOperationsName) {
    const std::vector<int> empty;
    // An empty list has no last index to clamp to, and looping would take a remainder by zero, so
    // the count must be checked before any arithmetic.
    EXPECT_THROW(Collections::GetClamped(empty, 0), std::out_of_range);
    EXPECT_THROW(Collections::GetLooped(empty, -1), std::out_of_range);
    EXPECT_THROW(Collections::GetRandom(empty, 3), std::out_of_range);
    try {
        Collections::GetLooped(empty, 0);
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("GetLooped"));
    }
}

TEST(CollectionsTest, TheSeededPickDependsOnlyOnTheSeedAndTheCount) {
    std::vector<int> ten(10);
    for (int i = 0; i < 10; ++i) ten[static_cast<std::size_t>(i)] = i;
    for (int seed : {0, 1, 42, -7}) {
        SCOPED_TRACE(seed);
        // The seed is widened with its sign, so -7 becomes 2^64 - 7. A helper that widened it as
        // an unsigned 32-bit value would draw a different number.
        Platform::Random expected(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
        EXPECT_EQ(Collections::GetRandom(ten, seed), expected.Next(0, 10));
        // Two calls with one seed must agree, so no generator state may carry over between them.
        EXPECT_EQ(Collections::GetRandom(ten, seed), Collections::GetRandom(ten, seed));
    }
}

TEST(CollectionsTest, ShufflingWithAGeneratorSortsByItsDrawsAndLeavesTheInputAlone) {
    const std::vector<int> input{10, 20, 30, 40, 50};
    Platform::Random random(99);
    const auto shuffled = Collections::GetRandoms(input, random);

    // The order the keys give: one Next() per element in list order, stable ascending.
    Platform::Random keys(99);
    std::vector<std::pair<int, int>> keyed;
    for (int v : input) keyed.emplace_back(keys.Next(), v);
    // Only the keys are compared. Comparing whole pairs would order equal keys by value, whereas
    // the stable sort keeps them in list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> expected;
    for (auto& [key, v] : keyed) expected.push_back(v);

    EXPECT_EQ(shuffled, expected);
    EXPECT_THAT(input, ElementsAre(10, 20, 30, 40, 50));
}

TEST(CollectionsTest, IndexOfFindsTheFirstMatchAndStopsThere) {
    int calls = 0;
    const std::vector<int> values{1, 4, 6, 4};
    EXPECT_EQ(Collections::IndexOf(values,
                                   [&](int v) {
                                       ++calls;
                                       return v == 4;
                                   }),
              1);
    // The predicate rejects 1 and accepts 4, which makes two calls; the second 4, at index 3, must
    // never be tested.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Collections::IndexOf(values, [](int v) { return v > 10; }), -1);
    EXPECT_EQ(Collections::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
}

class Zone : public Platform::Component {};
class OtherComponent : public Platform::Component {};

class CollectionsEngineTest : public TestSupport::EngineFixture {};

TEST_F(CollectionsEngineTest, EnginePicksAndShufflesDrawFromTheGlobalGenerator) {
    const std::vector<int> values{1, 2, 3, 4, 5, 6, 7, 8};
    GetEngine().GetRandom().Seed(5);
    // The pick and the shuffle share one generator, so swapping these two calls would change both
    // results.
    const int pick = Collections::GetRandom(values, GetEngine());
    const auto shuffled = Collections::GetRandoms(values, GetEngine());

    Platform::Random same(5);
    EXPECT_EQ(pick, values[static_cast<std::size_t>(same.Next(0, 8))]);
    auto sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values); // the same elements, once each

    GetEngine().GetRandom().Seed(5);
    // The result is dropped on purpose of the draw alone: it moves the reseeded generator to the
    // state in which the first shuffle began.
    Collections::GetRandom(values, GetEngine());
    EXPECT_EQ(Collections::GetRandoms(values, GetEngine()), shuffled);
}

TEST_F(CollectionsEngineTest, AddComponentsInChildrenWalksDepthFirstAndSkipsInactiveObjects) {
    auto& root = CreateObject("Table");
    auto& first = CreateObject("First", &root);
    auto& firstChild = CreateObject("FirstChild", &first);
    auto& hidden = CreateObject("Hidden", &root);
    auto& underHidden = CreateObject("UnderHidden", &hidden);
    auto& last = CreateObject("Last", &root);
    for (auto* object : {&root, &first, &firstChild, &hidden, &underHidden, &last}) object->AddComponent<Zone>();
    first.AddComponent<OtherComponent>();
    // UnderHidden keeps its own active flag but sits below an inactive parent, so the default walk
    // must leave out the whole branch.
    hidden.SetActive(false);

    auto names = [](const auto& zones) {
        std::vector<std::string> out;
        for (const auto& zone : zones) out.push_back(zone->Owner().Name());
        return out;
    };

    std::vector<Zone*> active;
    Collections::AddComponentsInChildren(active, root.GetTransform());
    EXPECT_THAT(names(active), ElementsAre("Table", "First", "FirstChild", "Last"));

    std::vector<Platform::Ref<Zone>> all;
    Collections::AddComponentsInChildren(all, root.GetTransform(), true);
    // The starting object counts as part of its own tree, so this call adds "Last" a second time
    // and keeps the six earlier entries.
    Collections::AddComponentsInChildren(all, last.GetTransform(), true); // appends
    EXPECT_THAT(names(all), ElementsAre("Table", "First", "FirstChild", "Hidden", "UnderHidden", "Last", "Last"));

    std::vector<Zone*> fromInactive;
    // Here the start of the walk is itself inactive, which must yield nothing at all.
    Collections::AddComponentsInChildren(fromInactive, hidden.GetTransform());
    EXPECT_TRUE(fromInactive.empty());
}

} // namespace
