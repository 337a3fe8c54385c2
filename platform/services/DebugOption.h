#pragma once

#include <functional>
#include <string>
#include <variant>

namespace Platform {

// One entry of the debug options panel: an integer or decimal property, or an action.
struct DebugOption {
    enum class Kind { Integer, Decimal, Action };

    struct IntegerProperty {
        std::function<int()> get;
        std::function<void(int)> set; // empty: read-only
    };
    struct DecimalProperty {
        std::function<double()> get;
        std::function<void(double)> set; // empty: read-only
    };
    struct Action {
        std::function<void()> run;
    };

    std::string name;
    // Empty: the panel's default group.
    std::string category;
    std::variant<IntegerProperty, DecimalProperty, Action> value;

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    bool IsReadOnly() const;
};

} // namespace Platform
