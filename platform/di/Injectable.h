#pragma once

namespace Platform {

class Injector;

// A class that declares its injections in one place. Plain objects may simply have a member
// `void Inject(Platform::Injector&)`; components derive from Injectable as well, so that scene
// building can inject a component it knows only as a Platform::Component.
//
// Inject names each injected field (see Injector). A derived class that adds injections overrides
// Inject and calls its base's first. Code after the field declarations runs once they are filled.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void Inject(Injector& injector) = 0;
};

} // namespace Platform
