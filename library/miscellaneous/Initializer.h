#pragma once

#include <functional>

namespace Vornkit::Assembly::Miscellaneous {

// Runs a callback once: the first Init() calls Delegate (when one is set) and every later call
// does nothing, even when no callback was set the first time.
class Initializer {
public:
    const std::function<void()>& Delegate() const { return delegate_; }
    void SetDelegate(std::function<void()> callback) { delegate_ = std::move(callback); }

    bool Initialized() const { return initialized_; }

    void Init();

private:
    std::function<void()> delegate_;
    bool initialized_ = false;
};

} // namespace Vornkit::Assembly::Miscellaneous
