/*
 * Ties each object to its anchor for its lifetime and turns run-time types into short readable
 * names.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Platform {

Object::Object() : anchor_(std::make_shared<ObjectAnchor>()) { anchor_->target = this; }

Object::~Object() { anchor_->target = nullptr; }

std::string Object::TypeName() const { return ShortTypeName(typeid(*this)); }

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so free must release the buffer; null is fine here.
    std::free(demangled);

    // Cut template arguments, then namespaces: "A::B::Foo<C::D>" -> "Foo".
    if (const auto angle = full.find('<'); angle != std::string::npos) {
        // Must come before the namespace cut: in "A::Foo<C::D>" rfind would otherwise stop at the
        // "::" inside the brackets and leave "D>".
        full.erase(angle);
    }
    if (const auto colon = full.rfind("::"); colon != std::string::npos) {
        full.erase(0, colon + 2);
    }
    return full;
}

} // namespace Platform
