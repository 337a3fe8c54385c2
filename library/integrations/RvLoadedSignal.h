#pragma once

namespace Vornkit::Assembly::Integrations {

// Rewarded-video availability changed. Fired in the tolerant way: a game that does not declare it
// simply does not hear it.
class RvLoadedSignal {
public:
    explicit RvLoadedSignal(bool isLoaded) : isLoaded_(isLoaded) {}

    bool IsLoaded() const { return isLoaded_; }

private:
    bool isLoaded_;
};

} // namespace Vornkit::Assembly::Integrations
