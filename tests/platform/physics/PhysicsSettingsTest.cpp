/*
 * Covers the physics settings record on its own: reading it from JSON, applying it to a world, and
 * the errors for input it refuses. Loading and applying are separate steps, so most tests parse a
 * record first and then either inspect it or apply it and query the world. Applying replaces the
 * world's earlier layer names, ignored pairs and gravity instead of adding to them. The table of
 * bad values at the end pins down the message and JSON path for each rule the record enforces.
 */
#include <gmock/gmock.h>
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/JsonFile.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

class PhysicsSettingsTest : public TestSupport::EngineFixture {
protected:
    PhysicsSettingsTest() : EngineFixture(DataFolder::Temporary) {}

    // Writes the text to the data folder and parses it back, without touching the world. A
    // DataFileError from the parse reaches the caller, which the bad value tests rely on.
    PhysicsSettings Write(const std::string& json) {
        WriteDataFile("Settings/Physics.json", json);
        return PhysicsSettings::Load(GetEngine().GetApplication(), "Settings/Physics.json");
    }
    PhysicsWorld& World() { return PhysicsWorld::Of(GetEngine()); }
};

TEST_F(PhysicsSettingsTest, ApplyMakesTheWorldsLayerTableTheRecords) {
    // Leaves a name and an ignored pair in the world that the record does not mention, so that the
    // test can tell replacing from merging.
    World().Layers().SetLayerName(5, "Old");
    World().Layers().SetLayersCollide(1, 2, false);
    // Pairs refer to layers by name. A layer may be paired with itself, and "Default" may be used
    // although the list does not define it, because layer 0 has that name built in.
    const PhysicsSettings settings = Write(R"({
        "layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}, {"layer": 31, "name": "Ghost"}],
        "ignoredCollisions": [["Table", "Ghost"], ["Ghost", "Ghost"], ["Default", "Ground"]],
        "gravity": [0, -4, 1]})");
    settings.Apply(World());

    EXPECT_EQ(GetEngine().Layers().Find("Table"), 8) << "scene files see the names";
    EXPECT_EQ(World().Layers().NameToLayer("Ghost"), 31);
    EXPECT_EQ(World().Layers().LayerName(5), "") << "a layer the record does not name loses its name";
    EXPECT_EQ(World().Layers().LayerName(0), "Default");
    // The record lists Table before Ghost; asking in the reverse order shows that an ignored pair
    // holds both ways.
    EXPECT_FALSE(World().Layers().LayersCollide(31, 8));
    EXPECT_FALSE(World().Layers().LayersCollide(31, 31));
    EXPECT_FALSE(World().Layers().LayersCollide(9, 0));
    EXPECT_TRUE(World().Layers().LayersCollide(8, 9));
    EXPECT_TRUE(World().Layers().LayersCollide(1, 2)) << "pairs the record does not name collide again";
    EXPECT_EQ(World().Gravity(), Vector3(0, -4, 1));
}

// Fields that are left out are no error: both lists stay empty and gravity takes its default.
TEST_F(PhysicsSettingsTest, AnEmptyRecordKeepsTheDefaults) {
    const PhysicsSettings settings = Write("{}");
    EXPECT_TRUE(settings.Layers().empty());
    EXPECT_TRUE(settings.IgnoredCollisions().empty());
    EXPECT_EQ(settings.Gravity(), Vector3(0, -9.81f, 0));
    // Set to zero first, so the last check passes only if Apply writes the default gravity into
    // the world and does not skip it as unset.
    World().SetGravity({0, 0, 0});
    settings.Apply(World());
    EXPECT_EQ(World().Gravity(), Vector3(0, -9.81f, 0));
}

// Shows that the record is read through a FieldReader like any other field type, so a larger
// settings file can embed it without a loader of its own.
TEST_F(PhysicsSettingsTest, TheRecordCanBeANestedFieldOfAnotherFile) {
    const auto document =
        JsonFile::ParseShared(R"({"physics": {"layers": [{"layer": 3, "name": "Water"}]}})", "Game.json");
    // The outer record names the field and hands over its member; the reader then descends into
    // the nested object.
    struct Holder {
        PhysicsSettings physics;
        void ReadFields(FieldReader& fields) { fields("physics", physics); }
    } holder;
    FieldReader fields(*document, "Game.json", "$", nullptr);
    holder.ReadFields(fields);
    // Has to follow the reading, as it rejects whatever was not asked for. It passes here because
    // "physics" was read.
    fields.RejectUnread();
    ASSERT_EQ(holder.physics.Layers().size(), 1u);
    EXPECT_EQ(holder.physics.Layers()[0].name, "Water");
}

// Two different failures: a path that climbs out with ".." is refused as an invalid argument,
// while a missing file is a DataFileError that carries the path as it was asked for.
TEST_F(PhysicsSettingsTest, AFileThatCannotBeUsedIsNamed) {
    EXPECT_THROW(PhysicsSettings::Load(GetEngine().GetApplication(), "../Physics.json"), std::invalid_argument);
    try {
        PhysicsSettings::Load(GetEngine().GetApplication(), "Settings/None.json");
        FAIL() << "loaded";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "Settings/None.json");
    }
}

// One broken document and the part of the error text it must produce.
struct BadSettings {
    const char* json;
    const char* message;
};

class PhysicsSettingsBadValueTest : public PhysicsSettingsTest, public testing::WithParamInterface<BadSettings> {};

// Parsing alone must fail; nothing is applied here. FAIL returns from the test without throwing,
// so it cannot land in the catch.
TEST_P(PhysicsSettingsBadValueTest, FailsNamingTheFileAndThePath) {
    try {
        Write(GetParam().json);
        FAIL() << "read";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "Settings/Physics.json");
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Both ends of the allowed range are covered: 0 is kept for "Default" and 32 is one past the last
// layer. A missing layer number gives the same message as one out of range. For duplicates the
// path points at the second entry, layers[1], and for pairs it gives the pair and then the side:
// ignoredCollisions[0][1] is the second name of the first pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSettingsBadValueTest,
    testing::Values(
        BadSettings{R"([])", "at $: expected an object"},
        BadSettings{R"({"layer": []})", "$.layer: is not a known field"},
        BadSettings{R"({"layers": [{"layer": 0, "name": "Zero"}]})", "$.layers[0].layer: expected a layer of 1..31"},
        BadSettings{R"({"layers": [{"layer": 32, "name": "Far"}]})", "$.layers[0].layer: expected a layer of 1..31"},
        BadSettings{R"({"layers": [{"name": "Nowhere"}]})", "$.layers[0].layer: expected a layer of 1..31"},
        BadSettings{R"({"layers": [{"layer": 4, "name": ""}]})", "$.layers[0].name: a layer name is not empty"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "Default"}]})",
                    "$.layers[0].name: \"Default\" is the name of layer 0"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "A"}, {"layer": 4, "name": "B"}]})",
                    "$.layers[1].layer: layer 4 is named twice"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "A"}, {"layer": 5, "name": "A"}]})",
                    "$.layers[1].name: two layers are named 'A'"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "A", "collides": false}]})",
                    "$.layers[0].collides: is not a known field"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "A"}], "ignoredCollisions": [["A"]]})",
                    "$.ignoredCollisions[0]: expected the names of two layers"},
        BadSettings{R"({"layers": [{"layer": 4, "name": "A"}], "ignoredCollisions": [["A", "B"]]})",
                    "$.ignoredCollisions[0][1]: no layer is named 'B'"},
        BadSettings{R"({"ignoredCollisions": [[1, 2]]})", "$.ignoredCollisions[0][0]: expected a string"},
        BadSettings{R"({"gravity": -9.81})", "$.gravity: expected an array or an object of numbers"}));

} // namespace
