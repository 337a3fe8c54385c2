/*
 * Checks that UI scenes written as JSON become working components: laid out, clickable, carrying
 * the values of their fields, and rejected with a precise message when a value is bad. Each test
 * passes its objects to Load, which writes them as the one scene file of a temporary data folder
 * and loads it through the scene manager. The tests then look objects up by path and read their
 * components, or script touches and step frames so that the event system delivers clicks. The
 * bad-value cases reuse the same loading path and inspect the exception.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/DataFileError.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace {

using namespace Platform;
using testing::HasSubstr;

// A 540x960 screen with scripted touches and the event system; UI scenes come from data files.
class UiComponentsTest : public TestSupport::EngineFixture {
protected:
    UiComponentsTest()
        : EngineFixture(DataFolder::Temporary),
          input_(GetEngine().AddSystem<InputSystem>()),
          touches_(input_.UseSource<ScriptedTouchSource>(ScreenMetrics{540, 960, 400.0f})),
          events_(GetEngine().AddSystem<EventSystem>(GetEngine())) {
        // Scene files name component types as strings, so the UI types must be registered before
        // the first Load.
        RegisterUiComponents(ComponentRegistry::Of(GetEngine()));
        // The list can name the file before it exists: Load writes it first and only then asks for
        // the scene by its short name, "Menu".
        SceneManager::Of(GetEngine()).SetBuildList({"Scenes/Menu.json"});
        Step();
    }

    // Takes the JSON array of root objects and wraps it in the scene's outer object, which is why
    // error paths begin with $.objects[0]. The file is written anew on each call, so a test can
    // load whatever layout it needs.
    Scene& Load(const std::string& objects) {
        WriteDataFile("Scenes/Menu.json", R"({"objects": )" + objects + "}");
        return SceneManager::Of(GetEngine()).LoadScene("Menu");
    }

    // Tapping only scripts the touches; they take effect as frames run. The three frames cover the
    // finger going down and coming up, so click counts can be checked as soon as this returns.
    void Tap(const Vector2& at) {
        touches_.Tap(0, at);
        Step(3);
    }

    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even for a turned
    // element. The tests use the result directly as a touch position in screen pixels.
    static Vector2 ScreenCenter(const RectTransform& rect) {
        const auto corners = rect.WorldCorners();
        return Vector2((corners[0] + corners[2]) * 0.5f);
    }

    // These refer to objects the engine holds, so they must not be used once TearDown has ended
    // the engine.
    InputSystem& input_;
    ScriptedTouchSource& touches_;
    EventSystem& events_;
};

// The canvas is laid out for 1080x1920 and shown at half size: canvas units are two pixels.
constexpr const char* kMenu = R"([
  {"name": "Canvas", "components": [
      {"type": "Canvas", "fields": {"sortingOrder": 2}},
      {"type": "CanvasScaler", "fields": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                           "matchWidthOrHeight": 0.5}}],
   "children": [
    {"name": "Panel",
     "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]}},
     "components": [
        {"type": "Image", "fields": {"color": "#20304080", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.75}},
        {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": true}}],
     "children": [
      {"name": "Title",
       "transform": {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                         "anchoredPosition": [0, -40], "sizeDelta": [600, 120]}},
       "components": [{"type": "Text", "fields": {"text": "Tossmark", "fontSize": 64, "alignment": "MiddleCenter",
                                                  "color": [1, 1, 1], "raycastTarget": false}}]},
      {"name": "Play",
       "transform": {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                         "anchoredPosition": [0, 200], "sizeDelta": [400, 160]}},
       "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Locked",
       "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                         "anchoredPosition": [20, 20], "sizeDelta": [200, 100]}},
       "components": [{"type": "Image"}, {"type": "Button", "fields": {"interactable": false}}]}
     ]}
   ]}
])";

// Follows one menu from file to click: scale factor, stretched panel, button position, then taps
// that should and should not count. The layout numbers come first because the taps are aimed with
// them.
TEST_F(UiComponentsTest, AMenuFromDataIsLaidOutAndItsButtonIsClicked) {
    Scene& scene = Load(kMenu);
    auto* play = scene.Find("Canvas/Panel/Play")->GetComponent<Button>();
    auto* locked = scene.Find("Canvas/Panel/Locked")->GetComponent<Button>();
    int playClicks = 0;
    int lockedClicks = 0;
    // The handlers capture the local counters by reference, so no tap may be delivered after this
    // test body ends.
    play->Clicked().Subscribe([&] { ++playClicks; });
    locked->Clicked().Subscribe([&] { ++lockedClicks; });

    const Canvas& canvas = *scene.Find("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas.SortingOrder(), 2);
    // 540/1080 and 960/1920 are both 0.5, so the factor is 0.5 whatever weight matchWidthOrHeight
    // gives to each side.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    const auto& panel = static_cast<const RectTransform&>(scene.Find("Canvas/Panel")->GetTransform());
    // With anchors from 0 to 1 the size is the parent's plus sizeDelta: 1080 - 100 = 980 and 1920
    // - 100 = 1820. The parent must already have its scaled canvas size, not the raw 540x960 of
    // the screen.
    EXPECT_EQ(panel.Size(), Vector2(980, 1820)) << "the panel follows the canvas laid out after it was read";

    // Play's centre: the panel's bottom (50) + 200 + 80 up, the middle across, in canvas units.
    const auto& playRect = static_cast<const RectTransform&>(play->GetTransform());
    const Vector2 playCenter = ScreenCenter(playRect);
    // In canvas units the centre is (540, 330), and the scale of 0.5 turns that into (270, 165)
    // pixels.
    EXPECT_NEAR(playCenter.x, 270.0f, 1e-3f);
    EXPECT_NEAR(playCenter.y, 165.0f, 1e-3f);

    Tap(playCenter);
    EXPECT_EQ(playClicks, 1);
    // 120 pixels are 240 canvas units, and the button spans 250 to 410, so this tap misses it by
    // 10 units while still landing on the panel, which starts at 50.
    Tap({270.0f, 120.0f}); // on the panel, below the button
    EXPECT_EQ(playClicks, 1);
    // The tap goes to the exact centre of the locked button, so a count of zero comes from the
    // interactable flag and not from a miss.
    Tap(ScreenCenter(static_cast<const RectTransform&>(locked->GetTransform())));
    EXPECT_EQ(lockedClicks, 0) << "not interactable";
    // The title lies on top of the panel at this point, so getting the panel back proves that the
    // ray passes through a graphic whose raycastTarget is false.
    EXPECT_EQ(events_.Raycast(
                  ScreenCenter(static_cast<const RectTransform&>(scene.Find("Canvas/Panel/Title")->GetTransform()))),
              scene.Find("Canvas/Panel"))
        << "the title is no raycast target";
}

TEST_F(UiComponentsTest, GraphicsAndGroupsCarryTheirFields) {
    Scene& scene = Load(kMenu);
    const auto* image = scene.Find("Canvas/Panel")->GetComponent<Image>();
    EXPECT_EQ(image->GetType(), Image::Type::Filled);
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::Radial360);
    // 0.75 has an exact binary form, so comparing without a tolerance is sound; the alpha below
    // comes from a division and needs one.
    EXPECT_EQ(image->FillAmount(), 0.75f);
    // The last byte of the colour, 0x80, is 128 of 255, about 0.502; the group on the same object
    // halves it to about 0.251.
    EXPECT_NEAR(image->EffectiveAlpha(), 0.5f * 128.0f / 255.0f, 1e-6f);
    const auto* scaler = scene.Find("Canvas")->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);

    const auto* title = scene.Find("Canvas/Panel/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Tossmark");
    EXPECT_EQ(title->FontSize(), 64.0f);
    EXPECT_EQ(title->Alignment(), TextAlignment::MiddleCenter);
    EXPECT_FALSE(title->RaycastTarget());
    // Both rectangles are in the title's local space, so their centres can be compared without any
    // conversion.
    const Rect text = title->TextRect();
    const Rect box = title->GetRectTransform().GetRect();
    EXPECT_NEAR(text.x + text.width * 0.5f, box.x + box.width * 0.5f, 1e-3f) << "centred";
}

// The badge has an image but no transform entry, while its child does have a RectTransform. The
// child can only be placed by its anchors if the badge was given a rectangle as well.
TEST_F(UiComponentsTest, AnElementWithoutATransformEntryStillLaysOutItsChildren) {
    // Copying a file does not create its folder, and the font must be in place before Load, since
    // a missing font file already fails the load.
    std::filesystem::create_directories(DataPath() / "Fonts");
    std::filesystem::copy_file(Font::DefaultPath(), DataPath() / "Fonts/Label.ttf");
    Scene& scene = Load(R"([
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"scaleMode": "ConstantPixelSize"}}],
       "children": [
        {"name": "Badge", "components": [{"type": "Image"}], "children": [
          {"name": "Dot", "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                                             "pivot": [0, 0], "anchoredPosition": [10, 5]}},
           "components": [{"type": "Text", "fields": {"font": "Fonts/Label.ttf", "text": "3"}}]}]}]}
    ])");
    const auto& dot = static_cast<const RectTransform&>(scene.Find("Canvas/Badge/Dot")->GetTransform());
    EXPECT_EQ(dot.AnchoredPosition(), Vector2(10, 5)) << "measured from the badge's rectangle, not its origin";
    const auto* label = dot.Owner().GetComponent<Text>();
    // The scene gives the path relative to the data folder; the component holds it joined to that
    // folder.
    EXPECT_EQ(label->FontPath(), DataPath() / "Fonts/Label.ttf");
    // A positive width shows that the copied file was really opened and used as a font, not just
    // recorded as a path.
    EXPECT_GT(label->PreferredSize().x, 0.0f);
}

// One case: the JSON of a single object with a bad value, and a piece of text that the error must
// contain.
struct BadUi {
    const char* object;
    const char* message;
};

// As it derives from the scene fixture, each case runs with its own engine and its own empty data
// folder.
class UiComponentsBadFieldTest : public UiComponentsTest, public testing::WithParamInterface<BadUi> {};

TEST_P(UiComponentsBadFieldTest, FailsTheLoadNamingTheValue) {
    try {
        // The case's object becomes the only child of a valid canvas, so its errors are located at
        // $.objects[0].children[0]. Reaching FAIL means that the value was accepted.
        Load(std::string(R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)") +
             GetParam().object + "]}]");
        FAIL() << "loaded";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "Scenes/Menu.json");
        // Matching a part is enough, so a case may give the full path from $ or only its end, and
        // may leave out the rest of a long list of choices.
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// The cases mix wrong kinds of value, such as "yes" for a flag or 1.5 for a whole number, with
// values of the right kind that are out of range. Where two fields disagree, the later one is
// blamed: anchorMin 0.6 is valid alone, so anchorMax 0.4 gets the error. The "../" font case fixes
// only the field name and leaves the wording open.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiComponentsBadFieldTest,
    testing::Values(
        BadUi{R"({"name": "A", "transform": {"type": "RectTransform", "fields": {"anchorMin": [1.5, 0]}}})",
              "$.objects[0].children[0].transform.fields.anchorMin: an anchor lies within 0..1"},
        BadUi{
            R"({"name": "A", "transform": {"type": "RectTransform", "fields": {"anchorMin": [0.6, 0], "anchorMax": [0.4, 1]}}})",
            "transform.fields.anchorMax: the maximum anchor is not below the minimum"},
        BadUi{R"({"name": "A", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [1, 2, 3]}}})",
              "transform.fields.sizeDelta: expected an array of 2 numbers"},
        BadUi{R"({"name": "A", "components": [{"type": "Image", "fields": {"fillAmount": 1.5}}]})",
              "$.objects[0].children[0].components[0].fields.fillAmount: a fill amount lies within 0..1"},
        BadUi{R"({"name": "A", "components": [{"type": "Image", "fields": {"type": "Sliced"}}]})",
              "fields.type: expected one of Simple, Filled"},
        BadUi{R"({"name": "A", "components": [{"type": "Image", "fields": {"fillMethod": "Radial90"}}]})",
              "fields.fillMethod: expected one of Horizontal, Vertical, Radial360"},
        BadUi{R"({"name": "A", "components": [{"type": "Image", "fields": {"color": "red"}}]})",
              "fields.color: expected a colour"},
        BadUi{R"({"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 0}}]})",
              "fields.fontSize: a font size is above 0"},
        BadUi{R"({"name": "A", "components": [{"type": "Text", "fields": {"alignment": "Centre"}}]})",
              "fields.alignment: expected one of UpperLeft"},
        BadUi{R"({"name": "A", "components": [{"type": "Text", "fields": {"font": "../Fonts/Label.ttf"}}]})",
              "fields.font: "},
        BadUi{R"({"name": "A", "components": [{"type": "Text", "fields": {"font": "Fonts/None.ttf"}}]})",
              "fields.font: no font file 'Fonts/None.ttf'"},
        BadUi{
            R"({"name": "A", "components": [{"type": "CanvasScaler", "fields": {"referenceResolution": [0, 1920]}}]})",
            "fields.referenceResolution: both sides of a resolution are above 0"},
        BadUi{R"({"name": "A", "components": [{"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 2}}]})",
              "fields.matchWidthOrHeight: a match lies within 0..1"},
        BadUi{R"({"name": "A", "components": [{"type": "CanvasScaler", "fields": {"constantScaleFactor": -1}}]})",
              "fields.constantScaleFactor: a scale factor is above 0"},
        BadUi{R"({"name": "A", "components": [{"type": "CanvasScaler", "fields": {"scaleMode": "Stretch"}}]})",
              "fields.scaleMode: expected one of ConstantPixelSize, ScaleWithScreenSize"},
        BadUi{R"({"name": "A", "components": [{"type": "CanvasGroup", "fields": {"alpha": -0.1}}]})",
              "fields.alpha: an alpha lies within 0..1"},
        BadUi{R"({"name": "A", "components": [{"type": "Button", "fields": {"interactable": "yes"}}]})",
              "fields.interactable: expected true or false"},
        BadUi{R"({"name": "A", "components": [{"type": "Canvas", "fields": {"sortingOrder": 1.5}}]})",
              "fields.sortingOrder: expected a whole number"}));

} // namespace
