#pragma once

#include <memory>
#include <vector>

#include "library/level_management/AbstractLevelManagementController.h"

namespace Platform {
class SignalBus;
}

namespace Vornkit::Assembly::LevelManagement {

// The level management controller the game binds. It plays the authored list in order and, once
// the list has been played through, skips entries not enabled for the second playthrough; with
// repeatRandomized it shuffles the list by a persisted seed ("Level Order Seed") at every wrap.
//
// The current order is computed afresh on every use: the authored order while the seed is absent
// or negative, else the entries stably sorted by one draw each from Platform::Random(seed).
class DefaultLevelManagementController : public AbstractLevelManagementController {
public:
    static constexpr const char* SeedKey = "Level Order Seed";

    // The base's injections and the signal bus.
    void Inject(Platform::Injector& injector) override;

    // An index at or past the end of the list becomes 0, a negative one the last position; then
    // it is stored and saved.
    void SetLevelIndex(int index) override;
    // The entry at PeakLevelIndex(LevelIndex + k, LevelProgression + k) of the current order for
    // k = 0, 1, 2, ..., with the position as it is at the first Next(). An empty list throws
    // std::out_of_range from Next().
    LevelWrapperEnumerator GetLevelWrapperEnumeratorFromCurrent() override;
    // Advances LevelIndex to the next position (drawing, storing and announcing a new seed with
    // LevelWrapSignal when the list wraps with repeatRandomized) and LevelProgression by one.
    // A generated level set to repeat keeps its index. With an empty list only LevelProgression
    // advances. Throws std::out_of_range when LevelIndex lies outside a non-empty list.
    void IncreaseLevel() override;

    // The position that the next level would be played at.
    int NextLevelIndex() { return GetNextLevelIndex(); }

protected:
    // The entry of the current order at `index`. An empty list logs an error and throws
    // std::out_of_range; an index outside the list logs an error (unless an override level is
    // set), resets LevelIndex to 0 (saving it) and gives the first entry.
    LevelWrapper GetLevelAtIndex(int index) override;
    virtual int GetNextLevelIndex();

private:
    std::vector<const LevelWrapper*> GetOrderedLevelsRandomizedIfNecessary();
    int PeakLevelIndex(int index, int levelProgression);
    int OrderedLevelCount() const;

    std::shared_ptr<Platform::SignalBus> signalBus_;
};

} // namespace Vornkit::Assembly::LevelManagement
