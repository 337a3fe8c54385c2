/*
 * Checks how a running engine takes up changes to its physics settings file. The fixture writes a
 * first version and adds the system that reads it; each test then rewrites the file, asks for a
 * reload, and looks at the layers, the gravity and the log. A reload applies a version as a whole
 * or not at all: broken files and renames of layers in use are reported and leave the previous
 * settings standing.
 */
#include <gmock/gmock.h>

#include <string>

#include "EngineFixture.h"
#include "platform/core/DataFileError.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsSettingsFile.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

constexpr const char* kFile = "Settings/Physics.json";
// The baseline the tests fall back on. It sets no gravity, so the default of (0, -9.81, 0) is what
// a rejected rewrite must leave behind.
constexpr const char* kFirst = R"({"layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}]})";

class PhysicsSettingsFileTest : public TestSupport::EngineFixture {
protected:
    // The file is written before the system's first Read, so that each test starts with layers 8
    // and 9 already named.
    PhysicsSettingsFileTest() : EngineFixture(DataFolder::Temporary) {
        WriteDataFile(kFile, kFirst);
        GetEngine().AddSystem<PhysicsSettingsFile>(GetEngine(), kFile).Read();
    }
    PhysicsLayers& Layers() { return PhysicsWorld::Of(GetEngine()).Layers(); }
    // The file rewritten, then read as a tool that saved it asks.
    void Rewrite(const std::string& json) {
        WriteDataFile(kFile, json);
        // Cleared just before the reload, so the log checks that follow count the messages of this
        // one read.
        ClearLog();
        SceneManager::Of(GetEngine()).ReloadSettingsNow();
    }
};

// Changes names, ignored pairs and gravity in one rewrite and expects all three after a single
// reload, with a silent log.
TEST_F(PhysicsSettingsFileTest, ARewriteTakesEffectAtTheNextReadWhole) {
    Rewrite(
        R"({"layers": [{"layer": 8, "name": "Table"}, {"layer": 9, "name": "Ground"}, {"layer": 10, "name": "Roll"}],
                "ignoredCollisions": [["Roll", "Ground"]], "gravity": [0, -2, 0]})");
    EXPECT_EQ(GetEngine().Layers().Find("Roll"), 10) << "scene files see the new name";
    EXPECT_FALSE(Layers().LayersCollide(10, 9));
    EXPECT_TRUE(Layers().LayersCollide(8, 9));
    EXPECT_EQ(PhysicsWorld::Of(GetEngine()).Gravity(), Vector3(0, -2, 0));
    EXPECT_TRUE(LogMessages().empty());
}

// The cases run one after another on the same engine, so each also shows that the failure before
// it did no damage.
TEST_F(PhysicsSettingsFileTest, ABrokenRewriteIsReportedWithItsJsonPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each case fails at a different stage: JSON syntax, a value out of range, then a name that
    // resolves to no layer. The second also carries a new gravity and the third drops layer 9, so
    // a partial apply would show up in the checks below.
    const Case cases[] = {
        {R"({"layers": [)", "Settings/Physics.json: not valid JSON"},
        {R"({"layers": [{"layer": 40, "name": "Sky"}], "gravity": [0, -1, 0]})",
         "at $.layers[0].layer: expected a layer"},
        {R"({"layers": [{"layer": 8, "name": "Table"}], "ignoredCollisions": [["Table", "Sky"]]})",
         "at $.ignoredCollisions[0][1]: no layer is named 'Sky'"},
    };
    for (const Case& c : cases) {
        Rewrite(c.json);
        // An ASSERT, because the next lines index the first message and must not run on an empty
        // log.
        ASSERT_EQ(LogMessages().size(), 1u) << c.json;
        EXPECT_THAT(LogMessages()[0], HasSubstr("Settings/Physics.json is broken (")) << c.json;
        EXPECT_THAT(LogMessages()[0], HasSubstr(c.reason)) << c.json;
        EXPECT_EQ(Layers().LayerName(9), "Ground") << c.json;
        EXPECT_EQ(PhysicsWorld::Of(GetEngine()).Gravity(), Vector3(0, -9.81f, 0)) << c.json;
    }
}

TEST_F(PhysicsSettingsFileTest, LayersAreNotRenamedUnderObjectsOnThemButAtALaterReadWhenTheyAreGone) {
    SceneObject& table = CreateObject("Level");
    // This object on layer 8 is what holds the rename back; the warning names it by its path,
    // Level/Table.
    CreateObject("Table", &table).SetLayer(8);
    const char* renamed = R"({"layers": [{"layer": 8, "name": "Top"}, {"layer": 9, "name": "Ground"}],
                             "ignoredCollisions": [["Top", "Ground"]]})";
    Rewrite(renamed);
    ASSERT_EQ(LogEntries().size(), 1u);
    EXPECT_EQ(LogEntries()[0].level, LogLevel::Warning);
    EXPECT_THAT(LogEntries()[0].message, HasSubstr("layer 8 would be renamed from 'Table' to 'Top'"));
    EXPECT_THAT(LogEntries()[0].message, HasSubstr("'Level/Table'"));
    EXPECT_EQ(Layers().LayerName(8), "Table");
    // The new version also ignores the pair 8 and 9. That part harms no object, yet it has to wait
    // together with the rename.
    EXPECT_TRUE(Layers().LayersCollide(8, 9)) << "nothing of the held-back version is applied";

    // The variable holds the parent, Level; destroying it takes the child on layer 8 along, and
    // nothing stands in the way of the rename any more.
    GetEngine().DestroyImmediate(table);
    ClearLog();
    // The file is not written again: the held-back version must be picked up by a later read even
    // though its content is unchanged.
    SceneManager::Of(GetEngine()).ReloadSettingsNow();
    EXPECT_TRUE(LogMessages().empty());
    EXPECT_EQ(Layers().LayerName(8), "Top");
    EXPECT_FALSE(Layers().LayersCollide(8, 9));
}

} // namespace
