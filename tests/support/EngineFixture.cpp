/*
 * Builds and tears down the headless engine that a test runs in, and drives its frames. The
 * constructor prepares the temporary folders before creating the engine, because the options carry
 * their paths, and then attaches the log sink and opens a scene.
 */
#include "EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>

#include "LayerSystems.h"
#include "platform/core/Application.h"
#include "platform/core/EngineOptions.h"
#include "platform/systems/PlatformSystems.h"

namespace TestSupport {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Process id, clock and counter together keep folders apart, both between test processes
    // running at once and within one.
    path_ = std::filesystem::temp_directory_path() / ("tossmark-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The overload with an error code does not throw on a failed removal, which matters inside a
    // destructor.
    std::filesystem::remove_all(path_, error);
}

std::unique_ptr<Platform::Engine> MakeEngine(const Platform::EngineOptions& options) {
    auto engine = std::make_unique<Platform::Engine>(options);
    Platform::PlatformSystems::AddTo(*engine);
    AddLayerSystems(*engine);
    return engine;
}

EngineFixture::EngineFixture(DataFolder data) : logSink_(std::make_shared<Platform::CapturingLogSink>()) {
    Platform::EngineOptions options;
    options.consoleLog = false;
    options.userDataFolder = temp_.Path() / "user";
    if (data == DataFolder::Temporary) {
        options.dataFolder = temp_.Path() / "data";
        std::filesystem::create_directories(options.dataFolder);
    }
    engine_ = MakeEngine(options);
    engine_->GetLog().AddSink(logSink_);
    scene_ = &engine_->CreateScene("Test Scene", 0);
}

// Does nothing after a normal TearDown; otherwise it ends the engine while the temporary folder
// still exists.
EngineFixture::~EngineFixture() { engine_.reset(); }

void EngineFixture::TearDown() {
    engine_.reset();
    scene_ = nullptr;
}

const std::filesystem::path& EngineFixture::DataPath() const { return engine_->GetApplication().DataFolder(); }

void EngineFixture::WriteDataFile(const std::string& relativePath, const std::string& contents) const {
    const auto path = DataPath() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void EngineFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void EngineFixture::StepSeconds(float seconds, float dt) {
    // The small subtraction stops rounding from adding a frame: a quotient of 30.000002 would
    // otherwise become 31 frames instead of 30.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    Step(frames, dt);
}

} // namespace TestSupport
