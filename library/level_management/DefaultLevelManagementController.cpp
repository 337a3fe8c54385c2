/*
 * Decides which level is played now and next, from three values: the level index, the level
 * progression and the stored order seed. Loads reach the list through GetLevelAtIndex, while
 * advancing and previewing both go through PeakLevelIndex, so they share the same skipping rule.
 * An index is a position in the current order, not in the authored list, so a new seed can put
 * another level behind the same index. IncreaseLevel is the step that changes the seed, and it
 * does so before it settles the next index.
 */
#include "library/level_management/DefaultLevelManagementController.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <fmt/format.h>

#include "library/debug/DebugTools.h"
#include "library/level_management/LevelWrapSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/di/Injector.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/KeyValueStore.h"

namespace Vornkit::Assembly::LevelManagement {

using Miscellaneous::Debug::DebugTools;

void DefaultLevelManagementController::Inject(Platform::Injector& injector) {
    // The base call supplies the settings that every list lookup below reads.
    AbstractLevelManagementController::Inject(injector);
    injector.Field(signalBus_);
}

int DefaultLevelManagementController::OrderedLevelCount() const {
    return static_cast<int>(GetLevelManagementSettings().OrderedLevels().size());
}

// The pointers refer to entries inside the settings' own list. They hold only while that list is
// unchanged, so use the result at once and do not store it; callers that hand a level out return a
// copy.
std::vector<const LevelWrapper*> DefaultLevelManagementController::GetOrderedLevelsRandomizedIfNecessary() {
    const std::vector<LevelWrapper>& authored = GetLevelManagementSettings().OrderedLevels();
    std::vector<const LevelWrapper*> order;
    order.reserve(authored.size());
    for (const LevelWrapper& level : authored) order.push_back(&level);

    // The default of -1 makes an absent seed mean the authored order, the same as any negative
    // one.
    const int seed = Store().GetInt(SeedKey, -1);
    if (seed < 0) return order;

    // One draw per entry in list order, then a stable sort by the draws: the same seed gives the
    // same order on every run and platform.
    Platform::Random random(static_cast<std::uint64_t>(seed));
    std::vector<int> draws(authored.size());
    for (int& draw : draws) draw = random.Next();
    std::vector<std::size_t> positions(authored.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // Positions are sorted rather than entries, so the draws keep matching the authored entries.
    // Draws of 7, 2, 7 give positions 1, 0, 2: the second entry comes first, and the tied ones
    // keep their authored order.
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return draws[a] < draws[b]; });
    for (std::size_t i = 0; i < positions.size(); ++i) order[i] = &authored[positions[i]];
    return order;
}

// Folds an index past the end back into the list, then skips entries barred from replay once
// levelProgression reaches the list's length. With 5 entries, index 5 and progression 6, the index
// becomes 0; if entries 0 and 1 may not be replayed, the result is 2. When nothing from the index
// onward may be replayed, the folded index itself is returned. An empty list gives the index back
// unchanged, so callers must check the range.
int DefaultLevelManagementController::PeakLevelIndex(int index, int levelProgression) {
    const std::vector<const LevelWrapper*> order = GetOrderedLevelsRandomizedIfNecessary();
    const int count = static_cast<int>(order.size());
    if (index >= count && count > 0) index %= count;
    if (levelProgression < count) return index;
    if (index >= count) return index;
    // Past the first playthrough: the first entry from here to the end that may be replayed; the
    // walk does not go round to the start.
    for (int i = std::max(index, 0); i < count; ++i) {
        if (order[static_cast<std::size_t>(i)]->EnabledOnSecondPlaythrough()) return i;
    }
    return index;
}

int DefaultLevelManagementController::GetNextLevelIndex() {
    // Both values move by one together, because PeakLevelIndex judges the playthrough by the
    // progression the next level will have.
    return PeakLevelIndex(levelIndex_ + 1, levelProgression_ + 1);
}

void DefaultLevelManagementController::SetLevelIndex(int index) {
    const int count = OrderedLevelCount();
    if (index >= count) {
        index = 0;
    } else if (index < 0) {
        index = count - 1;
    }
    AbstractLevelManagementController::SetLevelIndex(index);
}

LevelWrapper DefaultLevelManagementController::GetLevelAtIndex(int index) {
    std::vector<const LevelWrapper*> order = GetOrderedLevelsRandomizedIfNecessary();
    const int count = static_cast<int>(order.size());
    if (count == 0) {
        const std::string message = fmt::format(
            "The ordered levels list is empty! Could not load level with index {}. Are the levels enabled, and has the "
            "game been played in the editor at least once?",
            index);
        DebugTools::LogError(*this, message);
        throw std::out_of_range(DebugTools::Format(typeid(*this), message));
    }
    // A negative index (a damaged store) is treated like one past the end.
    if (index >= count || index < 0) {
        if (!isOverrideLevelSet_) {
            DebugTools::LogError(*this,
                                 fmt::format("Loading level with index {} is out of bounds of the ordered levels "
                                             "list (count = {}).\r\nResetting LevelIndex and saving.",
                                             index, count));
        }
        // Stored as well as used locally, so the level that opens and the saved position agree.
        SetLevelIndex(0);
        index = 0;
    }
    return *order[static_cast<std::size_t>(index)];
}

LevelWrapperEnumerator DefaultLevelManagementController::GetLevelWrapperEnumeratorFromCurrent() {
    struct Start {
        bool taken = false;
        int index = 0;
        int progression = 0;
    };
    // The enumerator may outlive the controller, so it holds a reference that can be checked for
    // null instead of a bare this.
    const Platform::Ref<DefaultLevelManagementController> self(this);
    return LevelWrapperEnumerator([self, start = Start{}](std::int64_t k) mutable {
        DefaultLevelManagementController* controller = self.Get();
        if (controller == nullptr) throw std::logic_error("The level management controller is gone");
        // The start is fixed once, so advancing the position while enumerating does not shift the
        // steps. The order is still read anew at each step: from index 3 and progression 4 in a
        // list of 5, step 2 asks PeakLevelIndex for index 5 and progression 6.
        if (!start.taken) start = {true, controller->levelIndex_, controller->levelProgression_};
        const int step = static_cast<int>(k);
        const int position = controller->PeakLevelIndex(start.index + step, start.progression + step);
        const std::vector<const LevelWrapper*> order = controller->GetOrderedLevelsRandomizedIfNecessary();
        if (position < 0 || position >= static_cast<int>(order.size())) {
            throw std::out_of_range(
                fmt::format("No level at position {} of the ordered levels list (count = {})", position, order.size()));
        }
        return *order[static_cast<std::size_t>(position)];
    });
}

void DefaultLevelManagementController::IncreaseLevel() {
    // Taken before anything is stored. GetNextLevelIndex adds one to the stored progression
    // itself, so the new progression must be written last, or the next index would be judged one
    // step too far.
    const int progression = levelProgression_;
    const int count = OrderedLevelCount();
    if (count == 0) {
        DebugTools::Log(*this,
                        fmt::format("Increasing level progression from {} -> {}.", progression, progression + 1));
    } else {
        const std::vector<const LevelWrapper*> order = GetOrderedLevelsRandomizedIfNecessary();
        if (levelIndex_ < 0 || levelIndex_ >= count) {
            throw std::out_of_range(DebugTools::Format(
                typeid(*this),
                fmt::format("LevelIndex {} is outside the ordered levels list (count = {})", levelIndex_, count)));
        }
        const LevelWrapper& current = *order[static_cast<std::size_t>(levelIndex_)];
        if (current.IsGeneratedLevel() && current.RepeatInfinitely()) {
            DebugTools::Log(*this, fmt::format("Level {} is set to repeat. Increasing level progression from {} -> {}.",
                                               levelIndex_, progression, progression + 1));
        } else {
            int next = GetNextLevelIndex();
            // A smaller index means the end was passed. In a list of 4, going on from index 3
            // folds 4 to 0, and even if skipping then moves it to 1, that is still below 3.
            if (next < levelIndex_) {
                if (GetLevelManagementSettings().RepeatRandomized()) {
                    // The range starts at 0 because a negative seed would select the authored
                    // order.
                    const int seed = GetEngine().GetRandom().Range(0, 100);
                    DebugTools::Log(
                        *this,
                        fmt::format("NOTE: levels are repeating. Generated seed for new random order: {}", seed));
                    Store().SetInt(SeedKey, seed);
                    Store().Flush();
                    signalBus_->TryFire(LevelWrapSignal{});
                }
                // Asked again because a new seed moves the entries: the first one that may be
                // replayed can now sit at another position than the one found under the old order.
                next = GetNextLevelIndex();
            }
            if (isOverrideLevelSet_) {
                DebugTools::Log(*this, "NOTE: level will stay the same because an override level is set.");
            }
            DebugTools::Log(*this, fmt::format("Increasing level from {} -> {}, level progression from {} -> {}.",
                                               levelIndex_, next, progression, progression + 1));
            SetLevelIndex(next);
        }
    }
    SetLevelProgression(progression + 1);
}

} // namespace Vornkit::Assembly::LevelManagement
