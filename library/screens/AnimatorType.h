#pragma once

#include <string>
#include <utility>

#include "library/screens/detail/QualifiedTypeName.h"
#include "platform/core/Object.h"

namespace Platform {
class FieldReader;
}

namespace Vornkit::Assembly::Screens::Controller {

// The animator kind an element uses, as stored with it: the animator class's qualified name and
// its display title. ScreenElementAnimatorRegistry resolves it back to the class.
class AnimatorType {
public:
    AnimatorType() = default;
    AnimatorType(std::string assemblyName, std::string name)
        : assemblyName_(std::move(assemblyName)), name_(std::move(name)) {}

    // The kind of animator class T: its qualified name, and its static Title when it has one,
    // else its own class name.
    template <typename T>
    static AnimatorType Of() {
        std::string title;
        if constexpr (requires { T::Title; }) {
            title = T::Title;
        } else {
            title = Platform::ShortTypeName(typeid(T));
        }
        return AnimatorType(detail::QualifiedTypeName(typeid(T)), std::move(title));
    }

    const std::string& AssemblyName() const { return assemblyName_; }
    const std::string& Name() const { return name_; }
    const std::string& ToString() const { return name_; }
    bool IsEmpty() const { return assemblyName_.empty(); }

    void ReadFields(Platform::FieldReader& fields);

    bool operator==(const AnimatorType&) const = default;

private:
    std::string assemblyName_;
    std::string name_;
};

} // namespace Vornkit::Assembly::Screens::Controller
