#pragma once

namespace Platform {

class DiContainer;

// Declares the bindings of one context. A context runs its installers in order when it starts;
// an installer that is also Injectable is first injected from the new container (so it can read
// what enclosing contexts bind).
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace Platform
