#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace TestSupport {

// An engine as the fixture's has: the platform's systems, then those of the test's layer.
std::unique_ptr<Platform::Engine> MakeEngine(const Platform::EngineOptions& options);

// A headless engine for one test, with the platform's systems (PlatformSystems::AddTo) and those of
// the test's layer (AddLayerSystems; a test adds the input it scripts): no console output, log
// lines captured, user data in a temporary folder, frames stepped with a chosen dt.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : EngineFixture(DataFolder::Project) {}
    // Project: the engine reads the project's own data (scenes, templates, settings); Temporary: an
    // empty folder of its own (DataPath()), for tests that write the files they read.
    enum class DataFolder { Project, Temporary };
    explicit EngineFixture(DataFolder data);
    ~EngineFixture() override;
    // Ends the engine before the derived fixture's members go, so OnDestroy calls can still use them.
    void TearDown() override;

    Platform::Engine& GetEngine() { return *engine_; }
    // A scene opened for the test (the active scene).
    Platform::Scene& GetScene() { return *scene_; }
    Platform::SceneObject& CreateObject(const std::string& name, Platform::SceneObject* parent = nullptr) {
        return scene_->CreateObject(name, parent);
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps frames until `seconds` of real time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    std::vector<std::string> LogMessages() const { return logSink_->Messages(); }
    const std::vector<Platform::LogEntry>& LogEntries() const { return logSink_->Entries(); }
    void ClearLog() { logSink_->Clear(); }

    const std::filesystem::path& TempPath() const { return temp_.Path(); }
    const std::filesystem::path& DataPath() const;
    // Writes a file below the data folder, making its folders.
    void WriteDataFile(const std::string& relativePath, const std::string& contents) const;

private:
    TempFolder temp_;
    std::shared_ptr<Platform::CapturingLogSink> logSink_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Scene* scene_ = nullptr;
};

} // namespace TestSupport
