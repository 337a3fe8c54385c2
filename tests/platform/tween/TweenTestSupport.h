#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenEngine.h"

namespace TweenTests {

MATCHER_P2(NearVector, expected, tolerance, "") { return glm::length(arg - expected) <= tolerance; }

// Records the callbacks of tweens as "name:event" lines, in the order they fire.
class CallbackLog {
public:
    Platform::Tween& Watch(Platform::Tween& tween, const std::string& name) {
        tween.OnStart([this, name] { lines_.push_back(name + ":start"); })
            .OnStepComplete([this, name] { lines_.push_back(name + ":step"); })
            .OnComplete([this, name] { lines_.push_back(name + ":complete"); })
            .OnKill([this, name] { lines_.push_back(name + ":kill"); });
        return tween;
    }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// A scene with one object to move, and the engine's tween system.
class TweenFixture : public TestSupport::EngineFixture {
protected:
    TweenFixture() : object_(&CreateObject("Moved")) {}

    Platform::Transform& Moved() { return object_->GetTransform(); }
    Platform::TweenEngine& Tweens() { return Platform::TweenEngine::Of(GetEngine()); }

private:
    Platform::SceneObject* object_;
};

} // namespace TweenTests
