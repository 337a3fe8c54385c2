/*
 * Checks the layer table by itself, without an engine: names, masks built from names, the
 * collision matrix and its change counter.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/PhysicsLayers.h"

namespace {

using Platform::PhysicsLayers;

TEST(PhysicsLayersTest, NamesAreDataAndMasksFollowThem) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.LayerName(0), "Default");
    EXPECT_EQ(layers.NameToLayer("Table"), -1);
    layers.SetLayerName(8, "Table");
    layers.SetLayerName(9, "Ground");
    EXPECT_EQ(layers.NameToLayer("Ground"), 9);
    EXPECT_EQ(layers.NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    // The unknown name adds no bit, which leaves 256 + 512 = 768.
    EXPECT_EQ(layers.GetMask({"Table", "Ground", "Nowhere"}), (1u << 8) | (1u << 9));
    // Valid layers are 0 to 31, and these two calls go just past either end.
    EXPECT_THROW(layers.SetLayerName(32, "Out"), std::out_of_range);
    EXPECT_THROW(layers.LayerName(-1), std::out_of_range);
}

TEST(PhysicsLayersTest, TheMatrixIsSymmetricAndCountsItsChanges) {
    PhysicsLayers layers;
    EXPECT_TRUE(layers.LayersCollide(3, 31));
    layers.SetLayersCollide(31, 3, false);
    EXPECT_FALSE(layers.LayersCollide(3, 31));
    EXPECT_EQ(layers.CollisionMask(3) & (1u << 31), 0u);
    EXPECT_EQ(layers.CollisionMask(31) & (1u << 3), 0u);
    EXPECT_EQ(layers.MatrixVersion(), 1u);
    // The same pair in the other order is already off, so the version must not move.
    layers.SetLayersCollide(3, 31, false);
    EXPECT_EQ(layers.MatrixVersion(), 1u) << "no change, no new version";
    layers.SetLayersCollide(5, 5, false);
    EXPECT_FALSE(layers.LayersCollide(5, 5));
    EXPECT_THROW(layers.SetLayersCollide(0, 40, true), std::out_of_range);
}

} // namespace
