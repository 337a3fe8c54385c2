/*
 * Times whole frames of one fixed scene in a real window, from event polling to the present.
 * GameplayScene opens the window, builds the engine with its systems and then the objects, and
 * Frame moves the roll, steps the engine and presents. SharedScene makes that scene on first use
 * and warms it up with untimed frames. Both registrations at the end run the same benchmark
 * function on it and differ in how CPU time is taken, so the second carries on from the frame
 * where the first stopped.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "DisplayCheck.h"
#include "library/systems/LibrarySystems.h"
#include "platform/backends/sdl_gl/GlRenderer.h"
#include "platform/backends/sdl_gl/SdlGlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SplinePath.h"
#include "platform/systems/PlatformSystems.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Frames of a gameplay-sized scene drawn into a 540 x 960 window: a table with 10 zones, the
// ground, 4 bottles, 4 players with money labels, a roll with its trail, confetti and the HUD
// canvas. Needs a display: run by hand under Xvfb,
//   XDG_CACHE_HOME=/tmp/cache xvfb-run -a -s '-screen 0 1080x1920x24' build/release/bench/window/bench_window

namespace {

using namespace Platform;

// With console logging off, the engine's log lines neither land among the printed results nor add
// console writes to a timed frame.
EngineOptions QuietOptions() {
    EngineOptions options;
    options.consoleLog = false;
    return options;
}

struct GameplayScene {
    // The window outlives the engine, whose renderer holds GPU objects of the window's context.
    SdlGlWindow window;
    // The raw pointers below refer to objects reached through this engine, so they must not be
    // used once it is reset.
    std::unique_ptr<Engine> engine;
    GlRenderer* renderer = nullptr;
    Scene* scene = nullptr;
    SceneObject* roll = nullptr;
    SplinePath* trail = nullptr;
    // Counts on through warm-up and timing alike and is never reset. After the 301 warm-up frames
    // it stands at 301, so the first timed frame is step 61 of the trail's 120.
    int frame = 0;

    GameplayScene() {
        SdlGlWindowOptions options;
        // With vsync on, the present would wait for the display's refresh, and the frame rate
        // would show that wait instead of the work.
        options.vsync = false;
        window.Open(options);
        engine = std::make_unique<Engine>(QuietOptions());
        Platform::PlatformSystems::AddTo(*engine);
        Vornkit::Assembly::LibrarySystems::AddTo(*engine);
        const ScreenMetrics drawable = window.DrawableSize();
        engine->AddSystem<InputSystem>(drawable);
        // The renderer's address is kept because the benchmark reads its frame statistics after
        // the timing loop.
        renderer = &engine->AddSystem<GlRenderer>(*engine, window);
        scene = &engine->CreateScene("Bench", 0);
        BuildWorld();
        BuildCanvas();
    }
    // Declaring the engine after the window already gives this order of destruction; the explicit
    // reset keeps it even if the members are rearranged.
    ~GameplayScene() { engine.reset(); }

    // Gives every shape a material of its own, even where colours match: the four bottles carry
    // four materials. A caller that wants different shadow settings changes them on the returned
    // object.
    SceneObject& Shape(const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& position, const Color& color,
                       SceneObject* parent = nullptr) {
        SceneObject& object = scene->CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
        auto material = std::make_shared<Material>(name);
        material->SetColor(color);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
        return object;
    }

    void BuildWorld() {
        SceneObject& camera = scene->CreateObject("Main Camera");
        camera.SetTag(Camera::kMainCameraTag);
        camera.GetTransform().SetPosition({0.0f, 9.0f, -12.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 6.0f});
        camera.AddComponent<Camera>();
        SceneObject& light = scene->CreateObject("Light");
        light.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        light.AddComponent<Light>();

        Shape("Ground", Mesh::Plane({60.0f, 60.0f}, 1), {0.0f, -1.0f, 0.0f}, {0.35f, 0.55f, 0.3f, 1.0f})
            .GetComponent<MeshRenderer>()
            ->SetCastsShadows(false);
        Shape("Table", Mesh::Box({6.0f, 0.5f, 24.0f}), {0.0f, -0.25f, 8.0f}, {0.6f, 0.4f, 0.25f, 1.0f});
        // Zone centres run from z = 1.0 to 20.8 in steps of 2.2. With boxes 2.0 deep, that leaves
        // 0.2 between neighbours, so each zone shows as a separate strip.
        for (int i = 0; i < 10; ++i) {
            // Shade climbs from 0.4 at zone 0 to 0.88 at zone 8, moving the colour from blue
            // towards red. Zone 9 ignores it and takes the fixed yellow.
            const float shade = 0.4f + 0.06f * static_cast<float>(i);
            const Color color = i == 9 ? Color(1.0f, 0.9f, 0.2f, 0.6f) : Color(shade, 0.3f, 1.0f - shade, 1.0f);
            auto& zone = Shape("Zone " + std::to_string(i), Mesh::Box({5.0f, 0.05f, 2.0f}),
                               {0.0f, 0.03f, 1.0f + 2.2f * i}, color);
            zone.GetComponent<MeshRenderer>()->SetCastsShadows(false);
        }
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the side and the integer division the row: i = 3 gives x = 2.5
            // and z = 14, while i = 0 gives x = -2.5 and z = 4.
            const float x = -2.5f + (i % 2) * 5.0f;
            const float z = 4.0f + (i / 2) * 10.0f;
            Shape("Bottle " + std::to_string(i), Mesh::Cylinder(0.25f, 1.2f), {x, 0.6f, z}, {0.1f, 0.6f, 0.2f, 1.0f});
            Shape("Cap " + std::to_string(i), Mesh::Sphere(0.15f, 16), {x, 1.3f, z}, {0.9f, 0.9f, 0.9f, 1.0f});
        }
        for (int i = 0; i < 4; ++i) {
            // Players stand at x = -3, -1, 1 and 3. The head and the label are children of the
            // body, yet they are given its x and z again and not an offset from it.
            const float x = -3.0f + 2.0f * i;
            auto& body = Shape("Player " + std::to_string(i), Mesh::Capsule(0.35f, 1.6f), {x, -0.2f, -3.0f},
                               {0.2f + 0.2f * i, 0.4f, 0.8f - 0.15f * i, 1.0f});
            Shape("Head", Mesh::Sphere(0.3f), {x, 0.9f, -3.0f}, {0.95f, 0.8f, 0.7f, 1.0f}, &body);
            SceneObject& label = scene->CreateObject("Money Label", &body);
            label.GetTransform().SetPosition({x, 1.6f, -3.0f});
            auto& text = label.AddComponent<Text>();
            // The labels read $120, $240, $360 and $480, so the four texts differ.
            text.SetText("$" + std::to_string(120 * (i + 1)));
            text.SetFontSize(0.5f);
            text.SetAlignment(TextAlignment::MiddleCenter);
            RectTransform::Require(label).SetSizeDelta({2.0f, 0.6f});
        }
        roll = &Shape("Roll", Mesh::Box(Vector3(0.3f)), {0.0f, 0.3f, 0.0f}, {0.95f, 0.95f, 0.95f, 1.0f});
        SceneObject& trailObject = scene->CreateObject("Roll Trail");
        // No mesh is set here, unlike in Shape. The filter and the renderer are both in place
        // before the path component is added.
        trailObject.AddComponent<MeshFilter>();
        auto trailMaterial = std::make_shared<Material>("Trail");
        trailMaterial->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        trailMaterial->SetTransparent(true);
        trailObject.AddComponent<MeshRenderer>().SetSharedMaterial(trailMaterial);
        trail = &trailObject.AddComponent<SplinePath>();
        trail->SetWidth(0.25f);
        // At most 120 control points build up before Animate clears them, which is below the 200
        // reserved here.
        trail->Reserve(200);

        SceneObject& confetti = scene->CreateObject("Confetti");
        confetti.GetTransform().SetPosition({0.0f, 0.5f, 10.0f});
        confetti.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto& particles = confetti.AddComponent<ParticleSystem>();
        ParticleSystem::Settings settings;
        settings.startLifetime = 2.0f;
        settings.startSpeed = 4.0f;
        settings.startSize = 0.15f;
        settings.gravityModifier = 0.5f;
        // At 120 particles a second living 2 seconds each, about 240 are alive once the effect
        // settles, under the cap of 300. That takes 120 frames of 1/60 s, so the warm-up covers it
        // and the timed frames see a steady count.
        settings.rateOverTime = 120.0f;
        settings.maxParticles = 300;
        settings.shapeAngle = 35.0f;
        settings.startColor = {1.0f, 0.4f, 0.6f, 1.0f};
        particles.SetSettings(settings);
    }

    // One point serves as both anchors, so the element is pinned to a spot of its parent and does
    // not stretch with it; its size comes from `size` alone.
    SceneObject& UiElement(const std::string& name, SceneObject& parent, const Vector2& anchor, const Vector2& position,
                           const Vector2& size) {
        SceneObject& object = scene->CreateObject(name, &parent);
        auto& rect = RectTransform::Require(object);
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }

    void BuildCanvas() {
        SceneObject& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        UiElement("Top Bar", canvas, {0.5f, 1.0f}, {0.0f, -90.0f}, {1080.0f, 180.0f})
            .AddComponent<Image>()
            .SetColor({0.0f, 0.0f, 0.0f, 0.4f});
        auto& level = UiElement("Level", canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, {600.0f, 90.0f}).AddComponent<Text>();
        level.SetText("Level 12");
        level.SetFontSize(70.0f);
        level.SetAlignment(TextAlignment::MiddleCenter);
        UiElement("Progress Back", canvas, {0.5f, 1.0f}, {0.0f, -140.0f}, {700.0f, 30.0f})
            .AddComponent<Image>()
            .SetColor({0.2f, 0.2f, 0.2f, 1.0f});
        // Shares the anchor, position and size of Progress Back and is created after it. A fill of
        // 0.6 covers 420 of the 700 units.
        auto& fill =
            UiElement("Progress Fill", canvas, {0.5f, 1.0f}, {0.0f, -140.0f}, {700.0f, 30.0f}).AddComponent<Image>();
        fill.SetType(Image::Type::Filled);
        fill.SetFillAmount(0.6f);
        fill.SetColor({0.3f, 0.9f, 0.4f, 1.0f});
        auto& money =
            UiElement("Money", canvas, {1.0f, 1.0f}, {-160.0f, -240.0f}, {300.0f, 80.0f}).AddComponent<Text>();
        money.SetText("$1,250");
        money.SetFontSize(60.0f);
        money.SetAlignment(TextAlignment::MiddleRight);
        for (int i = 0; i < 4; ++i) {
            // Avatars are centred at x = 150, 410, 670 and 930; at 200 wide they stand 60 apart.
            SceneObject& avatar = UiElement("Avatar " + std::to_string(i), canvas, {0.0f, 0.0f},
                                            {150.0f + 260.0f * i, 150.0f}, {200.0f, 200.0f});
            avatar.AddComponent<Image>().SetColor({0.2f + 0.2f * i, 0.5f, 0.9f - 0.2f * i, 1.0f});
            // The parent is the avatar, not the canvas, so the anchor means the middle of the
            // avatar's bottom edge.
            auto& name = UiElement("Name", avatar, {0.5f, 0.0f}, {0.0f, -30.0f}, {240.0f, 50.0f}).AddComponent<Text>();
            name.SetText("Player " + std::to_string(i + 1));
            name.SetFontSize(40.0f);
            name.SetAlignment(TextAlignment::MiddleCenter);
        }
        auto& timer =
            UiElement("Timer", canvas, {0.0f, 1.0f}, {120.0f, -260.0f}, {140.0f, 140.0f}).AddComponent<Image>();
        timer.SetType(Image::Type::Filled);
        timer.SetFillMethod(Image::FillMethod::Radial360);
        timer.SetFillAmount(0.7f);
    }

    // The roll slides up the table leaving its trail; the trail starts again every 120 frames.
    void Animate() {
        // The trail holds step + 1 points after each call, from 1 up to 120, so the work in a
        // frame depends on where in the cycle it falls. At step 10 the roll is at x = sin(1.0) *
        // 1.5, about 1.26, and z = 1.5.
        const int step = frame++ % 120;
        // Clearing comes before the new point is added, so the fresh trail starts with this
        // frame's position.
        if (step == 0) trail->ClearControlPoints();
        const Vector3 position(std::sin(step * 0.1f) * 1.5f, 0.3f, step * 0.15f);
        roll->GetTransform().SetPosition(position);
        trail->AddControlPoint(position);
    }

    // `screenshot`: a PNG of the frame is written there (not while timing).
    void Frame(const char* screenshot = nullptr) {
        // Animation runs before the engine's frame, so that frame already works with the new roll
        // position and trail point.
        window.PollEvents();
        Animate();
        // A fixed step, not the measured time, advances the scene equally on fast and slow
        // machines; frame n therefore shows the same moment of the animation in every run.
        engine->Frame(1.0f / 60.0f);
        // The image is taken before the present, because the back buffer's contents are undefined
        // after a swap.
        if (screenshot != nullptr) window.SaveScreenshot(screenshot);
        window.Present();
    }
};

// One window for every benchmark of the run: SDL's X11 video does not always start again in the same
// process once its last window has closed.
GameplayScene& SharedScene() {
    // Built on the first call, not at program start, so a run that finds no display never opens a
    // window.
    static GameplayScene scene;
    // The static initialiser runs its lambda once, on the first call and after the scene exists;
    // later calls go straight to the return. An unset variable makes getenv return null, and then
    // the last warm-up frame saves no image.
    static const bool warm = [] {
        for (int i = 0; i < 300; ++i) scene.Frame(); // every glyph, mesh and buffer made; the trail has cycled
        // To see what is measured: TOSSMARK_BENCH_SCREENSHOT=/tmp/frame.png
        scene.Frame(std::getenv("TOSSMARK_BENCH_SCREENSHOT"));
        return true;
    }();
    (void)warm;
    return scene;
}

void BM_GameplayFrame(benchmark::State& state) {
    // This check must stay ahead of SharedScene, whose first call opens the window.
    if (!BenchSupport::HaveDisplay(state)) return;
    GameplayScene& scene = SharedScene();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A new scope for each iteration starts the count afresh, and it is read before the scope
        // ends, so the sum covers the frames and not the setup before the loop.
        BenchSupport::AllocationScope scope;
        scene.Frame();
        allocations += scope.Count();
    }
    // These figures describe the last frame only, whereas the allocation counter below is a mean
    // over all timed frames.
    const RenderStats& stats = scene.renderer->LastFrameStats();
    // kIsRate divides the value by the elapsed time, which is wall time under UseRealTime: 600
    // iterations in 3 seconds show as 200.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    // Dividing as doubles keeps rare allocations visible: 50 over 100 frames reports 0.5, where
    // integer division would give 0.
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// CPU time: the main thread's (engine, renderer, driver calls) ...
BENCHMARK(BM_GameplayFrame)
    ->Name("GameplayFrame/MainThreadCpu")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
// ... and the whole process's (llvmpipe rasterises on worker threads).
BENCHMARK(BM_GameplayFrame)
    ->Name("GameplayFrame/ProcessCpu")
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace
