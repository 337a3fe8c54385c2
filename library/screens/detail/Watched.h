#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "library/promise_tools/MissingObjectError.h"
#include "platform/core/Ref.h"

namespace Vornkit::Assembly::Screens::detail {

// A component that later promise steps of a toggle need, with the name of its object taken while
// it lived, so that a step that finds it destroyed can say which one it was.
template <typename T>
class Watched {
public:
    Watched(T& target, std::string_view what)
        : ref_(&target), name_(std::make_shared<const std::string>(target.Owner().Name())), what_(what) {}

    // The target; Tools::MissingObjectError naming `step` once it is destroyed.
    T& Require(std::string_view step) const {
        if (T* target = ref_.Get()) return *target;
        throw Tools::MissingObjectError(step, what_, *name_);
    }
    // The target, or nullptr once it is destroyed.
    T* Get() const { return ref_.Get(); }
    const std::string& Name() const { return *name_; }

private:
    Platform::Ref<T> ref_;
    std::shared_ptr<const std::string> name_;
    std::string_view what_;
};

} // namespace Vornkit::Assembly::Screens::detail
