#pragma once

namespace Platform {

class DiContainer;

// Declares the bindings of one context. A context runs its installers in order when it starts;
// an installer that is also Injectable is first injected from the new container (so it can read
// what enclosing contexts bind).
//
//     class LevelInstaller final : public Platform::Installer {
//     public:
//         void InstallBindings(Platform::DiContainer& container) override {
//             container.DeclareSignal<LevelStartSignal>().OptionalSubscribers();
//             container.BindFactory<RollFactory>();
//             container.Bind<GameController>().UnderGroup("Default Controllers").AsSingle().NonLazy();
//         }
//     };
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace Platform
