#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Platform {

Object::Object() : anchor_(std::make_shared<ObjectAnchor>()) { anchor_->target = this; }

Object::~Object() { anchor_->target = nullptr; }

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

namespace {

std::string Shorten(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled != nullptr) ? demangled : type.name();
    std::free(demangled);

    // Cut template arguments, then namespaces: "A::B::Foo<C::D>" -> "Foo".
    if (const auto angle = full.find('<'); angle != std::string::npos) {
        full.erase(angle);
    }
    if (const auto colon = full.rfind("::"); colon != std::string::npos) {
        full.erase(0, colon + 2);
    }
    return full;
}

} // namespace

std::string ShortTypeName(const std::type_info& type) {
    // Bindings and states name their types each time one is made (a roll's context binds a dozen),
    // and demangling costs several times more under WebAssembly than natively: each thread keeps
    // the names it has worked out, the few types of a game.
    thread_local std::unordered_map<std::type_index, std::string> known;
    auto found = known.find(type);
    if (found == known.end()) found = known.emplace(type, Shorten(type)).first;
    return found->second;
}

} // namespace Platform
