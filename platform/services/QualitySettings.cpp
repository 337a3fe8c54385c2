/*
 * Holds the list of level names and the index in force. Both SetLevel overloads check their
 * argument first and then go through Put, the one place that changes the index and raises Changed.
 * SetLevelNames uses Put too, but only when the shorter list forces the index down.
 */
#include "platform/services/QualitySettings.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/Engine.h"

namespace Platform {

const std::vector<std::string>& QualitySettings::DefaultLevelNames() {
    static const std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

QualitySettings::QualitySettings() : names_(DefaultLevelNames()) {}

QualitySettings& QualitySettings::Of(Engine& engine) { return engine.GetSystem<QualitySettings>(); }

void QualitySettings::SetLevelNames(std::vector<std::string> names) {
    if (names.empty()) throw std::invalid_argument("QualitySettings: the list of quality levels is empty");
    // The views point into `names`, so the strings must stay put until the loop is done.
    std::unordered_set<std::string_view> seen;
    for (const std::string& name : names) {
        if (name.empty()) throw std::invalid_argument("QualitySettings: a quality level has an empty name");
        if (!seen.insert(name).second)
            throw std::invalid_argument("QualitySettings: the quality level \"" + name + "\" is listed twice");
    }
    names_ = std::move(names);
    // The list is not empty here, so the upper bound is at least 0. With level 3 in force and two
    // new names, min(3, 1) gives 1 and Changed is raised with 1 and true.
    const int clamped = std::min(current_, LevelCount() - 1);
    if (clamped != current_) Put(clamped, true);
}

const std::string& QualitySettings::LevelName(int index) const {
    if (index < 0 || index >= LevelCount())
        throw std::out_of_range("QualitySettings: no quality level " + std::to_string(index) + " (there are " +
                                std::to_string(LevelCount()) + ")");
    return names_[static_cast<std::size_t>(index)];
}

int QualitySettings::IndexOf(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

void QualitySettings::SetLevel(int index, bool applyExpensiveChanges) {
    // Called for its exception alone; the name it returns is dropped.
    LevelName(index); // validates
    Put(index, applyExpensiveChanges);
}

void QualitySettings::SetLevel(std::string_view name, bool applyExpensiveChanges) {
    const int index = IndexOf(name);
    if (index < 0) throw std::invalid_argument("QualitySettings: no quality level named \"" + std::string(name) + "\"");
    Put(index, applyExpensiveChanges);
}

void QualitySettings::Put(int index, bool applyExpensiveChanges) {
    // Set before the event is raised, so a subscriber that reads CurrentLevel sees the new level.
    current_ = index;
    if (changed_.HasSubscribers()) changed_.Raise(index, applyExpensiveChanges);
}

} // namespace Platform
