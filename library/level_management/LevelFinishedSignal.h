#pragma once

#include <utility>

#include "platform/core/Ref.h"

namespace Vornkit::Assembly::LevelManagement {

class AbstractLevel;

// A level finished, won or lost (fired by AbstractLevel::FinishLevel once its finishing work is
// done). The level is held as a handle: it reads null once the level's scene is gone.
class LevelFinishedSignal {
public:
    LevelFinishedSignal(Platform::Ref<AbstractLevel> level, bool success)
        : level_(std::move(level)), success_(success) {}

    const Platform::Ref<AbstractLevel>& Level() const { return level_; }
    bool Success() const { return success_; }

private:
    Platform::Ref<AbstractLevel> level_;
    bool success_;
};

} // namespace Vornkit::Assembly::LevelManagement
