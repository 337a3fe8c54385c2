#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"

namespace Platform {

class DiContainer;

// Values copied out of a binding (identified numbers and texts such as "LevelIndex").
template <typename T>
concept InjectedValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// Fills the fields that a class names in its `Inject(Platform::Injector&)` member, from one
// container (the context that makes or injects the object):
//
//     void Inject(Platform::Injector& injector) {
//         injector.Field(settings_).Field(levelIndex_, "LevelIndex").Optional(cameraPosition_);
//     }
//
// The field's type says how the object is held:
//   std::shared_ptr<T>, std::weak_ptr<T>   a plain object (shares or watches its ownership);
//   Ref<T>                                 a component (reads null once it is destroyed);
//   a number, an enumeration, std::string  a copy of a bound value;
//   std::vector<std::shared_ptr<T>>, std::vector<Ref<T>>  every binding of T (may be empty).
// Field throws MissingBindingError when nothing is bound; Optional leaves the field as it is.
// Holding a component as a shared_ptr, or a plain object as a Ref, is refused (std::logic_error).
class Injector {
public:
    Injector(DiContainer& container, const std::type_info& target) : container_(container), target_(target) {}

    template <typename T>
    Injector& Field(T& field, std::string_view id = {}) {
        Fill(field, id, false);
        return *this;
    }
    template <typename T>
    Injector& Optional(T& field, std::string_view id = {}) {
        Fill(field, id, true);
        return *this;
    }

    // The container that injects (for classes that keep it to make objects later).
    DiContainer& Container() const { return container_; }
    // The class being injected.
    const std::type_info& Target() const { return target_; }

private:
    template <typename T>
    void Fill(std::shared_ptr<T>& field, std::string_view id, bool optional);
    template <typename T>
    void Fill(std::weak_ptr<T>& field, std::string_view id, bool optional);
    template <typename T>
    void Fill(Ref<T>& field, std::string_view id, bool optional);
    template <typename T>
    void Fill(std::vector<std::shared_ptr<T>>& field, std::string_view id, bool optional);
    template <typename T>
    void Fill(std::vector<Ref<T>>& field, std::string_view id, bool optional);
    template <InjectedValue T>
    void Fill(T& field, std::string_view id, bool optional);

    DiContainer& container_;
    const std::type_info& target_;
};

} // namespace Platform
