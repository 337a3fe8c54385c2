#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"
#include "platform/services/DebugOption.h"

namespace Platform {

class Engine;

// The options testers see in the in-game debug panel. Game code registers properties and
// actions at start-up; the panel (or a test) reads, writes and runs them by name, and listens to
// change notifications to refresh what it shows.
class DebugOptionsRegistry final : public EngineSystem {
public:
    // The engine's registry (made where the engine is assembled).
    static DebugOptionsRegistry& Of(Engine& engine);

    // Registers an option; a second option with the same name replaces the first (a re-registration
    // after the game scene restarts binds the new objects). Returns the option's name.
    const std::string& AddInteger(std::string name, std::string category, std::function<int()> get,
                                  std::function<void(int)> set = {});
    const std::string& AddDecimal(std::string name, std::string category, std::function<double()> get,
                                  std::function<void(double)> set = {});
    const std::string& AddAction(std::string name, std::string category, std::function<void()> run);
    void Remove(const std::string& name);
    void Clear();

    const std::vector<DebugOption>& Options() const { return options_; }
    const DebugOption* Find(const std::string& name) const;
    // The categories in the order their first option was added; the default group is "".
    std::vector<std::string> Categories() const;

    // Typed access by name; throws std::invalid_argument naming the option when it is missing or of
    // another kind, std::logic_error when a read-only option is written.
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    double GetDecimal(const std::string& name) const;
    void SetDecimal(const std::string& name, double value);
    void Run(const std::string& name);

    // Tells the panel that a property's value changed behind its back.
    void NotifyChanged(const std::string& name) { changed_.Raise(name); }
    Event<const std::string&>& Changed() { return changed_; }

private:
    const std::string& Put(DebugOption option);
    const DebugOption& Require(const std::string& name, DebugOption::Kind kind) const;

    std::vector<DebugOption> options_;
    Event<const std::string&> changed_;
};

} // namespace Platform
