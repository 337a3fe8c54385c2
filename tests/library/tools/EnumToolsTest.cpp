/*
 * Checks that a random enum pick is drawn from the values listed for the enum and from the
 * engine's own generator. The list comes from a specialisation of EnumValues for the test's enum.
 */
#include "library/tools/EnumTools.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "EngineFixture.h"

namespace {

// Declared values that are not contiguous, so a pick cannot be a plain cast of an index.
enum class Pulse { Light = 1, Medium = 4, Heavy = 9 };

} // namespace

// A specialisation has to stand outside the unnamed namespace and before the first use for Pulse,
// which is why that namespace is closed and opened again.
template <>
struct Vornkit::Assembly::Tools::EnumValues<Pulse> {
    static constexpr std::array values{Pulse::Light, Pulse::Medium, Pulse::Heavy};
};

namespace {

using Vornkit::Assembly::Tools::EnumTools;

class EnumToolsTest : public TestSupport::EngineFixture {};

TEST_F(EnumToolsTest, RandomEnumValuePicksOnlyDeclaredValuesAndReachesEachOfThem) {
    std::set<Pulse> seen;
    for (int i = 0; i < 300; ++i) {
        const Pulse pulse = EnumTools::RandomEnumValue<Pulse>(GetEngine());
        ASSERT_TRUE(pulse == Pulse::Light || pulse == Pulse::Medium || pulse == Pulse::Heavy);
        seen.insert(pulse);
    }
    // If the picks are even, the chance of missing a given value in 300 draws is (2/3)^300,
    // practically none.
    EXPECT_EQ(seen.size(), 3u);

    GetEngine().GetRandom().Seed(11);
    const Pulse first = EnumTools::RandomEnumValue<Pulse>(GetEngine());
    GetEngine().GetRandom().Seed(11);
    EXPECT_EQ(EnumTools::RandomEnumValue<Pulse>(GetEngine()), first) << "drawn from the engine's generator";
}

} // namespace
