#pragma once

#include <string>

namespace Platform {

// Something the player must know about a failure the game recovers from ("Progress can't be
// saved: the disk is full"), with the full message that went to the log.
struct Notice {
    enum class Kind {
        // Saving does not work; the game goes on with what it holds in memory.
        SaveFailed,
        // Saving works again after SaveFailed.
        SaveRecovered,
        // A level or template could not be loaded and was skipped.
        BrokenContent,
    };

    Kind kind = Kind::SaveFailed;
    // A short line for the screen.
    std::string text;
    // The log message: the file and the cause.
    std::string detail;
};

} // namespace Platform
