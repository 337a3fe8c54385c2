/*
 * Draws small scenes in a real window and compares single pixels, or counts of them, with colours
 * worked out by hand. Each test opens the window, adds a camera and objects through the fixture,
 * renders, and looks up world points in the picture with ScreenPointOf. The camera looks towards
 * positive z, so a box's visible face is the one at its smaller z. Besides the colours, some tests
 * read the renderer's draw statistics, its mesh cache or the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "DisplayRequirement.h"
#include "WindowFixture.h"
#include "platform/backends/sdl_gl/GlMeshCache.h"
#include "platform/backends/sdl_gl/GlShaderProgram.h"
#include "platform/backends/sdl_gl/GlShaderSources.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SplinePath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace WindowTests {
namespace {

using namespace Platform;

// What a pixel shows where nothing is drawn. Blended colours are worked out from it: half of a
// full channel over it is 0.5 + 0.05 = 0.55, and half of an empty one 0.05.
const Color kBackground{0.1f, 0.1f, 0.1f, 1.0f};

class GlRendererTest : public WindowFixture {
protected:
    // A light slanted to the right, so that shadows fall to the right of their casters, at 0.8 over
    // an ambient of 0.2; returns its direction.
    Vector3 AddSlantedLight() {
        // Normalised, this is about (0.447, 0, 0.894). LitBySlantedLight relies on the unit
        // length, as it takes z for a cosine.
        const Vector3 direction = glm::normalize(Vector3(1.0f, 0.0f, 2.0f));
        AddLight(direction, 0.8f, {0.2f, 0.2f, 0.2f, 1.0f});
        return direction;
    }
    // A face towards the camera lit by that light: the ambient plus the light at its angle of incidence.
    static Color LitBySlantedLight(const Vector3& direction) {
        // A face towards the camera has the normal (0, 0, -1), so the cosine of the light's angle
        // is the direction's z: 0.2 + 0.8 * 0.894 is about 0.92.
        const float level = 0.2f + 0.8f * direction.z;
        return {level, level, level};
    }

    // A UI element at the bottom-left-anchored canvas position `position`, `size` canvas units.
    static RectTransform& Place(SceneObject& object, const Vector2& position, const Vector2& size) {
        auto& rect = RectTransform::Require(object);
        // With both anchors at the same point, the size delta is the element's whole size. With
        // the pivot in the corner as well, the anchored position is its bottom left.
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetPivot(Vector2(0.0f));
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A root canvas laid out for twice this window's size, so that a canvas unit is half a pixel.
    SceneObject& AddCanvas() {
        SceneObject& object = CreateObject("Canvas");
        object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.SetMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Both sides are doubled alike, so the scale is one half whichever side the scaler goes
        // by.
        scaler.SetReferenceResolution({2.0f * kWidth, 2.0f * kHeight});
        return object;
    }

    // The screen rectangle of a rectangle in an element's local space.
    static Rect ScreenRect(const RectTransform& transform, const Rect& local) {
        // Transforms two opposite corners, which gives the right rectangle as long as the element
        // is not rotated.
        const Vector3 min = transform.TransformPoint(Vector3(local.x, local.y, 0.0f));
        const Vector3 max = transform.TransformPoint(Vector3(local.XMax(), local.YMax(), 0.0f));
        return Rect::FromMinMax({min.x, min.y}, {max.x, max.y});
    }

    // The end coordinates are exclusive. A pixel counts as drawn when it differs from the
    // background by more than a tolerance of 2, so rounding is not taken for ink.
    static int CountNotBackground(const Screenshot& shot, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += PixelNear(shot, Vector2(x, y), kBackground, 2) ? 0 : 1;
        }
        return count;
    }
};

// The same scene through OpenGL 3.3 core and OpenGL ES 3.0, the phones' API: the shaders are
// written for both.
class GlRendererApiTest : public GlRendererTest, public testing::WithParamInterface<bool> {};

// The parameter picks the API: true opens an OpenGL ES window. The check after opening makes sure
// that API was really obtained, or both runs could test the same one.
TEST_P(GlRendererApiTest, OpaqueAndTransparentBoxesShowTheirColoursAndBlend) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow(GetParam());
    ASSERT_EQ(Window().IsOpenGlEs(), GetParam());
    AddCamera();
    // No direct light and a white ambient, so surfaces show their materials' colours unshaded and
    // the expected values can be written down directly.
    AddLight({0.0f, 0.0f, 1.0f}, 0.0f, Color::White());
    AddBox("Red", {0.0f, 2.0f, 0.0f}, Vector3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    AddBox("Green", {0.0f, -2.0f, 0.0f}, Vector3(2.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    // One unit wide around z = -2, the glass has its face at -2.5, in front of the green box's
    // face at -1.
    AddBox("Blue glass", {0.0f, -2.0f, -2.0f}, Vector3(1.0f), {0.0f, 0.0f, 1.0f, 0.5f});

    const Screenshot shot = Render();
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.0f, 2.0f, -0.5f}), {1.0f, 0.0f, 0.0f}));
    // Half blue over green where the glass is in front, plain green beside it.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.0f, -2.0f, -2.5f}), {0.0f, 0.5f, 0.5f}));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.8f, -2.8f, -1.0f}), {0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({3.0f, 0.0f, 0.0f}), kBackground));
}

TEST_P(GlRendererApiTest, TheSkyFillsWhatNoSurfaceCoversInOneDrawAndFarSurfacesFadeIntoItsHorizon) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow(GetParam());
    Camera& camera = AddCamera();
    AddLight({0.0f, 0.0f, 1.0f}, 0.0f, Color::White());
    AddBox("Red", {0.0f, 0.0f, 0.0f}, Vector3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    AddBox("Far green", {0.0f, 6.0f, 60.0f}, Vector3(6.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    AddBox("Blue glass", {3.0f, 3.0f, 0.0f}, Vector3(1.0f), {0.0f, 0.0f, 1.0f, 0.5f});
    Render();
    // The baseline is taken from the same scene without a sky, so the comparison below sees the
    // cost of the sky alone.
    const int flatDraws = Renderer().LastFrameStats().drawCalls;

    SkyGradient sky;
    sky.top = {0.2f, 0.4f, 1.0f, 1.0f};
    sky.bottom = {1.0f, 0.8f, 0.2f, 1.0f};
    // The far green box is 6 units deep around z = 60, so its face is at 57, beyond the haze's
    // end, and must have turned wholly into the sky's bottom colour. The red box is near enough to
    // keep its own.
    sky.hazeStart = 20.0f;
    sky.hazeEnd = 50.0f;
    camera.SetSky(sky);
    const Screenshot shot = Render();
    EXPECT_EQ(Renderer().LastFrameStats().drawCalls, flatDraws + 1);
    // The half moves from a pixel's lower edge to its centre, where its colour is computed. The
    // blend runs over the window's height, not over the world's.
    const auto skyAt = [&](float y) { return Color::Lerp(sky.bottom, sky.top, (y + 0.5f) / kHeight); };
    EXPECT_TRUE(PixelNear(shot, {5.0f, kHeight - 1.0f}, sky.top, 4));
    EXPECT_TRUE(PixelNear(shot, {5.0f, 0.0f}, sky.bottom, 4));
    EXPECT_TRUE(PixelNear(shot, {5.0f, kHeight / 2.0f}, skyAt(kHeight / 2.0f), 4));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.0f, 0.0f, -0.5f}), {1.0f, 0.0f, 0.0f})) << "the sky stays behind";
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.0f, 6.0f, 57.0f}), sky.bottom, 4)) << "past the haze's end";
    // Glass in front of the sky blends with it.
    const Vector2 glass = ScreenPointOf({3.0f, 3.0f, -0.5f});
    // Half of the sky at that height shows through, and the glass adds half of its pure blue.
    const Color behind = skyAt(glass.y);
    EXPECT_TRUE(PixelNear(shot, glass, {behind.r * 0.5f, behind.g * 0.5f, behind.b * 0.5f + 0.5f}, 5));
}

// Names the two runs after their API, so that a failure tells which one it was in.
INSTANTIATE_TEST_SUITE_P(Apis, GlRendererApiTest, testing::Bool(), [](const testing::TestParamInfo<bool>& api) {
    return api.param ? "OpenGlEs3" : "OpenGl33Core";
});

TEST_F(GlRendererTest, TheLightShadesFacesAndCastsShadows) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    // The box's shadow falls on the wall to its right.
    const Vector3 direction = AddSlantedLight();
    AddBox("Box", {0.0f, 0.0f, 0.0f}, Vector3(1.0f), Color::White());
    // The wall is 0.2 thick around z = 3.1, so the face the shadow falls on is at z = 3.0, the
    // depth used in the points below.
    AddBox("Wall", {0.0f, 0.0f, 3.1f}, {20.0f, 20.0f, 0.2f}, Color::White());

    const Screenshot shot = Render();
    // The wall's lit face.
    const Color lit = LitBySlantedLight(direction);
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({-2.5f, 1.5f, 3.0f}), lit, 4));
    // Where the box's centre throws its shadow: ambient only.
    const Vector3 shadow = direction * (3.0f / direction.z);
    // Following the light from the origin to z = 3 gives (1, 0, 2) * 1.5 = (1.5, 0, 3). The light
    // is blocked there, which leaves the ambient 0.2.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf(shadow), {0.2f, 0.2f, 0.2f}, 4));
    // The box's face towards the camera is lit like the wall.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({-0.3f, 0.0f, -0.5f}), lit, 4));
}

// A wide receiver that casts nothing, like the ground, with small casters apart on it: the shadow
// map covers the casters and the receiver's depth, so both shadows land where they should, and
// the receiver beside and beyond them stays lit.
TEST_F(GlRendererTest, SmallCastersOverAWideReceiverThatCastsNothingShadowIt) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    const Vector3 direction = AddSlantedLight();
    // The casters are far apart and on different sides of the centre, so a shadow map that covered
    // too little would lose one of the shadows.
    const Vector3 high(0.0f, 2.0f, 0.0f);
    const Vector3 low(-2.0f, -3.0f, 0.0f);
    AddBox("High", high, Vector3(0.6f), Color::White());
    AddBox("Low", low, Vector3(0.6f), Color::White());
    AddBox("Wall", {0.0f, 0.0f, 3.1f}, {40.0f, 40.0f, 0.2f}, Color::White())
        .GetComponent<MeshRenderer>()
        ->SetCastsShadows(false);

    const Screenshot shot = Render();
    const Color lit = LitBySlantedLight(direction);
    const Color shadowed(0.2f, 0.2f, 0.2f);
    // From a caster at z = 0 to the wall this is (1.5, 0, 3), so the shadows are centred on (1.5,
    // 2, 3) and (-0.5, -3, 3).
    const Vector3 toWall = direction * (3.0f / direction.z);
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf(high + toWall), shadowed, 4));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf(low + toWall), shadowed, 4));
    // Straight below the upper shadow, 2.5 units from its centre: far outside a shadow cast by a
    // box 0.6 wide. The next point lies above both shadows.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.5f, -0.5f, 3.0f}), lit, 4));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({-2.0f, 4.5f, 3.0f}), lit, 4));
}

TEST_F(GlRendererTest, CanvasImagesAndTextsDrawInTheirRectangles) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    SceneObject& canvas = AddCanvas();
    SceneObject& panel = CreateObject("Panel", &canvas);
    panel.AddComponent<Image>().SetColor({1.0f, 1.0f, 0.0f, 1.0f});
    const auto& panelRect = Place(panel, {20.0f, 20.0f}, {200.0f, 100.0f});
    SceneObject& label = CreateObject("Label", &canvas);
    auto& text = label.AddComponent<Text>();
    text.SetText("Tossmark 42");
    text.SetFontSize(60.0f);
    text.SetColor(Color::White());
    text.SetAlignment(TextAlignment::MiddleCenter);
    // The element is made much larger than the text, so there is empty room around the glyphs in
    // which stray ink would show.
    const auto& labelRect = Place(label, {20.0f, 600.0f}, {500.0f, 200.0f});

    const Screenshot shot = Render();
    // A canvas unit is half a pixel: the panel covers (10, 10) to (110, 60).
    const Rect panelOnScreen = ScreenRect(panelRect, panelRect.GetRect());
    EXPECT_NEAR(panelOnScreen.width, 100.0f, 0.01f);
    EXPECT_TRUE(PixelNear(shot, panelOnScreen.Center(), {1.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(PixelNear(shot, {panelOnScreen.x + 1.0f, panelOnScreen.y + 1.0f}, {1.0f, 1.0f, 0.0f}));
    // Two pixels past the right edge, at a height where the panel is drawn, so the width is
    // checked in the picture as well as in the layout.
    EXPECT_TRUE(PixelNear(shot, {panelOnScreen.XMax() + 2.0f, panelOnScreen.y + 1.0f}, kBackground));

    // The glyphs' ink lies in the text block the layout measured (give or take the pixel that
    // filtering smears an edge into), and fills a fair part of it.
    const Rect block = ScreenRect(labelRect, text.TextRect());
    const Rect element = ScreenRect(labelRect, labelRect.GetRect());
    // Widens the block by about a pixel on each side; the ends get 2 because they are cut to whole
    // numbers and are exclusive. A block from 10.4 to 50.6 is searched from pixel 9 up to and
    // including 51.
    const int x0 = static_cast<int>(block.x) - 1, x1 = static_cast<int>(block.XMax()) + 2;
    const int y0 = static_cast<int>(block.y) - 1, y1 = static_cast<int>(block.YMax()) + 2;
    const int inside = CountNotBackground(shot, x0, y0, x1, y1);
    EXPECT_GT(inside, (x1 - x0) * (y1 - y0) / 10);
    // Counts over the whole element, which contains the block. Equal counts mean that all the ink
    // in the element lies within the block.
    const int all = CountNotBackground(shot, static_cast<int>(element.x), static_cast<int>(element.y),
                                       static_cast<int>(element.XMax()), static_cast<int>(element.YMax()));
    EXPECT_EQ(all, inside) << "ink outside the measured text block";
}

TEST_F(GlRendererTest, CanvasGroupsFadeTheirGraphicsAndLaterSiblingsDrawOnTop) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    SceneObject& canvas = AddCanvas();
    SceneObject& under = CreateObject("Under", &canvas);
    under.AddComponent<Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    const auto& underRect = Place(under, {20.0f, 20.0f}, {200.0f, 200.0f});
    SceneObject& group = CreateObject("Group", &canvas);
    // The group has no graphic of its own; its alpha has to reach the opaque image below it, which
    // is then drawn half transparent.
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Place(group, {0.0f, 0.0f}, {540.0f, 960.0f});
    SceneObject& over = CreateObject("Over", &group);
    over.AddComponent<Image>().SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    // In pixels the lower image spans 10 to 110 across and this one 60 to 160, so they overlap
    // from 60 to 110. The three points checked are at 30, 90 and 150.
    Place(over, {120.0f, 20.0f}, {200.0f, 200.0f});

    const Screenshot shot = Render();
    const Rect underOnScreen = ScreenRect(underRect, underRect.GetRect());
    // Left: red alone; middle: half blue over red; right: half blue over the background.
    EXPECT_TRUE(PixelNear(shot, {underOnScreen.x + 20.0f, underOnScreen.y + 50.0f}, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(PixelNear(shot, {underOnScreen.x + 80.0f, underOnScreen.y + 50.0f}, {0.5f, 0.0f, 0.5f}));
    // Half of the background's 0.1 is 0.05, and blue gets 0.5 on top: 0.55.
    EXPECT_TRUE(PixelNear(shot, {underOnScreen.x + 140.0f, underOnScreen.y + 50.0f}, {0.05f, 0.05f, 0.55f}));
}

TEST_F(GlRendererTest, IdenticalBoxesShareOneDrawAndTheirGpuCopyGoesWithThem) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    AddLight({0.3f, -1.0f, 1.0f}, 1.0f, {0.2f, 0.2f, 0.2f, 1.0f});
    AddBox("Floor", {0.0f, -3.0f, 0.0f}, {10.0f, 0.2f, 10.0f}, Color::White());
    AddBox("Box 0", {0.0f, 0.0f, 0.0f}, Vector3(0.5f), {1.0f, 0.0f, 0.0f, 1.0f});
    Render();
    // The floor and a single box are the measure for the crowd that follows.
    const RenderStats one = Renderer().LastFrameStats();

    std::vector<SceneObject*> boxes;
    // The boxes fill a grid five wide: number 7 goes to x = 7 % 5 - 2 = 0 and y = 7 / 5 - 2 = -1,
    // in the colour (0.35, 0.5, 0.65).
    for (int i = 1; i <= 20; ++i) {
        // Each its own mesh and material, of another colour.
        boxes.push_back(&AddBox("Box " + std::to_string(i), {(i % 5) - 2.0f, (i / 5) - 2.0f, 0.0f}, Vector3(0.5f),
                                {0.05f * i, 0.5f, 1.0f - 0.05f * i, 1.0f}));
    }
    Render();
    const RenderStats many = Renderer().LastFrameStats();
    // Twenty more boxes must not add a draw call, although their colours differ: what sets them
    // apart has to travel with each instance and not split the batch.
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // A box has 12 triangles, so twenty add 240 in a single pass. The strict comparison asks for
    // more than that, as when the boxes are drawn into the shadow map too.
    EXPECT_GT(many.triangles, one.triangles + 20 * 12);
    // There are 22 mesh objects but two shapes, so the cache must go by a mesh's contents and not
    // by its identity.
    EXPECT_EQ(Renderer().MeshCache().GeometryCount(), 2u) << "the floor and one box";

    for (SceneObject* box : boxes) GetEngine().Destroy(*box);
    // The first box is not in the vector and shares the same copy, which has to stay until the
    // last of its users is gone.
    GetEngine().Destroy(*GetScene().Find("Box 0"));
    Render(2);
    EXPECT_EQ(Renderer().MeshCache().GeometryCount(), 1u) << "only the floor's copy is left";
}

TEST_F(GlRendererTest, MaterialsDrawTheirTextureFromTheDataFolderAndAMissingOneWhite) {
    TOSSMARK_REQUIRE_DISPLAY();
    // Four texels: two red, then two blue.
    const unsigned char texels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::filesystem::create_directories(DataPath() / "Textures");
    // The last arguments are width 4, height 1, 4 bytes a texel and 16 bytes a row. stb returns 0
    // when it cannot write the file.
    ASSERT_NE(stbi_write_png((DataPath() / "Textures" / "Halves.png").string().c_str(), 4, 1, 4, texels, 16), 0);
    OpenWindow();
    AddCamera();
    AddLight({0.0f, 0.0f, 1.0f}, 0.0f, Color::White());
    SceneObject& textured = AddBox("Textured", {0.0f, 1.5f, 0.0f}, Vector3(2.0f), Color::White());
    // The material stays white, so the texture's colours come through unchanged. The path is
    // relative to the data folder.
    textured.GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture("Textures/Halves.png");
    SceneObject& missing = AddBox("Missing", {0.0f, -1.5f, 0.0f}, Vector3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    missing.GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture("Textures/Nowhere.png");

    // Two frames, so that a warning given in every frame would be counted twice below.
    const Screenshot shot = Render(2);
    // The front face's u runs from the picture's right to its left.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.5f, 1.5f, -1.0f}), {1.0f, 0.0f, 0.0f}, 6));
    // On a face two units wide, x = -0.5 is u = 0.75, the border between the two blue texels, so
    // filtering mixes blue with blue. The point at 0.5 lies between the two red ones in the same
    // way.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({-0.5f, 1.5f, -1.0f}), {0.0f, 0.0f, 1.0f}, 6));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({0.0f, -1.5f, -0.5f}), {0.0f, 1.0f, 0.0f}));
    int warnings = 0;
    for (const std::string& line : LogMessages()) warnings += line.find("Nowhere.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "reported once, not every frame";
}

TEST_F(GlRendererTest, ParticlesAreCameraFacingQuadsOfTheirSizeAndColour) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    SceneObject& emitter = CreateObject("Sparks");
    emitter.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    auto& particles = emitter.AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    // Nothing is emitted unless the test asks for it, and a particle without speed that lives 10
    // seconds is still at the emitter when the picture is taken.
    settings.playOnAwake = false;
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.startLifetime = 10.0f;
    settings.rateOverTime = 0.0f;
    settings.startColor = {1.0f, 0.0f, 1.0f, 1.0f};
    particles.SetSettings(settings);
    auto material = std::make_shared<Material>("Spark");
    // The material's alpha multiplies the particle's own, 1 * 0.5, which gives the even blend
    // expected below.
    material->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    particles.SetMaterial(material);
    particles.Emit(1);

    const Screenshot shot = Render();
    // Magenta at half the material's alpha over the background.
    const Color blended(0.55f, 0.05f, 0.55f);
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.0f, 1.0f, 0.0f}), blended));
    // A size of 2 around (1, 1) reaches from 0 to 2, so this point is close to the quad's corner,
    // where a round particle would show the background. At x = 2.2 the quad has ended.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.8f, 1.8f, 0.0f}), blended));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({2.2f, 1.0f, 0.0f}), kBackground));
}

TEST_F(GlRendererTest, ASplineRibbonFollowsItsPointsAsTheyAreAdded) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    AddLight({0.0f, 0.0f, 1.0f}, 0.0f, Color::White());
    SceneObject& trail = CreateObject("Trail");
    // Its up axis towards the camera, so the ribbon lies across the picture.
    trail.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    trail.AddComponent<MeshFilter>();
    auto material = std::make_shared<Material>("Trail");
    material->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    trail.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    auto& path = trail.AddComponent<SplinePath>();
    // Half of the width lies on each side of the line, so at y = 0 the ribbon covers -0.5 to 0.5:
    // 0.3 is on it and 0.8 is not.
    path.SetWidth(1.0f);
    // Control points are world positions: they are expected where they are given, although the
    // object itself is turned.
    path.AddControlPoint({-2.0f, 0.0f, 0.0f});
    path.AddControlPoint({2.0f, 0.0f, 0.0f});

    const Color orange(1.0f, 0.5f, 0.0f);
    Screenshot shot = Render();
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.0f, 0.3f, 0.0f}), orange));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.0f, 0.8f, 0.0f}), kBackground));
    // Still empty here, so that the orange found at this point later can come from nothing but the
    // added piece.
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({2.0f, 2.0f, 0.0f}), kBackground));

    // The ribbon has been drawn already, so its mesh has to be rebuilt and sent to the GPU again.
    // The last check makes sure that the older part is still there.
    path.AddControlPoint({2.0f, 3.0f, 0.0f});
    shot = Render();
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({2.0f, 2.0f, 0.0f}), orange));
    EXPECT_TRUE(PixelNear(shot, ScreenPointOf({1.0f, 0.3f, 0.0f}), orange));
}

TEST_F(GlRendererTest, TextsOutsideACanvasAreDrawnInTheWorld) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    AddCamera();
    SceneObject& label = CreateObject("Money Label");
    // Without a canvas, the font size and the rectangle are in world units: letters of 1.5 in an
    // element 4 wide and 2 high.
    label.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    auto& text = label.AddComponent<Text>();
    text.SetText("$120");
    text.SetFontSize(1.5f);
    text.SetAlignment(TextAlignment::MiddleCenter);
    auto& rect = RectTransform::Require(label);
    rect.SetSizeDelta({4.0f, 2.0f});

    const Screenshot shot = Render();
    const Rect block = text.TextRect();
    // The text block is in the element's own space, so it goes through the transform into the
    // world and then through the camera to pixels.
    const Vector2 min = ScreenPointOf(rect.TransformPoint({block.x, block.y, 0.0f}));
    const Vector2 max = ScreenPointOf(rect.TransformPoint({block.XMax(), block.YMax(), 0.0f}));
    const int inside = CountNotBackground(shot, static_cast<int>(min.x) - 1, static_cast<int>(min.y) - 1,
                                          static_cast<int>(max.x) + 2, static_cast<int>(max.y) + 2);
    EXPECT_GT(inside, static_cast<int>((max.x - min.x) * (max.y - min.y) / 10));
    // These are the corners of the 4 by 2 element around its centre. As in the canvas test, an
    // equal count over the larger area shows that no ink lies outside the measured block.
    const Vector2 elementMin = ScreenPointOf(rect.TransformPoint({-2.0f, -1.0f, 0.0f}));
    const Vector2 elementMax = ScreenPointOf(rect.TransformPoint({2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(CountNotBackground(shot, static_cast<int>(elementMin.x), static_cast<int>(elementMin.y),
                                 static_cast<int>(elementMax.x), static_cast<int>(elementMax.y)),
              inside);
}

TEST_F(GlRendererTest, AShaderThatDoesNotCompileNamesItselfAndTheStage) {
    TOSSMARK_REQUIRE_DISPLAY();
    OpenWindow();
    try {
        // Compiling needs the GL context of the open window. The vertex source is the renderer's
        // own, so the undeclared name in the fragment source is what must fail.
        GlShaderProgram broken("Broken Glow", GlShaderSources::kQuadVertex, "void main() { undefinedThing = 1.0; }",
                               Window().IsOpenGlEs());
        FAIL() << "a broken shader compiled";
    } catch (const std::runtime_error& e) {
        // The message has to carry the program's name, the stage and the compiler's own complaint,
        // which quotes the undeclared name.
        EXPECT_THAT(e.what(), testing::HasSubstr("Broken Glow"));
        EXPECT_THAT(e.what(), testing::HasSubstr("fragment"));
        EXPECT_THAT(e.what(), testing::HasSubstr("undefinedThing"));
    }
}

} // namespace
} // namespace WindowTests
