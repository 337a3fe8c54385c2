#pragma once

#include <memory>

#include "EngineFixture.h"
#include "LevelRig.h"

namespace LevelTests {

// A test with the game's real levels around a headless engine on the project's data (LevelRig).
class LevelWorld : public TestSupport::EngineFixture {
protected:
    static constexpr float kDt = LevelRig::kDt;

    LevelWorld() : rig_(std::make_unique<LevelRig>(GetEngine(), GetScene())) {}

    LevelRig& Rig() { return *rig_; }

private:
    std::unique_ptr<LevelRig> rig_;
};

} // namespace LevelTests
