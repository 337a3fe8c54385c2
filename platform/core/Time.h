#pragma once

#include <cstdint>

namespace Platform {

// The engine's clocks. Game time follows the time scale; unscaled and real time do not.
// Only Engine::Frame advances them, with the real seconds it is handed, so tests drive time exactly.
class Time {
public:
    // Seconds of game time since start, and the current frame's scaled step. Inside the physics
    // phase DeltaTime() is the fixed step, so code written for either phase reads the right value.
    double GameTime() const { return gameTime_; }
    float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }

    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }

    // Real seconds since the engine started: the sum of every frame's real step.
    double RealTimeSinceStartup() const { return realTime_; }

    float TimeScale() const { return timeScale_; }
    // Negative scales are clamped to 0 (time stands still).
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    // The fixed physics step; values not above zero are refused and leave the step unchanged.
    void SetFixedDeltaTime(float step) {
        if (step > 0.0f) fixedDeltaTime_ = step;
    }

    // The longest game step a frame may take: a long stall does not become a burst of physics steps.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) {
        if (seconds > 0.0f) maximumDeltaTime_ = seconds;
    }

    std::int64_t FrameCount() const { return frameCount_; }

    // Frames per second the backend aims for; -1 means as fast as possible.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    bool InPhysicsStep() const { return inPhysicsStep_; }

private:
    friend class Engine;
    void BeginFrame(float realDt);

    double gameTime_ = 0.0;
    float deltaTime_ = 0.0f;
    double unscaledTime_ = 0.0;
    float unscaledDeltaTime_ = 0.0f;
    double realTime_ = 0.0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
};

} // namespace Platform
