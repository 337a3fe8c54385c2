#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace Platform {

class Engine;

// The graphics quality levels the game can run at: a named list, lowest first, and the level in
// force. The renderer listens to Changed and applies the new level; game code only chooses one.
class QualitySettings final : public EngineSystem {
public:
    // The list a run starts with, and the level in force at first ("High").
    static const std::vector<std::string>& DefaultLevelNames();
    static constexpr int kDefaultLevel = 3;

    QualitySettings();

    // The engine's settings (made where the engine is assembled).
    static QualitySettings& Of(Engine& engine);

    // Replaces the list. Throws std::invalid_argument for an empty list, an empty name or a name
    // given twice; the list is unchanged then. The level in force keeps its index, clamped to the
    // new list (Changed is raised when that moves it).
    void SetLevelNames(std::vector<std::string> names);
    const std::vector<std::string>& LevelNames() const { return names_; }
    int LevelCount() const { return static_cast<int>(names_.size()); }

    int CurrentLevel() const { return current_; }
    const std::string& CurrentLevelName() const { return names_[static_cast<std::size_t>(current_)]; }
    // The name of level `index`; std::out_of_range naming the index outside 0..LevelCount()-1.
    const std::string& LevelName(int index) const;
    // The index of the level called `name`, -1 when there is none.
    int IndexOf(std::string_view name) const;

    // Puts level `index` in force. `applyExpensiveChanges` asks the renderer to apply also what is
    // costly to change (anti-aliasing, for one) now rather than later. Throws std::out_of_range
    // naming the index outside the list, changing nothing. Setting the level in force raises
    // Changed again (an expensive apply may be wanted).
    void SetLevel(int index, bool applyExpensiveChanges = true);
    // As above by name; std::invalid_argument naming it when no level is so called.
    void SetLevel(std::string_view name, bool applyExpensiveChanges = true);

    // Raised with the new level's index and whether expensive changes are to be applied.
    Event<int, bool>& Changed() { return changed_; }

private:
    void Put(int index, bool applyExpensiveChanges);

    std::vector<std::string> names_;
    int current_ = kDefaultLevel;
    Event<int, bool> changed_;
};

} // namespace Platform
