/*
 * Keeps the debug options in one list searched by name. The Add methods wrap their callbacks in
 * the matching variant alternative and go through Put, which keeps names unique. Typed reads,
 * writes and runs pass through Require, which checks name and kind before a callback is called. No
 * value is stored here: get and set reach whatever the registering code bound. The setters do not
 * raise Changed themselves; NotifyChanged does that.
 */
#include "platform/services/DebugOptionsRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace Platform {
namespace {

const char* KindName(DebugOption::Kind kind) {
    switch (kind) {
        case DebugOption::Kind::Integer:
            return "an integer";
        case DebugOption::Kind::Decimal:
            return "a decimal";
        case DebugOption::Kind::Action:
            return "an action";
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return "an option";
}

} // namespace

// An empty std::function tests as false, so a property registered without a setter is read-only.
// An action has no setter and reports false.
bool DebugOption::IsReadOnly() const {
    if (const auto* integer = std::get_if<IntegerProperty>(&value)) return !integer->set;
    if (const auto* decimal = std::get_if<DecimalProperty>(&value)) return !decimal->set;
    return false;
}

DebugOptionsRegistry& DebugOptionsRegistry::Of(Engine& engine) { return engine.GetSystem<DebugOptionsRegistry>(); }

const std::string& DebugOptionsRegistry::AddInteger(std::string name, std::string category, std::function<int()> get,
                                                    std::function<void(int)> set) {
    return Put({std::move(name), std::move(category), DebugOption::IntegerProperty{std::move(get), std::move(set)}});
}

const std::string& DebugOptionsRegistry::AddDecimal(std::string name, std::string category, std::function<double()> get,
                                                    std::function<void(double)> set) {
    return Put({std::move(name), std::move(category), DebugOption::DecimalProperty{std::move(get), std::move(set)}});
}

const std::string& DebugOptionsRegistry::AddAction(std::string name, std::string category, std::function<void()> run) {
    return Put({std::move(name), std::move(category), DebugOption::Action{std::move(run)}});
}

// A replaced option keeps its place in the list, and so its place in the panel's order. The
// returned reference points into options_: a later addition that grows the vector, or a removal,
// can invalidate it, so copy the name to keep it.
const std::string& DebugOptionsRegistry::Put(DebugOption option) {
    auto it =
        std::find_if(options_.begin(), options_.end(), [&](const DebugOption& o) { return o.name == option.name; });
    if (it != options_.end()) {
        *it = std::move(option);
        return it->name;
    }
    options_.push_back(std::move(option));
    return options_.back().name;
}

void DebugOptionsRegistry::Remove(const std::string& name) {
    std::erase_if(options_, [&](const DebugOption& o) { return o.name == name; });
}

void DebugOptionsRegistry::Clear() { options_.clear(); }

const DebugOption* DebugOptionsRegistry::Find(const std::string& name) const {
    auto it = std::find_if(options_.begin(), options_.end(), [&](const DebugOption& o) { return o.name == name; });
    // Points into the vector, so it holds only until the list next changes.
    return it == options_.end() ? nullptr : &*it;
}

std::vector<std::string> DebugOptionsRegistry::Categories() const {
    std::vector<std::string> categories;
    for (const auto& option : options_) {
        // A linear search keeps first-seen order, which a set would lose: options in groups B, A,
        // B give B, A.
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end()) {
            categories.push_back(option.category);
        }
    }
    return categories;
}

const DebugOption& DebugOptionsRegistry::Require(const std::string& name, DebugOption::Kind kind) const {
    const DebugOption* option = Find(name);
    if (option == nullptr) throw std::invalid_argument("Debug option '" + name + "' is not registered");
    // GetKind casts the variant's index, so Kind must list its enumerators in the order of the
    // variant's alternatives: a DecimalProperty has index 1, and Kind::Decimal is 1.
    if (option->GetKind() != kind) {
        throw std::invalid_argument("Debug option '" + name + "' is " + KindName(option->GetKind()) + ", not " +
                                    KindName(kind));
    }
    return *option;
}

int DebugOptionsRegistry::GetInteger(const std::string& name) const {
    // Require has already matched the kind, so std::get cannot throw here.
    return std::get<DebugOption::IntegerProperty>(Require(name, DebugOption::Kind::Integer).value).get();
}

void DebugOptionsRegistry::SetInteger(const std::string& name, int value) {
    const auto& property = std::get<DebugOption::IntegerProperty>(Require(name, DebugOption::Kind::Integer).value);
    // Checked first because calling an empty std::function would throw std::bad_function_call,
    // which does not name the option.
    if (!property.set) throw std::logic_error("Debug option '" + name + "' is read-only");
    property.set(value);
}

double DebugOptionsRegistry::GetDecimal(const std::string& name) const {
    return std::get<DebugOption::DecimalProperty>(Require(name, DebugOption::Kind::Decimal).value).get();
}

void DebugOptionsRegistry::SetDecimal(const std::string& name, double value) {
    const auto& property = std::get<DebugOption::DecimalProperty>(Require(name, DebugOption::Kind::Decimal).value);
    if (!property.set) throw std::logic_error("Debug option '" + name + "' is read-only");
    property.set(value);
}

void DebugOptionsRegistry::Run(const std::string& name) {
    // Copy the action: running it may replace or remove the option.
    const auto run = std::get<DebugOption::Action>(Require(name, DebugOption::Kind::Action).value).run;
    run();
}

} // namespace Platform
