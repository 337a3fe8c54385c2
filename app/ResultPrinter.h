#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>

namespace Tossmark::App {

class LevelResultRecorder;

// Prints a run's level results, one line each, as they come, and tells when the run has the
// results it asked for.
class ResultPrinter {
public:
    // `levels`: the count of results after which the run ends (none: it does not end on results).
    ResultPrinter(const LevelResultRecorder& results, std::FILE* out, std::optional<long> levels)
        : results_(results), out_(out), levels_(levels) {}

    // Prints the results recorded since the last call, each once it is saved, up to the asked-for
    // count.
    void PrintNew();
    // The asked-for count is recorded and the last result's closing chain has run to the next
    // level's load, so that a win's advance is saved before the run ends.
    bool Done() const;

private:
    const LevelResultRecorder& results_;
    std::FILE* out_;
    std::optional<long> levels_;
    std::size_t printed_ = 0;
};

} // namespace Tossmark::App
