#pragma once

#include <utility>

#include "library/systems/LibrarySystems.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineOptions.h"
#include "platform/systems/PlatformSystems.h"

// A benchmark's engine with the systems a run has (the platform's and the library's), made with
// the engine, so that members declared after it may use them. The benchmark adds the input it
// scripts. Held by value only (Engine's destructor is not virtual).
class AssembledEngine final : public Platform::Engine {
public:
    explicit AssembledEngine(Platform::EngineOptions options = {}) : Engine(std::move(options)) {
        Platform::PlatformSystems::AddTo(*this);
        Vornkit::Assembly::LibrarySystems::AddTo(*this);
    }
};
