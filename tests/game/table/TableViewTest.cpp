#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/GameRulesFixture.h"
#include "_Game/Scripts/Table/TableValueView.h"
#include "_Game/Scripts/Table/TableView.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace GameTests {
namespace {

using Platform::Vector3;
using Tossmark::TableValueView;
using Tossmark::TableView;

// The transition has no exit time and zero duration, so one animator update after the trigger is
// enough to see "Play". No transition leads back, so the state stays "Play" once entered.
constexpr const char* kZoneAnimator = R"({
  "parameters": [{"name": "play", "type": "Trigger"}],
  "clips": [{"name": "Idle", "duration": 1, "loop": true, "tracks": []},
            {"name": "Play", "duration": 0.5, "loop": false, "tracks": []}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Play", "clip": "Play"}],
  "transitions": [{"from": "Idle", "to": "Play", "conditions": [{"parameter": "play"}],
                   "hasExitTime": false, "duration": 0}]})";

std::string Burst(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false, "loop": false}}]})";
}

// A zone with the members `fields` of its value view and its box, or without one when `box` is
// empty; `more` adds members of the object (after a comma).
std::string Zone(const std::string& name, const std::string& fields, const Vector3& position, const std::string& box,
                 const std::string& children = "[]", const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(position.x) + ", " +
           std::to_string(position.y) + ", " + std::to_string(position.z) +
           R"(], "components": [{"type": "TableValueView", "fields": {)" + fields + "}}" +
           (box.empty() ? "" : ", " + box) + R"(], "children": )" + children + more + "}";
}

// A table with `bottleCount` bottles and these zones under "Values" (without their boxes unless
// `withBoxes`):
//   Ten     money 10 at x in (-1, 0), y in (0.5, 1), z in (-0.5, 0.5)
//   Twenty  money 20 at x in (-0.25, 0.75), the same y and z (overlaps Ten where x is in (-0.25, 0))
//   Next    next step, turned 90 degrees about y and stretched twice along its x: world x in
//           (-0.25, 0.25), z in (1, 2)
//   Hidden  money 99, inactive, at (5, 0.75, 5)
std::string TableScene(int bottleCount, bool withBoxes) {
    const std::string box = withBoxes ? Box({1, 0.5, 1}) : "";
    const std::string smallBox = withBoxes ? Box({0.5, 0.5, 0.5}, {0.25, 0, 0}) : "";
    const std::string figure =
        R"({"name": "Figure", "components": [{"type": "Animator", "fields": {"controller": "Animators/Zone.json"}}]})";
    const std::string zones =
        "[" + Zone("Ten", R"("value": 10)", Vector3(-0.5f, 0.75f, 0.0f), box) + ", " +
        Zone("Twenty", R"("value": 20)", Vector3(0.25f, 0.75f, 0.0f), box,
             "[" + figure + ", " + Burst("Dollars") + "]") +
        ", " +
        Zone("Next", R"("isNextStep": true)", Vector3(0.0f, 0.75f, 2.0f), smallBox, "[" + Burst("Stars") + "]",
             R"(, "rotation": [0, 90, 0], "scale": [2, 1, 1])") +
        ", " + Zone("Hidden", R"("value": 99)", Vector3(5.0f, 0.75f, 5.0f), box, "[]", R"(, "active": false)") + "]";
    return "[" + TableObject(zones, bottleCount) + "]";
}

class TableViewTest : public GameRulesFixture {
protected:
    // The controller file has to exist before a level loads, because Twenty's Figure refers to it
    // by this path.
    TableViewTest() { WriteDataFile("Animators/Zone.json", kZoneAnimator); }

    // The returned reference belongs to the loaded level. Stored values that should influence the
    // bottle must be set before this call.
    TableView& LoadTable(int progression = 1, int bottleCount = 4, bool withBoxes = true) {
        LoadLevel(LevelScene(TableScene(bottleCount, withBoxes)), progression);
        return *LevelObject("Table").GetComponent<TableView>();
    }
    // Turns the empty reference that GetValue returns for a miss into "none", so hits and misses
    // can share one table of expected names.
    std::string ZoneAt(const TableView& table, const Vector3& position) {
        const Platform::Ref<TableValueView> zone = table.GetValue(position);
        return zone ? zone->Owner().Name() : "none";
    }
    // Returns the index of the active child, or -1 when none is active. A second active bottle
    // fails the test here, so callers can compare a single index.
    int ShownBottle() {
        int shown = -1;
        const auto& bottles = LevelObject("Table/Bottles");
        for (int i = 0; i < bottles.ChildCount(); ++i) {
            if (!bottles.Child(i).ActiveSelf()) continue;
            EXPECT_EQ(shown, -1) << "more than one bottle is shown";
            shown = i;
        }
        return shown;
    }
};

// Hidden is absent from the expected names because it is inactive. The frames are compared by
// address: the table must expose the scene's own transforms, not equal copies.
TEST_F(TableViewTest, CollectsTheActiveZonesInHierarchyOrderAndExposesItsFrames) {
    TableView& table = LoadTable();
    std::vector<std::string> names;
    for (const auto& zone : table.ValueModels()) names.push_back(zone->Owner().Name());
    EXPECT_THAT(names, testing::ElementsAre("Ten", "Twenty", "Next"));
    EXPECT_EQ(&table.TableStartPosition(), &LevelObject("Table/Start").GetTransform());
    EXPECT_EQ(&table.TablePaperPosition(), &LevelObject("Table/Paper").GetTransform());
}

TEST_F(TableViewTest, FindsTheZoneUnderAPointWithStrictFacesAndTheFirstZoneWhereTheyOverlap) {
    TableView& table = LoadTable();
    struct Case {
        Vector3 position;
        const char* zone;
    };
    // At x = -0.1 both Ten (-1 to 0) and Twenty (-0.25 to 0.75) contain the point, and Ten wins as
    // the earlier one. The point (0, 0.75, 1.5) proves that Next's rotation counts: unturned, its
    // box would cover z from 1.75 to 2.25 and miss it.
    const Case cases[] = {
        {{-0.5f, 0.75f, 0.0f}, "Ten"},   {{-0.1f, 0.75f, 0.0f}, "Ten"},  // overlap: the earlier zone
        {{0.5f, 0.75f, 0.0f}, "Twenty"}, {{-1.0f, 0.75f, 0.0f}, "none"}, // on Ten's left face
        {{0.75f, 0.75f, 0.0f}, "none"},  {{0.5f, 0.75f, 0.5f}, "none"},  // on Twenty's faces
        {{-0.5f, 1.0f, 0.0f}, "none"},   {{-0.5f, 0.5f, 0.0f}, "none"},  // top and bottom faces
        {{-0.5f, 0.99f, 0.0f}, "Ten"},   {{-0.5f, 1.25f, 0.0f}, "none"}, // the height counts
        {{0.0f, 0.75f, 0.75f}, "none"},  {{5.0f, 0.75f, 5.0f}, "none"},  // between zones; inactive zone
        {{0.0f, 0.75f, 1.5f}, "Next"},   {{0.2f, 0.75f, 1.9f}, "Next"},  // turned and stretched box
        {{0.3f, 0.75f, 1.5f}, "none"},   {{0.0f, 0.75f, 2.1f}, "none"},  {{0.0f, 0.75f, 0.9f}, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneAt(table, c.position), c.zone)
            << "at (" << c.position.x << ", " << c.position.y << ", " << c.position.z << ")";
    }
}

// Loading must succeed without the boxes; the error comes from the query. It names Ten because
// that is the first zone examined, whatever the position.
TEST_F(TableViewTest, AZoneWithoutItsBoxIsAClearError) {
    TableView& table = LoadTable(1, 4, false);
    try {
        table.GetValue(Vector3(0.0f));
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TableValueView 'Ten' has no BoxCollider");
    }
}

TEST_F(TableViewTest, ZonesCelebrateTheirWayAndNameThemselves) {
    TableView& table = LoadTable();
    auto& twenty = *LevelObject("Table/Values/Twenty").GetComponent<TableValueView>();
    auto& next = *LevelObject("Table/Values/Next").GetComponent<TableValueView>();
    EXPECT_EQ(twenty.ToString(), "20");
    EXPECT_EQ(next.ToString(), "Next step");
    EXPECT_EQ(twenty.Value(), 20);
    EXPECT_TRUE(next.IsNextStep());
    (void)table;

    auto& dollars = *LevelObject("Table/Values/Twenty/Dollars").GetComponent<Platform::ParticleSystem>();
    auto& stars = *LevelObject("Table/Values/Next/Stars").GetComponent<Platform::ParticleSystem>();
    auto& figure = *LevelObject("Table/Values/Twenty/Figure").GetComponent<Platform::Animator>();
    // Stars must stay still while Twenty celebrates: a zone starts its own children and not those
    // of its siblings.
    twenty.PlayCelebration();
    // The animator acts on its trigger during an update, so a frame has to pass before its state
    // is read. The particle check on Next below needs no frame.
    Step(1, kDt);
    EXPECT_TRUE(dollars.IsPlaying());
    EXPECT_FALSE(stars.IsPlaying());
    EXPECT_TRUE(figure.GetCurrentStateInfo(0).IsName("Play"));

    next.PlayCelebration();
    EXPECT_TRUE(stars.IsPlaying());
    // A second payout restarts the burst from its beginning.
    dollars.Simulate(0.5f);
    twenty.PlayCelebration();
    EXPECT_TRUE(dollars.IsPlaying());
}

// The bottle order of a seed is stored data's meaning: it must not change between versions.
TEST_F(TableViewTest, TheBottleOrderOfASeedIsAFixedPermutation) {
    // Calling twice with the same arguments proves that no hidden state advances between calls.
    // Sorting then shows that each of the four indices occurs exactly once.
    const std::vector<int> order = TableView::BottleOrder(1, 4);
    EXPECT_EQ(order, TableView::BottleOrder(1, 4));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, testing::ElementsAre(0, 1, 2, 3));
    // The literal order pins the algorithm itself: position 0 is bottle 2, position 1 is bottle 3,
    // and so on. Another generator or shuffle would still be a permutation but would fail here.
    EXPECT_THAT(order, testing::ElementsAre(2, 3, 1, 0));
    EXPECT_NE(TableView::BottleOrder(2, 6), TableView::BottleOrder(3, 6));
}

// The order for seed 1 is 2, 3, 1, 0, so position 1 shows bottle 3. The seed stored during this
// load does not affect the bottle already chosen.
TEST_F(TableViewTest, WithoutAStoredSeedTheFirstLevelShowsTheSecondBottleOfSeedOnesOrder) {
    LoadTable(1);
    EXPECT_EQ(ShownBottle(), TableView::BottleOrder(1, 4)[1]);
    // 4 is a multiple of 1: a new seed was stored.
    ASSERT_TRUE(Store().HasKey(TableView::BottlesSeedKey));
    const int seed = Store().GetInt(TableView::BottlesSeedKey);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, 1000);
}

// One row of the bottle rule for a count of 4: `position` is progression % 4, and `renews` is true
// when 4 % progression is 0.
struct BottleCase {
    int progression;
    int position; // in the seed's order
    bool renews;
};

class BottleChoiceTest : public TableViewTest, public testing::WithParamInterface<BottleCase> {};

// With 4 bottles: progressions that divide 4 store a new seed, the others keep it; the shown bottle
// is the seed order's element at the progression's looped position.
TEST_P(BottleChoiceTest, TheSeedAndTheProgressionChooseTheBottleAndOnlyDivisorsOfTheCountRenewTheSeed) {
    constexpr int kSeed = 4321; // outside 0..999, so a renewed seed always differs
    const BottleCase& c = GetParam();
    Store().SetInt(TableView::BottlesSeedKey, kSeed);
    LoadTable(c.progression);
    // The expected bottle uses kSeed even in the rows that renew it, so the choice must be made
    // with the old seed and the new one kept for later loads.
    EXPECT_EQ(ShownBottle(), TableView::BottleOrder(kSeed, 4)[static_cast<std::size_t>(c.position)]);
    EXPECT_EQ(Store().GetInt(TableView::BottlesSeedKey) != kSeed, c.renews);
}

// Progression 8 separates divisors from multiples: 8 % 4 is 0, so it shows position 0 just as 4
// does, but 4 % 8 is 4, so the seed stays.
INSTANTIATE_TEST_SUITE_P(FourBottles, BottleChoiceTest,
                         testing::Values(BottleCase{1, 1, true}, BottleCase{2, 2, true}, BottleCase{3, 3, false},
                                         BottleCase{4, 0, true}, BottleCase{5, 1, false}, BottleCase{8, 0, false}),
                         [](const testing::TestParamInfo<BottleCase>& param) {
                             // Test names must be unique and alphanumeric; the progression differs
                             // in each row.
                             return "Progression" + std::to_string(param.param.progression);
                         });

// With no bottles there is nothing to choose from, so the level load itself must throw. The
// substring match leaves room for text that the loader puts around the message.
TEST_F(TableViewTest, ATableWithoutBottlesFailsItsLevelLoad) {
    try {
        LoadTable(1, 0);
        FAIL() << "expected the load to fail";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("TableView 'Table': its bottles object has no children"));
    }
}

} // namespace
} // namespace GameTests
