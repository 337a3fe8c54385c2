#include "ResultPrinter.h"

#include "LevelResultRecorder.h"

#include <algorithm>

namespace Tossmark::App {

void ResultPrinter::PrintNew() {
    const auto& results = results_.Results();
    const std::size_t wanted = levels_ ? std::min(results.size(), static_cast<std::size_t>(*levels_)) : results.size();
    for (; printed_ < wanted && results_.IsSaved(printed_); ++printed_) {
        std::fprintf(out_, "%s\n", results[printed_].Line().c_str());
        std::fflush(out_);
    }
}

// Counted on the results, not on the lines: how long a save takes must not change how far the game
// plays. The lines still waiting for their save follow once the run has waited for the store.
bool ResultPrinter::Done() const {
    return levels_ && static_cast<long>(results_.Results().size()) >= *levels_ && !results_.AwaitingNextLevel();
}

} // namespace Tossmark::App
