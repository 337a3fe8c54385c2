#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "library/level_management/LevelWrapper.h"

namespace Vornkit::Assembly::LevelManagement {

// An endless sequence of level list entries: the levels that would be played from the current one
// on. A query only; reading it changes nothing.
class LevelWrapperEnumerator {
public:
    // `entryAt(k)` gives the k-th entry (k = 0 for the current level).
    explicit LevelWrapperEnumerator(std::function<LevelWrapper(std::int64_t k)> entryAt)
        : entryAt_(std::move(entryAt)) {}

    // The next entry of the sequence; throws what the source throws (an empty list, say).
    LevelWrapper Next() { return entryAt_(next_++); }

private:
    std::function<LevelWrapper(std::int64_t)> entryAt_;
    std::int64_t next_ = 0;
};

} // namespace Vornkit::Assembly::LevelManagement
