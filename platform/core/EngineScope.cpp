/*
 * Keeps a stack of open scopes for each thread, pushed by the constructor and removed by the
 * destructor, whose last entry names the engine at work.
 */
#include "platform/core/EngineScope.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

std::vector<const EngineScope*>& OpenScopes() {
    thread_local std::vector<const EngineScope*> scopes;
    return scopes;
}

} // namespace

EngineScope::EngineScope(Engine& engine) : engine_(engine) { OpenScopes().push_back(this); }

EngineScope::~EngineScope() {
    auto& scopes = OpenScopes();
    // Searches from the newest, where the scope usually is. A reverse iterator's base() lies one
    // past its element, hence the step before erasing.
    if (const auto it = std::find(scopes.rbegin(), scopes.rend(), this); it != scopes.rend())
        scopes.erase(std::next(it).base());
}

Engine* EngineScope::Innermost() {
    const auto& scopes = OpenScopes();
    return scopes.empty() ? nullptr : &scopes.back()->engine_;
}

} // namespace Platform
