/*
 * Builds scenes and templates from JSON files written into a temporary data folder, then checks
 * the resulting objects, the error texts and the timing of loads. The fixture registers the
 * component types under the names the JSON uses and sets the build list that scene names are
 * looked up in. Faulty files mostly go through LoadError, which turns a failed load into its
 * message for the tables of cases to match. Asynchronous loads and unloads move on only as the
 * tests call Step. A version that once built can stand in for a later broken one, so the error
 * tests use files that have not built before.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/FieldReader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

enum class Mode { Calm, Wild };

// A record nested inside a component's fields. It reads itself through its own ReadFields, and the
// error path grows by the field's name: a bad min is reported at fields.range.min.
struct Range {
    float min = 0.0f;
    float max = 1.0f;
    void ReadFields(FieldReader& fields) { fields("min", min)("max", max); }
};

// Carries one member for each kind of value the tests read: numbers, text, a vector, a colour, a
// nested record, a list, an enum and references to an object and to a component.
class Spinner : public Component {
public:
    float speed = 1.0f;
    int count = 0;
    bool loud = false;
    std::string label = "none";
    Vector3 axis{0, 1, 0};
    Color tint;
    Range range;
    std::vector<int> steps;
    Mode mode = Mode::Calm;
    Ref<SceneObject> target;
    Ref<Spinner> partner;
    std::vector<std::string>* journal = nullptr;

    // The names given here are the ones the JSON may use; another key under "fields" is reported
    // as not a known field. The enum's table also supplies the error text, in its own order:
    // "expected one of Calm, Wild".
    void ReadFields(FieldReader& fields) {
        fields("speed", speed)("count", count)("loud", loud)("label", label)("axis", axis)("tint", tint);
        fields("range", range)("steps", steps)("target", target)("partner", partner);
        fields.ReadEnum("mode", mode, {{"Calm", Mode::Calm}, {"Wild", Mode::Wild}});
    }
    void OnCreate() override { created = true; }
    // Stays false until OnCreate runs, which lets a test tell a component that was merely built
    // from one that was created.
    bool created = false;
};

class Plain : public Component {};

// Reads as many whole-number fields as it has ("f00", "f01", ...), to fill an object's fields.
class Wide : public Component {
public:
    // The length of this list sizes the values array and bounds the reading loop, so a name added
    // here extends both. WideFields indexes it with its count, which therefore must not exceed 20.
    static constexpr const char* kNames[] = {"f00", "f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09",
                                             "f10", "f11", "f12", "f13", "f14", "f15", "f16", "f17", "f18", "f19"};
    int values[std::size(kNames)] = {};
    void ReadFields(FieldReader& fields) {
        for (std::size_t i = 0; i < std::size(kNames); ++i) fields(kNames[i], values[i]);
    }
};

// {"f00": 0, "f01": 1, ...} with `count` fields, and an unknown "e" among them when asked for.
std::string WideFields(std::size_t count, bool withUnknown) {
    // The unknown key goes in first, which makes the text non-empty before the loop starts, so
    // that "f00" gets its comma. A count of 2 with the unknown key gives {"e": 1, "f00": 0, "f01":
    // 1}.
    std::string fields = withUnknown ? R"("e": 1)" : "";
    for (std::size_t i = 0; i < count; ++i) {
        fields += (fields.empty() ? "\"" : ", \"") + std::string(Wide::kNames[i]) + "\": " + std::to_string(i);
    }
    return "{" + fields + "}";
}

// Shared setup for the tests below. The types, the layer name and the build list are in place
// before a test body runs, since loading looks all three up by name.
class SceneBuilderTest : public TestSupport::EngineFixture {
protected:
    SceneBuilderTest() : EngineFixture(DataFolder::Temporary) {
        auto& registry = ComponentRegistry::Of(GetEngine());
        registry.Register<Spinner>("Spinner");
        registry.Register<Plain>("Plain");
        registry.Register<Wide>("Wide");
        // Lets a file write "layer": "Table" and get layer 8; a name that is not set, such as
        // "Sky", is an error.
        GetEngine().Layers().Set(8, "Table");
        // Position in this list is the scene's build index: Game is 0 and Level01 is 1. Scenes are
        // then loaded by the bare file name, without folder or extension.
        SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Game.json", "Scenes/Levels/Level01.json"});
    }
    SceneManager& Manager() { return SceneManager::Of(GetEngine()); }

    // Writes the text as Level01, loads it and returns the error message. A load that succeeds
    // returns "loaded" and leaves its scene in the engine, so an expected error that does not come
    // shows up as a failed match on that word. Other exception types are not caught here and fail
    // the calling test.
    std::string LoadError(const std::string& levelJson) {
        WriteDataFile("Scenes/Levels/Level01.json", levelJson);
        try {
            Manager().LoadScene("Level01");
        } catch (const DataFileError& e) {
            EXPECT_EQ(GetEngine().FindScene("Level01"), nullptr) << "a failed load leaves no scene behind";
            return e.what();
        }
        return "loaded";
    }
};

TEST_F(SceneBuilderTest, BuildsObjectsComponentsFieldsAndReferences) {
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": [
      {"name": "Level", "layer": "Table", "tag": "Finish", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Spinner", "fields": {
          "speed": 2.5, "count": 3, "loud": true, "label": "hi", "axis": {"x": 1, "y": 0, "z": 0},
          "tint": "#FF000080", "range": {"min": 2, "max": 4}, "steps": [1, 2, 3], "mode": "Wild",
          "target": {"ref": "Level/Table"}, "partner": {"ref": "Level/Table"}}}],
       "children": [
         {"name": "Table", "active": false, "scale": [2, 2, 2],
          "components": [{"type": "Spinner", "enabled": false}, {"type": "Plain"}]}]}]})");
    Scene& scene = Manager().LoadScene("Level01");
    EXPECT_EQ(scene.BuildIndex(), 1);
    SceneObject* level = scene.Find("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layer(), 8);
    EXPECT_EQ(level->Tag(), "Finish");
    // Measured as a distance with a tolerance, because the position may pass through
    // floating-point transform arithmetic.
    EXPECT_NEAR(glm::length(level->GetTransform().Position() - Vector3(1, 2, 3)), 0.0f, 1e-5f);

    auto* spinner = level->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->created);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->count, 3);
    EXPECT_TRUE(spinner->loud);
    EXPECT_EQ(spinner->label, "hi");
    EXPECT_EQ(spinner->axis, Vector3(1, 0, 0));
    // The last two hex digits of "#FF000080" are the alpha: 80 hex is 128, so the expected value
    // is 128/255, about 0.502.
    EXPECT_NEAR(spinner->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(spinner->range.max, 4.0f);
    EXPECT_EQ(spinner->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(spinner->mode, Mode::Wild);

    SceneObject* table = scene.Find("Level/Table");
    // The reference sits on the parent and names a child that comes later in the file, so
    // references can only be resolved once the objects they name exist. The path starts at the
    // root object's name.
    EXPECT_EQ(spinner->target.Get(), table);
    // The same path text yields a component here: the field's type decides whether the object
    // itself or its Spinner is stored.
    EXPECT_EQ(spinner->partner.Get(), table->GetComponent<Spinner>());
    // Find reached this object although it is inactive, and an inactive object still receives its
    // components.
    EXPECT_FALSE(table->ActiveSelf());
    EXPECT_FALSE(table->GetComponent<Spinner>()->Enabled());
    EXPECT_EQ(spinner->speed, 2.5f);
}

TEST_F(SceneBuilderTest, TemplatesAreInstantiatedWithOverridesAndInjectedBeforeCreation) {
    WriteDataFile("Prefabs/Roll.json", R"({"name": "Roll", "position": [0, 1, 0],
      "components": [{"type": "Spinner", "fields": {"target": {"ref": "Roll/Trail"}}}],
      "children": [{"name": "Trail"}]})");
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": [
      {"name": "Level", "children": [{"template": "Prefabs/Roll.json", "name": "First Roll", "position": [5, 0, 0]}]}]})");
    std::vector<std::string> order;
    // The callback runs between building and creation, which gives a caller the chance to hand
    // components what they need before OnCreate. It records one entry, since Trail has no
    // components, and the name in it shows that the override is already applied.
    Scene& scene = Manager().LoadScene("Level01", [&](Scene&, const BuiltHierarchy& built) {
        for (const auto& component : built.components) {
            order.push_back(component->Owner().Name() + (component->IsCreated() ? " created" : " waiting"));
        }
    });
    SceneObject* roll = scene.Find("Level/First Roll");
    ASSERT_NE(roll, nullptr);
    // An override replaces the template's value and is not added to it: [0, 1, 0] in the template
    // and [5, 0, 0] in the level give (5, 0, 0).
    EXPECT_EQ(roll->GetTransform().LocalPosition(), Vector3(5, 0, 0));
    // The template refers to "Roll/Trail" by its own root name. That must still resolve after this
    // instance was renamed "First Roll", and to the Trail of this very copy.
    EXPECT_EQ(roll->GetComponent<Spinner>()->target.Get(), roll->Find("Trail"));
    EXPECT_THAT(order, testing::ElementsAre("First Roll waiting"));

    // Without overrides the template's own name and position stay. No frame has to pass either:
    // the component is already created when Instantiate returns.
    SceneObject& second = Manager().Instantiate("Prefabs/Roll.json", scene.Find("Level"));
    EXPECT_EQ(second.Name(), "Roll");
    EXPECT_EQ(second.GetTransform().LocalPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(second.GetComponent<Spinner>()->created);
}

// Each fault is reported with the file it is in and the path to the value, counting array entries
// from 0.
TEST_F(SceneBuilderTest, BadFilesFailWithTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // An unknown type is reported at ".fields" even when the entry has no such key, for components
    // and for transforms alike. A reference must be null or an object whose one key is "ref" with
    // a string value, so a bare string, a misspelt key and an extra key get the same message.
    const Case cases[] = {
        {R"({"objects": [)", "Scenes/Levels/Level01.json: not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Scenes/Levels/Level01.json at $.objects[0].components[0].fields: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"count": 2.5}}]}]})",
         "at $.objects[0].components[0].fields.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"sped": 2}}]}]})",
         "at $.objects[0].components[0].fields.sped: is not a known field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"target": {"ref": "A/Gone"}}}]}]})",
         "at $.objects[0].components[0].fields.target: refers to 'A/Gone', which is not in the file"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
            {"type": "Spinner", "fields": {"partner": {"ref": "A"}}}]}]}]})",
         "at $.objects[0].children[0].components[0].fields.partner: 'A' has no Spinner component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"target": {"ref": 3}}}]}]})",
         R"(at $.objects[0].components[0].fields.target: expected a reference like {"ref": "Parent/Child"} or null)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"target": "A"}}]}]})",
         R"(at $.objects[0].components[0].fields.target: expected a reference like)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"target": {"re": "A"}}}]}]})",
         R"(at $.objects[0].components[0].fields.target: expected a reference like)"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner",
            "fields": {"target": {"ref": "A", "to": "A"}}}]}]})",
         R"(at $.objects[0].components[0].fields.target: expected a reference like)"},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", "at $.objects[0].layer: no layer is named 'Sky'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "at $.objects[0].colour: is not a known key"},
        {R"({"objects": [{"template": "../../etc/passwd"}]})",
         "at $.objects[0].template: data path '../../etc/passwd' steps out"},
        {R"({"objects": [{"template": "Prefabs/Missing.json"}]})", "Prefabs/Missing.json: cannot be opened"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"mode": "Sleepy"}}]}]})",
         "fields.mode: expected one of Calm, Wild"},
        // Paths into lists, nested records and vectors, below children and templates.
        {R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "components": [{"type": "Plain"},
            {"type": "Spinner", "fields": {"steps": [1, "two"]}}]}]}]})",
         "Scenes/Levels/Level01.json at $.objects[0].children[1].components[1].fields.steps[1]: expected a whole "
         "number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"range": {"min": "low"}}}]}]})",
         "at $.objects[0].components[0].fields.range.min: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"range": {"mid": 1}}}]}]})",
         "at $.objects[0].components[0].fields.range.mid: is not a known field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"axis": {"x": 1, "w": 2}}}]}]})",
         "at $.objects[0].components[0].fields.axis.w: is not a known field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"axis": [1, true, 3]}}]}]})",
         "at $.objects[0].components[0].fields.axis[1]: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "enabled": 1}]}]})",
         "at $.objects[0].components[0].enabled: expected true or false"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "position": [1, 2]}]})",
         "at $.objects[1].position: expected an array of 3 numbers"},
        {R"({"objects": [{"name": "A", "transform": {"type": "Box"}}]})",
         "at $.objects[0].transform.fields: unknown transform type 'Box'"},
        {R"({"objects": [{"name": "A", "children": [{"template": "Prefabs/Bad.json", "tag": 3}]}]})",
         "Prefabs/Bad.json at $.children[0].components[0].fields.count: expected a whole number"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "nesting deeper than 64 levels"},
    };
    // The path in the error starts again at the root of the template's file: $.children[0] is
    // Inner here, not the level's own child. The level entry using this template also gives a tag
    // of the wrong type, and the template's fault is the one named.
    WriteDataFile("Prefabs/Bad.json", R"({"name": "Bad", "children": [{"name": "Inner", "components": [
      {"type": "Spinner", "fields": {"count": 0.5}}]}]})");
    for (const auto& c : cases) {
        EXPECT_THAT(LoadError(c.json), HasSubstr(c.expected)) << c.json;
    }
}

// Which of several faults an error names: the first in the checks' order, and of several unknown
// keys the first in the file's (sorted) order; templates within templates name the inner file.
TEST_F(SceneBuilderTest, OfSeveralFaultsTheErrorNamesTheFirst) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // These rows pin the order of the checks. For an object, unknown keys come before the name's
    // type, so {"colour": 1, "name": 3} names colour. For a component, the type must be a string
    // before its keys are looked at, and must be registered before "enabled" is checked. Known
    // fields are read before unknown ones are reported: with "zz" and a bad "count", count is
    // named. Among unknown keys "beta" beats "zeta", although zeta is written first.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "zeta": 1, "beta": 2}]})", "at $.objects[0].beta: is not a known key"},
        {R"({"objects": [{"colour": 1, "name": 3}]})", "at $.objects[0].colour: is not a known key"},
        {R"({"objects": [{"name": 3}]})", "at $.objects[0].name: expected a string"},
        {R"({"objects": [{"children": []}]})", "at $.objects[0].name: expected a string"},
        {R"({"objects": [{"template": "Prefabs/Outer.json", "components": [], "name": "X"}]})",
         "at $.objects[0].components: is not a known key"},
        {R"({"objects": [{"template": 3, "colour": 1}]})", "at $.objects[0].colour: is not a known key"},
        {R"({"objects": [{"name": "A", "components": [3]}]})",
         "at $.objects[0].components[0]: expected {\"type\": ..., \"fields\": {...}}"},
        {R"({"objects": [{"name": "A", "components": [{"typ": "Plain", "fields": {}}]}]})",
         "at $.objects[0].components[0]: expected {\"type\": ..., \"fields\": {...}}"},
        {R"({"objects": [{"name": "A", "components": [{"type": 1, "enable": true}]}]})",
         "at $.objects[0].components[0]: expected {\"type\": ..., \"fields\": {...}}"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Plain", "enable": true, "disabled": 1}]}]})",
         "at $.objects[0].components[0].disabled: is not a known key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Plain", "fields": 3}]}]})",
         "at $.objects[0].components[0].fields: expected an object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope", "enabled": 1}]}]})",
         "at $.objects[0].components[0].fields: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"zz": 1, "count": 0.5}}]}]})",
         "at $.objects[0].components[0].fields.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spinner", "fields": {"zz": 1, "aa": 0.5}}]}]})",
         "at $.objects[0].components[0].fields.aa: is not a known field"},
        {R"({"objects": [{"name": "Level", "children": [{"name": "B"}, {"template": "Prefabs/Outer.json"}]}]})",
         "Prefabs/Inner.json at $.children[1].components[0].fields.range.min: expected a number"},
    };
    // Two files deep: the level uses Outer, which uses Inner. The expected path is the one inside
    // Inner, where index 1 is Second; it happens to equal Outer's index in the level. Max stands
    // first in the text, but min is the fault to be found.
    WriteDataFile("Prefabs/Outer.json", R"({"name": "Outer", "children": [{"template": "Prefabs/Inner.json"}]})");
    WriteDataFile("Prefabs/Inner.json", R"({"name": "Inner", "children": [{"name": "First"}, {"name": "Second",
      "components": [{"type": "Spinner", "fields": {"range": {"max": 2, "min": "low"}}}]}]})");
    for (const auto& c : cases) {
        EXPECT_THAT(LoadError(c.json), HasSubstr(c.expected)) << c.json;
    }
}

// Objects with few fields and with many are read alike, and an unknown field among many is named.
TEST_F(SceneBuilderTest, ComponentsWithManyFieldsReadThemAllAndNameAnUnknownOne) {
    // The counts lie just below, at and just above 16, and 20 uses up every name in kNames.
    for (const std::size_t count : {std::size_t{15}, std::size_t{16}, std::size_t{17}, std::size_t{20}}) {
        const std::string component = R"({"type": "Wide", "fields": )" + WideFields(count, false) + "}";
        // Another file than LoadError's: once that one built, a bad version would fall back to it.
        WriteDataFile("Scenes/Game.json", R"({"objects": [{"name": "A", "components": [)" + component + "]}]}");
        Scene& scene = Manager().LoadScene("Game");
        const Wide* wide = scene.Find("A")->GetComponent<Wide>();
        ASSERT_NE(wide, nullptr) << count;
        // Runs over all 20 values, not just those written: a field the file leaves out must keep
        // its initial 0. With 15 fields, values[14] is 14 and values[15] is 0.
        for (std::size_t i = 0; i < std::size(Wide::kNames); ++i) {
            EXPECT_EQ(wide->values[i], i < count ? static_cast<int>(i) : 0) << count << " fields, field " << i;
        }
        // Unloaded so that the next pass, which loads "Game" again with more fields, does not meet
        // this pass's scene.
        GetEngine().UnloadScene(scene);

        // With "e" added the object holds one field more than the count, so the unknown key is
        // searched for among 16, 17, 18 and 21 fields.
        const std::string bad = R"({"type": "Wide", "fields": )" + WideFields(count, true) + "}";
        EXPECT_THAT(LoadError(R"({"objects": [{"name": "A", "components": [)" + bad + "]}]}"),
                    HasSubstr("at $.objects[0].components[0].fields.e: is not a known field"))
            << count;
    }
}

TEST_F(SceneBuilderTest, ATemplateThatContainsItselfIsRefused) {
    // The file is valid JSON and each reference in it can be opened, so the loop shows only while
    // templates are being expanded; a limit on their depth ends it with an error instead of
    // endless recursion.
    WriteDataFile("Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop.json"}]})");
    EXPECT_THAT(LoadError(R"({"objects": [{"template": "Prefabs/Loop.json"}]})"),
                HasSubstr("templates nest too deeply"));
    // This is the fixture's own scene, not Level01: the refused template must not have left
    // objects there.
    EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(SceneBuilderTest, AsyncLoadsParseInTheBackgroundAndCompleteAtTheEndOfAFrame) {
    WriteDataFile("Scenes/Levels/Level01.json",
                  R"({"objects": [{"name": "Level", "components": [{"type": "Plain"}]}]})");
    auto load = Manager().LoadSceneAsync("Level01");
    // A scene outside the build list does not throw from the asynchronous call. The caller gets an
    // operation that ends as failed, and the reason goes to the log.
    auto missing = Manager().LoadSceneAsync("Level99");
    int completions = 0;
    // Subscribing after the call misses nothing, because the load cannot complete before a frame
    // ends. By the time the handler runs, the scene is in place and its components are created.
    load->Completed().Subscribe([&](SceneOperation& op) {
        ++completions;
        EXPECT_EQ(op.GetScene()->Find("Level")->GetComponent<Plain>()->IsCreated(), true);
    });
    EXPECT_FALSE(load->IsDone());
    // The file is read on a worker thread: frames go on until it is done.
    for (int i = 0; i < 5000 && !load->IsDone(); ++i) {
        // A load needs frames to complete and the worker needs time to read, hence a step and a
        // short sleep in turn. The limit of 5000 rounds, at least five seconds of sleeping, turns
        // a load that hangs into a failed check instead of an endless test.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    // The loop stops as soon as the load is done, so this catches a handler called more than once
    // on the way there.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_THAT(LogMessages(), testing::Contains(HasSubstr("Scene 'Level99' is not in the build list")));

    // An object is enough to name the scene to unload. The scene can still be found after the call
    // and is gone only after the next frame, so code running in the current frame keeps its
    // objects.
    auto unload = Manager().UnloadSceneOf(*load->GetScene()->Find("Level"));
    EXPECT_NE(GetEngine().FindScene("Level01"), nullptr);
    Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(GetEngine().FindScene("Level01"), nullptr);
}

TEST_F(SceneBuilderTest, LoadsThatWaitForFilesCompleteAtTheEndOfTheFrameThatStartedThem) {
    WriteDataFile("Scenes/Levels/Level01.json",
                  R"({"objects": [{"name": "Level", "components": [{"type": "Plain"}]}]})");
    // With this set, one Step is enough and no polling loop is needed. The load still does not
    // complete inside the call itself, which the check before Step confirms.
    Manager().SetLoadsWaitForFiles(true);
    auto load = Manager().LoadSceneAsync("Level01");
    EXPECT_FALSE(load->IsDone());
    Step();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_NE(GetEngine().FindScene("Level01"), nullptr);
}

TEST_F(SceneBuilderTest, ASceneFileRewrittenBetweenLoadsIsBuiltFromWhatItNowSays) {
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": [{"name": "Aa"}]})");
    // Loading once makes the manager see the first version, so anything it remembers of the file
    // is there to be wrongly reused. Unloading leaves the scene name free for the second load.
    GetEngine().UnloadScene(Manager().LoadScene("Level01"));
    // Both texts have the same length, so the file's size alone cannot reveal that it changed.
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": [{"name": "Bb"}]})");
    Manager().SetLoadsWaitForFiles(true);
    auto load = Manager().LoadSceneAsync("Level01");
    Step();
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed());
    EXPECT_NE(load->GetScene()->Find("Bb"), nullptr);
    EXPECT_EQ(load->GetScene()->Find("Aa"), nullptr);
}

TEST_F(SceneBuilderTest, APreparationThatThrowsRemovesTheScene) {
    WriteDataFile("Scenes/Levels/Level01.json",
                  R"({"objects": [{"name": "Level", "components": [{"type": "Spinner"}]}]})");
    // The exception reaches the caller with its own type, not wrapped in a DataFileError, and the
    // scene that was already built by then is taken out again.
    EXPECT_THROW(Manager().LoadScene("Level01", [](Scene&, const BuiltHierarchy&) { throw std::runtime_error("no"); }),
                 std::runtime_error);
    EXPECT_EQ(GetEngine().FindScene("Level01"), nullptr);
}

TEST_F(SceneBuilderTest, ATemplateThatParsesButFailsToBuildFallsBackToItsLastVersionThatBuilt) {
    WriteDataFile("Prefabs/Roll.json",
                  R"({"name": "Roll", "components": [{"type": "Spinner", "fields": {"speed": 2}}]})");
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": [{"name": "Level", "children": [
      {"template": "Prefabs/Roll.json"}]}]})");
    // This successful build is what makes the version with speed 2 the one to fall back to;
    // writing the file would not be enough.
    GetEngine().UnloadScene(Manager().LoadScene("Level01"));

    struct Case {
        const char* name;
        const char* roll;
        const char* reason;
    };
    // Both texts parse, so reading the file raises nothing and the fault appears only when the
    // objects are built.
    const Case cases[] = {
        {"an unknown component", R"({"name": "Roll", "components": [{"type": "NoSuchComponent"}]})",
         "unknown component type 'NoSuchComponent'"},
        {"a field of the wrong type",
         R"({"name": "Roll", "components": [{"type": "Spinner", "fields": {"speed": "fast"}}]})",
         "at $.components[0].fields.speed: expected a number"},
    };
    for (const Case& c : cases) {
        WriteDataFile("Prefabs/Roll.json", c.roll);
        // Emptied before the load so that the count of log entries below covers this case alone.
        ClearLog();
        Scene& scene = Manager().LoadScene("Level01");
        // The second use goes through the other way of building a template. It must fall back as
        // well, without adding another log entry for the same broken file.
        SceneObject& more = Manager().Instantiate("Prefabs/Roll.json", scene.Find("Level"));
        for (const SceneObject* roll : {scene.Find("Level/Roll"), &more}) {
            ASSERT_NE(roll, nullptr) << c.name;
            ASSERT_NE(roll->GetComponent<Spinner>(), nullptr) << c.name;
            // Spinner's own default is 1, so 2 proves that the fields came from the kept version
            // and not from a component left unread.
            EXPECT_EQ(roll->GetComponent<Spinner>()->speed, 2.0f) << c.name << ": the last good version builds";
        }
        const std::vector<std::string> log = LogMessages();
        ASSERT_EQ(log.size(), 1u) << c.name << ": said once per load, by the template alone";
        EXPECT_THAT(log[0], HasSubstr("Prefabs/Roll.json is broken (")) << c.name;
        EXPECT_THAT(log[0], HasSubstr(c.reason)) << c.name;
        GetEngine().UnloadScene(scene);
    }
}

TEST_F(SceneBuilderTest, ATemplateThatNeverBuiltFailsNamingItsFile) {
    WriteDataFile("Prefabs/Roll.json", R"({"name": "Roll", "components": [{"type": "NoSuchComponent"}]})");
    EXPECT_THAT(LoadError(R"({"objects": [{"name": "Level", "children": [{"template": "Prefabs/Roll.json"}]}]})"),
                HasSubstr("Prefabs/Roll.json at $.components[0].fields: unknown component type"));
    try {
        // With no parent the template would become a root of the given scene, which is why the
        // check at the end looks at that scene's roots.
        Manager().Instantiate("Prefabs/Roll.json", nullptr, &GetScene());
        ADD_FAILURE() << "a template with no good version was built";
    } catch (const DataFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Prefabs/Roll.json"));
    }
    EXPECT_TRUE(GetScene().Roots().empty()) << "a failed build leaves nothing behind";
}

// The count is followed through the whole test: 1 after a begun load, 2 after one nobody began, 4
// after a begin that expired and the load after it, and 5 after reloading the settings.
TEST_F(SceneBuilderTest, ALoadBegunByItsCallerRaisesLoadStartingOnce) {
    int raised = 0;
    Manager().LoadStarting().Subscribe([&raised] { ++raised; });
    WriteDataFile("Scenes/Levels/Level01.json", R"({"objects": []})");
    Manager().SetLoadsWaitForFiles(true);

    // BeginLoad raises the event at once. The load started before the next Step belongs to it, so
    // both together count as one.
    Manager().BeginLoad();
    Manager().LoadSceneAsync("Level01");
    Step();
    EXPECT_EQ(raised, 1) << "the caller began the load: the load itself does not raise again";

    // Checked without a Step in between: the event is raised inside the call, not when the load
    // completes.
    Manager().LoadSceneAsync("Level01");
    EXPECT_EQ(raised, 2) << "a load nobody began raises it itself";

    // This raises the third. The Step after it ends the frame with no new load started, so the
    // begin lapses and the load that follows raises the fourth itself.
    Manager().BeginLoad();
    Step();
    Manager().LoadSceneAsync("Level01");
    Step();
    EXPECT_EQ(raised, 4) << "a begun load that did not start in its frame covers no later one";

    // Reloading the settings raises the same event, so a subscriber has to expect it without a
    // scene load.
    Manager().ReloadSettingsNow();
    EXPECT_EQ(raised, 5);
}

} // namespace
