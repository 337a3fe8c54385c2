#pragma once

namespace Vornkit::Assembly::LevelManagement {

// A level started or stopped running (fired by AbstractLevel::SetActivated).
class LevelActivatedSignal {
public:
    explicit LevelActivatedSignal(bool isActivated) : isActivated_(isActivated) {}

    bool IsActivated() const { return isActivated_; }

private:
    bool isActivated_;
};

} // namespace Vornkit::Assembly::LevelManagement
